#include "text/TextCharacters.h"

#include <charconv>

#include "fonts/FontFace.h"
#include "fonts/GlyphTypeface.h"
#include "fonts/IFontsService.h"
#include "platform/base/Exceptions.h"
#include "style/TextStyle.h"
#include "text/CodepointEnumerator.h"
#include "text/GlyphCache.h"
#include "text/GraphemeEnumerator.h"
#include "text/TextServices.h"
#include "text/UnshapedTextRun.h"

namespace Ostrel::Text {

namespace {

// Whitespace-like: control, format, marks and space separators.
bool IsWhiteSpaceCategory(GeneralCategory category) {
    switch (category) {
        case GeneralCategory::Control:
        case GeneralCategory::Format:
        case GeneralCategory::SpacingMark:
        case GeneralCategory::NonspacingMark:
        case GeneralCategory::SpaceSeparator: return true;
        default: return false;
    }
}

// A face whose fallback may keep going: same weight, italic and oblique bits and width as the requested one.
bool SameStyleFaces(const IFontFace* a, const IFontFace* b) {
    const auto* first = dynamic_cast<const Fonts::FontFace*>(a);
    const auto* second = dynamic_cast<const Fonts::FontFace*>(b);
    return first && second && first->EqualsByProperties(*second);
}

} // namespace

TextCharacters::TextCharacters(TextMemory text, std::shared_ptr<TextStyle> properties)
    : TextRun(std::move(text), std::move(properties), TextRunKind::Characters) {
    const float size = Properties() ? Properties()->FontSize() : 0;
    if (!Properties() || size <= 0) {
        char value[32];
        const auto end = std::to_chars(value, value + sizeof value, size).ptr;
        throw ArgumentOutOfRangeException("textRunProperties",
                                          "Invalid FontSize Actual value was " + std::string(value, end) + ".");
    }
}

const std::shared_ptr<TextStyle>& TextCharacters::WithFace(const std::shared_ptr<IFontFace>& face) const {
    for (const auto& [known, style] : m_faceStyles) {
        if (known == face) return style;
    }
    m_faceStyles.emplace_back(face, Properties()->WithTypeface(face));
    return m_faceStyles.back().second;
}

void TextCharacters::GetShapeableCharacters(const TextMemory& characters, std::int8_t biDiLevel,
                                            std::shared_ptr<TextStyle>& previousProperties,
                                            std::vector<std::shared_ptr<TextRun>>& results) const {
    TextMemory remaining = characters;
    while (!remaining.IsEmpty()) {
        auto run = CreateShapeableRun(remaining, biDiLevel, previousProperties);
        previousProperties = run->Properties();
        remaining = remaining.Slice(run->Length());
        results.push_back(std::move(run));
    }
}

std::shared_ptr<TextRun> TextCharacters::CreateShapeableRun(
    const TextMemory& text, std::int8_t biDiLevel, const std::shared_ptr<TextStyle>& previousProperties) const {
    const std::shared_ptr<TextStyle>& defaultProperties = Properties();
    const std::shared_ptr<IFontFace>& face = defaultProperties->FontFace();
    if (!m_typeface) m_typeface = TextServices::GlyphTypefaceOf(face.get());
    const std::shared_ptr<const Fonts::GlyphTypeface>& typeface = m_typeface;
    const std::u16string_view span = text.Span();
    std::int32_t count = 0;
    Script script = Script::Zzzz;

    // 1. The requested face.
    if (TryGetShapeableLength(span, typeface, nullptr, count, script)) {
        return std::make_shared<UnshapedTextRun>(text.Slice(0, count), defaultProperties, biDiLevel, typeface);
    }

    // 2. The face the piece before fell back to, while the requested face does not take over again.
    if (previousProperties) {
        const std::shared_ptr<IFontFace>& previousFace = previousProperties->FontFace();
        if (previousFace && SameStyleFaces(previousFace.get(), face.get())) {
            const auto previousTypeface = TextServices::GlyphTypefaceOf(previousFace.get());
            if (TryGetShapeableLength(span, previousTypeface, typeface, count, script)) {
                return std::make_shared<UnshapedTextRun>(text.Slice(0, count), WithFace(previousFace), biDiLevel,
                                                         previousTypeface);
            }
        }
    }

    // 3. A face the catalogue finds for the first character that is not whitespace-like.
    auto fonts = TextServices::FontsService();
    auto* fontFace = fonts ? dynamic_cast<const Fonts::FontFace*>(face.get()) : nullptr;
    if (fontFace) {
        char32_t fallbackCharacter = 0xFFFD;
        CodepointEnumerator codepoints(span.substr(static_cast<std::size_t>(count)));
        for (Codepoint c; codepoints.MoveNext(c);) {
            if (!c.IsWhiteSpace()) {
                fallbackCharacter = c.Value;
                break;
            }
        }
        Fonts::FontFace::Ptr match;
        if (fonts->TryMatchCharacter(fallbackCharacter, *fontFace, std::nullopt, match) && match) {
            const auto matchTypeface = TextServices::GlyphTypefaceOf(match.get());
            if (TryGetShapeableLength(span, matchTypeface, typeface, count, script)) {
                return std::make_shared<UnshapedTextRun>(text.Slice(0, count), WithFace(match), biDiLevel,
                                                         matchTypeface);
            }
        }
    }

    // 4. No face has it: the characters up to the next one the requested face renders, as its missing glyphs.
    GraphemeEnumerator graphemes(span.substr(static_cast<std::size_t>(count)));
    GlyphCache& glyphs = GlyphCache::For(typeface);
    Grapheme grapheme;
    std::int32_t length = count;
    while (graphemes.MoveNext(grapheme)) {
        const Codepoint first = grapheme.FirstCodepoint;
        // The first grapheme always goes, so that the builder advances.
        if (length > 0 && !first.IsWhiteSpace() && glyphs.Glyph(first.Value) != 0) break;
        length += grapheme.Length;
    }
    return std::make_shared<UnshapedTextRun>(text.Slice(0, length), defaultProperties, biDiLevel, typeface);
}

bool TextCharacters::TryGetShapeableLength(std::u16string_view text,
                                           const std::shared_ptr<const Fonts::GlyphTypeface>& typeface,
                                           const std::shared_ptr<const Fonts::GlyphTypeface>& fallback,
                                           std::int32_t& length, Script& script) {
    length = 0;
    script = Script::Zzzz;
    if (text.empty()) return false;
    GlyphCache& glyphs = GlyphCache::For(typeface);
    GlyphCache* fallbackGlyphs = fallback ? &GlyphCache::For(fallback) : nullptr;
    const auto size = static_cast<std::int32_t>(text.size());
    while (length < size) {
        // Between two ASCII characters (but CR LF) there is always a grapheme boundary; anything else asks the
        // grapheme rules, which may start afresh at every boundary.
        Codepoint c;
        std::int32_t graphemeLength = 1;
        const char16_t unit = text[length];
        if (unit < 0x80 && unit != u'\r' && (length + 1 == size || text[length + 1] < 0x80)) {
            c = Codepoint(unit);
        } else {
            GraphemeEnumerator graphemes(text.substr(static_cast<std::size_t>(length)));
            Grapheme grapheme;
            graphemes.MoveNext(grapheme);
            c = grapheme.FirstCodepoint;
            graphemeLength = grapheme.Length;
        }
        const Script s = c.Script();
        const GeneralCategory category = c.GeneralCategory();
        const bool whiteSpace = IsWhiteSpaceCategory(category);
        if (!whiteSpace && fallbackGlyphs && fallbackGlyphs->Glyph(c.Value) != 0) break;
        if (!c.IsBreakChar() && category != GeneralCategory::Control && glyphs.Glyph(c.Value) == 0) break;
        if (s != script) {
            const bool neutralSoFar = script == Script::Zyyy || script == Script::Zinh;
            if (script == Script::Zzzz || (neutralSoFar && s != Script::Zyyy)) {
                script = s;
            } else if (s != Script::Zyyy && s != Script::Zinh) {
                break;
            }
        }
        length += graphemeLength;
    }
    return length > 0;
}

} // namespace Ostrel::Text
