#include "text/UiTextEngine.h"

#include "fonts/IFontsService.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPaint.h"
#include "style/TextStyle.h"
#include "text/GlyphRun.h"
#include "text/ShapedBuffer.h"
#include "text/ShapedTextRun.h"
#include "text/SimpleTextSource.h"
#include "text/TextBounds.h"
#include "text/TextLayout.h"
#include "text/TextLine.h"
#include "text/TextLineBreak.h"
#include "text/TextServices.h"
#include "text/Underline.h"
#include "text/Utf16.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Ostrel::Text {

namespace {

TextHorizontalAlignment UiAlignment(UI::TextAlignment alignment) {
    switch (alignment) {
        case UI::TextAlignment::Center: return TextHorizontalAlignment::Center;
        case UI::TextAlignment::Right: return TextHorizontalAlignment::Right;
        case UI::TextAlignment::Justify: return TextHorizontalAlignment::Justify;
        case UI::TextAlignment::Start: return TextHorizontalAlignment::Start;
        case UI::TextAlignment::End: return TextHorizontalAlignment::End;
        default: return TextHorizontalAlignment::Left;
    }
}

// The first family of a comma-separated list that the catalogue has; null (the engine's default font) when
// none is installed.
std::shared_ptr<IFontFace> UiFindFace(const UI::Typeface& typeface) {
    auto service = TextServices::FontsService();
    if (!service) return nullptr;
    std::string_view names = typeface.Family.Name;
    while (!names.empty()) {
        size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (!name.empty()) {
            if (auto face = service->FindFace(name, int(typeface.Weight), typeface.Style != UI::FontStyle::Normal,
                                              int(typeface.Stretch))) {
                // Measuring with a face still loading would give the default font's metrics.
                TextServices::LoadGlyphTypeface(face);
                return face;
            }
        }
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
    return nullptr;
}

// Below a line: its line height and, after the last line of a paragraph, the paragraph spacing.
float UiLineAdvance(const TextLine& line) {
    float advance = line.LineHeight();
    const auto& runs = line.LogicalTextRuns();
    if (!runs.empty() && !line.TextLineBreak() && runs.front()->Properties())
        advance += runs.front()->Properties()->ParagraphSpacing();
    return advance;
}

class UiTextLayout final : public UI::ITextLayout {
public:
    UiTextLayout(const UI::TextFormat& format, std::shared_ptr<TextStyle> style, bool underline, bool strikethrough)
        : m_underline(underline), m_strikethrough(strikethrough) {
        auto text = std::make_shared<const std::u16string>(ToUtf16(format.Text));
        auto source = std::make_shared<SimpleTextSource>(text, style);
        const bool wraps = format.Wrapping != UI::TextWrapping::NoWrap;
        const bool trims = format.Trimming != UI::TextTrimming::None;
        // Without wrapping or trimming the width does not shape the lines; alignment still uses it.
        float maxWidth = float(format.MaxWidth);
        if (!wraps && !trims && !std::isfinite(format.MaxWidth)) maxWidth = INFINITY;
        m_layout = std::make_unique<TextLayout>(source, style, trims, format.MaxLines, 0.0f, maxWidth,
                                                float(format.MaxHeight));
        float top = 0;
        for (const auto& line : m_layout->TextLines()) {
            m_lineTops.push_back(top);
            top += UiLineAdvance(*line);
            m_width = std::max(m_width, double(line->WidthIncludingTrailingWhitespace()));
        }
        m_height = m_layout->Metrics().Height;
        m_width = std::max(m_width, double(m_layout->Metrics().WidthIncludingTrailingWhitespace));
    }

    UI::Size Size() const override { return UI::Size(m_width, m_height); }
    double Baseline() const override { return m_layout->Metrics().Baseline; }
    int LineCount() const override { return int(m_layout->TextLines().size()); }
    UI::Rect DrawBounds() const override {
        const auto& metrics = m_layout->Metrics();
        double pad = std::max({0.0, double(metrics.OverhangLeading), double(metrics.OverhangTrailing)});
        double below = std::max(0.0, double(metrics.OverhangAfter));
        double left = 0, right = m_width;
        for (size_t i = 0; i < m_layout->TextLines().size(); ++i) {
            const auto& line = *m_layout->TextLines()[i];
            left = std::min(left, double(line.Start()));
            right = std::max(right, double(line.Start() + line.WidthIncludingTrailingWhitespace()));
        }
        return UI::Rect(left - pad, 0, right - left + 2 * pad, m_height + below);
    }

    UI::TextHitTestResult HitTestPoint(UI::Point point) const override {
        std::lock_guard lock(m_mutex);
        auto hit = m_layout->HitTestPoint(float(point.X), float(point.Y));
        UI::TextHitTestResult result;
        result.CharacterIndex = hit.CharacterHit.FirstCharacterIndex;
        result.IsTrailing = hit.CharacterHit.TrailingLength > 0;
        result.IsInside = hit.IsInside;
        return result;
    }

    UI::Rect HitTestTextPosition(int index) const override {
        std::lock_guard lock(m_mutex);
        const auto& lines = m_layout->TextLines();
        if (lines.empty()) return UI::Rect(0, 0, 0, m_height);
        int lineIndex = std::clamp(m_layout->GetLineIndexFromCharacterIndex(index, false), 0, int(lines.size()) - 1);
        const TextLine& line = *lines[size_t(lineIndex)];
        double x = line.GetDistanceFromCharacterHit(CharacterHit(index));
        return UI::Rect(x, m_lineTops[size_t(lineIndex)], 0, line.Height());
    }

    std::vector<UI::Rect> HitTestTextRange(int start, int length) const override {
        std::lock_guard lock(m_mutex);
        std::vector<UI::Rect> result;
        const auto& lines = m_layout->TextLines();
        for (size_t i = 0; i < lines.size(); ++i) {
            const TextLine& line = *lines[i];
            int first = std::max(start, line.FirstTextSourceIndex());
            int end = std::min(start + length, line.FirstTextSourceIndex() + line.Length());
            if (end <= first) continue;
            for (const TextBounds& bounds : line.GetTextBounds(first, end - first)) {
                const auto& r = bounds.Rectangle;
                result.emplace_back(r.left, m_lineTops[i] + r.top, r.right - r.left, r.bottom - r.top);
            }
        }
        return result;
    }

    void Draw(gfx::SKCanvas& canvas, UI::Point origin, const gfx::SKPaint& paint) const override {
        std::lock_guard lock(m_mutex);
        gfx::SKPaint fill = paint;
        fill.SetStyle(gfx::SKPaintStyle::Fill);
        const auto& lines = m_layout->TextLines();
        for (size_t i = 0; i < lines.size(); ++i) {
            const TextLine& line = *lines[i];
            float x = float(origin.X) + line.Start();
            const float y = float(origin.Y + m_lineTops[i]);
            const auto& runs = line.TextRuns();
            for (size_t r = 0; r < runs.size(); ++r) {
                auto* run = runs[r]->AsShaped();
                if (!run) continue;
                const float width = run->GlyphRun().Size().width;
                if (r + 1 == runs.size() && width <= 0) continue; // a line break's empty run
                if (run->ShapedBuffer()->GlyphCount() > 0)
                    DrawRun(canvas, *run, fill, x, y + line.GetBaselineOffset(*run));
                x += width;
            }
        }
    }

private:
    void DrawRun(gfx::SKCanvas& canvas, ShapedTextRun& run, const gfx::SKPaint& paint, float x, float top) const {
        GlyphRun& glyphRun = run.GlyphRun();
        const gfx::SKPoint origin = glyphRun.BaselineOrigin();
        if (const auto& blob = glyphRun.TextBlob()) canvas.DrawTextBlob(blob, x + origin.x, top + origin.y, paint);
        if (m_strikethrough) {
            const StrikethroughData line = run.GetStrikethroughData();
            gfx::SKPaint pen = paint;
            pen.SetStrokeWidth(line.Thickness);
            pen.SetStyle(gfx::SKPaintStyle::Stroke);
            canvas.DrawLine(x + line.Start.x, top + line.Start.y, x + line.End.x, top + line.End.y, pen);
        }
        if (m_underline) {
            const Underline& underline = glyphRun.Underline();
            gfx::SKPaint pen = paint;
            pen.SetStrokeWidth(underline.Thickness());
            pen.SetStyle(gfx::SKPaintStyle::Stroke);
            canvas.Save();
            canvas.Translate(x, top);
            canvas.DrawPath(underline.Path(), pen);
            canvas.Restore();
        }
    }

    std::unique_ptr<TextLayout> m_layout;
    std::vector<double> m_lineTops;
    double m_width = 0;
    double m_height = 0;
    bool m_underline;
    bool m_strikethrough;
    // The engine's lines build glyph blobs on first use; drawing and hit tests may come from two threads.
    mutable std::mutex m_mutex;
};

} // namespace

std::shared_ptr<const UI::ITextLayout> UiTextEngine::CreateLayout(const UI::TextFormat& format) {
    auto style = std::make_shared<TextStyle>();
    style->SetFontFace(UiFindFace(format.Typeface));
    style->SetFontSize(float(format.FontSize));
    style->SetHorizontalAlignment(UiAlignment(format.Alignment));
    style->SetKerning(float(format.LetterSpacing));
    TextStyleFlags flags = TextStyleFlags::None;
    if (format.Wrapping != UI::TextWrapping::NoWrap) flags = flags | TextStyleFlags::Wrap;
    if (format.FlowDirection == UI::FlowDirection::RightToLeft) flags = flags | TextStyleFlags::RTL;
    if (format.Underline) flags = flags | TextStyleFlags::Underline;
    if (format.Strikethrough) flags = flags | TextStyleFlags::Strikethrough;
    if (std::isnan(format.LineHeight)) flags = flags | TextStyleFlags::AutoLineHeight;
    style->SetFlags(flags);
    if (!std::isnan(format.LineHeight)) style->SetLineHeight(float(format.LineHeight));
    return std::make_shared<UiTextLayout>(format, std::move(style), format.Underline, format.Strikethrough);
}

void UiTextEngine::Register() { UI::TextEngine::SetCurrent(std::make_shared<UiTextEngine>()); }

} // namespace Ostrel::Text
