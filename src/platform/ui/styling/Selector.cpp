#include "platform/ui/styling/Selector.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/core/Property.h"
#include "platform/ui/tree/StyledElement.h"
#include "platform/ui/tree/Visual.h"

#include <cctype>

namespace Ostrel::UI {

namespace {

class SelectorParser {
public:
    explicit SelectorParser(std::string_view text) : m_text(text) {}

    std::vector<SelectorCompound> ParseAll() {
        std::vector<SelectorCompound> compounds;
        SelectorCombinator combinator = SelectorCombinator::None;
        SkipBlanks();
        while (m_pos < m_text.size()) {
            SelectorCompound compound = ParseCompound();
            compound.Combinator = combinator;
            compounds.push_back(std::move(compound));
            bool blank = SkipBlanks();
            if (m_pos >= m_text.size()) break;
            if (m_text[m_pos] == '>') {
                ++m_pos;
                combinator = SelectorCombinator::Child;
                SkipBlanks();
            } else if (m_text.substr(m_pos).starts_with("/template/")) {
                m_pos += 10;
                combinator = SelectorCombinator::Template;
                SkipBlanks();
            } else if (m_text[m_pos] == ')') {
                break;
            } else if (blank) {
                combinator = SelectorCombinator::Descendant;
            } else {
                Fail("unexpected '" + std::string(1, m_text[m_pos]) + "'");
            }
            if (m_pos >= m_text.size()) Fail("a combinator ends the selector");
        }
        if (compounds.empty()) Fail("the selector is empty");
        return compounds;
    }

    size_t Position() const { return m_pos; }

private:
    bool SkipBlanks() {
        size_t start = m_pos;
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
        return m_pos > start;
    }
    static bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }
    std::string_view Identifier() {
        size_t start = m_pos;
        while (m_pos < m_text.size() && (IsNameChar(m_text[m_pos]) || m_text[m_pos] == '.')) ++m_pos;
        if (m_pos == start) Fail("a name is missing");
        return m_text.substr(start, m_pos - start);
    }
    std::string_view PlainName() {
        size_t start = m_pos;
        while (m_pos < m_text.size() && IsNameChar(m_text[m_pos])) ++m_pos;
        if (m_pos == start) Fail("a name is missing");
        return m_text.substr(start, m_pos - start);
    }
    void Expect(char c) {
        if (m_pos >= m_text.size() || m_text[m_pos] != c) Fail(std::string("'") + c + "' expected");
        ++m_pos;
    }
    const Type& ResolveType(std::string_view name) {
        const Type* type = Type::FindByName(name);
        if (!type) Fail("unknown type '" + std::string(name) + "'");
        return *type;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw FormatException("Invalid selector '" + std::string(m_text) + "': " + what + ".");
    }

    SelectorCompound ParseCompound() {
        SelectorCompound compound;
        if (m_pos < m_text.size() && IsNameChar(m_text[m_pos])) compound.ElementType = &ResolveType(PlainName());
        bool any = compound.ElementType != nullptr;
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if (c == '.') {
                ++m_pos;
                compound.Classes.emplace_back(PlainName());
            } else if (c == '#') {
                ++m_pos;
                compound.Name = std::string(PlainName());
            } else if (c == '[') {
                ++m_pos;
                SkipBlanks();
                std::string_view name = Identifier();
                SkipBlanks();
                Expect('=');
                size_t end = m_text.find(']', m_pos);
                if (end == std::string_view::npos) Fail("']' expected");
                std::string_view valueText = m_text.substr(m_pos, end - m_pos);
                while (!valueText.empty() && valueText.front() == ' ') valueText.remove_prefix(1);
                while (!valueText.empty() && valueText.back() == ' ') valueText.remove_suffix(1);
                m_pos = end + 1;
                const Type& owner = compound.ElementType ? *compound.ElementType : StyledElement::StaticType();
                const Property* property = PropertyRegistry::FindRegistered(owner, name);
                if (!property) Fail("unknown property '" + std::string(name) + "'");
                Value value;
                try {
                    value = property->ParseValue(valueText);
                } catch (const std::exception& e) {
                    Fail("'" + std::string(valueText) + "' is no value of " + property->FullName() + " (" + e.what() +
                         ")");
                }
                compound.PropertyEquals.emplace_back(property, std::move(value));
            } else if (c == ':') {
                ++m_pos;
                std::string_view name = PlainName();
                if (name == "is" || name == "not") {
                    Expect('(');
                    SkipBlanks();
                    if (name == "is") {
                        if (compound.ElementType) Fail(":is() after a type");
                        compound.ElementType = &ResolveType(PlainName());
                        compound.IsDerivedMatch = true;
                        SkipBlanks();
                        Expect(')');
                    } else {
                        size_t close = FindClosing(m_pos);
                        compound.Not.push_back(Selector::Parse(m_text.substr(m_pos, close - m_pos)));
                        m_pos = close + 1;
                    }
                } else {
                    compound.Classes.push_back(":" + std::string(name));
                }
            } else {
                break;
            }
            any = true;
        }
        if (!any) Fail("a type, class, name or condition expected at " + std::to_string(m_pos));
        return compound;
    }

    size_t FindClosing(size_t from) const {
        int depth = 1;
        for (size_t i = from; i < m_text.size(); ++i) {
            if (m_text[i] == '(') ++depth;
            if (m_text[i] == ')' && --depth == 0) return i;
        }
        Fail("')' expected");
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

} // namespace

std::shared_ptr<const Selector> Selector::Parse(std::string_view text) {
    auto selector = std::make_shared<Selector>();
    selector->m_text = std::string(text);
    selector->m_compounds = SelectorParser(text).ParseAll();
    for (const auto& compound : selector->m_compounds) selector->m_trigger |= compound.IsDynamic();
    return selector;
}

const Type* Selector::TargetExactType() const {
    const auto& last = m_compounds.back();
    return last.IsDerivedMatch ? nullptr : last.ElementType;
}

namespace Detail {

const StyledElement* StyleParent(const StyledElement& element) {
    if (element.Parent()) return element.Parent();
    if (auto* visual = dynamic_cast<const Visual*>(&element)) return visual->VisualParent();
    return nullptr;
}

bool CompoundMatches(const SelectorCompound& compound, const StyledElement& element, bool ignoreDynamic) {
    if (compound.ElementType) {
        if (compound.IsDerivedMatch) {
            if (!compound.ElementType->IsAssignableFrom(element.GetType())) return false;
        } else if (&element.StyleKey() != compound.ElementType) {
            return false;
        }
    }
    if (!compound.Name.empty() && element.Name() != compound.Name) return false;
    if (ignoreDynamic) return true;
    for (const auto& name : compound.Classes) {
        if (!element.GetClasses().Contains(name)) return false;
    }
    for (const auto& [property, value] : compound.PropertyEquals) {
        if (!element.GetValue(*property).Equals(value)) return false;
    }
    for (const auto& inner : compound.Not) {
        if (inner->Match(element)) return false;
    }
    return true;
}

} // namespace Detail

bool Selector::MatchFrom(const StyledElement& element, int index, bool ignoreDynamic) const {
    const SelectorCompound& compound = m_compounds[size_t(index)];
    if (!Detail::CompoundMatches(compound, element, ignoreDynamic)) return false;
    if (index == 0) return true;
    switch (compound.Combinator) {
        case SelectorCombinator::Child: {
            const StyledElement* parent = Detail::StyleParent(element);
            return parent && MatchFrom(*parent, index - 1, ignoreDynamic);
        }
        case SelectorCombinator::Descendant:
            for (const StyledElement* a = Detail::StyleParent(element); a; a = Detail::StyleParent(*a)) {
                if (MatchFrom(*a, index - 1, ignoreDynamic)) return true;
            }
            return false;
        case SelectorCombinator::Template: {
            const StyledElement* owner = element.TemplatedParent();
            return owner && MatchFrom(*owner, index - 1, ignoreDynamic);
        }
        case SelectorCombinator::None: return false;
    }
    return false;
}

bool Selector::Match(const StyledElement& element) const {
    return MatchFrom(element, int(m_compounds.size()) - 1, false);
}

bool Selector::MightMatch(const StyledElement& element) const {
    return MatchFrom(element, int(m_compounds.size()) - 1, true);
}

} // namespace Ostrel::UI
