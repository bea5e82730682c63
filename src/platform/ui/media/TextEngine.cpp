#include "platform/ui/media/TextEngine.h"

#include "gfx/SKCanvas.h"
#include "gfx/SKFont.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"
#include "gfx/SKTextBlob.h"
#include "gfx/SKTypeface.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

namespace Ostrel::UI {

FontFamily FontFamily::Default() { return FontFamily("Inter"); }

namespace {

struct TextChar {
    char32_t codepoint;
    int utf16Index;
    int utf16Length;
    double advance;
    std::uint16_t glyph;
};

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + size_t(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = cp << 6 | (next & 0x3F);
        }
        out.push_back(valid ? cp : 0xFFFD);
        i += valid ? size_t(length) : 1;
    }
    return out;
}

struct TextLine {
    int first = 0; // index into the characters
    int count = 0; // characters, the line break included
    double width = 0;
    double x = 0; // alignment offset
    double top = 0;
};

// Shared by the engines: line breaking, alignment, hit testing. The subclass measures and draws glyphs.
class LinesLayout : public ITextLayout {
public:
    UI::Size Size() const override { return m_size; }
    double Baseline() const override { return m_baseline; }
    int LineCount() const override { return int(m_lines.size()); }
    Rect DrawBounds() const override {
        double right = m_size.Width;
        for (const auto& line : m_lines) right = std::max(right, line.x + line.width);
        // Glyph overhang and underlines reach a little beyond the line boxes.
        double pad = m_fontSize * 0.25;
        return Rect(-pad, -pad, right + 2 * pad, m_size.Height + 2 * pad);
    }

    TextHitTestResult HitTestPoint(Point p) const override {
        TextHitTestResult result;
        if (m_lines.empty()) return result;
        size_t lineIndex = 0;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            if (p.Y >= m_lines[i].top) lineIndex = i;
        }
        const TextLine& line = m_lines[lineIndex];
        bool insideY = p.Y >= 0 && p.Y < m_size.Height;
        double x = line.x;
        int end = line.first + line.count;
        for (int c = line.first; c < end; ++c) {
            const TextChar& ch = m_chars[size_t(c)];
            if (ch.codepoint == '\n') break;
            if (p.X < x + ch.advance) {
                result.CharacterIndex = ch.utf16Index;
                result.IsTrailing = p.X >= x + ch.advance / 2;
                result.IsInside = insideY && p.X >= line.x;
                return result;
            }
            x += ch.advance;
        }
        // Beyond the line's end: the last character, trailing.
        int last = end - 1;
        while (last >= line.first && m_chars[size_t(last)].codepoint == '\n') --last;
        if (last >= line.first) {
            result.CharacterIndex = m_chars[size_t(last)].utf16Index;
            result.IsTrailing = true;
        } else {
            result.CharacterIndex =
                line.first < int(m_chars.size()) ? m_chars[size_t(line.first)].utf16Index : m_length;
        }
        return result;
    }

    Rect HitTestTextPosition(int index) const override {
        double lineHeight = m_lineHeight;
        for (const auto& line : m_lines) {
            double x = line.x;
            int end = line.first + line.count;
            for (int c = line.first; c < end; ++c) {
                const TextChar& ch = m_chars[size_t(c)];
                if (ch.utf16Index >= index) return Rect(x, line.top, 0, lineHeight);
                if (ch.codepoint != '\n') x += ch.advance;
            }
            if (&line == &m_lines.back()) return Rect(x, line.top, 0, lineHeight);
        }
        return Rect(0, 0, 0, lineHeight);
    }

    std::vector<Rect> HitTestTextRange(int start, int length) const override {
        std::vector<Rect> rects;
        int stop = start + length;
        for (const auto& line : m_lines) {
            double x = line.x, left = 0, right = 0;
            bool any = false;
            for (int c = line.first; c < line.first + line.count; ++c) {
                const TextChar& ch = m_chars[size_t(c)];
                if (ch.utf16Index >= start && ch.utf16Index < stop) {
                    if (!any) left = x;
                    any = true;
                    right = x + (ch.codepoint == '\n' ? 0 : ch.advance);
                }
                if (ch.codepoint != '\n') x += ch.advance;
            }
            if (any) rects.emplace_back(left, line.top, right - left, m_lineHeight);
        }
        return rects;
    }

protected:
    // Breaks and aligns the characters into lines of lineHeight.
    void Build(const TextFormat& format, std::vector<TextChar> chars, double lineHeight, double baseline) {
        m_chars = std::move(chars);
        m_lineHeight = lineHeight;
        m_baseline = baseline;
        m_fontSize = format.FontSize;
        m_length = m_chars.empty() ? 0 : m_chars.back().utf16Index + m_chars.back().utf16Length;
        bool wrap = format.Wrapping != TextWrapping::NoWrap && std::isfinite(format.MaxWidth);
        TextLine line;
        int lastBlank = -1;
        auto finish = [&](int endExclusive) {
            line.count = endExclusive - line.first;
            line.width = 0;
            for (int c = line.first; c < endExclusive; ++c) {
                const TextChar& ch = m_chars[size_t(c)];
                if (ch.codepoint != '\n') line.width += ch.advance;
            }
            // Blanks at the end of a wrapped line do not count.
            for (int c = endExclusive - 1;
                 c >= line.first && (m_chars[size_t(c)].codepoint == ' ' || m_chars[size_t(c)].codepoint == '\n'); --c)
                if (m_chars[size_t(c)].codepoint == ' ') line.width -= m_chars[size_t(c)].advance;
            m_lines.push_back(line);
            line = TextLine{};
            line.first = endExclusive;
            lastBlank = -1;
        };
        double width = 0;
        for (int c = 0; c < int(m_chars.size()); ++c) {
            const TextChar& ch = m_chars[size_t(c)];
            if (ch.codepoint == '\n') {
                finish(c + 1);
                width = 0;
                continue;
            }
            if (wrap && width + ch.advance > format.MaxWidth && c > line.first && ch.codepoint != ' ') {
                if (lastBlank >= line.first) {
                    int next = lastBlank + 1;
                    finish(next);
                    width = 0;
                    for (int k = next; k < c; ++k) width += m_chars[size_t(k)].advance;
                } else if (format.Wrapping == TextWrapping::Wrap) {
                    finish(c);
                    width = 0;
                }
            }
            if (ch.codepoint == ' ') lastBlank = c;
            width += ch.advance;
        }
        if (line.first < int(m_chars.size()) || m_lines.empty() ||
            (!m_chars.empty() && m_chars.back().codepoint == '\n'))
            finish(int(m_chars.size()));
        if (format.MaxLines > 0 && int(m_lines.size()) > format.MaxLines) m_lines.resize(size_t(format.MaxLines));
        if (std::isfinite(format.MaxHeight)) {
            size_t fit = size_t(std::max(1.0, std::floor(format.MaxHeight / lineHeight)));
            if (m_lines.size() > fit) m_lines.resize(fit);
        }
        if (format.Trimming != TextTrimming::None && std::isfinite(format.MaxWidth)) Trim(format);
        double widest = 0;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            m_lines[i].top = double(i) * lineHeight;
            widest = std::max(widest, m_lines[i].width);
        }
        double box = std::isfinite(format.MaxWidth) ? std::max(format.MaxWidth, 0.0) : widest;
        bool rtl = format.FlowDirection == FlowDirection::RightToLeft;
        for (auto& l : m_lines) {
            TextAlignment a = format.Alignment;
            if (a == TextAlignment::Start) a = rtl ? TextAlignment::Right : TextAlignment::Left;
            if (a == TextAlignment::End) a = rtl ? TextAlignment::Left : TextAlignment::Right;
            if (a == TextAlignment::Center) l.x = (box - l.width) / 2;
            if (a == TextAlignment::Right) l.x = box - l.width;
        }
        m_size = UI::Size(widest, double(m_lines.size()) * lineHeight);
    }

    // Cuts each line that is too long and ends it with an ellipsis glyph (after a whole word for word
    // trimming).
    void Trim(const TextFormat& format) {
        for (auto& line : m_lines) {
            if (line.width <= format.MaxWidth) continue;
            TextChar ellipsis = MakeChar(U'\u2026', 0, 0);
            double width = 0;
            int keep = 0;
            for (int c = line.first; c < line.first + line.count; ++c) {
                const TextChar& ch = m_chars[size_t(c)];
                if (width + ch.advance + ellipsis.advance > format.MaxWidth) break;
                width += ch.advance;
                ++keep;
            }
            // Word trimming ends on a whole word (before the blank that follows it), when one fits.
            if (format.Trimming == TextTrimming::WordEllipsis) {
                int k = keep;
                while (k > 0 && m_chars[size_t(line.first + k)].codepoint != ' ') --k;
                while (k > 0 && m_chars[size_t(line.first + k - 1)].codepoint == ' ') --k;
                if (k > 0) {
                    for (int c = line.first + k; c < line.first + keep; ++c) width -= m_chars[size_t(c)].advance;
                    keep = k;
                }
            }
            ellipsis.utf16Index =
                line.first + keep < int(m_chars.size()) ? m_chars[size_t(line.first + keep)].utf16Index : m_length;
            m_chars.insert(m_chars.begin() + line.first + keep, ellipsis);
            // Later lines shift by the inserted glyph; the characters cut stay out of this line.
            for (auto& other : m_lines) {
                if (other.first > line.first) ++other.first;
            }
            int removed = line.count - keep;
            line.count = keep + 1;
            line.width = width + ellipsis.advance;
            m_chars.erase(m_chars.begin() + line.first + line.count,
                          m_chars.begin() + line.first + line.count + removed);
            for (auto& other : m_lines) {
                if (other.first > line.first) other.first -= removed;
            }
        }
    }

    virtual TextChar MakeChar(char32_t codepoint, int utf16Index, int utf16Length) const = 0;

    std::vector<TextChar> m_chars;
    std::vector<TextLine> m_lines;
    UI::Size m_size;
    double m_lineHeight = 0;
    double m_baseline = 0;
    double m_fontSize = 12;
    int m_length = 0;
};

std::vector<TextChar> MeasureChars(std::string_view text, const std::function<TextChar(char32_t, int, int)>& make) {
    std::vector<TextChar> chars;
    int utf16 = 0;
    for (char32_t cp : DecodeUtf8(text)) {
        if (cp == '\r') {
            utf16 += 1;
            continue;
        }
        int length = cp > 0xFFFF ? 2 : 1;
        chars.push_back(make(cp, utf16, length));
        utf16 += length;
    }
    return chars;
}

// ---- Fixed metrics

class FixedMetricsLayout final : public LinesLayout {
public:
    explicit FixedMetricsLayout(const TextFormat& format) : m_format(format) {
        double size = format.FontSize;
        double lineHeight = std::isnan(format.LineHeight) ? size * 1.25 : format.LineHeight;
        Build(format,
              MeasureChars(format.Text, [this](char32_t cp, int at, int length) { return MakeChar(cp, at, length); }),
              lineHeight, size);
    }

    void Draw(gfx::SKCanvas& canvas, Point origin, const gfx::SKPaint& paint) const override {
        double size = m_format.FontSize;
        gfx::SKPath blocks;
        for (const auto& line : m_lines) {
            double x = origin.X + line.x;
            for (int c = line.first; c < line.first + line.count; ++c) {
                const TextChar& ch = m_chars[size_t(c)];
                if (ch.codepoint == '\n') continue;
                if (ch.codepoint != ' ')
                    blocks.AddRect(gfx::SKRect::Create(float(x + ch.advance * 0.1),
                                                       float(origin.Y + line.top + size * 0.3), float(ch.advance * 0.8),
                                                       float(size * 0.7)));
                x += ch.advance;
            }
        }
        canvas.DrawPath(blocks, paint);
    }

protected:
    TextChar MakeChar(char32_t cp, int at, int length) const override {
        return {cp, at, length, cp == '\n' ? 0.0 : m_format.FontSize * 0.5 + m_format.LetterSpacing, 0};
    }

private:
    TextFormat m_format;
};

// ---- Simple (drawing library glyphs)

gfx::SKTypeface::Ptr FindTypeface(const Typeface& typeface) {
    static std::mutex mutex;
    static std::map<std::tuple<std::string, int, int, int>, gfx::SKTypeface::Ptr> cache;
    auto key = std::make_tuple(typeface.Family.Name, int(typeface.Weight), int(typeface.Style), int(typeface.Stretch));
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    gfx::SKFontStyle style(int32_t(typeface.Weight), int32_t(typeface.Stretch),
                           typeface.Style == FontStyle::Italic    ? gfx::SKFontStyleSlant::Italic
                           : typeface.Style == FontStyle::Oblique ? gfx::SKFontStyleSlant::Oblique
                                                                  : gfx::SKFontStyleSlant::Upright);
    gfx::SKTypeface::Ptr face;
    // The first family of a comma-separated list that is installed.
    std::string_view names = typeface.Family.Name;
    size_t start = 0;
    while (!face && start <= names.size()) {
        size_t comma = names.find(',', start);
        std::string_view name =
            names.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (!name.empty()) face = gfx::SKTypeface::FromFamilyName(name, style);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (!face) face = gfx::SKTypeface::FromFamilyName("Inter", style);
    if (!face) face = gfx::SKTypeface::Default();
    cache.emplace(key, face);
    return face;
}

class SimpleLayout final : public LinesLayout {
public:
    explicit SimpleLayout(const TextFormat& format)
        : m_format(format), m_font(FindTypeface(format.Typeface), float(format.FontSize)) {
        m_font.SetSubpixel(true);
        gfx::SKFontMetrics metrics = m_font.Metrics();
        double natural = double(metrics.descent - metrics.ascent + metrics.leading);
        double lineHeight = std::isnan(format.LineHeight) ? natural : format.LineHeight;
        // The baseline sits where the ascent puts it, the extra line height split above and below.
        double baseline = -double(metrics.ascent) + (lineHeight - natural) / 2 + double(metrics.leading) / 2;
        Build(format,
              MeasureChars(format.Text, [this](char32_t cp, int at, int length) { return MakeChar(cp, at, length); }),
              lineHeight, baseline);
    }

    void Draw(gfx::SKCanvas& canvas, Point origin, const gfx::SKPaint& paint) const override {
        for (const auto& line : m_lines) {
            std::vector<std::uint16_t> glyphs;
            std::vector<float> xs;
            double x = origin.X + line.x;
            for (int c = line.first; c < line.first + line.count; ++c) {
                const TextChar& ch = m_chars[size_t(c)];
                if (ch.codepoint == '\n') continue;
                if (ch.codepoint != ' ' && ch.glyph != 0) {
                    glyphs.push_back(ch.glyph);
                    xs.push_back(float(x));
                }
                x += ch.advance;
            }
            if (glyphs.empty()) continue;
            auto blob = gfx::SKTextBlob::CreateHorizontal(glyphs, m_font, xs, float(origin.Y + line.top + m_baseline));
            if (!blob) continue;
            gfx::SKPaint glyphPaint = paint;
            glyphPaint.SetIsAntialias(true);
            glyphPaint.SetStyle(gfx::SKPaintStyle::Fill);
            canvas.DrawPath(blob->GetPath(), glyphPaint);
        }
    }

protected:
    TextChar MakeChar(char32_t cp, int at, int length) const override {
        if (cp == '\n') return {cp, at, length, 0, 0};
        std::uint16_t glyph = m_font.GetGlyph(cp);
        return {cp, at, length, double(m_font.GetGlyphWidth(glyph)) + m_format.LetterSpacing, glyph};
    }

private:
    TextFormat m_format;
    gfx::SKFont m_font;
};

std::mutex& EngineMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<ITextEngine>& CurrentEngine() {
    static std::shared_ptr<ITextEngine> engine;
    return engine;
}

} // namespace

std::shared_ptr<const ITextLayout> FixedMetricsTextEngine::CreateLayout(const TextFormat& format) {
    return std::make_shared<FixedMetricsLayout>(format);
}

std::shared_ptr<const ITextLayout> SimpleTextEngine::CreateLayout(const TextFormat& format) {
    return std::make_shared<SimpleLayout>(format);
}

std::shared_ptr<ITextEngine> TextEngine::Current() {
    std::lock_guard lock(EngineMutex());
    auto& engine = CurrentEngine();
    if (!engine) engine = std::make_shared<SimpleTextEngine>();
    return engine;
}

void TextEngine::SetCurrent(std::shared_ptr<ITextEngine> engine) {
    std::lock_guard lock(EngineMutex());
    CurrentEngine() = std::move(engine);
}

} // namespace Ostrel::UI
