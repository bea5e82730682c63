#include "platform/ui/templates/ControlTemplate.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/controls/TemplatedControl.h"
#include "platform/ui/tree/NameScope.h"

namespace Ostrel::UI {

namespace {

// Marks what the template built: the control becomes its templated parent and its names go into scope. Stops
// at elements another template owns.
void TemplateMark(StyledElement& element, TemplatedControl& owner, NameScope& scope) {
    if (element.TemplatedParent() && element.TemplatedParent() != &owner) return;
    element.SetTemplatedParent(&owner);
    if (!element.Name().empty()) scope.Register(element.Name(), element);
    for (const auto& child : element.LogicalChildren()) TemplateMark(*child, owner, scope);
    if (auto* visual = dynamic_cast<Visual*>(&element)) {
        for (const auto& child : visual->VisualChildren()) {
            if (child->Parent() != &element) TemplateMark(*child, owner, scope);
        }
    }
}

} // namespace

FuncControlTemplate::FuncControlTemplate(BuildFunction build, const Type* targetType)
    : m_build(std::move(build)), m_targetType(targetType) {}

TemplateResult FuncControlTemplate::Build(TemplatedControl& control) const {
    if (m_targetType && !m_targetType->IsAssignableFrom(control.GetType()))
        throw InvalidOperationException("A template for " + m_targetType->Name() + " cannot build a " +
                                        control.GetType().Name() + ".");
    TemplateResult result;
    result.Root = m_build ? m_build(control) : nullptr;
    result.NameScope = std::make_shared<NameScope>();
    if (result.Root) {
        TemplateMark(*result.Root, control, *result.NameScope);
        NameScope::SetNameScope(*result.Root, result.NameScope);
    }
    return result;
}

TemplateResult SelectingControlTemplate::Build(TemplatedControl& control) const {
    ControlTemplatePtr chosen = m_select ? m_select(control) : nullptr;
    if (!chosen) throw InvalidOperationException("No template was chosen for " + control.GetType().Name() + ".");
    return chosen->Build(control);
}

BindingPtr TemplateBinding(const Property& source, BindingMode mode, ValueConverterPtr converter, Value parameter) {
    auto binding = std::make_shared<Binding>(Path().TemplatedParent().Property(source), mode);
    if (converter) binding->SetConverter(std::move(converter), std::move(parameter));
    return binding;
}

} // namespace Ostrel::UI
