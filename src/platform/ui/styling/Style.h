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
#include <unordered_map>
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
// Which rules of a sheet an element needs to test: the rules bucketed by the style key and the first
// style class (else the name) that their last element condition requires. Built once per sheet change.
struct StyleIndex {
    struct Key {
        const Type* StyleKey = nullptr; // null: any type
        std::string Class;              // a style class, "#Name", or empty: any
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };
    // Every style in order, nested sheets expanded; a rule's place here ranks it.
    std::vector<std::shared_ptr<const Style>> All;
    // Parsed selectors in the same order; null where the text did not parse.
    std::vector<const Selector*> Selectors;
    std::unordered_map<Key, std::vector<std::uint32_t>, KeyHash> Buckets;

    // Appends to out the places of the rules that may match an element of that style key, name and classes
    // (sorted, no repeats).
    void Lookup(const Type& styleKey, std::string_view name, const std::vector<std::string>& classes,
                std::vector<std::uint32_t>& out) const;
    // The places of the rules that need the style class (added to an element later).
    void LookupClass(const Type& styleKey, std::string_view styleClass, std::vector<std::uint32_t>& out) const;
};

class Styles {
public:
    using Ptr = std::shared_ptr<Styles>;

    Styles() = default;
    Styles(std::initializer_list<Style> styles);
    // A moved sheet takes the styles, nested sheets and resources; its change listeners stay behind.
    Styles(Styles&& other);
    Styles& operator=(Styles&&) = delete;

    void Add(Style style);
    // Adds a whole sheet in place (its styles rank where it is added); later changes of that sheet count as
    // changes of this one.
    void Add(Ptr sheet);
    // Removes every style, sheet and resource.
    void Clear();
    std::size_t Count() const;
    ResourceDictionary& Resources();
    const ResourceDictionary* TryResources() const { return m_resources.get(); }

    // Every style in order, nested sheets expanded.
    // Elements keep the styles they use alive.
    void Collect(std::vector<std::shared_ptr<const Style>>& out) const;
    // Resources of this sheet and its nested sheets, last first.
    bool TryGetResource(std::string_view key, const ThemeVariant& variant, Value& value) const;
    // The sheet's rules, indexed (made on first use after a change; selectors that do not parse are logged
    // then).
    const std::shared_ptr<const StyleIndex>& Index() const;

    // Raised after styles were added or removed, here or in a nested sheet.
    Event<>& Changed() { return m_changed; }

private:
    struct Item {
        std::shared_ptr<Style> style;
        Ptr sheet;
        Subscription sheetChanged;
    };
    void OnChanged();
    std::vector<Item> m_items;
    std::unique_ptr<ResourceDictionary> m_resources;
    mutable std::shared_ptr<const StyleIndex> m_index;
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
    // Raised after the application's actual variant changed, after every element that follows it has raised
    // its own ActualThemeVariantChanged.
    Event<>& ActualThemeVariantChanged() { return m_actualChanged; }

    // For tests: no styles, no resources, Default.
    void Reset();

    // The roots of logical trees (top-level windows) register themselves: theme switches and new application
    // styles reach every element below them.
    void RegisterRoot(StyledElement& root);
    void UnregisterRoot(StyledElement& root);

private:
    Application();
    std::vector<StyledElement*> m_roots;
    Styles m_styles;
    Subscription m_stylesChanged;
    ResourceDictionary m_resources;
    ThemeVariant m_requested;
    Event<> m_actualChanged;
};

// Applies the styles that reach element (the application's, then each ancestor's own from the top down, then
// its own) as value frames; UI thread. Called when the element joins a logical tree; ApplyStyles again
// re-applies from scratch.
void ApplyStyles(StyledElement& element);
void RemoveStyles(StyledElement& element);
// ApplyStyles on element and on every element below it (logical and template children).
void ReapplyStylesDeep(StyledElement& element);

} // namespace Ostrel::UI
