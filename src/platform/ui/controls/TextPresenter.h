// TextPresenter: the part of a text box that shows its text: the selection, the caret, a password mask, and
// the text an input method is composing at the caret. It keeps the caret in view by scrolling single-line
// text sideways. Positions are UTF-16 indices of Text.
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/media/Brush.h"
#include "platform/ui/media/TextEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostrel::UI {

class TextPresenter : public Control {
    OSTREL_UI_OBJECT(TextPresenter, Control)

public:
    static const StyledProperty<std::string> TextProperty;
    static const StyledProperty<std::int32_t> CaretIndexProperty;
    static const StyledProperty<std::int32_t> SelectionStartProperty;
    static const StyledProperty<std::int32_t> SelectionEndProperty;
    static const StyledProperty<IBrushPtr> BackgroundProperty;
    // Null: the foreground.
    static const StyledProperty<IBrushPtr> CaretBrushProperty;
    static const StyledProperty<IBrushPtr> SelectionBrushProperty;
    // Null: selected text keeps the foreground.
    static const StyledProperty<IBrushPtr> SelectionForegroundBrushProperty;
    // One character shown for each character of the text; empty shows the text.
    static const StyledProperty<std::string> PasswordCharProperty;
    static const StyledProperty<bool> RevealPasswordProperty;
    static const StyledProperty<UI::TextAlignment> TextAlignmentProperty;
    static const StyledProperty<UI::TextWrapping> TextWrappingProperty;
    static const StyledProperty<double> LineHeightProperty;
    static const StyledProperty<double> LetterSpacingProperty;

    TextPresenter();
    ~TextPresenter() override;

    std::string Text() const;
    void SetText(std::string text);
    std::int32_t CaretIndex() const;
    void SetCaretIndex(std::int32_t index);
    std::int32_t SelectionStart() const;
    std::int32_t SelectionEnd() const;
    std::string PasswordChar() const;
    bool RevealPassword() const;
    UI::TextAlignment TextAlignment() const;
    UI::TextWrapping TextWrapping() const;

    // The caret is drawn only while shown (its text box has the focus) and nothing is selected.
    void ShowCaret();
    void HideCaret();
    bool IsCaretShown() const { return m_caretShown; }

    // The text an input method is composing, shown at the caret and underlined, with its own caret
    // (UTF-16 units into it); empty text ends composing.
    void SetPreeditText(std::string text, int cursor);
    const std::string& PreeditText() const { return m_preedit; }

    // The text as drawn (masked, with the composed text) and its layout.
    const std::string& DisplayText();
    std::shared_ptr<const ITextLayout> TextLayout();

    // The index of Text nearest to a point in this presenter's coordinates.
    std::int32_t GetIndexAt(Point point);
    // The caret's rectangle in this presenter's coordinates.
    Rect CaretBounds();
    // How far single-line text is scrolled to keep the caret in view.
    double ScrollOffset() const { return m_scroll; }

    void Render(DrawingContext& context) override;

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    void Invalidate();
    void Rebuild();
    std::int32_t DisplayIndex(std::int32_t logical) const;
    std::int32_t LogicalIndex(std::int32_t display) const;
    double AlignOffset() const;
    void KeepCaretInView();

    bool m_caretShown = false;
    std::string m_preedit;
    int m_preeditCursor = 0;
    // Made on demand from the properties; reset when one changes.
    bool m_built = false;
    std::string m_display;
    std::vector<std::int32_t> m_logicalToDisplay;
    std::vector<std::int32_t> m_displayToLogical;
    std::int32_t m_preeditAt = -1;
    std::shared_ptr<const ITextLayout> m_layout;
    double m_layoutWidth = 0;
    double m_scroll = 0;
};

} // namespace Ostrel::UI
