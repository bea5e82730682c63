// Faces, styles and text sources for the tests of the engine's shaping, lines, layout and drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fonts/FontFace.h"
#include "fonts/FontsService.h"
#include "style/InlineStyle.h"
#include "style/TextStyle.h"
#include "text/FormattedTextSource.h"
#include "text/TextLayout.h"

namespace Ostrel::Text::Testing {

// "Ostrel Test": 1000 units per em, ascent 800, descent 200, line gap 100, every glyph 500 wide (zero-width
// marks and joiners aside), rectangles for glyphs, descenders on g j p q y, Hebrew and Arabic letters, a
// kerning pair A V of -100 (see make_test_font.py). Loaded once.
std::shared_ptr<Fonts::FontFace> TestFace();
// The catalogue over the font catalogue's test fonts, made once and installed as the engine's font service.
std::shared_ptr<Fonts::FontsService> Catalogue();
// A loaded face of the catalogue ("DejaVu Sans", "Ezra SIL", "KacstOne", "WenQuanYi Micro Hei").
std::shared_ptr<Fonts::FontFace> CatalogueFace(const std::string& family, int weight = 400);

// A style in the face at the size (the test face at 12 by default).
std::shared_ptr<TextStyle> Style(float size = 12, std::shared_ptr<Fonts::FontFace> face = nullptr);

// UTF-8 to a shared UTF-16 text.
std::shared_ptr<const std::u16string> U16(const std::string& utf8);

// A source over the text with the base style and inline styles.
std::shared_ptr<FormattedTextSource> Source(const std::string& utf8, std::shared_ptr<TextStyle> style,
                                            std::vector<std::shared_ptr<const InlineStyle>> inlineStyles = {});
std::shared_ptr<const InlineStyle> Span(std::int32_t start, std::int32_t length, const TextStyle& style);

// A layout of the text in the style: no trimming, no line limit, no minimum width, the maximum width given, no
// maximum height, unless said otherwise.
std::unique_ptr<TextLayout> Layout(const std::string& utf8, std::shared_ptr<TextStyle> style, float maxWidth,
                                   bool trimming = false, std::int32_t maxLines = 0, float maxHeight = INFINITY,
                                   float minWidth = 0);

} // namespace Ostrel::Text::Testing
