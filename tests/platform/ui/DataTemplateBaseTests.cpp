// Data templates written in code: matching, building with the item as data context, reuse without building,
// empty content, and the children binding of tree templates following later changes of ItemsSource.
#include "UiTestSupport.h"

#include "platform/ui/templates/DataTemplateBase.h"

namespace Ostrel::UI::Testing {

namespace {

// Shows texts that start with "a".
class TextTemplate final : public DataTemplateBase {
public:
    using DataTemplateBase::DataTemplateBase;
    bool Match(const UI::Value& data) const override {
        auto* text = data.TryGet<std::string>();
        return text && text->starts_with("a");
    }
};

class TreeTemplate final : public TreeDataTemplateBase {
public:
    using TreeDataTemplateBase::TreeDataTemplateBase;
    bool Match(const UI::Value&) const override { return true; }
};

} // namespace

class DataTemplateBases : public UiTest {};

TEST_F(DataTemplateBases, BuildsTheContentPerItemReusesOfferedControlsAndBuildsNothingWithoutContent) {
    int builds = 0;
    TextTemplate shows([&] {
        ++builds;
        return std::make_shared<Border>();
    });
    EXPECT_TRUE(shows.Match(UI::Value(std::string("apple"))));
    EXPECT_FALSE(shows.Match(UI::Value(std::string("pear"))));
    EXPECT_FALSE(shows.Match(UI::Value(3)));

    auto built = shows.Build(UI::Value(std::string("apple")));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->DataContext().Get<std::string>(), "apple");
    auto reused = shows.Build(UI::Value(std::string("avocado")), built);
    EXPECT_EQ(reused, built);
    EXPECT_EQ(built->DataContext().Get<std::string>(), "avocado");
    EXPECT_EQ(builds, 1) << "reuse does not build again";

    for (const TextTemplate& empty : {TextTemplate(), TextTemplate([] { return std::shared_ptr<Control>(); })}) {
        EXPECT_EQ(empty.Build(UI::Value(std::string("apple"))), nullptr);
        EXPECT_EQ(empty.Build(UI::Value(std::string("anything"))), nullptr);
    }
}

TEST_F(DataTemplateBases, TreeTemplatesReadItemsSourceAtEachCall) {
    TreeTemplate tree([] { return std::make_shared<Border>(); });
    EXPECT_EQ(tree.ItemsSelector(UI::Value(std::string("root"))), nullptr) << "no children named yet";
    Path children;
    children.Property(Layoutable::WidthProperty);
    tree.SetItemsSource(children);
    EXPECT_NE(tree.ItemsSelector(UI::Value(std::string("root"))), nullptr);
    auto built = tree.Build(UI::Value(std::string("node")));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->DataContext().Get<std::string>(), "node");
}

} // namespace Ostrel::UI::Testing
