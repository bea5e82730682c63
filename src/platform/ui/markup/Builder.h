// The builder views are written with: one expression per view, in the element order of the view.
//
//   return Make<StackPanel>().Bind(StyledElement::DataContextProperty, Path{&Shell_Layers})
//       .Children({
//           Make<Border>().Classes("panel_Header").Margin(0, 0, 4, 0)
//               .Set(Border::BackgroundProperty, DynamicResource("LightGreyBrush")),
//       });
//
// Kept to templates over the element type so that a view compiles quickly.
#pragma once

#include "platform/ui/data/Binding.h"
#include "platform/ui/layout/Layoutable.h"
#include "platform/ui/styling/MarkupValue.h"
#include "platform/ui/styling/Style.h"
#include "platform/ui/tree/StyledElement.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ostrel::UI {

class Control;

template <class T>
class Builder {
public:
    Builder() : m_element(std::make_shared<T>()) {}
    explicit Builder(std::shared_ptr<T> element) : m_element(std::move(element)) {}

    // A value, a null, or a markup value (resource reference, binding, fresh object).
    template <class V>
    Builder& Set(const Property& property, V&& value) {
        using U = std::remove_cvref_t<V>;
        if constexpr (std::is_convertible_v<U, MarkupValuePtr> && !std::is_same_v<U, std::nullptr_t>) {
            SetMarkupValue(*m_element, property, MarkupValuePtr(std::forward<V>(value)));
        } else {
            m_element->SetValue(property, Value(std::forward<V>(value)));
        }
        return *this;
    }
    Builder& Bind(const Property& property, UI::Path path, BindingMode mode = BindingMode::Default) {
        SetMarkupValue(*m_element, property, std::make_shared<Binding>(std::move(path), mode));
        return *this;
    }
    Builder& Bind(const Property& property, BindingPtr binding) {
        SetMarkupValue(*m_element, property, std::move(binding));
        return *this;
    }
    // Inside a control template: binds property to source of the templated control (template priority).
    Builder& TemplateBind(const Property& property, const Property& source, BindingMode mode = BindingMode::OneWay,
                          ValueConverterPtr converter = nullptr, Value parameter = {}) {
        auto binding = std::make_shared<Binding>(UI::Path().TemplatedParent().Property(source), mode);
        if (converter) binding->SetConverter(std::move(converter), std::move(parameter));
        SetMarkupValue(*m_element, property, binding, BindingPriority::Template);
        return *this;
    }
    // Style classes separated by blanks.
    Builder& Classes(std::string_view names) {
        m_element->GetClasses().AddRange(names);
        return *this;
    }
    Builder& Name(std::string name) {
        m_element->SetName(std::move(name));
        return *this;
    }
    Builder& Margin(double uniform) { return Margin(Thickness(uniform)); }
    Builder& Margin(double left, double top, double right, double bottom) {
        return Margin(Thickness(left, top, right, bottom));
    }
    Builder& Margin(Thickness margin) {
        m_element->SetValue(Layoutable::MarginProperty, Value(margin));
        return *this;
    }
    Builder& HAlign(HorizontalAlignment alignment) {
        m_element->SetValue(Layoutable::HorizontalAlignmentProperty, Value(alignment));
        return *this;
    }
    Builder& VAlign(VerticalAlignment alignment) {
        m_element->SetValue(Layoutable::VerticalAlignmentProperty, Value(alignment));
        return *this;
    }
    Builder& Width(double width) {
        m_element->SetValue(Layoutable::WidthProperty, Value(width));
        return *this;
    }
    Builder& Height(double height) {
        m_element->SetValue(Layoutable::HeightProperty, Value(height));
        return *this;
    }
    // Styles that reach only this element and its descendants.
    Builder& Styles(std::initializer_list<Style> styles) {
        for (const auto& style : styles) m_element->GetStyles().Add(style);
        return *this;
    }
    Builder& Resource(std::string key, Value value) {
        m_element->Resources().Add(std::move(key), std::move(value));
        return *this;
    }
    // Panels: the children, in order.
    Builder& Children(std::initializer_list<std::shared_ptr<Control>> children) requires requires(T& t) {
        t.Children();
    }
    {
        for (const auto& child : children) m_element->Children().Add(child);
        return *this;
    }
    // Decorators: the one child.
    Builder& Child(std::shared_ptr<Control> child) requires requires(T& t, std::shared_ptr<Control> c) {
        t.SetChild(c);
    }
    {
        m_element->SetChild(std::move(child));
        return *this;
    }
    // Grids: the row and column definitions ("Auto,*,32").
    Builder& Rows(std::string_view lengths) requires requires(T& t, std::string_view text) {
        t.SetRowDefinitions(text);
    }
    {
        m_element->SetRowDefinitions(lengths);
        return *this;
    }
    Builder& Columns(std::string_view lengths) requires requires(T& t, std::string_view text) {
        t.SetColumnDefinitions(text);
    }
    {
        m_element->SetColumnDefinitions(lengths);
        return *this;
    }
    // Anything else, on the element itself.
    Builder& With(const std::function<void(T&)>& configure) {
        configure(*m_element);
        return *this;
    }

    const std::shared_ptr<T>& Get() const { return m_element; }
    template <class U>
    requires std::is_convertible_v<T*, U*>
    operator std::shared_ptr<U>() const { return m_element; }

private:
    std::shared_ptr<T> m_element;
};

template <class T>
Builder<T> Make() {
    return Builder<T>();
}

} // namespace Ostrel::UI
