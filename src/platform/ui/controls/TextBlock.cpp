#include "platform/ui/controls/TextBlock.h"

#include "platform/ui/controls/TextElement.h"
#include "platform/ui/controls/TextRanges.h"
#include "platform/ui/media/DrawingContext.h"
#include "platform/ui/media/Utf16Text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace Ostrel::UI {

constinit const StyledProperty<std::string> TextBlock::TextProperty{"Text", Owner<TextBlock>};
constinit const StyledProperty<IBrushPtr> TextBlock::BackgroundProperty{"Background", Owner<TextBlock>};
constinit const StyledProperty<Thickness> TextBlock::PaddingProperty{"Padding", Owner<TextBlock>};
constinit const StyledProperty<TextAlignment> TextBlock::TextAlignmentProperty{"TextAlignment", Owner<TextBlock>,
                                                                               TextAlignment::Left};
constinit const StyledProperty<TextWrapping> TextBlock::TextWrappingProperty{"TextWrapping", Owner<TextBlock>,
                                                                             TextWrapping::NoWrap};
constinit const StyledProperty<TextTrimming> TextBlock::TextTrimmingProperty{"TextTrimming", Owner<TextBlock>,
                                                                             TextTrimming::None};
constinit const StyledProperty<double> TextBlock::LineHeightProperty{"LineHeight", Owner<TextBlock>,
                                                                     std::numeric_limits<double>::quiet_NaN()};
constinit const StyledProperty<double> TextBlock::LetterSpacingProperty{"LetterSpacing", Owner<TextBlock>, 0.0};
constinit const StyledProperty<std::int32_t> TextBlock::MaxLinesProperty{"MaxLines", Owner<TextBlock>, 0};

OSTREL_UI_OBJECT_IMPL(TextBlock) {
    PropertyRegistry::Register(TextProperty, BackgroundProperty, PaddingProperty, TextAlignmentProperty,
                               TextWrappingProperty, TextTrimmingProperty, LineHeightProperty, LetterSpacingProperty,
                               MaxLinesProperty);
    for (const Property* p : std::initializer_list<const Property*>{
             &TextElement::FontFamilyProperty, &TextElement::FontSizeProperty, &TextElement::FontStyleProperty,
             &TextElement::FontWeightProperty, &TextElement::FontStretchProperty, &TextElement::ForegroundProperty})
        p->AddOwner(StaticType());
    for (const Property* p : std::initializer_list<const Property*>{
             &TextProperty, &PaddingProperty, &TextAlignmentProperty, &TextWrappingProperty, &TextTrimmingProperty,
             &LineHeightProperty, &LetterSpacingProperty, &MaxLinesProperty, &TextElement::FontFamilyProperty,
             &TextElement::FontSizeProperty, &TextElement::FontStyleProperty, &TextElement::FontWeightProperty,
             &TextElement::FontStretchProperty})
        p->AffectsMeasure(StaticType());
    BackgroundProperty.AffectsRender(StaticType());
    TextElement::ForegroundProperty.AffectsRender(StaticType());
}

TextBlock::TextBlock() = default;
TextBlock::~TextBlock() = default;

void TextBlock::SetInlines(std::vector<Inline> inlines) {
    std::string text;
    for (const Inline& piece : inlines) text += piece.Type == Inline::Kind::LineBreak ? "\n" : piece.Text;
    m_inlines = std::move(inlines);
    m_settingFromInlines = true;
    SetText(std::move(text));
    m_settingFromInlines = false;
    InvalidateVisual();
}

void TextBlock::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    if (&change.Property == &TextProperty && !m_settingFromInlines) m_inlines.clear();
    if (change.Property.AffectsMeasureOf(StaticType())) m_layout.reset();
}

TextFormat TextBlock::MakeFormat(Size constraint) const {
    TextFormat format;
    format.Text = Text();
    format.Typeface = TextElement::GetTypeface(*this);
    format.FontSize = GetValue(TextElement::FontSizeProperty);
    format.Alignment = TextAlignment();
    format.Wrapping = TextWrapping();
    format.Trimming = TextTrimming();
    format.FlowDirection = FlowDirection();
    format.MaxWidth =
        std::isfinite(constraint.Width) ? std::max(0.0, constraint.Width) : std::numeric_limits<double>::infinity();
    format.MaxLines = std::max(0, MaxLines());
    format.LineHeight = LineHeight();
    format.LetterSpacing = LetterSpacing();
    return format;
}

std::shared_ptr<const ITextLayout> TextBlock::LayoutFor(Size constraint) {
    TextFormat format = MakeFormat(constraint);
    if (!m_layout || !(format == m_layoutFormat)) {
        m_layout = TextEngine::CreateLayout(format);
        m_layoutFormat = std::move(format);
    }
    return m_layout;
}

Size TextBlock::MeasureOverride(Size availableSize) {
    Thickness padding = Padding();
    Size constraint = availableSize.Deflate(padding);
    auto layout = LayoutFor(constraint);
    Size text = layout->Size();
    return Size(text.Width + padding.Left + padding.Right, text.Height + padding.Top + padding.Bottom);
}

Size TextBlock::ArrangeOverride(Size finalSize) {
    // Aligned, wrapped and trimmed lines follow the width the block gets.
    LayoutFor(finalSize.Deflate(Padding()));
    return finalSize;
}

void TextBlock::Render(DrawingContext& context) {
    if (IBrushPtr background = Background()) context.DrawRectangle(background.get(), nullptr, Rect(Bounds().GetSize()));
    if (!m_layout) return;
    Thickness padding = Padding();
    Point origin(padding.Left, padding.Top);
    IBrushPtr foreground = Foreground();
    bool ownBrushes = std::any_of(m_inlines.begin(), m_inlines.end(), [](const Inline& i) { return i.Foreground; });
    if (!ownBrushes) {
        if (foreground) context.DrawText(m_layout, origin, foreground.get());
        return;
    }
    int at = 0;
    for (const Inline& piece : m_inlines) {
        int length = piece.Type == Inline::Kind::LineBreak ? 1 : Utf16Text::Length(piece.Text);
        const IBrush* brush = piece.Foreground ? piece.Foreground.get() : foreground.get();
        if (piece.Type == Inline::Kind::Run) DrawTextRange(context, m_layout, origin, at, length, brush);
        at += length;
    }
}

// ---- Accessors

std::string TextBlock::Text() const { return GetValue(TextProperty); }
void TextBlock::SetText(std::string text) { SetValue(TextProperty, std::move(text)); }
IBrushPtr TextBlock::Background() const { return GetValue(BackgroundProperty); }
void TextBlock::SetBackground(IBrushPtr brush) { SetValue(BackgroundProperty, std::move(brush)); }
Thickness TextBlock::Padding() const { return GetValue(PaddingProperty); }
void TextBlock::SetPadding(Thickness padding) { SetValue(PaddingProperty, padding); }
TextAlignment TextBlock::TextAlignment() const { return GetValue(TextAlignmentProperty); }
void TextBlock::SetTextAlignment(UI::TextAlignment alignment) { SetValue(TextAlignmentProperty, alignment); }
TextWrapping TextBlock::TextWrapping() const { return GetValue(TextWrappingProperty); }
void TextBlock::SetTextWrapping(UI::TextWrapping wrapping) { SetValue(TextWrappingProperty, wrapping); }
TextTrimming TextBlock::TextTrimming() const { return GetValue(TextTrimmingProperty); }
void TextBlock::SetTextTrimming(UI::TextTrimming trimming) { SetValue(TextTrimmingProperty, trimming); }
double TextBlock::LineHeight() const { return GetValue(LineHeightProperty); }
void TextBlock::SetLineHeight(double height) { SetValue(LineHeightProperty, height); }
double TextBlock::LetterSpacing() const { return GetValue(LetterSpacingProperty); }
void TextBlock::SetLetterSpacing(double spacing) { SetValue(LetterSpacingProperty, spacing); }
std::int32_t TextBlock::MaxLines() const { return GetValue(MaxLinesProperty); }
void TextBlock::SetMaxLines(std::int32_t lines) { SetValue(MaxLinesProperty, lines); }
IBrushPtr TextBlock::Foreground() const { return GetValue(TextElement::ForegroundProperty); }
void TextBlock::SetForeground(IBrushPtr brush) { SetValue(TextElement::ForegroundProperty, std::move(brush)); }
double TextBlock::FontSize() const { return GetValue(TextElement::FontSizeProperty); }
void TextBlock::SetFontSize(double size) { SetValue(TextElement::FontSizeProperty, size); }
FontWeight TextBlock::FontWeight() const { return GetValue(TextElement::FontWeightProperty); }
void TextBlock::SetFontWeight(UI::FontWeight weight) { SetValue(TextElement::FontWeightProperty, weight); }

} // namespace Ostrel::UI
