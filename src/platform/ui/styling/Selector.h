// Style selectors: parsed once from text, matched against elements. The forms: a type (exact style key),
// :is(Type) (the type or one derived from it), #Name, .class (several combine), pseudo-classes (:pointerover,
// :pressed...), [Prop=Value] (repeatable), :not(selector), and the combinators descendant (a blank), child
// (">") and template ("/template/": an element built by the template of the element matched on the left).
#pragma once

#include "platform/ui/core/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::UI {

class Property;
class StyledElement;
class Type;
class Selector;

enum class SelectorCombinator : std::uint8_t { None, Descendant, Child, Template };

// One element's part of a selector: every condition on one element.
struct SelectorCompound {
    const Type* ElementType = nullptr;
    // :is(Type): derived types match too.
    bool IsDerivedMatch = false;
    std::string Name;
    // Classes and pseudo-classes (these keep their ':').
    std::vector<std::string> Classes;
    std::vector<std::pair<const Property*, Value>> PropertyEquals;
    std::vector<std::shared_ptr<const Selector>> Not;
    // How this compound relates to the one before it (on its left).
    SelectorCombinator Combinator = SelectorCombinator::None;

    // Can stop or start matching while the element lives (classes, pseudo-classes, property values).
    bool IsDynamic() const { return !Classes.empty() || !PropertyEquals.empty() || !Not.empty(); }
};

class Selector {
public:
    // Parses text; a FormatException names the text and what is wrong (an unknown type or property too).
    static std::shared_ptr<const Selector> Parse(std::string_view text);

    const std::string& Text() const { return m_text; }
    const std::vector<SelectorCompound>& Compounds() const { return m_compounds; }
    // The rule's values have style-trigger priority: a class, pseudo-class or [Prop=Value] appears.
    bool IsTrigger() const { return m_trigger; }
    // The exact style key the target element must have, or null (any, or :is()).
    const Type* TargetExactType() const;

    bool Match(const StyledElement& element) const;
    // Matches, taking every class, pseudo-class and property condition as met: whether the selector can ever
    // match this element while it stays where it is.
    bool MightMatch(const StyledElement& element) const;

private:
    bool MatchFrom(const StyledElement& element, int index, bool ignoreDynamic) const;
    std::string m_text;
    std::vector<SelectorCompound> m_compounds;
    bool m_trigger = false;
};

namespace Detail {
bool CompoundMatches(const SelectorCompound& compound, const StyledElement& element, bool ignoreDynamic);
// The element a descendant or child combinator walks to: the logical parent, else the visual one.
const StyledElement* StyleParent(const StyledElement& element);
} // namespace Detail

} // namespace Ostrel::UI
