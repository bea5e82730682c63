// TextBox: an editable text field. It keeps the text, the caret and the selection (UTF-16 indices), edits
// them from keys, typed text, input-method composition and the pointer, and reaches the clipboard service
// for cut, copy and paste. Its template shows the text through a TextPresenter named "PART_TextPresenter";
// without a template of its own it has a plain default (frame, inner left and right content, watermark).
#pragma once

#include "platform/ui/controls/TemplatedControl.h"
#include "platform/ui/input/InputEvents.h"
#include "platform/ui/layout/Layoutable.h"
#include "platform/ui/media/CornerRadius.h"
#include "platform/ui/media/TextEngine.h"

#include <string>

namespace Ostrel::UI {

class TextPresenter;

class TextBox : public TemplatedControl, public ITextInputMethodClient {
    OSTREL_UI_OBJECT(TextBox, TemplatedControl)

public:
    // Two-way by default.
    static const StyledProperty<std::string> TextProperty;
    // Kept within the text.
    static const StyledProperty<std::int32_t> CaretIndexProperty;
    static const StyledProperty<std::int32_t> SelectionStartProperty;
    static const StyledProperty<std::int32_t> SelectionEndProperty;
    static const StyledProperty<std::string> WatermarkProperty;
    static const StyledProperty<Value> InnerLeftContentProperty;
    static const StyledProperty<Value> InnerRightContentProperty;
    // 0: no limit; in UTF-16 units. Limits what the user types and pastes, not what code sets.
    static const StyledProperty<std::int32_t> MaxLengthProperty;
    // Empty: the text is shown as it is.
    static const StyledProperty<std::string> PasswordCharProperty;
    static const StyledProperty<bool> RevealPasswordProperty;
    static const StyledProperty<bool> IsReadOnlyProperty;
    static const StyledProperty<bool> AcceptsReturnProperty;
    static const StyledProperty<bool> AcceptsTabProperty;
    static const StyledProperty<UI::TextWrapping> TextWrappingProperty;
    static const StyledProperty<UI::TextAlignment> TextAlignmentProperty;
    static const StyledProperty<IBrushPtr> CaretBrushProperty;
    static const StyledProperty<IBrushPtr> SelectionBrushProperty;
    static const StyledProperty<IBrushPtr> SelectionForegroundBrushProperty;
    static const StyledProperty<UI::HorizontalAlignment> HorizontalContentAlignmentProperty;
    static const StyledProperty<UI::VerticalAlignment> VerticalContentAlignmentProperty;
    static const StyledProperty<UI::CornerRadius> CornerRadiusProperty;
    static const DirectProperty<TextBox, bool> CanCutProperty;
    static const DirectProperty<TextBox, bool> CanCopyProperty;
    static const DirectProperty<TextBox, bool> CanPasteProperty;

    TextBox();
    ~TextBox() override;

    std::string Text() const;
    void SetText(std::string text);
    // Setting the caret collapses the selection there; setting SelectionEnd moves the caret with it.
    std::int32_t CaretIndex() const;
    void SetCaretIndex(std::int32_t index);
    std::int32_t SelectionStart() const;
    void SetSelectionStart(std::int32_t index);
    std::int32_t SelectionEnd() const;
    void SetSelectionEnd(std::int32_t index);
    // The selected text (start and end in either order).
    std::string SelectedText() const;
    std::string Watermark() const;
    void SetWatermark(std::string text);
    std::int32_t MaxLength() const;
    void SetMaxLength(std::int32_t length);
    std::string PasswordChar() const;
    void SetPasswordChar(std::string character);
    bool IsReadOnly() const;
    void SetIsReadOnly(bool readOnly);
    bool AcceptsReturn() const;
    void SetAcceptsReturn(bool accepts);
    bool CanCut() const { return m_canCut; }
    bool CanCopy() const { return m_canCopy; }
    bool CanPaste() const { return m_canPaste; }

    // ---- Editing commands
    // The selection to the clipboard, removed from the text (nothing when CanCut is false).
    void Cut();
    // The selection to the clipboard (nothing when CanCopy is false).
    void Copy();
    // The clipboard's text in place of the selection, as if typed (nothing when read-only or empty).
    void Paste();
    void SelectAll();
    void ClearSelection();
    void Clear();
    // Types text at the caret in place of the selection, with the limits a user has (read-only, one line
    // unless AcceptsReturn, MaxLength).
    void TypeText(std::string_view text);

    // The presenter of the template, once applied.
    TextPresenter* Presenter() const { return m_presenter; }

    // ---- ITextInputMethodClient
    Rect CursorRectangle() const override;
    Visual* TextViewVisual() const override;
    void SetPreeditText(const std::string& text, int cursorPosition) override;

protected:
    void OnApplyTemplate(const TemplateAppliedEventArgs& e) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    void OnGotFocus(GotFocusEventArgs& e) override;
    void OnLostFocus(RoutedEventArgs& e) override;
    void OnKeyDown(KeyEventArgs& e) override;
    void OnTextInput(TextInputEventArgs& e) override;
    void OnPointerPressed(PointerPressedEventArgs& e) override;
    void OnPointerMoved(PointerEventArgs& e) override;
    void OnPointerReleased(PointerReleasedEventArgs& e) override;
    void OnPointerCaptureLost(PointerCaptureLostEventArgs& e) override;

private:
    // Selects [anchor, caret) with the caret at caret (both clamped).
    void Select(std::int32_t anchor, std::int32_t caret);
    // Moves the caret; with extend the selection grows from its anchor, else it collapses.
    void MoveCaret(std::int32_t index, bool extend);
    void ReplaceSelection(std::string_view text);
    void DeleteSelection();
    void UpdateCommandStates();
    bool IsPasswordMasked() const;
    std::int32_t LineStart(std::int32_t index) const;
    std::int32_t LineEnd(std::int32_t index) const;
    // The index a line above (-1) or below (+1) the caret, or -1 when there is none.
    std::int32_t VerticalMove(int lines) const;
    std::int32_t IndexAtPointer(const PointerEventArgs& e) const;

    TextPresenter* m_presenter = nullptr;
    std::string m_preedit;
    bool m_updating = false;
    bool m_selectingWithPointer = false;
    bool m_canCut = false;
    bool m_canCopy = false;
    bool m_canPaste = true;
};

} // namespace Ostrel::UI
