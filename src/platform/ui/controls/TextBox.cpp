#include "platform/ui/controls/TextBox.h"

#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/TextBlock.h"
#include "platform/ui/controls/TextElement.h"
#include "platform/ui/controls/TextPresenter.h"
#include "platform/ui/data/Converters.h"
#include "platform/ui/input/Clipboard.h"
#include "platform/ui/markup/Builder.h"
#include "platform/ui/media/Utf16Text.h"

#include <algorithm>
#include <cstdlib>

namespace Ostrel::UI {

namespace {

std::int32_t CoerceIndex(UIObject& object, const std::int32_t& index) {
    std::int32_t length = Utf16Text::Length(object.GetValue(TextBox::TextProperty));
    return std::clamp(index, 0, length);
}

// The default frame's columns: inner left content, the text, inner right content.
class TextBoxColumns final : public Panel {
    OSTREL_UI_OBJECT(TextBoxColumns, Panel)

protected:
    Size MeasureOverride(Size available) override {
        if (Children().Count() != 3) return Size();
        Control& left = *Children()[0];
        Control& middle = *Children()[1];
        Control& right = *Children()[2];
        left.Measure(available);
        right.Measure(available);
        double sides = left.DesiredSize().Width + right.DesiredSize().Width;
        middle.Measure(Size(std::max(0.0, available.Width - sides), available.Height));
        return Size(sides + middle.DesiredSize().Width,
                    std::max({left.DesiredSize().Height, middle.DesiredSize().Height, right.DesiredSize().Height}));
    }
    Size ArrangeOverride(Size size) override {
        if (Children().Count() != 3) return size;
        double leftWidth = Children()[0]->DesiredSize().Width;
        double rightWidth = Children()[2]->DesiredSize().Width;
        Children()[0]->Arrange(Rect(0, 0, leftWidth, size.Height));
        Children()[1]->Arrange(Rect(leftWidth, 0, std::max(0.0, size.Width - leftWidth - rightWidth), size.Height));
        Children()[2]->Arrange(Rect(std::max(leftWidth, size.Width - rightWidth), 0, rightWidth, size.Height));
        return size;
    }
};

OSTREL_UI_OBJECT_IMPL(TextBoxColumns) {}

ControlTemplatePtr TextBoxTemplate() {
    static const ControlTemplatePtr templ = MakeTemplate([](TemplatedControl&) -> std::shared_ptr<Control> {
        auto watermark = Make<TextBlock>()
                             .Name("watermark")
                             .TemplateBind(TextBlock::TextProperty, TextBox::WatermarkProperty)
                             .TemplateBind(TextBlock::TextAlignmentProperty, TextBox::TextAlignmentProperty)
                             .TemplateBind(TextBlock::TextWrappingProperty, TextBox::TextWrappingProperty)
                             .TemplateBind(Visual::IsVisibleProperty, TextBox::TextProperty, BindingMode::OneWay,
                                           StringConverters::IsNullOrEmpty())
                             .Set(TextElement::ForegroundProperty,
                                  IBrushPtr(std::make_shared<SolidColorBrush>(Color::FromArgb(0x33000000))));
        auto presenter = Make<TextPresenter>()
                             .Name("PART_TextPresenter")
                             .TemplateBind(TextPresenter::TextProperty, TextBox::TextProperty, BindingMode::TwoWay)
                             .TemplateBind(TextPresenter::CaretIndexProperty, TextBox::CaretIndexProperty)
                             .TemplateBind(TextPresenter::SelectionStartProperty, TextBox::SelectionStartProperty)
                             .TemplateBind(TextPresenter::SelectionEndProperty, TextBox::SelectionEndProperty)
                             .TemplateBind(TextPresenter::CaretBrushProperty, TextBox::CaretBrushProperty)
                             .TemplateBind(TextPresenter::SelectionBrushProperty, TextBox::SelectionBrushProperty)
                             .TemplateBind(TextPresenter::SelectionForegroundBrushProperty,
                                           TextBox::SelectionForegroundBrushProperty)
                             .TemplateBind(TextPresenter::PasswordCharProperty, TextBox::PasswordCharProperty)
                             .TemplateBind(TextPresenter::RevealPasswordProperty, TextBox::RevealPasswordProperty)
                             .TemplateBind(TextPresenter::TextAlignmentProperty, TextBox::TextAlignmentProperty)
                             .TemplateBind(TextPresenter::TextWrappingProperty, TextBox::TextWrappingProperty);
        auto text =
            Make<Panel>()
                .TemplateBind(Layoutable::MarginProperty, TemplatedControl::PaddingProperty)
                .TemplateBind(Layoutable::HorizontalAlignmentProperty, TextBox::HorizontalContentAlignmentProperty)
                .TemplateBind(Layoutable::VerticalAlignmentProperty, TextBox::VerticalContentAlignmentProperty)
                .Children({watermark, presenter});
        auto columns = Make<TextBoxColumns>().Children({
            Make<ContentPresenter>().TemplateBind(ContentPresenter::ContentProperty, TextBox::InnerLeftContentProperty),
            text,
            Make<ContentPresenter>().TemplateBind(ContentPresenter::ContentProperty,
                                                  TextBox::InnerRightContentProperty),
        });
        return Make<Border>()
            .Name("border")
            .TemplateBind(Border::BackgroundProperty, TemplatedControl::BackgroundProperty)
            .TemplateBind(Border::BorderBrushProperty, TemplatedControl::BorderBrushProperty)
            .TemplateBind(Border::BorderThicknessProperty, TemplatedControl::BorderThicknessProperty)
            .TemplateBind(Border::CornerRadiusProperty, TextBox::CornerRadiusProperty)
            .Child(columns);
    });
    return templ;
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

} // namespace

constinit const StyledProperty<std::string> TextBox::TextProperty{
    "Text", Owner<TextBox>, {}, {.DefaultBindingMode = BindingMode::TwoWay}};
constinit const StyledProperty<std::int32_t> TextBox::CaretIndexProperty{
    "CaretIndex", Owner<TextBox>, 0, {.DefaultBindingMode = BindingMode::TwoWay}, &CoerceIndex};
constinit const StyledProperty<std::int32_t> TextBox::SelectionStartProperty{
    "SelectionStart", Owner<TextBox>, 0, {.DefaultBindingMode = BindingMode::TwoWay}, &CoerceIndex};
constinit const StyledProperty<std::int32_t> TextBox::SelectionEndProperty{
    "SelectionEnd", Owner<TextBox>, 0, {.DefaultBindingMode = BindingMode::TwoWay}, &CoerceIndex};
constinit const StyledProperty<std::string> TextBox::WatermarkProperty{"Watermark", Owner<TextBox>};
constinit const StyledProperty<Value> TextBox::InnerLeftContentProperty{"InnerLeftContent", Owner<TextBox>};
constinit const StyledProperty<Value> TextBox::InnerRightContentProperty{"InnerRightContent", Owner<TextBox>};
constinit const StyledProperty<std::int32_t> TextBox::MaxLengthProperty{"MaxLength", Owner<TextBox>, 0};
constinit const StyledProperty<std::string> TextBox::PasswordCharProperty{"PasswordChar", Owner<TextBox>};
constinit const StyledProperty<bool> TextBox::RevealPasswordProperty{"RevealPassword", Owner<TextBox>, false};
constinit const StyledProperty<bool> TextBox::IsReadOnlyProperty{"IsReadOnly", Owner<TextBox>, false};
constinit const StyledProperty<bool> TextBox::AcceptsReturnProperty{"AcceptsReturn", Owner<TextBox>, false};
constinit const StyledProperty<bool> TextBox::AcceptsTabProperty{"AcceptsTab", Owner<TextBox>, false};
constinit const StyledProperty<TextWrapping> TextBox::TextWrappingProperty{"TextWrapping", Owner<TextBox>,
                                                                           TextWrapping::NoWrap};
constinit const StyledProperty<TextAlignment> TextBox::TextAlignmentProperty{"TextAlignment", Owner<TextBox>,
                                                                             TextAlignment::Left};
constinit const StyledProperty<IBrushPtr> TextBox::CaretBrushProperty{"CaretBrush", Owner<TextBox>};
constinit const StyledProperty<IBrushPtr> TextBox::SelectionBrushProperty{"SelectionBrush", Owner<TextBox>};
constinit const StyledProperty<IBrushPtr> TextBox::SelectionForegroundBrushProperty{"SelectionForegroundBrush",
                                                                                    Owner<TextBox>};
constinit const StyledProperty<HorizontalAlignment> TextBox::HorizontalContentAlignmentProperty{
    "HorizontalContentAlignment", Owner<TextBox>, HorizontalAlignment::Stretch};
constinit const StyledProperty<VerticalAlignment> TextBox::VerticalContentAlignmentProperty{
    "VerticalContentAlignment", Owner<TextBox>, VerticalAlignment::Stretch};
constinit const StyledProperty<CornerRadius> TextBox::CornerRadiusProperty{"CornerRadius", Owner<TextBox>};
constinit const DirectProperty<TextBox, bool> TextBox::CanCutProperty{"CanCut", Owner<TextBox>,
                                                                      [](const TextBox& t) { return t.CanCut(); }};
constinit const DirectProperty<TextBox, bool> TextBox::CanCopyProperty{"CanCopy", Owner<TextBox>,
                                                                       [](const TextBox& t) { return t.CanCopy(); }};
constinit const DirectProperty<TextBox, bool> TextBox::CanPasteProperty{
    "CanPaste", Owner<TextBox>, [](const TextBox& t) { return t.CanPaste(); }, nullptr, true};

OSTREL_UI_OBJECT_IMPL(TextBox) {
    PropertyRegistry::Register(TextProperty, CaretIndexProperty, SelectionStartProperty, SelectionEndProperty,
                               WatermarkProperty, InnerLeftContentProperty, InnerRightContentProperty,
                               MaxLengthProperty, PasswordCharProperty, RevealPasswordProperty, IsReadOnlyProperty,
                               AcceptsReturnProperty, AcceptsTabProperty, TextWrappingProperty, TextAlignmentProperty,
                               CaretBrushProperty, SelectionBrushProperty, SelectionForegroundBrushProperty,
                               HorizontalContentAlignmentProperty, VerticalContentAlignmentProperty,
                               CornerRadiusProperty, CanCutProperty, CanCopyProperty, CanPasteProperty);
    TemplateProperty.OverrideDefaultValue(StaticType(), Value(TextBoxTemplate()));
    FocusableProperty.OverrideDefaultValue(StaticType(), Value(true));
    CursorProperty.OverrideDefaultValue(StaticType(), Value(std::make_shared<UI::Cursor>(StandardCursorType::Ibeam)));
}

TextBox::TextBox() {
    AddHandler<TextInputMethodClientRequestedEventArgs>(
        TextInputMethodClientRequestedEvent,
        [this](Interactive&, TextInputMethodClientRequestedEventArgs& e) {
            if (m_presenter && !IsReadOnly()) e.Client = this;
            e.Handled = true;
        },
        RoutingStrategies::Bubble);
}

TextBox::~TextBox() = default;

void TextBox::OnApplyTemplate(const TemplateAppliedEventArgs& e) {
    TemplatedControl::OnApplyTemplate(e);
    m_presenter = e.Find<TextPresenter>("PART_TextPresenter");
    if (m_presenter && IsFocused()) m_presenter->ShowCaret();
}

void TextBox::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    TemplatedControl::OnPropertyChanged(change);
    const Property& p = change.Property;
    if (&p == &TextProperty) {
        // Text set from outside: keep the caret and selection inside it.
        if (!m_updating) {
            std::int32_t length = Utf16Text::Length(Text());
            Select(std::min(SelectionStart(), length), std::min(CaretIndex(), length));
        }
        UpdateCommandStates();
    } else if (&p == &CaretIndexProperty && !m_updating) {
        Select(CaretIndex(), CaretIndex());
    } else if (&p == &SelectionEndProperty && !m_updating) {
        Select(SelectionStart(), SelectionEnd());
    } else if (&p == &SelectionStartProperty || &p == &IsReadOnlyProperty || &p == &PasswordCharProperty ||
               &p == &RevealPasswordProperty) {
        UpdateCommandStates();
    }
}

void TextBox::Select(std::int32_t anchor, std::int32_t caret) {
    std::int32_t length = Utf16Text::Length(Text());
    anchor = std::clamp(anchor, 0, length);
    caret = std::clamp(caret, 0, length);
    bool was = std::exchange(m_updating, true);
    SetValue(SelectionStartProperty, anchor);
    SetValue(SelectionEndProperty, caret);
    SetValue(CaretIndexProperty, caret);
    m_updating = was;
    UpdateCommandStates();
}

void TextBox::MoveCaret(std::int32_t index, bool extend) { Select(extend ? SelectionStart() : index, index); }

bool TextBox::IsPasswordMasked() const {
    return !GetValue(PasswordCharProperty).empty() && !GetValue(RevealPasswordProperty);
}

void TextBox::UpdateCommandStates() {
    bool selected = SelectionStart() != SelectionEnd();
    // Masked text never leaves the box.
    SetAndRaise(CanCutProperty, m_canCut, selected && !IsReadOnly() && !IsPasswordMasked());
    SetAndRaise(CanCopyProperty, m_canCopy, selected && !IsPasswordMasked());
    SetAndRaise(CanPasteProperty, m_canPaste, !IsReadOnly());
}

std::string TextBox::SelectedText() const {
    std::int32_t start = std::min(SelectionStart(), SelectionEnd());
    std::int32_t end = std::max(SelectionStart(), SelectionEnd());
    return Utf16Text::Substring(Text(), start, end - start);
}

void TextBox::ReplaceSelection(std::string_view input) {
    std::string text = Text();
    std::int32_t start = std::min(SelectionStart(), SelectionEnd());
    std::int32_t end = std::max(SelectionStart(), SelectionEnd());
    std::size_t from = Utf16Text::ByteOffset(text, start);
    std::size_t to = Utf16Text::ByteOffset(text, end);
    text.replace(from, to - from, input);
    std::int32_t caret = start + Utf16Text::Length(input);
    bool was = std::exchange(m_updating, true);
    SetValue(TextProperty, std::move(text));
    m_updating = was;
    Select(caret, caret);
}

void TextBox::DeleteSelection() {
    if (SelectionStart() != SelectionEnd()) ReplaceSelection({});
}

void TextBox::TypeText(std::string_view input) {
    if (IsReadOnly()) return;
    std::string text(input);
    if (!AcceptsReturn()) {
        // One line: the text up to the first line break.
        auto cut = std::find_if(text.begin(), text.end(), IsLineBreak);
        text.erase(cut, text.end());
    } else {
        std::erase(text, '\r');
    }
    if (!GetValue(AcceptsTabProperty) || !AcceptsReturn()) std::replace(text.begin(), text.end(), '\t', ' ');
    std::erase_if(text, [this](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && !(c == '\n' && AcceptsReturn());
    });
    if (std::int32_t max = MaxLength(); max > 0) {
        std::int32_t selected = std::abs(SelectionEnd() - SelectionStart());
        std::int32_t room = max - (Utf16Text::Length(Text()) - selected);
        if (room <= 0) return;
        if (Utf16Text::Length(text) > room) text = Utf16Text::Substring(text, 0, room);
    }
    if (text.empty()) return;
    ReplaceSelection(text);
}

void TextBox::Cut() {
    if (!CanCut()) return;
    Clipboard::Current()->SetText(SelectedText());
    DeleteSelection();
}

void TextBox::Copy() {
    if (!CanCopy()) return;
    Clipboard::Current()->SetText(SelectedText());
}

void TextBox::Paste() {
    if (!CanPaste()) return;
    std::optional<std::string> text = Clipboard::Current()->GetText();
    if (text && !text->empty()) TypeText(*text);
}

void TextBox::SelectAll() { Select(0, Utf16Text::Length(Text())); }
void TextBox::ClearSelection() { Select(CaretIndex(), CaretIndex()); }
void TextBox::Clear() { SetText({}); }

std::int32_t TextBox::LineStart(std::int32_t index) const {
    std::string text = Text();
    std::size_t at = Utf16Text::ByteOffset(text, index);
    std::size_t found = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    return found == std::string::npos ? 0 : Utf16Text::IndexOfByte(text, found + 1);
}

std::int32_t TextBox::LineEnd(std::int32_t index) const {
    std::string text = Text();
    std::size_t found = text.find('\n', Utf16Text::ByteOffset(text, index));
    return found == std::string::npos ? Utf16Text::Length(text) : Utf16Text::IndexOfByte(text, found);
}

std::int32_t TextBox::VerticalMove(int lines) const {
    if (!m_presenter || !m_presenter->TextLayout()) return -1;
    Rect caret = m_presenter->CaretBounds();
    double y = caret.Y + caret.Height / 2 + lines * caret.Height;
    if (y < 0 || y >= m_presenter->TextLayout()->Size().Height) return -1;
    return m_presenter->GetIndexAt(Point(caret.X, y));
}

void TextBox::OnKeyDown(KeyEventArgs& e) {
    bool shift = HasFlag(e.KeyModifiers, KeyModifiers::Shift);
    bool control = HasFlag(e.KeyModifiers, KeyModifiers::Control);
    bool alt = HasFlag(e.KeyModifiers, KeyModifiers::Alt);
    std::string text = Text();
    std::int32_t caret = CaretIndex();
    std::int32_t start = std::min(SelectionStart(), SelectionEnd());
    std::int32_t end = std::max(SelectionStart(), SelectionEnd());
    bool selected = start != end;
    bool handled = true;
    if (alt) return;
    switch (e.Key) {
        case Key::Left:
            if (selected && !shift)
                MoveCaret(start, false);
            else
                MoveCaret(
                    control ? Utf16Text::PreviousWordStart(text, caret) : Utf16Text::PreviousCharacter(text, caret),
                    shift);
            break;
        case Key::Right:
            if (selected && !shift)
                MoveCaret(end, false);
            else
                MoveCaret(control ? Utf16Text::NextWordStart(text, caret) : Utf16Text::NextCharacter(text, caret),
                          shift);
            break;
        case Key::Home: MoveCaret(control ? 0 : LineStart(caret), shift); break;
        case Key::End: MoveCaret(control ? Utf16Text::Length(text) : LineEnd(caret), shift); break;
        case Key::Up:
        case Key::Down: {
            std::int32_t to = AcceptsReturn() || TextWrapping() != UI::TextWrapping::NoWrap
                                  ? VerticalMove(e.Key == Key::Up ? -1 : 1)
                                  : -1;
            if (to < 0)
                handled = false;
            else
                MoveCaret(to, shift);
            break;
        }
        case Key::Back:
            if (IsReadOnly()) break;
            if (!selected)
                Select(control ? Utf16Text::PreviousWordStart(text, caret) : Utf16Text::PreviousCharacter(text, caret),
                       caret);
            DeleteSelection();
            break;
        case Key::Delete:
            if (shift && !control) {
                Cut();
                break;
            }
            if (IsReadOnly()) break;
            if (!selected)
                Select(caret, control ? Utf16Text::NextWordStart(text, caret) : Utf16Text::NextCharacter(text, caret));
            DeleteSelection();
            break;
        case Key::Insert:
            if (control && !shift)
                Copy();
            else if (shift && !control)
                Paste();
            else
                handled = false;
            break;
        case Key::Return:
            if (AcceptsReturn() && !IsReadOnly())
                TypeText("\n");
            else
                handled = false;
            break;
        case Key::Tab:
            if (GetValue(AcceptsTabProperty) && AcceptsReturn() && !IsReadOnly() && !control)
                TypeText("\t");
            else
                handled = false;
            break;
        case Key::A:
            if (control && !shift)
                SelectAll();
            else
                handled = false;
            break;
        case Key::C:
            if (control && !shift)
                Copy();
            else
                handled = false;
            break;
        case Key::X:
            if (control && !shift)
                Cut();
            else
                handled = false;
            break;
        case Key::V:
            if (control && !shift)
                Paste();
            else
                handled = false;
            break;
        default: handled = false; break;
    }
    if (handled) e.Handled = true;
}

void TextBox::OnTextInput(TextInputEventArgs& e) {
    if (e.Handled || IsReadOnly()) return;
    // Committed text ends any composition.
    if (!m_preedit.empty()) SetPreeditText({}, 0);
    TypeText(e.Text);
    e.Handled = true;
}

void TextBox::OnGotFocus(GotFocusEventArgs& e) {
    TemplatedControl::OnGotFocus(e);
    if (m_presenter) m_presenter->ShowCaret();
}

void TextBox::OnLostFocus(RoutedEventArgs& e) {
    TemplatedControl::OnLostFocus(e);
    if (m_presenter) m_presenter->HideCaret();
    SetPreeditText({}, 0);
}

std::int32_t TextBox::IndexAtPointer(const PointerEventArgs& e) const {
    if (!m_presenter) return CaretIndex();
    return m_presenter->GetIndexAt(e.GetPosition(m_presenter));
}

void TextBox::OnPointerPressed(PointerPressedEventArgs& e) {
    TemplatedControl::OnPointerPressed(e);
    if (e.Handled || !e.GetCurrentPoint(this).Properties.IsLeftButtonPressed) return;
    Focus(NavigationMethod::Pointer, e.KeyModifiers);
    std::int32_t index = IndexAtPointer(e);
    if (e.ClickCount == 2) {
        std::int32_t start = 0, end = 0;
        Utf16Text::WordAt(Text(), index, start, end);
        Select(start, end);
    } else if (e.ClickCount >= 3) {
        SelectAll();
    } else {
        MoveCaret(index, HasFlag(e.KeyModifiers, KeyModifiers::Shift));
        m_selectingWithPointer = true;
        if (e.Pointer) e.Pointer->Capture(this);
    }
    e.Handled = true;
}

void TextBox::OnPointerMoved(PointerEventArgs& e) {
    TemplatedControl::OnPointerMoved(e);
    if (!m_selectingWithPointer) return;
    MoveCaret(IndexAtPointer(e), true);
}

void TextBox::OnPointerReleased(PointerReleasedEventArgs& e) {
    TemplatedControl::OnPointerReleased(e);
    if (!m_selectingWithPointer) return;
    m_selectingWithPointer = false;
    if (e.Pointer && e.Pointer->Captured() == this) e.Pointer->Capture(nullptr);
}

void TextBox::OnPointerCaptureLost(PointerCaptureLostEventArgs& e) {
    TemplatedControl::OnPointerCaptureLost(e);
    m_selectingWithPointer = false;
}

// ---- Input method

Rect TextBox::CursorRectangle() const { return m_presenter ? m_presenter->CaretBounds() : Rect(); }

Visual* TextBox::TextViewVisual() const { return m_presenter; }

void TextBox::SetPreeditText(const std::string& text, int cursorPosition) {
    m_preedit = IsReadOnly() ? std::string() : text;
    if (m_presenter) m_presenter->SetPreeditText(m_preedit, cursorPosition);
}

// ---- Accessors

std::string TextBox::Text() const { return GetValue(TextProperty); }
void TextBox::SetText(std::string text) { SetValue(TextProperty, std::move(text)); }
std::int32_t TextBox::CaretIndex() const { return GetValue(CaretIndexProperty); }
void TextBox::SetCaretIndex(std::int32_t index) { SetValue(CaretIndexProperty, index); }
std::int32_t TextBox::SelectionStart() const { return GetValue(SelectionStartProperty); }
void TextBox::SetSelectionStart(std::int32_t index) { SetValue(SelectionStartProperty, index); }
std::int32_t TextBox::SelectionEnd() const { return GetValue(SelectionEndProperty); }
void TextBox::SetSelectionEnd(std::int32_t index) { SetValue(SelectionEndProperty, index); }
std::string TextBox::Watermark() const { return GetValue(WatermarkProperty); }
void TextBox::SetWatermark(std::string text) { SetValue(WatermarkProperty, std::move(text)); }
std::int32_t TextBox::MaxLength() const { return GetValue(MaxLengthProperty); }
void TextBox::SetMaxLength(std::int32_t length) { SetValue(MaxLengthProperty, length); }
std::string TextBox::PasswordChar() const { return GetValue(PasswordCharProperty); }
void TextBox::SetPasswordChar(std::string character) { SetValue(PasswordCharProperty, std::move(character)); }
bool TextBox::IsReadOnly() const { return GetValue(IsReadOnlyProperty); }
void TextBox::SetIsReadOnly(bool readOnly) { SetValue(IsReadOnlyProperty, readOnly); }
bool TextBox::AcceptsReturn() const { return GetValue(AcceptsReturnProperty); }
void TextBox::SetAcceptsReturn(bool accepts) { SetValue(AcceptsReturnProperty, accepts); }

} // namespace Ostrel::UI
