#include "platform/ui/styling/Style.h"

#include "platform/ui/core/UiLog.h"
#include "platform/ui/styling/StylingData.h"
#include "platform/ui/tree/StyledElement.h"

#include <algorithm>

namespace Ostrel::UI {

// ---- Style

Style::Style(std::string selector, std::vector<Setter> setters)
    : m_selectorText(std::move(selector)), m_setters(std::move(setters)) {}

const Selector& Style::GetSelector() const {
    if (!m_selector) m_selector = Selector::Parse(m_selectorText);
    return *m_selector;
}

// ---- StyleIndex

std::size_t StyleIndex::KeyHash::operator()(const Key& key) const noexcept {
    return std::hash<const void*>()(key.StyleKey) * 31 + std::hash<std::string>()(key.Class);
}

namespace {

StyleIndex::Key StyleIndexKeyOf(const Selector& selector) {
    const SelectorCompound& last = selector.Compounds().back();
    StyleIndex::Key key;
    key.StyleKey = selector.TargetExactType();
    for (const auto& c : last.Classes) {
        if (!c.empty() && c[0] != ':') {
            key.Class = c;
            break;
        }
    }
    if (key.Class.empty() && !last.Name.empty()) key.Class = "#" + last.Name;
    return key;
}

void StyleIndexAppend(const StyleIndex& index, const StyleIndex::Key& key, std::vector<std::uint32_t>& out) {
    auto it = index.Buckets.find(key);
    if (it != index.Buckets.end()) out.insert(out.end(), it->second.begin(), it->second.end());
}

} // namespace

void StyleIndex::Lookup(const Type& styleKey, std::string_view name, const std::vector<std::string>& classes,
                        std::vector<std::uint32_t>& out) const {
    const std::size_t before = out.size();
    Key key;
    for (const Type* type : {&styleKey, static_cast<const Type*>(nullptr)}) {
        key.StyleKey = type;
        key.Class.clear();
        StyleIndexAppend(*this, key, out);
        if (!name.empty()) {
            key.Class = "#";
            key.Class += name;
            StyleIndexAppend(*this, key, out);
        }
        for (const auto& c : classes) {
            if (c.empty() || c[0] == ':') continue;
            key.Class = c;
            StyleIndexAppend(*this, key, out);
        }
    }
    std::sort(out.begin() + std::ptrdiff_t(before), out.end());
    out.erase(std::unique(out.begin() + std::ptrdiff_t(before), out.end()), out.end());
}

void StyleIndex::LookupClass(const Type& styleKey, std::string_view styleClass, std::vector<std::uint32_t>& out) const {
    StyleIndexAppend(*this, Key{&styleKey, std::string(styleClass)}, out);
    StyleIndexAppend(*this, Key{nullptr, std::string(styleClass)}, out);
}

// ---- Styles

Styles::Styles(std::initializer_list<Style> styles) {
    for (const auto& style : styles) m_items.push_back({std::make_shared<Style>(style), nullptr, {}});
}

Styles::Styles(Styles&& other) : m_items(std::move(other.m_items)), m_resources(std::move(other.m_resources)) {
    other.m_items.clear();
    other.m_index.reset();
    for (auto& item : m_items) {
        if (item.sheet) item.sheetChanged = item.sheet->Changed().Subscribe([this] { OnChanged(); });
    }
}

void Styles::OnChanged() {
    m_index.reset();
    m_changed.Raise();
}

void Styles::Add(Style style) {
    m_items.push_back({std::make_shared<Style>(std::move(style)), nullptr, {}});
    OnChanged();
}

void Styles::Add(Ptr sheet) {
    if (!sheet) return;
    Subscription changed = sheet->Changed().Subscribe([this] { OnChanged(); });
    m_items.push_back({nullptr, std::move(sheet), std::move(changed)});
    OnChanged();
}

void Styles::Clear() {
    m_items.clear();
    m_resources.reset();
    OnChanged();
}

std::size_t Styles::Count() const { return m_items.size(); }

ResourceDictionary& Styles::Resources() {
    if (!m_resources) m_resources = std::make_unique<ResourceDictionary>();
    return *m_resources;
}

void Styles::Collect(std::vector<std::shared_ptr<const Style>>& out) const {
    for (const auto& item : m_items) {
        if (item.style)
            out.push_back(item.style);
        else
            item.sheet->Collect(out);
    }
}

const std::shared_ptr<const StyleIndex>& Styles::Index() const {
    if (m_index) return m_index;
    auto index = std::make_shared<StyleIndex>();
    Collect(index->All);
    index->Selectors.reserve(index->All.size());
    for (std::uint32_t i = 0; i < index->All.size(); ++i) {
        const Selector* selector = nullptr;
        try {
            selector = &index->All[i]->GetSelector();
        } catch (const std::exception& e) {
            UiLog::Write(LogLevel::Error, LogArea::Styling, e.what());
        }
        index->Selectors.push_back(selector);
        if (selector) index->Buckets[StyleIndexKeyOf(*selector)].push_back(i);
    }
    m_index = std::move(index);
    return m_index;
}

bool Styles::TryGetResource(std::string_view key, const ThemeVariant& variant, Value& value) const {
    if (m_resources && m_resources->TryGetResource(key, variant, value)) return true;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (it->sheet && it->sheet->TryGetResource(key, variant, value)) return true;
    }
    return false;
}

// ---- Application

namespace {

// Calls fn on each root registered now. A root unregistered meanwhile (its window closed by an earlier call's
// handlers) is left out: the snapshot would point at a destroyed element.
template <class Fn>
void ForEachRoot(const std::vector<StyledElement*>& roots, Fn fn) {
    for (StyledElement* root : std::vector<StyledElement*>(roots)) {
        if (std::find(roots.begin(), roots.end(), root) != roots.end()) fn(*root);
    }
}

} // namespace

Application& Application::Current() {
    static Application* application = new Application(); // lives for the process
    return *application;
}

Application::Application() {
    m_stylesChanged = m_styles.Changed().Subscribe(
        [this] { ForEachRoot(m_roots, [](StyledElement& root) { ReapplyStylesDeep(root); }); });
}

void Application::RegisterRoot(StyledElement& root) {
    if (std::find(m_roots.begin(), m_roots.end(), &root) == m_roots.end()) m_roots.push_back(&root);
}

void Application::UnregisterRoot(StyledElement& root) { std::erase(m_roots, &root); }

ThemeVariant Application::ActualThemeVariant() const {
    return m_requested.IsDefault() ? ThemeVariant::Light() : m_requested;
}

void Application::SetRequestedThemeVariant(ThemeVariant variant) {
    ThemeVariant before = ActualThemeVariant();
    m_requested = std::move(variant);
    if (ActualThemeVariant() == before) return;
    NotifyResourcesChanged();
    // Every element that follows the application (no variant of its own up its tree) now uses another one.
    ForEachRoot(m_roots, [](StyledElement& root) {
        if (root.GetValue(StyledElement::RequestedThemeVariantProperty).IsDefault()) root.RaiseThemeVariantChanged();
    });
    m_actualChanged.Raise();
}

void Application::Reset() {
    m_styles.Clear();
    m_resources = ResourceDictionary();
    m_requested = ThemeVariant();
    NotifyResourcesChanged();
}

// ---- Applying styles

namespace {

// A style's values for one element as a frame, with the links of its markup setters.
std::unique_ptr<StyleInstance> StyleInstantiate(StyledElement& element, const std::shared_ptr<const Style>& shared,
                                                BindingPriority priority) {
    const Style& style = *shared;
    auto instance = std::make_unique<StyleInstance>();
    instance->style = shared;
    instance->frame = std::make_shared<ValueFrame>(priority);
    ValueFrame* frame = instance->frame.get();
    for (const Setter& setter : style.Setters()) {
        if (!setter.TargetProperty) continue;
        if (setter.Markup) {
            const Property* property = setter.TargetProperty;
            frame->SetValue(*property, Value::Unset());
            auto link = setter.Markup->Link(element, *property, [frame, property](const Value& v) {
                if (v.IsDoNothing()) return;
                if (!v.IsUnset() && !property->PropertyType().IsInstanceOfType(v)) {
                    UiLog::Write(LogLevel::Warning, LogArea::Styling,
                                 "Cannot set " + property->FullName() + " to '" + v.ToString() +
                                     "': the value has another type.");
                    frame->SetValue(*property, Value::Unset());
                    return;
                }
                frame->SetValue(*property, v);
            });
            if (link) instance->links.push_back(std::move(link));
        } else {
            frame->SetValue(*setter.TargetProperty, setter.PlainValue);
        }
    }
    return instance;
}

void StyleUpdateCandidates(StyledElement& element, bool propertiesOnly) {
    auto* data = element.TryStyling();
    if (!data) return;
    for (auto& candidate : data->candidates) {
        if (propertiesOnly && !candidate.watchesProperties) continue;
        bool matches = candidate.selector->Match(element);
        if (matches && !candidate.instance) {
            candidate.instance = StyleInstantiate(element, candidate.style, BindingPriority::StyleTrigger);
            element.AddValueFrame(candidate.instance->frame, candidate.order);
        } else if (!matches && candidate.instance) {
            auto instance = std::move(candidate.instance);
            element.RemoveValueFrame(instance->frame);
        }
    }
}

void StyleWatchProperties(StyledElement& element, StyledElement::StylingData& data) {
    if (data.watchingProperties) return;
    data.watchingProperties = true;
    StyledElement* self = &element;
    data.candidateWatch.push_back(element.PropertyChanged().Subscribe(
        [self](const UIPropertyChangedEventArgs&) { StyleUpdateCandidates(*self, true); }));
}

// Re-matches the candidates below element that look at their ancestors.
void StyleNotifyDescendants(StyledElement& element) {
    auto visit = [](StyledElement& child) {
        if (auto* data = child.TryStyling(); data && data->watchingAncestors) StyleUpdateCandidates(child, false);
        StyleNotifyDescendants(child);
    };
    for (auto& child : std::vector<std::shared_ptr<StyledElement>>(element.LogicalChildren())) visit(*child);
    for (auto* child : std::vector<StyledElement*>(element.TemplateChildren())) visit(*child);
}

// Re-matches the element's candidates when classes of its ancestors change: each ancestor tells the elements
// below it (one listener per ancestor, not one per pair, so deep trees stay linear).
void StyleWatchAncestors(StyledElement& element, StyledElement::StylingData& data) {
    if (data.watchingAncestors) return;
    data.watchingAncestors = true;
    for (const StyledElement* a = Detail::StyleParent(element); a; a = Detail::StyleParent(*a)) {
        auto* ancestor = const_cast<StyledElement*>(a);
        auto& ancestorData = ancestor->Styling();
        if (ancestorData.notifiesDescendants) continue;
        ancestorData.notifiesDescendants = true;
        ancestorData.descendantNotifier =
            ancestor->GetClasses().Changed().Subscribe([ancestor] { StyleNotifyDescendants(*ancestor); });
    }
}

// Considers one rule for the element: a plain rule applies now, a trigger rule becomes a candidate.
void StyleConsider(StyledElement& element, StyledElement::StylingData& data, const StyleIndex& index,
                   std::uint32_t place, std::uint32_t order) {
    const Selector* selector = index.Selectors[place];
    if (!selector || !selector->MightMatch(element)) return;
    const auto& style = index.All[place];
    if (!selector->IsTrigger()) {
        auto instance = StyleInstantiate(element, style, BindingPriority::Style);
        element.AddValueFrame(instance->frame, order);
        data.instances.push_back(std::move(instance));
        return;
    }
    StyleCandidate candidate;
    candidate.style = style;
    candidate.selector = selector;
    candidate.order = order;
    const auto& compounds = selector->Compounds();
    bool ancestors = false;
    for (size_t c = 0; c < compounds.size(); ++c) {
        if (c + 1 == compounds.size())
            candidate.watchesProperties = !compounds[c].PropertyEquals.empty() || !compounds[c].Not.empty();
        else
            ancestors |= compounds[c].IsDynamic();
    }
    if (candidate.watchesProperties) StyleWatchProperties(element, data);
    if (ancestors) StyleWatchAncestors(element, data);
    data.candidates.push_back(std::move(candidate));
}

// A style class added to the element brings in the rules that need it (they keep their place in the sheet).
void StyleOnClassesChanged(StyledElement& element) {
    auto* data = element.TryStyling();
    if (!data) return;
    for (const auto& c : element.GetClasses().Items()) {
        if (c.empty() || c[0] == ':') continue;
        if (std::find(data->lookedUpClasses.begin(), data->lookedUpClasses.end(), c) != data->lookedUpClasses.end())
            continue;
        data->lookedUpClasses.push_back(c);
        std::vector<std::uint32_t> places;
        for (const auto& source : data->sources) {
            places.clear();
            source.index->LookupClass(element.StyleKey(), c, places);
            for (std::uint32_t place : places) {
                const std::uint32_t order = source.firstOrder + place;
                auto known = [order](const StyleCandidate& x) { return x.order == order; };
                if (std::any_of(data->candidates.begin(), data->candidates.end(), known)) continue;
                StyleConsider(element, *data, *source.index, place, order);
            }
        }
    }
    StyleUpdateCandidates(element, false);
}

void ReapplyStylesDeepFrom(StyledElement& element) {
    ApplyStyles(element);
    auto children = element.LogicalChildren();
    for (auto& child : children) ReapplyStylesDeepFrom(*child);
    for (auto* child : std::vector<StyledElement*>(element.TemplateChildren())) ReapplyStylesDeepFrom(*child);
}

} // namespace

void ApplyStyles(StyledElement& element) {
    // The old frames go only after the new ones are in, so values that stay do not flicker.
    std::vector<std::shared_ptr<ValueFrame>> oldFrames;
    if (auto* old = element.TryStyling()) {
        old->candidateWatch.clear();
        old->watchingProperties = old->watchingAncestors = false;
        for (auto& candidate : old->candidates) {
            if (candidate.instance) oldFrames.push_back(candidate.instance->frame);
        }
        for (auto& instance : old->instances) oldFrames.push_back(instance->frame);
        old->candidates.clear();
        old->instances.clear();
        old->sources.clear();
        old->lookedUpClasses.clear();
    }
    // Application sheets first, then the element's ancestors from the top down, then its own: later ones win.
    std::vector<const Styles*> sheets;
    for (const StyledElement* e = &element; e; e = Detail::StyleParent(*e)) {
        if (const Styles* own = e->TryStyles(); own && own->Count() > 0) sheets.push_back(own);
    }
    if (Application::Current().GetStyles().Count() > 0) sheets.push_back(&Application::Current().GetStyles());
    if (!sheets.empty()) {
        auto& data = element.Styling();
        for (const auto& c : element.GetClasses().Items()) {
            if (!c.empty() && c[0] != ':') data.lookedUpClasses.push_back(c);
        }
        std::vector<std::uint32_t> places;
        for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) {
            const auto& index = (*it)->Index();
            if (index->All.empty()) continue;
            const std::uint32_t firstOrder = UIObject::ReserveFrameOrders(std::uint32_t(index->All.size()));
            data.sources.push_back({index, firstOrder});
            places.clear();
            index->Lookup(element.StyleKey(), element.Name(), element.GetClasses().Items(), places);
            for (std::uint32_t place : places) StyleConsider(element, data, *index, place, firstOrder + place);
        }
        StyleUpdateCandidates(element, false);
        StyledElement* self = &element;
        data.candidateWatch.push_back(
            element.GetClasses().Changed().Subscribe([self] { StyleOnClassesChanged(*self); }));
        if (StyledElement* owner = element.TemplatedParent())
            data.candidateWatch.push_back(
                owner->GetClasses().Changed().Subscribe([self] { StyleUpdateCandidates(*self, false); }));
    }
    for (auto it = oldFrames.rbegin(); it != oldFrames.rend(); ++it) element.RemoveValueFrame(*it);
}

void RemoveStyles(StyledElement& element) {
    auto* data = element.TryStyling();
    if (!data) return;
    data->candidateWatch.clear();
    data->watchingProperties = data->watchingAncestors = false;
    data->sources.clear();
    data->lookedUpClasses.clear();
    auto candidates = std::move(data->candidates);
    data->candidates.clear();
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (it->instance) element.RemoveValueFrame(it->instance->frame);
    }
    auto instances = std::move(data->instances);
    data->instances.clear();
    for (auto it = instances.rbegin(); it != instances.rend(); ++it) element.RemoveValueFrame((*it)->frame);
}

void ReapplyStylesDeep(StyledElement& element) { ReapplyStylesDeepFrom(element); }

// ---- Markup values on elements

void SetMarkupValue(StyledElement& target, const Property& property, const MarkupValuePtr& markup,
                    BindingPriority priority) {
    auto& links = target.Styling().links;
    links.erase({&property, priority});
    if (!markup) {
        target.SetValue(property, Value::Unset(), priority);
        return;
    }
    StyledElement* element = &target;
    const Property* p = &property;
    auto link = markup->Link(target, property, [element, p, priority](const Value& v) {
        if (v.IsDoNothing()) return;
        if (!v.IsUnset() && !p->PropertyType().IsInstanceOfType(v)) {
            UiLog::Write(LogLevel::Warning, LogArea::Binding,
                         "Cannot set " + p->FullName() + " to '" + v.ToString() + "': the value has another type.");
            element->SetValue(*p, Value::Unset(), priority);
            return;
        }
        element->SetValue(*p, v, priority);
    });
    if (link) links[{&property, priority}] = std::move(link);
}

} // namespace Ostrel::UI
