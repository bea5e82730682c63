#include <gtest/gtest.h>

#include "app/base/IDocBase.h"
#include "app/base/ITabsServiceBase.h"
#include "app/container/GeneratedTypeFactory.h"
#include "app/container/IoC.h"

namespace Ostrel::Testing {
namespace {

struct IUndoService {
    virtual ~IUndoService() = default;
};
struct UndoService : IUndoService {
    explicit UndoService(std::shared_ptr<IDocBase> doc) : Doc(std::move(doc)) {}
    std::shared_ptr<IDocBase> Doc;
};
struct IThemeService {
    virtual ~IThemeService() = default;
};
struct ThemeService : IThemeService {};

struct Doc : IDocBase {};

struct FakeTabs : ITabsServiceBase {
    std::shared_ptr<IDocBase> selected;
    std::shared_ptr<IDocBase> SelectedTabDoc() const override { return selected; }
};

class IoCTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto factory = std::make_shared<const GeneratedTypeFactory>(
            std::vector<GeneratedTypeFactory::RowSource>{[](GeneratedTypeFactory& f) {
                f.Row<UndoService, IDocBase>();
                f.Row<ThemeService>();
            }});
        global = std::make_shared<PicoContainer>(factory);
        global->Register<IThemeService, ThemeService>();
        IoC::SetContainer(global);
    }
    void TearDown() override {
        IoC::RemoveTab(*docA);
        IoC::RemoveTab(*docB);
        IoC::SetTabsService(nullptr);
        IoC::SetContainer(nullptr);
    }

    // What a document does when it is constructed.
    std::shared_ptr<PicoContainer> Open(const std::shared_ptr<Doc>& doc) {
        auto child = IoC::AddTab(*doc);
        child->Register<IDocBase>(doc);
        child->Register<IUndoService, UndoService>();
        return child;
    }

    std::shared_ptr<PicoContainer> global;
    std::shared_ptr<Doc> docA = std::make_shared<Doc>();
    std::shared_ptr<Doc> docB = std::make_shared<Doc>();
};

TEST_F(IoCTest, DocumentLookupsGoThroughTheChildUntilItIsRemoved) {
    auto childA = Open(docA);
    EXPECT_EQ(childA->Parent(), global);
    EXPECT_EQ(childA->Factory(), global->Factory());

    auto undo = std::static_pointer_cast<UndoService>(IoC::Get<IUndoService>(*docA));
    EXPECT_EQ(undo->Doc, docA);
    EXPECT_EQ(IoC::Get<IThemeService>(*docA), IoC::Get<IThemeService>());
    EXPECT_EQ(IoC::TryGet<IUndoService>(), nullptr);
    EXPECT_THROW(IoC::Get<IUndoService>(), IoCException);

    // Create makes through the child: a new object each time.
    auto made = IoC::Create<UndoService>(*docA);
    EXPECT_NE(made, undo);
    EXPECT_EQ(made->Doc, docA);
    EXPECT_THROW(IoC::Create<UndoService>(*docB), IoCException) << "no child: made globally, without IDocBase";

    IoC::RemoveTab(*docA);
    EXPECT_EQ(IoC::TryGet<IUndoService>(*docA), nullptr);
    EXPECT_EQ(IoC::Get<IThemeService>(*docA), IoC::Get<IThemeService>());
}

TEST_F(IoCTest, AddTabReplacesTheDocumentsEarlierChild) {
    auto first = Open(docA);
    auto second = Open(docA);
    EXPECT_NE(first, second);
    EXPECT_EQ(IoC::ContainerFor(*docA), second);
}

TEST_F(IoCTest, GetForCurrentTabFollowsTheSelection) {
    Open(docA);
    Open(docB);
    EXPECT_EQ(IoC::GetForCurrentTab<IUndoService>(), nullptr) << "no tabs service yet";

    auto tabs = std::make_shared<FakeTabs>();
    IoC::SetTabsService(tabs);
    EXPECT_EQ(IoC::GetForCurrentTab<IUndoService>(), nullptr) << "home screen: no tab selected";

    tabs->selected = docA;
    EXPECT_EQ(IoC::GetForCurrentTab<IUndoService>(), IoC::Get<IUndoService>(*docA));
    tabs->selected = docB;
    EXPECT_EQ(IoC::GetForCurrentTab<IUndoService>(), IoC::Get<IUndoService>(*docB));
    EXPECT_NE(IoC::Get<IUndoService>(*docA), IoC::Get<IUndoService>(*docB));
    EXPECT_EQ(IoC::GetForCurrentTab<ThemeService>(), nullptr) << "absent: none, no error";
}

} // namespace
} // namespace Ostrel::Testing
