#include "platform/ui/controls/ContentControl.h"

#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI {

constinit const StyledProperty<Value> ContentControl::ContentProperty{"Content", Owner<ContentControl>};
constinit const StyledProperty<DataTemplatePtr> ContentControl::ContentTemplateProperty{"ContentTemplate",
                                                                                        Owner<ContentControl>};
constinit const StyledProperty<Value> HeaderedContentControl::HeaderProperty{"Header", Owner<HeaderedContentControl>};
constinit const StyledProperty<DataTemplatePtr> HeaderedContentControl::HeaderTemplateProperty{
    "HeaderTemplate", Owner<HeaderedContentControl>};

OSTREL_UI_OBJECT_IMPL(ContentControl) { PropertyRegistry::Register(ContentProperty, ContentTemplateProperty); }

ControlTemplatePtr ContentControl::BorderedContentTemplate() {
    static const ControlTemplatePtr templ = MakeTemplate([](TemplatedControl&) -> std::shared_ptr<Control> {
        return Make<Border>()
            .TemplateBind(Border::BackgroundProperty, TemplatedControl::BackgroundProperty)
            .TemplateBind(Border::BorderBrushProperty, TemplatedControl::BorderBrushProperty)
            .TemplateBind(Border::BorderThicknessProperty, TemplatedControl::BorderThicknessProperty)
            .TemplateBind(Border::PaddingProperty, TemplatedControl::PaddingProperty)
            .Child(
                Make<ContentPresenter>()
                    .Name("PART_ContentPresenter")
                    .TemplateBind(ContentPresenter::ContentProperty, ContentControl::ContentProperty)
                    .TemplateBind(ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty));
    });
    return templ;
}
OSTREL_UI_OBJECT_IMPL(HeaderedContentControl) { PropertyRegistry::Register(HeaderProperty, HeaderTemplateProperty); }

namespace {
// A control given as content or header is the owner's logical child.
void ContentSwapLogical(const UIPropertyChangedEventArgs& change, const std::function<void(Control&, bool)>& set) {
    if (auto old = change.OldValue.GetObject<Control>()) set(*old, false);
    if (auto now = change.NewValue.GetObject<Control>()) set(*now, true);
}
} // namespace

ContentControl::ContentControl() = default;
ContentControl::~ContentControl() = default;

void ContentControl::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    TemplatedControl::OnPropertyChanged(change);
    if (&change.Property == &ContentProperty)
        ContentSwapLogical(change, [this](Control& c, bool add) {
            if (add)
                AddLogicalChild(c.SharedFrom<Control>());
            else
                RemoveLogicalChild(c);
        });
}

void HeaderedContentControl::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    ContentControl::OnPropertyChanged(change);
    if (&change.Property == &HeaderProperty)
        ContentSwapLogical(change, [this](Control& c, bool add) {
            if (add)
                AddLogicalChild(c.SharedFrom<Control>());
            else
                RemoveLogicalChild(c);
        });
}

Value ContentControl::Content() const { return GetValue(ContentProperty); }
void ContentControl::SetContent(Value value) { SetValue(ContentProperty, std::move(value)); }
DataTemplatePtr ContentControl::ContentTemplate() const { return GetValue(ContentTemplateProperty); }
void ContentControl::SetContentTemplate(DataTemplatePtr value) { SetValue(ContentTemplateProperty, std::move(value)); }
Value HeaderedContentControl::Header() const { return GetValue(HeaderProperty); }
void HeaderedContentControl::SetHeader(Value value) { SetValue(HeaderProperty, std::move(value)); }

} // namespace Ostrel::UI
