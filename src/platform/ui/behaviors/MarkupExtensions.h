// Small markup helpers of views: And, Or and AndNullable over several bindings (a multi-binding with the
// boolean converter), presence tests as converters, and constants.
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/ui/data/Binding.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Ostrel::UI {

// A markup argument that should have been a binding.
class BindingChainException : public Exception {
public:
    explicit BindingChainException(const std::string& message) : Exception(message) {}
};

// Arguments are Values holding bindings (std::shared_ptr to a Binding or MultiBinding); anything else is a
// BindingChainException. Allowed counts: And 2 to 6, Or 2, 3, 4, 6 or 7, AndNullable 4 (others are an
// ArgumentException).
class And {
public:
    And(std::initializer_list<Value> bindings);
    virtual ~And() = default;
    // A new multi-binding over the stored bindings (the same list every time).
    virtual std::shared_ptr<MultiBinding> ProvideValue() const;
    const MultiBinding::BindingList& Bindings() const { return m_bindings; }

protected:
    And(std::initializer_list<Value> bindings, const char* name, std::initializer_list<int> counts);
    MultiBinding::BindingList m_bindings;
};

class AndNullable final : public And {
public:
    AndNullable(std::initializer_list<Value> bindings);
    std::shared_ptr<MultiBinding> ProvideValue() const override;
};

class Or {
public:
    Or(std::initializer_list<Value> bindings);
    std::shared_ptr<MultiBinding> ProvideValue() const;
    const MultiBinding::BindingList& Bindings() const { return m_bindings; }

private:
    MultiBinding::BindingList m_bindings;
};

struct IsNull {
    static ValueConverterPtr ProvideValue() { return ObjectConverters::IsNull(); }
};
struct IsNotNull {
    static ValueConverterPtr ProvideValue() { return ObjectConverters::IsNotNull(); }
};
struct IsNotNullOrEmpty {
    static ValueConverterPtr ProvideValue() { return StringConverters::IsNotNullOrEmpty(); }
};
struct IsDebug {
    static bool ProvideValue() { return false; }
};
struct Opacity {
    // The opacity of elements shown as disabled.
    static constexpr double Disabled = 0.4;
};

} // namespace Ostrel::UI
