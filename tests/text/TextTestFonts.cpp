#include "TextTestFonts.h"

#include <cmath>

#include "TestFonts.h"
#include "fonts/EmbeddedFontFace.h"
#include "fonts/GlyphTypeface.h"
#include "gfx/SKData.h"
#include "text/TextServices.h"
#include "text/Utf16.h"

namespace Ostrel::Text::Testing {

std::shared_ptr<Fonts::FontFace> TestFace() {
    static const auto face = [] {
        Fonts::EmbeddedFontFace::Info info;
        info.FamilyName = "Ostrel Test";
        info.PostScriptName = "OstrelTest-Regular";
        info.FileName = "OstrelTest.ttf";
        auto made = std::make_shared<Fonts::EmbeddedFontFace>(info, Fonts::Testing::ReadFont(OSTREL_TEXT_TEST_FONT));
        made->EnsureGlyphTypeface();
        return made;
    }();
    return face;
}

std::shared_ptr<Fonts::FontsService> Catalogue() {
    static const auto catalogue = [] {
        static Fonts::Testing::TestCatalogue holder;
        TextServices::SetFontsService(holder.Service);
        TextServices::SetCurrentCulture("en-US");
        return holder.Service;
    }();
    return catalogue;
}

std::shared_ptr<Fonts::FontFace> CatalogueFace(const std::string& family, int weight) {
    auto face = Catalogue()->FindFace(family, weight, false, 5);
    if (!face) throw std::runtime_error("test font family missing (run scripts/setup.sh): " + family);
    face->EnsureGlyphTypeface();
    return face;
}

std::shared_ptr<TextStyle> Style(float size, std::shared_ptr<Fonts::FontFace> face) {
    Catalogue();
    auto style = std::make_shared<TextStyle>();
    style->SetFontFace(face ? std::move(face) : TestFace());
    style->SetFontSize(size);
    return style;
}

std::shared_ptr<const std::u16string> U16(const std::string& utf8) {
    return std::make_shared<const std::u16string>(ToUtf16(utf8));
}

std::shared_ptr<FormattedTextSource> Source(const std::string& utf8, std::shared_ptr<TextStyle> style,
                                            std::vector<std::shared_ptr<const InlineStyle>> inlineStyles) {
    return std::make_shared<FormattedTextSource>(U16(utf8), std::move(style), std::move(inlineStyles));
}

std::shared_ptr<const InlineStyle> Span(std::int32_t start, std::int32_t length, const TextStyle& style) {
    return std::make_shared<const InlineStyle>(start, length, style, nullptr);
}

std::unique_ptr<TextLayout> Layout(const std::string& utf8, std::shared_ptr<TextStyle> style, float maxWidth,
                                   bool trimming, std::int32_t maxLines, float maxHeight, float minWidth) {
    auto source = Source(utf8, style);
    return std::make_unique<TextLayout>(source, style, trimming, maxLines, minWidth, maxWidth, maxHeight);
}

} // namespace Ostrel::Text::Testing
