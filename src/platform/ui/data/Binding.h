// Compiled bindings: a path of steps from a source to a value, read through PropertyInfo records and UI
// properties, with modes, converters, fallback and weakly held sources; multi-bindings over several.
#pragma once

#include "platform/ui/data/Converters.h"
#include "platform/ui/data/PropertyInfo.h"
#include "platform/ui/styling/MarkupValue.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel::UI {

class Property;

struct PathStep {
    enum class Kind : std::uint8_t { Property, UiProperty, Not, Self, ElementName, Ancestor, TemplatedParent, Indexer };
    Kind StepKind = Kind::Property;
    const PropertyInfo* Info = nullptr;
    const UI::Property* UiProperty = nullptr;
    std::string Name;
    const Type* AncestorType = nullptr;
    int Level = 0;
    int Index = 0;
};

// Built from records ({&Owner_A, &Owner_B}) and extended with the other steps.
class Path {
public:
    Path() = default;
    Path(std::initializer_list<const PropertyInfo*> properties);

    Path& Property(const PropertyInfo& info);
    // A UI property of the object reached so far (an element's Bounds after ElementName).
    Path& Property(const UI::Property& property);
    // The negation of the boolean reached so far.
    Path& Not();
    // The binding's target element.
    Path& Self();
    // The element of that name in the target's name scope.
    Path& ElementName(std::string name);
    // The level-th (from 1) element up the tree that is a type.
    Path& Ancestor(const Type& type, int level = 1);
    Path& TemplatedParent();
    // The item at a constant index of the list reached so far; re-read when a change touches the index.
    Path& Indexer(int index);

    const std::vector<PathStep>& Steps() const { return m_steps; }
    // The steps' names joined by ".".
    std::string ToString() const;

private:
    std::vector<PathStep> m_steps;
};

// The bindings that views, styles and multi-bindings take.
class IBinding : public IMarkupValue {};
using BindingPtr = std::shared_ptr<IBinding>;

class Binding final : public IBinding {
public:
    Binding() = default;
    explicit Binding(UI::Path path, BindingMode mode = BindingMode::Default) : m_path(std::move(path)), m_mode(mode) {}

    UI::Path& Path() { return m_path; }
    const UI::Path& Path() const { return m_path; }
    BindingMode Mode() const { return m_mode; }
    Binding& SetMode(BindingMode mode) {
        m_mode = mode;
        return *this;
    }
    const ValueConverterPtr& Converter() const { return m_converter; }
    Binding& SetConverter(ValueConverterPtr converter, Value parameter = {}) {
        m_converter = std::move(converter);
        m_parameter = std::move(parameter);
        return *this;
    }
    const Value& ConverterParameter() const { return m_parameter; }
    // What the target shows while the path cannot be read (a null step, a dead source); unset when not given.
    Binding& SetFallbackValue(Value fallback) {
        m_fallback = std::move(fallback);
        return *this;
    }
    const Value& FallbackValue() const { return m_fallback; }
    // An explicit source, held weakly (instead of the target's data context).
    template <class T>
    Binding& SetSource(const std::shared_ptr<T>& source) {
        std::weak_ptr<T> weak = source;
        m_source = [weak]() -> Value {
            auto alive = weak.lock();
            return alive ? Value(std::move(alive)) : Value();
        };
        return *this;
    }
    // A constant source (numbers, texts).
    Binding& SetSourceValue(Value value) {
        m_source = [value]() { return value; };
        return *this;
    }
    bool HasSource() const { return static_cast<bool>(m_source); }
    Value ReadSource() const { return m_source ? m_source() : Value(); }

    std::unique_ptr<IMarkupLink> Link(StyledElement& target, const UI::Property& property, Sink sink) override;
    // For multi-bindings and tests: a link giving raw values (no target type).
    std::unique_ptr<IMarkupLink> LinkRaw(StyledElement& target, Sink sink);

private:
    UI::Path m_path;
    BindingMode m_mode = BindingMode::Default;
    ValueConverterPtr m_converter;
    Value m_parameter;
    Value m_fallback = Value::Unset();
    std::function<Value()> m_source;
};

class MultiBinding final : public IBinding {
public:
    using BindingList = std::shared_ptr<const std::vector<BindingPtr>>;
    MultiBinding(BindingList bindings, MultiValueConverterPtr converter, Value parameter = {})
        : m_bindings(std::move(bindings)), m_converter(std::move(converter)), m_parameter(std::move(parameter)) {}

    const BindingList& Bindings() const { return m_bindings; }
    const MultiValueConverterPtr& Converter() const { return m_converter; }
    MultiBinding& SetFallbackValue(Value fallback) {
        m_fallback = std::move(fallback);
        return *this;
    }

    std::unique_ptr<IMarkupLink> Link(StyledElement& target, const UI::Property& property, Sink sink) override;

private:
    BindingList m_bindings;
    MultiValueConverterPtr m_converter;
    Value m_parameter;
    Value m_fallback = Value::Unset();
};

// Shorthands for views.
inline std::shared_ptr<Binding> Bind(UI::Path path, BindingMode mode = BindingMode::Default) {
    return std::make_shared<Binding>(std::move(path), mode);
}

// Binds target's property (a local value).
void SetBinding(StyledElement& target, const UI::Property& property, const BindingPtr& binding);

namespace Detail {
// value as a value of type: itself, a number of another width, text read through the type's text form; false
// when none of these works.
bool ConvertForTarget(const Value& value, const Type& type, Value& result);
} // namespace Detail

} // namespace Ostrel::UI
