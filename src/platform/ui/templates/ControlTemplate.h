// Control templates: what builds the visual tree of a templated control. A template is built when the control
// is first measured (or ApplyTemplate is called); every element it builds gets the control as its templated
// parent, and its names go into a name scope of the template's own, where the control finds its parts.
#pragma once

#include "platform/ui/data/Binding.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Ostrel::UI {

class Control;
class NameScope;
class TemplatedControl;
class Type;

// What a template built: its root and the scope of its names.
struct TemplateResult {
    std::shared_ptr<Control> Root;
    std::shared_ptr<UI::NameScope> NameScope;
};

class IControlTemplate {
public:
    virtual ~IControlTemplate() = default;
    // A new tree for control each time. Fails with what the building fails with.
    virtual TemplateResult Build(TemplatedControl& control) const = 0;
};
using ControlTemplatePtr = std::shared_ptr<IControlTemplate>;

// A template written as a function that builds the tree (names set with SetName land in the template's scope).
// With a target type, a control that is not one is an InvalidOperationException.
class FuncControlTemplate : public IControlTemplate {
public:
    using BuildFunction = std::function<std::shared_ptr<Control>(TemplatedControl& control)>;
    explicit FuncControlTemplate(BuildFunction build, const Type* targetType = nullptr);
    TemplateResult Build(TemplatedControl& control) const override;
    const Type* TargetType() const { return m_targetType; }

private:
    BuildFunction m_build;
    const Type* m_targetType;
};

// Picks one of several templates for each control it builds (by the control's state or data context).
// A choice of none is an InvalidOperationException naming the control's type.
class SelectingControlTemplate final : public IControlTemplate {
public:
    using SelectFunction = std::function<ControlTemplatePtr(TemplatedControl& control)>;
    explicit SelectingControlTemplate(SelectFunction select) : m_select(std::move(select)) {}
    TemplateResult Build(TemplatedControl& control) const override;

private:
    SelectFunction m_select;
};

inline ControlTemplatePtr MakeTemplate(FuncControlTemplate::BuildFunction build, const Type* targetType = nullptr) {
    return std::make_shared<FuncControlTemplate>(std::move(build), targetType);
}

// A binding of a template element's property to a property of the templated control. Set it with template
// priority (Builder::TemplateBind): a style trigger or a local value on the element still wins. Two-way writes
// the element's changes back to the control as its local value, through the converter's ConvertBack.
BindingPtr TemplateBinding(const Property& source, BindingMode mode = BindingMode::OneWay,
                           ValueConverterPtr converter = nullptr, Value parameter = {});

} // namespace Ostrel::UI
