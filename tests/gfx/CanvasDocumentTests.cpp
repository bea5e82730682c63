#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gfx/SKCanvas.h"
#include "gfx/SKDocument.h"
#include "gfx/SKImage.h"
#include "gfx/SKImageFilter.h"
#include "gfx/SKShader.h"
#include "gfx/SKSurface.h"
#include "support/TempDir.h"

using namespace gfx;

namespace {

void DrawPage(SKCanvas& c, int page) {
    c.Clear(SKColor(0xFFFFFFFF));
    SKPaint paint(SKColor(page == 1 ? 0xFFD02020 : 0xFF2040C0));
    paint.SetIsAntialias(true);
    c.DrawRect(SKRect(10, 10, 70, 50), paint);
    paint.SetColor(SKColor(0xFF20A040));
    c.DrawCircle(page == 1 ? 120 : 60, 60, 25, paint);
    paint.SetStyle(SKPaintStyle::Stroke);
    paint.SetStrokeWidth(6);
    paint.SetColor(SKColor(0x80000000));
    c.DrawLine(5, 90, 95, 70, paint);
    c.Save();
    c.ClipRect(SKRect(0, 0, 40, 100), SKClipOperation::Difference);
    SKPaint fill(SKColor(0xFFF0C000));
    c.DrawRect(SKRect(30, 75, 60, 95), fill);
    c.Restore();
    if (page == 1) {
        // Gradients stay gradients in the document.
        SKPaint gradient;
        const SKColor colors[] = {SKColor(0xFFFF0000), SKColor(0x800000FF)};
        gradient.SetShader(SKShader::CreateLinearGradient({100, 0}, {155, 0}, colors, {}, SKShaderTileMode::Clamp));
        c.DrawRect(SKRect(100, 5, 155, 30), gradient);
        gradient.SetShader(SKShader::CreateRadialGradient({130, 80}, 15, colors, {}, SKShaderTileMode::Mirror));
        c.DrawRect(SKRect(100, 62, 158, 98), gradient);
    }
    if (page == 2) {
        // Pixel work (a shadow) in a vector document.
        SKPaint shadow(SKColor(0xFF000000));
        shadow.SetImageFilter(SKImageFilter::CreateDropShadowOnly(0, 50, 1, 1, SKColor(0xFF202020)));
        c.DrawRect(SKRect(70, 5, 95, 25), shadow);
    }
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double MeanDifference(const SKImage& a, const SKImage& b) {
    SKImageInfo info(a.Width(), a.Height(), SKColorType::Rgba8888, SKAlphaType::Premul);
    std::vector<uint8_t> pa(info.BytesSize()), pb(info.BytesSize());
    if (!a.ReadPixels(info, pa.data()) || !b.ReadPixels(info, pb.data())) return 255;
    double sum = 0;
    for (size_t i = 0; i < pa.size(); ++i) sum += std::abs(int(pa[i]) - int(pb[i]));
    return sum / double(pa.size());
}

} // namespace

TEST(DocumentTests, TwoPagePdfRendersLikeTheRasterCanvas) {
    Ostrel::Testing::TempDir dir;
    auto pdf = dir / "two.pdf";
    auto doc = SKDocument::CreatePdf(pdf.string());
    ASSERT_TRUE(doc);
    DrawPage(*doc->BeginPage(160, 100), 1);
    doc->EndPage();
    DrawPage(*doc->BeginPage(100, 100), 2); // left open: Close ends it
    EXPECT_TRUE(doc->Close());
    EXPECT_EQ(doc->PageCount(), 2);
    EXPECT_EQ(doc->BeginPage(10, 10), nullptr);

    std::vector<uint8_t> bytes = ReadFile(pdf);
    ASSERT_GT(bytes.size(), 100u);
    std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, 5), "%PDF-");
    EXPECT_NE(text.find("/ShadingType 2"), std::string::npos); // linear, as a vector shading
    EXPECT_NE(text.find("/ShadingType 3"), std::string::npos); // radial

    if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    std::string command = "pdftoppm -r 72 -png '" + pdf.string() + "' '" + (dir / "page").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::pair<int, int> sizes[] = {{160, 100}, {100, 100}};
    for (int page = 1; page <= 2; ++page) {
        auto rendered = SKImage::FromEncodedData(ReadFile(dir / ("page-" + std::to_string(page) + ".png")));
        ASSERT_TRUE(rendered) << page;
        EXPECT_EQ(rendered->Width(), sizes[page - 1].first);
        EXPECT_EQ(rendered->Height(), sizes[page - 1].second);
        auto raster = SKSurface::Create(sizes[page - 1].first, sizes[page - 1].second);
        DrawPage(*raster->Canvas(), page);
        EXPECT_LT(MeanDifference(*rendered, *raster->Snapshot()), 1.5) << "page " << page;
        if (page == 2) {
            EXPECT_LT(rendered->PeekPixels().GetPixelColor(90, 68).Red(), 64);
        }
    }
}

TEST(DocumentTests, StreamTargetAndFailures) {
    std::ostringstream out;
    auto doc = SKDocument::CreatePdf(out);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->BeginPage(0, 10), nullptr);
    EXPECT_EQ(doc->BeginPage(10, NAN), nullptr);
    ASSERT_TRUE(doc->BeginPage(50, 50));
    EXPECT_TRUE(doc->Close());
    EXPECT_EQ(out.str().rfind("%PDF-", 0), 0u);
    EXPECT_FALSE(doc->Close());

    EXPECT_FALSE(SKDocument::CreatePdf("/nonexistent-folder/x.pdf"));
    auto empty = SKDocument::CreatePdf(out);
    EXPECT_FALSE(empty->Close()); // a document without a page is not a document
}
