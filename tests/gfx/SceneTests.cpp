// Renders every scene under tests/data/scenes/ (and, when GFX_SCENES names a folder, its scenes too) and
// compares it with the reference PNG beside it. Thresholds per kind are explained in
// tests/data/scenes/README.md. GFX_SCENES_OUT names a folder to receive our renders; GFX_SCENES_VERBOSE prints every
// comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "ScenePlayer.h"
#include "gfx/SKImage.h"

namespace fs = std::filesystem;
using namespace gfx;

namespace {

struct Threshold {
    double meanDiff; // mean absolute difference per channel (0..255), premultiplied
    double farShare; // share of pixels with some channel more than 16 apart
};

// Edges are where two rasterisers legitimately differ; flat areas must agree.
const std::map<std::string, Threshold> kThresholds = {
    {"geometry", {1.0, 0.035}}, {"blend", {0.5, 0.015}},  {"gradient", {0.5, 0.02}}, {"image", {0.5, 0.01}},
    {"layer", {0.5, 0.015}},    {"filter", {0.75, 0.01}}, {"hairline", {1.5, 0.06}},
};

struct Comparison {
    double mean = 0;
    double far = 0;
};

std::vector<uint8_t> PremulRgba(const SKImage& image) {
    std::vector<uint8_t> px(size_t(image.Width()) * size_t(image.Height()) * 4);
    SKImageInfo info(image.Width(), image.Height(), SKColorType::Rgba8888, SKAlphaType::Premul);
    if (!image.ReadPixels(info, px.data(), info.RowBytes())) px.clear();
    return px;
}

Comparison Compare(const SKImage& actual, const SKImage& expected) {
    std::vector<uint8_t> a = PremulRgba(actual), e = PremulRgba(expected);
    Comparison c;
    size_t pixels = a.size() / 4;
    double sum = 0;
    size_t far = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int k = 0; k < 4; ++k) {
            int d = std::abs(int(a[i * 4 + size_t(k)]) - int(e[i * 4 + size_t(k)]));
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > 16) ++far;
    }
    c.mean = pixels ? sum / double(pixels * 4) : 0;
    c.far = pixels ? double(far) / double(pixels) : 0;
    return c;
}

SKImage::Ptr ReadPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return SKImage::FromEncodedData(bytes);
}

void RunFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no scenes in " << folder;
    const char* out = std::getenv("GFX_SCENES_OUT");
    int passed = 0, failed = 0;
    for (const fs::path& file : files) {
        std::string name = file.stem().string();
        SCOPED_TRACE(name);
        ScenePlayer::Scene scene;
        try {
            scene = ScenePlayer::Load(file.string());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++failed;
            continue;
        }
        SKImage::Ptr expected = ReadPng(fs::path(file).replace_extension(".png"));
        auto it = kThresholds.find(scene.kind);
        if (!expected || it == kThresholds.end()) {
            ADD_FAILURE() << (expected ? "unknown kind " + scene.kind : "no reference PNG");
            ++failed;
            continue;
        }
        SKImage::Ptr actual = ScenePlayer::Render(scene);
        ASSERT_TRUE(actual);
        ASSERT_EQ(actual->Width(), expected->Width());
        ASSERT_EQ(actual->Height(), expected->Height());
        Comparison c = Compare(*actual, *expected);
        bool ok = c.mean <= it->second.meanDiff && c.far <= it->second.farShare;
        if (std::getenv("GFX_SCENES_VERBOSE"))
            std::printf("%-32s %-9s mean %.3f far %.4f\n", name.c_str(), scene.kind.c_str(), c.mean, c.far);
        EXPECT_TRUE(ok) << name << ": mean difference " << c.mean << " (limit " << it->second.meanDiff
                        << "), pixels off by more than 16: " << c.far * 100 << "% (limit " << it->second.farShare * 100
                        << "%)";
        ok ? ++passed : ++failed;
        if (out) {
            auto png = actual->Encode();
            std::ofstream(fs::path(out) / (name + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png->Data()), std::streamsize(png->Size()));
        }
    }
    std::printf("scenes in %s: %d passed, %d failed\n", folder.string().c_str(), passed, failed);
}

} // namespace

TEST(SceneTests, RenderedScenesMatchTheirReferences) { RunFolder(fs::path(OSTREL_TEST_DATA) / "scenes"); }

TEST(SceneTests, ScenesFromGfxScenesFolder) {
    const char* folder = std::getenv("GFX_SCENES");
    if (!folder || !*folder) GTEST_SKIP() << "GFX_SCENES is not set";
    RunFolder(folder);
}
