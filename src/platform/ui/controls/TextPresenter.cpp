#include "platform/ui/controls/TextPresenter.h"

#include "platform/ui/controls/TextElement.h"
#include "platform/ui/controls/TextRanges.h"
#include "platform/ui/media/DrawingContext.h"
#include "platform/ui/media/Utf16Text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace Ostrel::UI {

constinit const StyledProperty<std::string> TextPresenter::TextProperty{
    "Text", Owner<TextPresenter>, {}, {.DefaultBindingMode = BindingMode::TwoWay}};
constinit const StyledProperty<std::int32_t> TextPresenter::CaretIndexProperty{"CaretIndex", Owner<TextPresenter>, 0};
constinit const StyledProperty<std::int32_t> TextPresenter::SelectionStartProperty{"SelectionStart",
                                                                                   Owner<TextPresenter>, 0};
constinit const StyledProperty<std::int32_t> TextPresenter::SelectionEndProperty{"SelectionEnd", Owner<TextPresenter>,
                                                                                 0};
constinit const StyledProperty<IBrushPtr> TextPresenter::BackgroundProperty{"Background", Owner<TextPresenter>};
constinit const StyledProperty<IBrushPtr> TextPresenter::CaretBrushProperty{"CaretBrush", Owner<TextPresenter>};
constinit const StyledProperty<IBrushPtr> TextPresenter::SelectionBrushProperty{"SelectionBrush", Owner<TextPresenter>};
constinit const StyledProperty<IBrushPtr> TextPresenter::SelectionForegroundBrushProperty{"SelectionForegroundBrush",
                                                                                          Owner<TextPresenter>};
constinit const StyledProperty<std::string> TextPresenter::PasswordCharProperty{"PasswordChar", Owner<TextPresenter>};
constinit const StyledProperty<bool> TextPresenter::RevealPasswordProperty{"RevealPassword", Owner<TextPresenter>,
                                                                           false};
constinit const StyledProperty<TextAlignment> TextPresenter::TextAlignmentProperty{
    "TextAlignment", Owner<TextPresenter>, TextAlignment::Left};
constinit const StyledProperty<TextWrapping> TextPresenter::TextWrappingProperty{"TextWrapping", Owner<TextPresenter>,
                                                                                 TextWrapping::NoWrap};
constinit const StyledProperty<double> TextPresenter::LineHeightProperty{"LineHeight", Owner<TextPresenter>,
                                                                         std::numeric_limits<double>::quiet_NaN()};
constinit const StyledProperty<double> TextPresenter::LetterSpacingProperty{"LetterSpacing", Owner<TextPresenter>, 0.0};

OSTREL_UI_OBJECT_IMPL(TextPresenter) {
    PropertyRegistry::Register(TextProperty, CaretIndexProperty, SelectionStartProperty, SelectionEndProperty,
                               BackgroundProperty, CaretBrushProperty, SelectionBrushProperty,
                               SelectionForegroundBrushProperty, PasswordCharProperty, RevealPasswordProperty,
                               TextAlignmentProperty, TextWrappingProperty, LineHeightProperty, LetterSpacingProperty);
    for (const Property* p : std::initializer_list<const Property*>{
             &TextProperty, &PasswordCharProperty, &RevealPasswordProperty, &TextWrappingProperty, &LineHeightProperty,
             &LetterSpacingProperty, &TextElement::FontFamilyProperty, &TextElement::FontSizeProperty,
             &TextElement::FontStyleProperty, &TextElement::FontWeightProperty, &TextElement::FontStretchProperty})
        p->AffectsMeasure(StaticType());
    for (const Property* p : std::initializer_list<const Property*>{
             &CaretIndexProperty, &SelectionStartProperty, &SelectionEndProperty, &BackgroundProperty,
             &CaretBrushProperty, &SelectionBrushProperty, &SelectionForegroundBrushProperty, &TextAlignmentProperty,
             &TextElement::ForegroundProperty})
        p->AffectsRender(StaticType());
}

TextPresenter::TextPresenter() = default;
TextPresenter::~TextPresenter() = default;

void TextPresenter::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    if (change.Property.AffectsMeasureOf(StaticType())) {
        Invalidate();
    } else if (&change.Property == &CaretIndexProperty) {
        // The composed text sits at the caret.
        if (!m_preedit.empty()) Invalidate();
        KeepCaretInView();
        // A layout pass tells the window where the caret went (for the input method's window).
        InvalidateArrange();
    }
}

void TextPresenter::Invalidate() {
    m_built = false;
    m_layout.reset();
    InvalidateMeasure();
    InvalidateVisual();
}

void TextPresenter::Rebuild() {
    if (m_built) return;
    m_built = true;
    std::string text = Text();
    std::string mask = PasswordChar();
    bool masked = !mask.empty() && !RevealPassword();
    int maskLength = Utf16Text::Length(mask);
    int caret = std::clamp(CaretIndex(), 0, Utf16Text::Length(text));
    m_display.clear();
    m_logicalToDisplay.clear();
    m_displayToLogical.clear();
    m_preeditAt = -1;
    int logical = 0, display = 0;
    auto insertPreedit = [&] {
        if (m_preedit.empty() || m_preeditAt >= 0 || logical < caret) return;
        m_preeditAt = display;
        int length = Utf16Text::Length(m_preedit);
        m_display += m_preedit;
        // Points inside the composed text belong to the caret.
        for (int k = 0; k < length; ++k) m_displayToLogical.push_back(logical);
        display += length;
    };
    for (std::size_t i = 0; i < text.size();) {
        insertPreedit();
        std::string_view rest = std::string_view(text).substr(i, 4);
        std::size_t next = i + std::max<std::size_t>(1, Utf16Text::ByteOffset(rest, Utf16Text::NextCharacter(rest, 0)));
        std::string piece = text.substr(i, next - i);
        int units = Utf16Text::Length(piece);
        int shown = masked ? maskLength : units;
        m_display += masked ? mask : piece;
        for (int k = 0; k < units; ++k) m_logicalToDisplay.push_back(display);
        for (int k = 0; k < shown; ++k) m_displayToLogical.push_back(logical);
        logical += units;
        display += shown;
        i = next;
    }
    insertPreedit();
    m_logicalToDisplay.push_back(display);
    m_displayToLogical.push_back(logical);

    TextFormat format;
    format.Text = m_display;
    format.Typeface = TextElement::GetTypeface(*this);
    format.FontSize = GetValue(TextElement::FontSizeProperty);
    format.Wrapping = TextWrapping();
    format.FlowDirection = FlowDirection();
    format.MaxWidth = format.Wrapping != UI::TextWrapping::NoWrap && std::isfinite(m_layoutWidth)
                          ? std::max(0.0, m_layoutWidth)
                          : std::numeric_limits<double>::infinity();
    format.LineHeight = GetValue(LineHeightProperty);
    format.LetterSpacing = GetValue(LetterSpacingProperty);
    // Wrapped text is aligned by the layout; a single line by its offset in the box.
    if (format.Wrapping != UI::TextWrapping::NoWrap) format.Alignment = GetValue(TextAlignmentProperty);
    m_layout = TextEngine::CreateLayout(format);
}

const std::string& TextPresenter::DisplayText() {
    Rebuild();
    return m_display;
}

std::shared_ptr<const ITextLayout> TextPresenter::TextLayout() {
    Rebuild();
    return m_layout;
}

std::int32_t TextPresenter::DisplayIndex(std::int32_t logical) const {
    if (m_logicalToDisplay.empty()) return 0;
    return m_logicalToDisplay[std::size_t(std::clamp(logical, 0, int(m_logicalToDisplay.size()) - 1))];
}

std::int32_t TextPresenter::LogicalIndex(std::int32_t display) const {
    if (m_displayToLogical.empty()) return 0;
    return m_displayToLogical[std::size_t(std::clamp(display, 0, int(m_displayToLogical.size()) - 1))];
}

double TextPresenter::AlignOffset() const {
    if (!m_layout || TextWrapping() != UI::TextWrapping::NoWrap) return 0;
    double free = Bounds().Width - m_layout->Size().Width - 1;
    if (free <= 0) return 0;
    UI::TextAlignment a = TextAlignment();
    bool rtl = FlowDirection() == UI::FlowDirection::RightToLeft;
    if (a == UI::TextAlignment::Start) a = rtl ? UI::TextAlignment::Right : UI::TextAlignment::Left;
    if (a == UI::TextAlignment::End) a = rtl ? UI::TextAlignment::Left : UI::TextAlignment::Right;
    if (a == UI::TextAlignment::Center) return std::floor(free / 2);
    if (a == UI::TextAlignment::Right) return free;
    return 0;
}

void TextPresenter::SetPreeditText(std::string text, int cursor) {
    if (text == m_preedit && cursor == m_preeditCursor) return;
    m_preedit = std::move(text);
    m_preeditCursor = m_preedit.empty() ? 0 : std::clamp(cursor, 0, Utf16Text::Length(m_preedit));
    Invalidate();
    KeepCaretInView();
}

void TextPresenter::ShowCaret() {
    if (m_caretShown) return;
    m_caretShown = true;
    InvalidateVisual();
}

void TextPresenter::HideCaret() {
    if (!m_caretShown) return;
    m_caretShown = false;
    InvalidateVisual();
}

Rect TextPresenter::CaretBounds() {
    Rebuild();
    int at = DisplayIndex(CaretIndex());
    if (m_preeditAt >= 0) at = m_preeditAt + m_preeditCursor;
    Rect r = m_layout->HitTestTextPosition(at);
    return Rect(r.X + AlignOffset() - m_scroll, r.Y, 1, r.Height);
}

std::int32_t TextPresenter::GetIndexAt(Point point) {
    Rebuild();
    TextHitTestResult hit = m_layout->HitTestPoint(Point(point.X - AlignOffset() + m_scroll, point.Y));
    int display = hit.CharacterIndex + (hit.IsTrailing ? 1 : 0);
    // A trailing hit on a pair's first half moves past the pair.
    if (hit.IsTrailing && std::size_t(hit.CharacterIndex + 1) < m_displayToLogical.size() &&
        m_displayToLogical[std::size_t(hit.CharacterIndex + 1)] == m_displayToLogical[std::size_t(hit.CharacterIndex)])
        display = hit.CharacterIndex + 2;
    return LogicalIndex(display);
}

void TextPresenter::KeepCaretInView() {
    if (!m_layout || TextWrapping() != UI::TextWrapping::NoWrap) {
        m_scroll = 0;
        return;
    }
    double width = Bounds().Width;
    double old = m_scroll;
    double caret = CaretBounds().X + m_scroll - AlignOffset();
    if (caret - m_scroll > width - 1) m_scroll = caret - width + 1;
    if (caret < m_scroll) m_scroll = caret;
    m_scroll = std::clamp(m_scroll, 0.0, std::max(0.0, m_layout->Size().Width + 1 - width));
    if (m_scroll != old) InvalidateVisual();
}

Size TextPresenter::MeasureOverride(Size availableSize) {
    if (TextWrapping() != UI::TextWrapping::NoWrap && availableSize.Width != m_layoutWidth) {
        m_layoutWidth = availableSize.Width;
        m_built = false;
    }
    Rebuild();
    Size text = m_layout->Size();
    // Room for the caret after the last character.
    return Size(text.Width + 1, text.Height);
}

Size TextPresenter::ArrangeOverride(Size finalSize) {
    if (TextWrapping() != UI::TextWrapping::NoWrap && finalSize.Width != m_layoutWidth) {
        m_layoutWidth = finalSize.Width;
        m_built = false;
    }
    Rebuild();
    return finalSize;
}

void TextPresenter::Render(DrawingContext& context) {
    Rect box(Bounds().GetSize());
    if (IBrushPtr background = GetValue(BackgroundProperty)) context.DrawRectangle(background.get(), nullptr, box);
    Rebuild();
    KeepCaretInView();
    auto clip = context.PushClip(box);
    Point origin(AlignOffset() - m_scroll, 0);
    IBrushPtr foreground = GetValue(TextElement::ForegroundProperty);
    int start = std::min(SelectionStart(), SelectionEnd()), end = std::max(SelectionStart(), SelectionEnd());
    int displayStart = DisplayIndex(start), displayEnd = DisplayIndex(end);
    bool selected = displayEnd > displayStart;
    if (selected) {
        if (IBrushPtr brush = GetValue(SelectionBrushProperty)) {
            for (const Rect& r : m_layout->HitTestTextRange(displayStart, displayEnd - displayStart))
                context.DrawRectangle(brush.get(), nullptr,
                                      Rect(r.X + origin.X, r.Y + origin.Y, std::max(r.Width, 1.0), r.Height));
        }
    }
    if (foreground) context.DrawText(m_layout, origin, foreground.get());
    if (selected) {
        if (IBrushPtr brush = GetValue(SelectionForegroundBrushProperty))
            DrawTextRange(context, m_layout, origin, displayStart, displayEnd - displayStart, brush.get());
    }
    if (m_preeditAt >= 0 && foreground) {
        // The composed text is underlined.
        for (const Rect& r : m_layout->HitTestTextRange(m_preeditAt, Utf16Text::Length(m_preedit)))
            context.DrawRectangle(foreground.get(), nullptr,
                                  Rect(r.X + origin.X, r.Y + origin.Y + r.Height - 1, r.Width, 1));
    }
    if (m_caretShown && !selected) {
        IBrushPtr caretBrush = GetValue(CaretBrushProperty);
        if (!caretBrush) caretBrush = foreground;
        if (caretBrush) context.DrawRectangle(caretBrush.get(), nullptr, CaretBounds());
    }
}

// ---- Accessors

std::string TextPresenter::Text() const { return GetValue(TextProperty); }
void TextPresenter::SetText(std::string text) { SetValue(TextProperty, std::move(text)); }
std::int32_t TextPresenter::CaretIndex() const { return GetValue(CaretIndexProperty); }
void TextPresenter::SetCaretIndex(std::int32_t index) { SetValue(CaretIndexProperty, index); }
std::int32_t TextPresenter::SelectionStart() const { return GetValue(SelectionStartProperty); }
std::int32_t TextPresenter::SelectionEnd() const { return GetValue(SelectionEndProperty); }
std::string TextPresenter::PasswordChar() const { return GetValue(PasswordCharProperty); }
bool TextPresenter::RevealPassword() const { return GetValue(RevealPasswordProperty); }
TextAlignment TextPresenter::TextAlignment() const { return GetValue(TextAlignmentProperty); }
TextWrapping TextPresenter::TextWrapping() const { return GetValue(TextWrappingProperty); }

} // namespace Ostrel::UI
