// Values that are not known when a view or sheet is written: resource references, bindings, a fresh object
// per element. A setter or a local value holding one asks it for its values once it has a target.
#pragma once

#include "platform/ui/core/Property.h"
#include "platform/ui/core/Value.h"

#include <functional>
#include <memory>

namespace Ostrel::UI {

class Property;
class StyledElement;

// Keeps a markup value's link to its target alive; dropping it ends the link.
class IMarkupLink {
public:
    virtual ~IMarkupLink() = default;
};

class IMarkupValue {
public:
    using Sink = std::function<void(const Value&)>;
    virtual ~IMarkupValue() = default;
    // Starts giving values of property for target through sink (at once when known). Null when nothing
    // needs keeping (the value never changes).
    virtual std::unique_ptr<IMarkupLink> Link(StyledElement& target, const Property& property, Sink sink) = 0;
};

using MarkupValuePtr = std::shared_ptr<IMarkupValue>;

// A new object for every element it is set on (a behaviour collection from a style, say).
class FreshValue final : public IMarkupValue {
public:
    explicit FreshValue(std::function<Value()> make) : m_make(std::move(make)) {}
    std::unique_ptr<IMarkupLink> Link(StyledElement&, const Property&, Sink sink) override {
        sink(m_make());
        return nullptr;
    }

private:
    std::function<Value()> m_make;
};

inline MarkupValuePtr Fresh(std::function<Value()> make) { return std::make_shared<FreshValue>(std::move(make)); }

// Sets a markup value as a local (or other priority) value of target; the link lives with the element.
void SetMarkupValue(StyledElement& target, const Property& property, const MarkupValuePtr& markup,
                    BindingPriority priority = BindingPriority::LocalValue);

} // namespace Ostrel::UI
