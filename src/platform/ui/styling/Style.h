// Styles: a selector and the values it gives the elements it matches; Styles: an ordered sheet of them with
// resources of its own; Application: the application's sheets, resources and theme variant.
#pragma once

#include "platform/base/Event.h"
#include "platform/ui/core/Property.h"
#include "platform/ui/core/Value.h"
#include "platform/ui/styling/MarkupValue.h"
#include "platform/ui/styling/Resources.h"
#include "platform/ui/styling/Selector.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Ostrel::UI {

class StyledElement;

// One property's value in a style: a value (null is a value), or a markup value (resource reference,
// binding, fresh object per element).
struct Setter {
    const Property* TargetProperty = nullptr;
    Value PlainValue;
    MarkupValuePtr Markup;

    template <class V>
    Setter(const Property& property, V&& value) : TargetProperty(&property) {
        using U = std::remove_cvref_t<V>;
        if constexpr (std::is_convertible_v<U, MarkupValuePtr> && !std::is_same_v<U, std::nullptr_t>) {
            Markup = MarkupValuePtr(std::forward<V>(value));
        } else {
            PlainValue = Value(std::forward<V>(value));
        }
    }
};

class Style {
public:
    using Ptr = std::shared_ptr<Style>;

    Style(std::string selector, std::vector<Setter> setters);

    const std::string& SelectorText() const { return m_selectorText; }
    // Parsed on first use (types and properties must be known by then); FormatException when invalid.
    const Selector& GetSelector() const;
    const std::vector<Setter>& Setters() const { return m_setters; }

private:
    std::string m_selectorText;
    mutable std::shared_ptr<const Selector> m_selector;
    std::vector<Setter> m_setters;
};

// An ordered list of styles (a later one wins over an earlier one of the same kind), nested sheets and
// resources.
class Styles {
public:
    using Ptr = std::shared_ptr<Styles>;

    Styles() = default;
    Styles(std::initializer_list<Style> styles);

    void Add(Style style);
    // Adds a whole sheet in place (its styles rank where it is added).
    void Add(Ptr sheet);
    std::size_t Count() const;
    ResourceDictionary& Resources();
    const ResourceDictionary* TryResources() const { return m_resources.get(); }

    // Every style in order, nested sheets expanded.
    // Elements keep the styles they use alive.
    void Collect(std::vector<std::shared_ptr<const Style>>& out) const;
    // Resources of this sheet and its nested sheets, last first.
    bool TryGetResource(std::string_view key, const ThemeVariant& variant, Value& value) const;

    // Raised after styles were added.
    Event<>& Changed() { return m_changed; }

private:
    struct Item {
        std::shared_ptr<Style> style;
        Ptr sheet;
    };
    std::vector<Item> m_items;
    std::unique_ptr<ResourceDictionary> m_resources;
    Event<> m_changed;
};

// The application: its sheets in load order, its resources, its theme variant. One per process, used on
// the UI thread.
class Application {
public:
    static Application& Current();

    Styles& GetStyles() { return m_styles; }
    ResourceDictionary& Resources() { return m_resources; }

    const ThemeVariant& RequestedThemeVariant() const { return m_requested; }
    // A switch re-resolves every dynamic resource reference; nothing is rebuilt.
    void SetRequestedThemeVariant(ThemeVariant variant);
    // The requested variant, or Light for Default.
    ThemeVariant ActualThemeVariant() const;
    Event<>& ActualThemeVariantChanged() { return m_actualChanged; }

    // For tests: no styles, no resources, Default.
    void Reset();

private:
    Styles m_styles;
    ResourceDictionary m_resources;
    ThemeVariant m_requested;
    Event<> m_actualChanged;
};

// Applies the styles that reach element (the application's, then each ancestor's own from the top down, then
// its own) as value frames; UI thread. Called when the element joins a logical tree; ApplyStyles again
// re-applies from scratch.
void ApplyStyles(StyledElement& element);
void RemoveStyles(StyledElement& element);

} // namespace Ostrel::UI
