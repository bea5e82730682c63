#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "StyleTestDoubles.h"
#include "gfx/SKBitmap.h"
#include "gfx/SKMatrix.h"
#include "style/ImageHitMask.h"
#include "style/PatternPlacement.h"
#include "style/VazFill.h"
#include "style/VazPattern.h"
#include "support/RectExpect.h"

using namespace Ostrel;
using StyleTest::ManualImage;

using Ostrel::Testing::ExpectRect;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

std::shared_ptr<VazFill> ImageFill(int w, int h, PatternFillType type, float rotation = 0) {
    auto fill = std::make_shared<VazFill>();
    fill->SetFillType(FillType::Pattern);
    fill->Pattern().SetImage(std::make_shared<ManualImage>(w, h));
    fill->Pattern().SetFillType(type);
    fill->Pattern().SetRotation(rotation);
    return fill;
}

// Where the picture ends up in the layer: its rectangle mapped by the placement matrix.
gfx::SKRect Placed(const VazFill& fill, float w, float h) {
    gfx::SKRect rect = PatternPlacement::GetRectForFillType(fill.Pattern(), w, h);
    return PatternPlacement::ApplyPatternMatrix(fill, w, h, rect.left, rect.top).ToSKMatrix().MapRect(rect);
}

gfx::SKBitmap Bitmap(int w, int h, gfx::SKColor color) {
    gfx::SKBitmap bitmap(gfx::SKImageInfo(w, h, gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Premul));
    bitmap.Erase(color);
    return bitmap;
}

} // namespace

TEST(ImageHitMaskTest, CellsAreBitsOfWordsAndEdgePointsReadTheLastCell) {
    ImageHitMask mask(false);
    mask.SetBit(0, 1, true);
    EXPECT_EQ(mask.Words()[1], 1u);
    EXPECT_TRUE(mask.Test(0, 1));
    // A point on the right edge (x 32) is the last cell of its row, not the first of the next row.
    EXPECT_FALSE(mask.Test(32, 0));
    mask.SetBit(31, 0, true);
    EXPECT_TRUE(mask.Test(32, 0));
    // The bottom edge (y 32) reads the last row.
    mask.SetBit(5, 31, true);
    EXPECT_EQ(mask.Words()[31], 1u << 5);
    EXPECT_TRUE(mask.Test(5, 32));
    EXPECT_FALSE(mask.Test(6, 32));
    mask.SetBit(-1, 0, true); // before the start: the first cell
    EXPECT_EQ(mask.Words()[0], (1u << 31) | 1u);
    EXPECT_EQ(ImageHitMask(true).Words()[7], 0xFFFFFFFFu);
}

TEST(ImageHitMaskTest, FactoryMarksEveryCellWithAnyAlpha) {
    EXPECT_EQ(ImageHitMaskFactory::Create(Bitmap(10, 10, gfx::SKColor(0xFF102030u))), ImageHitMask(true));
    EXPECT_EQ(ImageHitMaskFactory::Create(Bitmap(10, 10, gfx::SKColor(0))), ImageHitMask(false));
    EXPECT_EQ(ImageHitMaskFactory::Create(Bitmap(1, 1, gfx::SKColor(0xFF000000u))), ImageHitMask(true));
    EXPECT_EQ(ImageHitMaskFactory::Create(Bitmap(40, 40, gfx::SKColor(0x01FFFFFFu))), ImageHitMask(true));

    // Left half transparent.
    gfx::SKBitmap half = Bitmap(64, 64, gfx::SKColor(0xFF0000FFu));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) half.SetPixel(x, y, gfx::SKColor(0));
    ImageHitMask mask = ImageHitMaskFactory::Create(half);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(mask.Test(x, 7), x >= 16) << "column " << x;
}

TEST(PatternPlacementTest, RectangleForEachFillType) {
    const auto fill = [](PatternFillType type) { return ImageFill(300, 100, type); };
    ExpectRect(PatternPlacement::GetRectForFillType(fill(PatternFillType::Tile)->Pattern(), 200, 100), 0, 0, 300, 100);
    ExpectRect(PatternPlacement::GetRectForFillType(fill(PatternFillType::Stretch)->Pattern(), 200, 100), 0, 0, 200,
               100);
    ExpectRect(PatternPlacement::GetRectForFillType(fill(PatternFillType::Crop)->Pattern(), 200, 100), 0, 0, 200, 100);
    ExpectRect(PatternPlacement::GetRectForFillType(fill(PatternFillType::Fit)->Pattern(), 200, 100), 0, 16.6667f, 200,
               83.3333f);
    ExpectRect(PatternPlacement::GetRectForFillType(fill(PatternFillType::Fill)->Pattern(), 200, 100), -50, 0, 250,
               100);
    // No image yet: a 0 x 0 picture, the empty rectangle at the centre for the aspect types.
    VazPattern none;
    none.SetFillType(PatternFillType::Fit);
    ExpectRect(PatternPlacement::GetRectForFillType(none, 200, 100), 100, 50, 100, 50);
}

TEST(PatternPlacementTest, TurnedPicturesKeepTheirPlaceInTheLayer) {
    // Fit, a quarter turn: 300 x 100 turned shows 33.3 x 100 in the middle of a 200 x 100 layer.
    ExpectRect(Placed(*ImageFill(300, 100, PatternFillType::Fit, Pi / 2), 200, 100), 83.3333f, 0, 116.6667f, 100);
    // Fill, three quarters: 200 x 600 around the layer's centre.
    ExpectRect(Placed(*ImageFill(300, 100, PatternFillType::Fill, 4.712389f), 200, 100), 0, -250, 200, 350);
    // Stretch, a quarter: exactly the layer.
    ExpectRect(Placed(*ImageFill(300, 100, PatternFillType::Stretch, Pi / 2), 200, 100), 0, 0, 200, 100);
    // A half turn keeps the unturned layout.
    ExpectRect(Placed(*ImageFill(300, 100, PatternFillType::Fit, Pi), 200, 100), 0, 16.6667f, 200, 83.3333f);
    // Tiles are turned by their shader; an unturned picture needs nothing.
    EXPECT_TRUE(PatternPlacement::ApplyPatternMatrix(*ImageFill(10, 20, PatternFillType::Tile, Pi / 2), 200, 100, 0, 0)
                    .IsIdentity());
    EXPECT_TRUE(
        PatternPlacement::ApplyPatternMatrix(*ImageFill(10, 20, PatternFillType::Fill), 200, 100, 0, 0).IsIdentity());
}

TEST(PatternPlacementTest, CropDrawsThroughTheInverseOfItsLayerScaledTransform) {
    auto fill = ImageFill(300, 100, PatternFillType::Crop);
    // The crop shows the picture's left half at twice the size, moved by a tenth of the layer's width.
    fill->Pattern().SetTransform(Maths::Matrix(0.5f, 0, 0.1f, 0, 1, 0));
    Maths::Matrix m = PatternPlacement::ApplyPatternMatrix(*fill, 200, 100, 0, 0);
    gfx::SKPoint p = m.ToSKMatrix().MapPoint(120, 50); // (120 - 0.1 * 200) / 0.5
    EXPECT_NEAR(p.x, 200, 1e-3);
    EXPECT_NEAR(p.y, 50, 1e-3);
}
