#include "platform/ui/controls/Separator.h"

#include "platform/ui/controls/Border.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI {

namespace {
ControlTemplatePtr LineTemplate() {
    static ControlTemplatePtr templ = MakeTemplate([](TemplatedControl&) {
        return Make<Border>().Height(1).TemplateBind(Border::BackgroundProperty, TemplatedControl::BackgroundProperty);
    });
    return templ;
}
} // namespace

OSTREL_UI_OBJECT_IMPL(Separator) {
    TemplateProperty.OverrideDefaultValue(StaticType(), Value(LineTemplate()));
    FocusableProperty.OverrideDefaultValue(StaticType(), Value(false));
    IsHitTestVisibleProperty.OverrideDefaultValue(StaticType(), Value(false));
}

Separator::Separator() = default;
Separator::~Separator() = default;

} // namespace Ostrel::UI
