#include <gtest/gtest.h>

#include <filesystem>

#include "ScenePlayer.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKImage.h"
#include "gfx/SKPictureRecorder.h"
#include "gfx/SKSurface.h"

using namespace gfx;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Pixels(SKSurface& surface) {
    SKPixmap pm = surface.PeekPixels();
    std::vector<uint8_t> out;
    for (int y = 0; y < pm.Height(); ++y) out.insert(out.end(), pm.Row(y), pm.Row(y) + pm.Width() * 4);
    return out;
}

SKPicture::Ptr Record(const ScenePlayer::Scene& scene) {
    SKPictureRecorder recorder;
    SKCanvas* canvas = recorder.BeginRecording(SKRect::Create(float(scene.width), float(scene.height)));
    ScenePlayer::Play(scene, *canvas);
    return recorder.EndRecording();
}

} // namespace

// Every scene, recorded and played back under a matrix, equals the scene drawn directly under it.
TEST(PictureTests, PlaybackEqualsDirectDrawing) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(OSTREL_TEST_DATA) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        ScenePlayer::Scene scene = ScenePlayer::Load(entry.path().string());
        SCOPED_TRACE(entry.path().stem().string());
        auto direct = SKSurface::Create(scene.width, scene.height);
        auto played = SKSurface::Create(scene.width, scene.height);
        for (SKSurface* s : {direct.get(), played.get()}) {
            s->Canvas()->Translate(3, -2);
            s->Canvas()->Scale(0.9f, 1.1f);
        }
        ScenePlayer::Play(scene, *direct->Canvas());
        SKPicture::Ptr picture = Record(scene);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->CullRect(), SKRect::Create(float(scene.width), float(scene.height)));
        played->Canvas()->DrawPicture(picture);
        EXPECT_EQ(played->Canvas()->SaveCount(), 1);
        EXPECT_EQ(Pixels(*played), Pixels(*direct));
        ++count;
    }
    EXPECT_GT(count, 10);
}

TEST(PictureTests, PictureWithPaintDrawsThroughOneLayer) {
    SKPictureRecorder recorder;
    SKCanvas* canvas = recorder.BeginRecording(SKRect(0, 0, 8, 8));
    canvas->DrawRect(SKRect(0, 0, 6, 8), SKPaint(SKColor(0xFF0000FF)));
    canvas->DrawRect(SKRect(2, 0, 8, 8), SKPaint(SKColor(0xFFFF0000)));
    canvas->Save(); // left open: ending the recording closes it
    auto picture = recorder.EndRecording();
    EXPECT_EQ(recorder.RecordingCanvas(), nullptr);
    EXPECT_FALSE(recorder.EndRecording());

    auto surface = SKSurface::Create(8, 8);
    surface->Canvas()->Clear(SKColor(0xFFFFFFFF));
    SKPaint half(SKColor(0x80000000));
    surface->Canvas()->DrawPicture(picture, &half);
    EXPECT_EQ(surface->Canvas()->SaveCount(), 1);
    SKColor left = surface->PeekPixels().GetPixelColor(1, 1), overlap = surface->PeekPixels().GetPixelColor(4, 1);
    EXPECT_NEAR(left.Red(), 127, 1);
    EXPECT_NEAR(overlap.Blue(), 127, 1); // red over blue inside the layer, then halved once
    EXPECT_EQ(overlap.Red(), 255);
}
