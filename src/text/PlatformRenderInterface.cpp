#include "text/PlatformRenderInterface.h"

#include <algorithm>

#include "fonts/GlyphTypeface.h"
#include "gfx/SKTextBlobBuilder.h"
#include "platform/base/Exceptions.h"
#include "text/GlyphRun.h"
#include "text/ShapedBuffer.h"
#include "text/Underline.h"

namespace Ostrel::Text {

gfx::SKTextBlob::Ptr PlatformRenderInterface::CreateGlyphRun(const Fonts::GlyphTypeface* glyphTypeface,
                                                             const ShapedBuffer& buffer, float size) {
    if (!glyphTypeface) throw ArgumentNullException("glyphTypeface");
    const auto glyphs = buffer.GlyphInfos();
    if (glyphs.empty()) return nullptr;
    gfx::SKFont font(glyphTypeface->Typeface(), size);
    font.SetLinearMetrics(true);
    font.SetSubpixel(true);
    font.SetEdging(gfx::SKFontEdging::SubpixelAntialias);
    font.SetHinting(gfx::SKFontHinting::Full);
    font.SetEmbolden(HasFlag(glyphTypeface->Simulations(), Fonts::FontSimulations::Bold));
    if (HasFlag(glyphTypeface->Simulations(), Fonts::FontSimulations::Oblique)) font.SetSkewX(-0.2f);

    gfx::SKTextBlobBuilder builder;
    const gfx::SKPositionedRunBuffer run = builder.AllocatePositionedRun(font, static_cast<int>(glyphs.size()));
    float pen = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        run.glyphs[i] = glyphs[i].GlyphIndex;
        run.positions[i] = {pen + glyphs[i].GlyphOffset.X, glyphs[i].GlyphOffset.Y};
        pen += glyphs[i].GlyphAdvance;
    }
    return builder.Build();
}

std::unique_ptr<Underline> PlatformRenderInterface::GetUnderlineData(const Fonts::GlyphTypeface*,
                                                                     const gfx::SKTextBlob* textBlob,
                                                                     const GlyphRun& glyphRun, float size) {
    const FontDesignMetrics& design = glyphRun.Buffer().DesignMetrics();
    const float d = design.DesignEmHeight != 0 ? size / static_cast<float>(design.DesignEmHeight) : 0.0f;
    const float thickness = static_cast<float>(design.UnderlineThickness) * d;
    const float offset = static_cast<float>(design.UnderlinePosition) * d;
    const gfx::SKPoint origin = glyphRun.BaselineOrigin();
    const float y = origin.y + offset;
    const float x0 = origin.x;
    const float x1 = origin.x + glyphRun.Metrics().Width;

    gfx::SKPath path;
    auto addPiece = [&path, y](float from, float to) {
        path.MoveTo(from, y);
        path.LineTo(to, y);
    };
    float x = x0;
    if (textBlob) {
        const std::vector<float> intercepts = textBlob->GetIntercepts(0.5f * thickness, 1.5f * thickness);
        for (std::size_t i = 0; i + 1 < intercepts.size(); i += 2) {
            const float gapStart = intercepts[i] - thickness;
            const float gapEnd = intercepts[i + 1] + thickness;
            const float pieceEnd = std::min(gapStart, x1);
            if (pieceEnd > x && pieceEnd - x > size / 12) addPiece(x, pieceEnd);
            x = std::max(x, gapEnd);
        }
    }
    if (x < x1) addPiece(x, x1);
    return std::make_unique<Underline>(std::move(path), thickness);
}

} // namespace Ostrel::Text
