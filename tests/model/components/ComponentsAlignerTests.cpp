#include <gtest/gtest.h>

#include "ComponentsTestSupport.h"
#include "model/components/ComponentPreview.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

TEST(ComponentsAligner, ColumnsBySizeThenName) {
    auto doc = ComponentsDoc::Make();
    auto page = doc->AddPage();
    auto large = MakeComponent(doc, "Large", 200, 80);
    page->Layers().Add(large);
    for (const char* name : {"c", "a", "b"}) page->Layers().Add(MakeComponent(doc, name, 100, 50));
    large->SetIsVisible(false);
    large->SetIsLocked(true);
    ComponentsAligner::AlignNodesOnComponentsPage(*page);
    struct Expect {
        const char* name;
        float x, y;
    };
    const Expect expected[] = {{"a", 40, 0}, {"b", 40, 70}, {"c", 40, 140}, {"Large", 180, 0}};
    for (int i = 0; i < 4; ++i) {
        const auto& layer = page->Layers().At(i);
        EXPECT_EQ(layer->Name(), expected[i].name);
        EXPECT_FLOAT_EQ(layer->PosX(), expected[i].x) << expected[i].name;
        EXPECT_FLOAT_EQ(layer->PosY(), expected[i].y) << expected[i].name;
        EXPECT_TRUE(layer->IsVisible());
        EXPECT_FALSE(layer->IsLocked());
    }
}

TEST(ComponentsAligner, FullColumnsContinueAtTheBlockTop) {
    auto doc = ComponentsDoc::Make();
    auto page = doc->AddPage();
    for (int i = 0; i < 5; ++i) page->Layers().Add(MakeComponent(doc, "n" + std::to_string(i), 100, 500));
    ComponentsAligner::AlignNodesOnComponentsPage(*page);
    // 40 + 4 x 520 passes 2000 after the fourth: the fifth starts a column at 40 + 100 + 20.
    EXPECT_FLOAT_EQ(page->Layers().At(3)->PosY(), 1560);
    EXPECT_FLOAT_EQ(page->Layers().At(4)->PosX(), 160);
    EXPECT_FLOAT_EQ(page->Layers().At(4)->PosY(), 0);
}
