#include "platform/ui/styling/Style.h"

#include "platform/ui/core/UiLog.h"
#include "platform/ui/styling/StylingData.h"
#include "platform/ui/tree/StyledElement.h"

namespace Ostrel::UI {

// ---- Style

Style::Style(std::string selector, std::vector<Setter> setters)
    : m_selectorText(std::move(selector)), m_setters(std::move(setters)) {}

const Selector& Style::GetSelector() const {
    if (!m_selector) m_selector = Selector::Parse(m_selectorText);
    return *m_selector;
}

// ---- Styles

Styles::Styles(std::initializer_list<Style> styles) {
    for (const auto& style : styles) m_items.push_back({std::make_shared<Style>(style), nullptr});
}

void Styles::Add(Style style) {
    m_items.push_back({std::make_shared<Style>(std::move(style)), nullptr});
    m_changed.Raise();
}

void Styles::Add(Ptr sheet) {
    if (!sheet) return;
    m_items.push_back({nullptr, std::move(sheet)});
    m_changed.Raise();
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

bool Styles::TryGetResource(std::string_view key, const ThemeVariant& variant, Value& value) const {
    if (m_resources && m_resources->TryGetResource(key, variant, value)) return true;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (it->sheet && it->sheet->TryGetResource(key, variant, value)) return true;
    }
    return false;
}

// ---- Application

Application& Application::Current() {
    static Application* application = new Application(); // lives for the process
    return *application;
}

ThemeVariant Application::ActualThemeVariant() const {
    return m_requested.IsDefault() ? ThemeVariant::Light() : m_requested;
}

void Application::SetRequestedThemeVariant(ThemeVariant variant) {
    ThemeVariant before = ActualThemeVariant();
    m_requested = std::move(variant);
    if (ActualThemeVariant() == before) return;
    NotifyResourcesChanged();
    m_actualChanged.Raise();
}

void Application::Reset() {
    m_styles = Styles();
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

// Re-matches the element's candidates when classes up the tree or its own properties change.
void StyleWatchCandidates(StyledElement& element, StyledElement::StylingData& data, bool properties, bool ancestors) {
    StyledElement* self = &element;
    auto update = [self] { StyleUpdateCandidates(*self, false); };
    data.candidateWatch.push_back(element.GetClasses().Changed().Subscribe(update));
    if (properties)
        data.candidateWatch.push_back(element.PropertyChanged().Subscribe(
            [self](const UIPropertyChangedEventArgs&) { StyleUpdateCandidates(*self, true); }));
    if (StyledElement* owner = element.TemplatedParent())
        data.candidateWatch.push_back(owner->GetClasses().Changed().Subscribe(update));
    if (!ancestors) return;
    for (const StyledElement* a = Detail::StyleParent(element); a; a = Detail::StyleParent(*a)) {
        auto* mutableA = const_cast<StyledElement*>(a);
        data.candidateWatch.push_back(mutableA->GetClasses().Changed().Subscribe(update));
        if (StyledElement* owner = a->TemplatedParent())
            data.candidateWatch.push_back(owner->GetClasses().Changed().Subscribe(update));
    }
}

void CollectStylesFor(const StyledElement& element, std::vector<std::shared_ptr<const Style>>& out) {
    if (const Styles* own = element.TryStyles()) {
        std::vector<std::shared_ptr<const Style>> mine;
        own->Collect(mine);
        out.insert(out.begin(), mine.begin(), mine.end());
    }
}

} // namespace

void ApplyStyles(StyledElement& element) {
    RemoveStyles(element);
    // Application sheets first, then the element's ancestors from the top down, then its own: later ones win.
    std::vector<std::shared_ptr<const Style>> styles;
    for (const StyledElement* e = &element; e; e = Detail::StyleParent(*e)) CollectStylesFor(*e, styles);
    std::vector<std::shared_ptr<const Style>> all;
    Application::Current().GetStyles().Collect(all);
    all.insert(all.end(), styles.begin(), styles.end());
    if (all.empty()) return;
    auto& data = element.Styling();
    const std::uint32_t firstOrder = UIObject::ReserveFrameOrders(std::uint32_t(all.size()));
    bool watchProperties = false, watchAncestors = false;
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& style = all[i];
        const Selector* selector;
        try {
            selector = &style->GetSelector();
        } catch (const std::exception& e) {
            UiLog::Write(LogLevel::Error, LogArea::Styling, e.what());
            continue;
        }
        if (const Type* exact = selector->TargetExactType(); exact && exact != &element.StyleKey()) continue;
        if (!selector->MightMatch(element)) continue;
        const std::uint32_t order = firstOrder + std::uint32_t(i);
        if (!selector->IsTrigger()) {
            auto instance = StyleInstantiate(element, style, BindingPriority::Style);
            element.AddValueFrame(instance->frame, order);
            data.instances.push_back(std::move(instance));
            continue;
        }
        StyleCandidate candidate;
        candidate.style = style;
        candidate.selector = selector;
        candidate.order = order;
        const auto& compounds = selector->Compounds();
        for (size_t c = 0; c < compounds.size(); ++c) {
            if (c + 1 == compounds.size())
                candidate.watchesProperties = !compounds[c].PropertyEquals.empty() || !compounds[c].Not.empty();
            else
                watchAncestors |= compounds[c].IsDynamic();
        }
        watchProperties |= candidate.watchesProperties;
        data.candidates.push_back(std::move(candidate));
    }
    if (data.candidates.empty()) return;
    StyleUpdateCandidates(element, false);
    StyleWatchCandidates(element, data, watchProperties, watchAncestors);
}

void RemoveStyles(StyledElement& element) {
    auto* data = element.TryStyling();
    if (!data) return;
    data->candidateWatch.clear();
    auto candidates = std::move(data->candidates);
    data->candidates.clear();
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (it->instance) element.RemoveValueFrame(it->instance->frame);
    }
    auto instances = std::move(data->instances);
    data->instances.clear();
    for (auto it = instances.rbegin(); it != instances.rend(); ++it) element.RemoveValueFrame((*it)->frame);
}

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
