// How the toolkit measures and draws text: an interface that the text engine implements and registers at
// start-up. The toolkit itself has a plain default (one glyph per character of the Inter face, no shaping)
// and a fixed-metrics stand-in for tests.
#pragma once

#include "platform/ui/core/Type.h"
#include "platform/ui/media/Rect.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {
class SKCanvas;
class SKPaint;
} // namespace gfx

namespace Ostrel::UI {

enum class FontStyle : std::uint8_t { Normal, Italic, Oblique };
OSTREL_UI_ENUM(FontStyle, Normal, Italic, Oblique)

enum class FontWeight : std::int32_t {
    Thin = 100,
    ExtraLight = 200,
    Light = 300,
    SemiLight = 350,
    Normal = 400,
    Medium = 500,
    SemiBold = 600,
    Bold = 700,
    ExtraBold = 800,
    Black = 900,
    ExtraBlack = 950,
};
OSTREL_UI_ENUM(FontWeight, Thin, ExtraLight, Light, SemiLight, Normal, Medium, SemiBold, Bold, ExtraBold, Black,
               ExtraBlack)

enum class FontStretch : std::uint8_t {
    UltraCondensed = 1,
    ExtraCondensed,
    Condensed,
    SemiCondensed,
    Normal,
    SemiExpanded,
    Expanded,
    ExtraExpanded,
    UltraExpanded,
};
OSTREL_UI_ENUM(FontStretch, UltraCondensed, ExtraCondensed, Condensed, SemiCondensed, Normal, SemiExpanded, Expanded,
               ExtraExpanded, UltraExpanded)

enum class TextAlignment : std::uint8_t { Left, Center, Right, Justify, Start, End };
OSTREL_UI_ENUM(TextAlignment, Left, Center, Right, Justify, Start, End)

enum class TextWrapping : std::uint8_t { NoWrap, Wrap, WrapWithOverflow };
OSTREL_UI_ENUM(TextWrapping, NoWrap, Wrap, WrapWithOverflow)

enum class TextTrimming : std::uint8_t {
    None,
    CharacterEllipsis,
    WordEllipsis,
    PrefixCharacterEllipsis,
    LeadingCharacterEllipsis
};
OSTREL_UI_ENUM(TextTrimming, None, CharacterEllipsis, WordEllipsis, PrefixCharacterEllipsis, LeadingCharacterEllipsis)

enum class FlowDirection : std::uint8_t { LeftToRight, RightToLeft };
OSTREL_UI_ENUM(FlowDirection, LeftToRight, RightToLeft)

// A font family name, or several separated by commas (the first available one is used).
struct FontFamily {
    std::string Name;

    FontFamily() = default;
    explicit FontFamily(std::string name) : Name(std::move(name)) {}
    bool operator==(const FontFamily&) const = default;
    static FontFamily Parse(std::string_view text) { return FontFamily(std::string(text)); }
    std::string ToString() const { return Name; }
    // The toolkit's default interface family ("Inter").
    static FontFamily Default();
};

struct Typeface {
    FontFamily Family = FontFamily::Default();
    FontStyle Style = FontStyle::Normal;
    FontWeight Weight = FontWeight::Normal;
    FontStretch Stretch = FontStretch::Normal;
    bool operator==(const Typeface&) const = default;
};

// What to lay out. Positions and lengths in the results are UTF-16 code units of Text (UTF-8 here).
struct TextFormat {
    std::string Text;
    UI::Typeface Typeface;
    double FontSize = 12;
    TextAlignment Alignment = TextAlignment::Left;
    TextWrapping Wrapping = TextWrapping::NoWrap;
    TextTrimming Trimming = TextTrimming::None;
    UI::FlowDirection FlowDirection = UI::FlowDirection::LeftToRight;
    double MaxWidth = std::numeric_limits<double>::infinity();
    double MaxHeight = std::numeric_limits<double>::infinity();
    // 0: as many lines as fit.
    int MaxLines = 0;
    // NaN: the font's own line spacing.
    double LineHeight = std::numeric_limits<double>::quiet_NaN();
    double LetterSpacing = 0;
    bool Underline = false;
    bool Strikethrough = false;

    bool operator==(const TextFormat&) const = default;
};

struct TextHitTestResult {
    // The UTF-16 index of the character hit.
    int CharacterIndex = 0;
    // The point lies on the trailing half of the character.
    bool IsTrailing = false;
    // The point lies on the text (not beyond its lines).
    bool IsInside = false;
};

// Laid-out text: immutable, safe to use from any thread (the render thread draws it).
class ITextLayout {
public:
    virtual ~ITextLayout() = default;
    // Width of the widest line and the height of all lines.
    virtual UI::Size Size() const = 0;
    // Distance from the top to the first line's baseline.
    virtual double Baseline() const = 0;
    virtual int LineCount() const = 0;
    // Everything drawing may touch, relative to the origin (glyphs overhanging the lines included).
    virtual Rect DrawBounds() const = 0;
    virtual TextHitTestResult HitTestPoint(Point point) const = 0;
    // The caret rectangle before the character at a UTF-16 index (after the last one at the length).
    virtual Rect HitTestTextPosition(int index) const = 0;
    // Rectangles covering a range of UTF-16 units, one per line touched.
    virtual std::vector<Rect> HitTestTextRange(int start, int length) const = 0;
    // Draws the text with its top-left corner at origin, filling the glyphs with paint.
    virtual void Draw(gfx::SKCanvas& canvas, Point origin, const gfx::SKPaint& paint) const = 0;
};

class ITextEngine {
public:
    virtual ~ITextEngine() = default;
    virtual std::shared_ptr<const ITextLayout> CreateLayout(const TextFormat& format) = 0;
};

// The engine the toolkit uses: the registered one, else the plain default.
class TextEngine {
public:
    // Thread-safe.
    static std::shared_ptr<ITextEngine> Current();
    // Thread-safe; null restores the default.
    static void SetCurrent(std::shared_ptr<ITextEngine> engine);
    static std::shared_ptr<const ITextLayout> CreateLayout(const TextFormat& format) {
        return Current()->CreateLayout(format);
    }
};

// Every character is FontSize × 0.5 wide, every line FontSize × 1.25 high with its baseline at FontSize;
// glyphs draw as blocks. For tests: layouts and pixels are exact and independent of installed fonts.
class FixedMetricsTextEngine : public ITextEngine {
public:
    std::shared_ptr<const ITextLayout> CreateLayout(const TextFormat& format) override;
};

// One glyph per character (no shaping), through the drawing library's text blobs, with the Inter face when
// it is installed (else the system's default face); breaks lines at blanks.
class SimpleTextEngine : public ITextEngine {
public:
    std::shared_ptr<const ITextLayout> CreateLayout(const TextFormat& format) override;
};

} // namespace Ostrel::UI
