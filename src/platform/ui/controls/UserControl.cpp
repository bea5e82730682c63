#include "platform/ui/controls/UserControl.h"

#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI {

namespace {
ControlTemplatePtr PresenterTemplate() {
    static const ControlTemplatePtr templ = MakeTemplate([](TemplatedControl&) -> std::shared_ptr<Control> {
        return Make<ContentPresenter>()
            .Name("PART_ContentPresenter")
            .TemplateBind(ContentPresenter::ContentProperty, ContentControl::ContentProperty)
            .TemplateBind(ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty)
            .TemplateBind(ContentPresenter::PaddingProperty, TemplatedControl::PaddingProperty);
    });
    return templ;
}
} // namespace

OSTREL_UI_OBJECT_IMPL(UserControl) { TemplateProperty.OverrideDefaultValue(StaticType(), Value(PresenterTemplate())); }

} // namespace Ostrel::UI
