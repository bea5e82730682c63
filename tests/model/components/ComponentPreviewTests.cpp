#include <gtest/gtest.h>

#include "ComponentsTestSupport.h"
#include "gfx/SKImage.h"
#include "model/components/ComponentPreview.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {
// The pixel as ARGB (the image keeps premultiplied BGRA; the test colours are opaque).
std::uint32_t PreviewPixel(const gfx::SKImage& image, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(image.PeekPixels().GetPixels(x, y));
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}
} // namespace

TEST(ComponentPreview, RendersTheComponentWithItsNestedInstancesBuilt) {
    auto doc = ComponentsDoc::Make();
    auto page = doc->AddPage();
    auto inner = MakeComponent(doc, "Inner", 10, 10);
    inner->Layers().Add(Rect(doc, "dot", 0, 0, 10, 10, 0xFFFF0000u));
    auto outer = MakeComponent(doc, "Outer", 40, 20);
    outer->Layers().Add(Rect(doc, "left", 0, 0, 20, 20, 0xFF0000FFu));
    auto nested = MakeInstance(doc, inner);
    nested->SetPos(25, 5);
    outer->Layers().Add(nested);
    page->Layers().Add(inner);
    page->Layers().Add(outer);
    ASSERT_FALSE(nested->IsBuilt());

    GfxSnapshotService snapshots;
    GetPreviewImageArgs args{outer, nullptr, 256, 2};
    auto image = PreviewHelper::GetComponentPreviewImage(args, snapshots).Get();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 80);
    EXPECT_EQ(image->Height(), 40);
    EXPECT_TRUE(nested->IsBuilt());
    EXPECT_EQ(PreviewPixel(*image, 10, 10), 0xFF0000FFu);
    EXPECT_EQ(PreviewPixel(*image, 60, 20), 0xFFFF0000u);
    EXPECT_EQ(PreviewPixel(*image, 45, 2) >> 24, 0u); // transparent background

    // The size limit scales the surface down.
    args.MaxSize = 20;
    image = PreviewHelper::GetComponentPreviewImage(args, snapshots).Get();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 20);

    // Too small to render: null.
    auto empty = MakeComponent(doc, "Empty", 0.05f, 10);
    args.Component = empty;
    EXPECT_FALSE(PreviewHelper::GetComponentPreviewImage(args, snapshots).Get());
}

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
