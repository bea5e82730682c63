// TextBlock: read-only text, as one string or as runs (each run may have its own foreground), laid out
// through the registered text engine with wrapping, trimming with an ellipsis, alignment, line height,
// letter spacing and a line limit.
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/media/Brush.h"
#include "platform/ui/media/TextEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostrel::UI {

// One piece of a text block's content: a run of text, or a line break.
struct Inline {
    enum class Kind : std::uint8_t { Run, LineBreak };
    Kind Type = Kind::Run;
    std::string Text;
    // Null: the text block's own foreground.
    IBrushPtr Foreground;

    static Inline Run(std::string text, IBrushPtr foreground = nullptr) {
        return {Kind::Run, std::move(text), std::move(foreground)};
    }
    static Inline LineBreak() { return {Kind::LineBreak, {}, nullptr}; }
    bool operator==(const Inline&) const = default;
};

class TextBlock : public Control {
    OSTREL_UI_OBJECT(TextBlock, Control)

public:
    static const StyledProperty<std::string> TextProperty;
    static const StyledProperty<IBrushPtr> BackgroundProperty;
    static const StyledProperty<Thickness> PaddingProperty;
    static const StyledProperty<UI::TextAlignment> TextAlignmentProperty;
    static const StyledProperty<UI::TextWrapping> TextWrappingProperty;
    static const StyledProperty<UI::TextTrimming> TextTrimmingProperty;
    // NaN: the font's own line spacing.
    static const StyledProperty<double> LineHeightProperty;
    static const StyledProperty<double> LetterSpacingProperty;
    // 0: no limit.
    static const StyledProperty<std::int32_t> MaxLinesProperty;
    // The inherited text properties of TextElement apply (FontFamily, FontSize, FontWeight, FontStyle,
    // FontStretch, Foreground); they are reachable by name on text blocks too.

    TextBlock();
    ~TextBlock() override;

    std::string Text() const;
    void SetText(std::string text);
    // Runs replace the text (Text becomes their concatenation); setting Text afterwards drops them.
    const std::vector<Inline>& Inlines() const { return m_inlines; }
    void SetInlines(std::vector<Inline> inlines);

    IBrushPtr Background() const;
    void SetBackground(IBrushPtr brush);
    Thickness Padding() const;
    void SetPadding(Thickness padding);
    UI::TextAlignment TextAlignment() const;
    void SetTextAlignment(UI::TextAlignment alignment);
    UI::TextWrapping TextWrapping() const;
    void SetTextWrapping(UI::TextWrapping wrapping);
    UI::TextTrimming TextTrimming() const;
    void SetTextTrimming(UI::TextTrimming trimming);
    double LineHeight() const;
    void SetLineHeight(double height);
    double LetterSpacing() const;
    void SetLetterSpacing(double spacing);
    std::int32_t MaxLines() const;
    void SetMaxLines(std::int32_t lines);
    IBrushPtr Foreground() const;
    void SetForeground(IBrushPtr brush);
    double FontSize() const;
    void SetFontSize(double size);
    UI::FontWeight FontWeight() const;
    void SetFontWeight(UI::FontWeight weight);

    // The text as laid out for the current size (made on demand; null before the first measure).
    std::shared_ptr<const ITextLayout> TextLayout() const { return m_layout; }

    void Render(DrawingContext& context) override;

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    TextFormat MakeFormat(Size constraint) const;
    std::shared_ptr<const ITextLayout> LayoutFor(Size constraint);

    std::vector<Inline> m_inlines;
    bool m_settingFromInlines = false;
    std::shared_ptr<const ITextLayout> m_layout;
    TextFormat m_layoutFormat;
};

} // namespace Ostrel::UI
