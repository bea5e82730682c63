#include <gtest/gtest.h>

#include "StyledTestSupport.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {
std::shared_ptr<TestLayoutLayer> Container(bool group = false) {
    return std::make_shared<TestLayoutLayer>(std::weak_ptr<Vaz::IDoc>{}, group);
}
} // namespace

TEST(LayoutLayerTest, SettingTheStrategyUpdatesChildrenAndRaisesIcon) {
    auto frame = Container();
    auto child = TestLayer::Make();
    frame->Layers().Add(child);
    std::vector<std::string> raised;
    auto sub = frame->PropertyChanged().Subscribe(
        [&](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) { raised.push_back(e.PropertyName); });

    frame->SetLayoutStrategy(std::make_shared<SizedStrategy>(LayoutStrategyType::AutoLayout, gfx::SKSize{1, 1}));
    EXPECT_TRUE(child->InsideAutoLayout());
    EXPECT_TRUE(child->CanLayout());
    frame->SetLayoutStrategy(nullptr);
    EXPECT_FALSE(child->InsideAutoLayout());
    EXPECT_EQ(raised, (std::vector<std::string>{"Icon", "Icon"}));
}

TEST(LayoutLayerTest, MeasureWithoutStrategyClampsTheOwnSize) {
    auto frame = Container();
    frame->SetSize({100, 40});
    EXPECT_EQ(frame->MeasureOverride(500, 500), (gfx::SKSize{100, 40}));

    // Limits apply inside a layout parent; with an auto layout that counts borders, the outlined size.
    auto parent = Container();
    auto strategy = std::make_shared<TestStrategy>(LayoutStrategyType::AutoLayout);
    parent->SetLayoutStrategy(strategy);
    parent->Layers().Add(frame);
    frame->LayoutProperties().MaxWidth = 80;
    frame->Style().AddBorder(MakeBorder(4, BorderPosition::Outside));
    EXPECT_EQ(frame->MeasureOverride(500, 500), (gfx::SKSize{80, 40}));
    EXPECT_EQ(frame->LayoutProperties().LayoutSize, (gfx::SKSize{80, 40}));
    strategy->includeBorders = true;
    EXPECT_EQ(frame->MeasureOverride(500, 500), (gfx::SKSize{88, 48}));
}

TEST(LayoutLayerTest, MeasureAndArrangeGoToTheStrategy) {
    auto frame = Container();
    frame->SetLayoutStrategy(std::make_shared<SizedStrategy>(LayoutStrategyType::AutoLayout, gfx::SKSize{7, 9}));
    EXPECT_EQ(frame->MeasureOverride(500, 500), (gfx::SKSize{7, 9}));
    EXPECT_EQ(frame->ArrangeOverride(ResizeReasons::Default, 50, 50), (gfx::SKSize{7, 9}));
    frame->SetLayoutStrategy(nullptr);
    EXPECT_EQ(frame->ArrangeOverride(ResizeReasons::Default, 50, 60), (gfx::SKSize{50, 60}));
}

TEST(LayoutLayerTest, CloningCarriesTheStrategyByKind) {
    struct Case {
        LayoutStrategyType source;
        bool group;
        LayoutStrategyType expected;
    };
    const Case cases[] = {
        {LayoutStrategyType::AutoLayout, false, LayoutStrategyType::AutoLayout},
        {LayoutStrategyType::Group, true, LayoutStrategyType::Group},
        {LayoutStrategyType::Group, false, LayoutStrategyType::None},
        {LayoutStrategyType::None, true, LayoutStrategyType::None},
    };
    for (const Case& c : cases) {
        auto source = Container(c.group);
        LayoutHelper::ChangeLayoutStrategy(*source, c.source);
        auto* sourceAuto = dynamic_cast<AutoLayoutStrategy*>(source->LayoutStrategy());
        if (sourceAuto) {
            sourceAuto->SetSpacing(12);
            sourceAuto->SetOrientation(LayoutOrientation::Vertical);
        }
        auto clone = std::dynamic_pointer_cast<LayoutLayer>(source->Clone({}, false, false));
        ASSERT_TRUE(clone);
        ILayoutStrategy* cloned = clone->LayoutStrategy();
        LayoutStrategyType kind = cloned ? cloned->StrategyType() : LayoutStrategyType::None;
        EXPECT_EQ(kind, c.expected) << static_cast<int>(c.source) << " group " << c.group;
        if (cloned) {
            EXPECT_NE(cloned, source->LayoutStrategy()); // a strategy of its own
        }
        if (auto* copy = dynamic_cast<AutoLayoutStrategy*>(cloned)) {
            EXPECT_EQ(copy->Spacing(), 12);
            EXPECT_EQ(copy->Orientation(), LayoutOrientation::Vertical);
            copy->SetSpacing(30);
            EXPECT_EQ(sourceAuto->Spacing(), 12);
        }
    }
}

TEST(LayoutLayerTest, CloningIntoALayoutTargetWithoutStrategyTakesItsChildrenOutOfLayout) {
    auto source = Container();
    auto target = Container();
    target->SetLayoutStrategy(std::make_shared<SizedStrategy>(LayoutStrategyType::AutoLayout, gfx::SKSize{}));
    auto child = TestLayer::Make();
    target->Layers().Add(child);
    child->SetLayerFlag(LayerFlags::LayoutStretch, true);
    child->LayoutProperties().MinWidth = 5;

    source->CloneFill(*target, false, true);
    EXPECT_EQ(target->LayoutStrategy(), nullptr);
    EXPECT_FALSE(child->HasLayerFlag(LayerFlags::LayoutStretch));
    EXPECT_FALSE(child->HasLayoutProperties());
}
