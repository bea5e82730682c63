// A document's own components service: components of its pages register there, instances resolve their
// links through it and follow their components after a layout pass; the components page.
#include <gtest/gtest.h>

#include "../ModelTestSupport.h"
#include "model/DocumentLayer.h"
#include "model/PageLayer.h"
#include "model/RectangleLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentsService.h"
#include "model/components/InstanceLayer.h"
#include "model/layout/LayoutService.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

// A document root with a real layout service (passes run at once) and no components service of its own.
class HostDocument : public DocumentLayer {
public:
    static std::shared_ptr<HostDocument> Make() {
        auto doc = std::make_shared<HostDocument>();
        doc->layout = std::make_unique<Vaz::LayoutService>(doc->Self(), nullptr);
        doc->InitializeRoot();
        return doc;
    }
    ILayoutService* LayoutService() override { return layout.get(); }
    IRenderServiceBase* RenderService() override { return &render; }
    IPrototypingService* PrototypingService() override { return &prototyping; }
    Vaz::LayersBag& LayersBag() override { return bag; }

    std::shared_ptr<IDoc> Self() { return std::dynamic_pointer_cast<IDoc>(shared_from_this()); }
    std::shared_ptr<PageLayer> NewPage(const std::string& name) {
        auto page = std::make_shared<PageLayer>(Self());
        page->SetName(name);
        AddPage(page);
        return page;
    }

    TestRenderService render;
    TestPrototypingService prototyping;
    Vaz::LayersBag bag;
    std::unique_ptr<Vaz::LayoutService> layout;
};

std::uint32_t FillOf(const Layer& layer) {
    const auto& fills = dynamic_cast<const StyledLayer&>(layer).Style().Fills();
    return fills.empty() ? 0 : (*fills.begin())->Color().value;
}

} // namespace

TEST(DocumentComponents, InstancesResolveAndFollowTheirComponentInTheDocument) {
    auto doc = HostDocument::Make();
    ASSERT_EQ(doc->ComponentsService(), &doc->Components());
    auto page = doc->NewPage("Page 1");
    auto component = std::make_shared<ComponentLayer>(doc->Self());
    component->SetComponentId(Guid::NewGuid());
    component->SetSize({100, 50});
    auto rect = std::make_shared<RectangleLayer>(doc->Self());
    rect->SetSize({20, 20});
    rect->UpdatePaths();
    rect->Style().ApplyFills(
        std::vector<std::shared_ptr<VazFill>>{std::make_shared<VazFill>(gfx::SKColor(0xFF0000FFu))});
    component->Layers().Add(rect);
    page->Layers().Add(component);
    EXPECT_EQ(doc->Components().GetComponent(component->GetComponentId()), component);

    // An instance read from a file knows its component only by id.
    auto instance = std::make_shared<InstanceLayer>(doc->Self());
    instance->SetComponentLink(std::make_shared<UnresolvedComponentLink>(component->GetComponentId()));
    page->Layers().Add(instance);
    doc->Components().RebuildAllInstancesOnPage(*page);
    ASSERT_TRUE(instance->IsBuilt());
    EXPECT_EQ(instance->ComponentLink()->Component(), component);
    ASSERT_EQ(instance->Layers().Count(), 1);

    // A change inside the component reaches the instance with the next layout pass.
    (*rect->Style().Fills().begin())->SetColor(gfx::SKColor(0xFF00AA00u));
    doc->Components().TryPushAsComponentChange(*rect);
    EXPECT_EQ(FillOf(*instance->Layers().At(0)), 0xFF0000FFu);
    doc->layout->QueueLayoutPass();
    doc->layout->ExecuteLayoutPass();
    EXPECT_EQ(FillOf(*instance->Layers().At(0)), 0xFF00AA00u);
    EXPECT_EQ(doc->Components().PendingCount(), 0u);

    // A removed component leaves the registry.
    page->Layers().Remove(*component);
    EXPECT_EQ(doc->Components().GetComponent(component->GetComponentId()), nullptr);
    doc->Dispose();
}

TEST(DocumentComponents, ComponentsPageIsFoundOrCreatedOnce) {
    auto doc = HostDocument::Make();
    doc->NewPage("components");
    auto named = doc->NewPage("Components");
    EXPECT_EQ(doc->Components().GetComponentsPage(), named);
    auto flagged = doc->NewPage("Library");
    flagged->SetIsComponentPage(true);
    // A flagged page wins over an earlier page that only has the name.
    bool created = true;
    EXPECT_EQ(doc->Components().GetOrCreateComponentPage(created), flagged);
    EXPECT_FALSE(created);

    auto fresh = HostDocument::Make();
    fresh->NewPage("components");
    auto page = fresh->Components().GetOrCreateComponentPage(created);
    ASSERT_TRUE(page);
    EXPECT_TRUE(created);
    EXPECT_EQ(page->Name(), "Components");
    EXPECT_TRUE(page->IsComponentPage());
    ASSERT_EQ(fresh->Pages().size(), 2u);
    EXPECT_EQ(fresh->Pages().back(), page);
    EXPECT_EQ(fresh->Components().GetOrCreateComponentPage(created), page);
    EXPECT_FALSE(created);
    EXPECT_EQ(fresh->Pages().size(), 2u);
    doc->Dispose();
    fresh->Dispose();
}
