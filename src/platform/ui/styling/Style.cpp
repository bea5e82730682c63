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

void Styles::Collect(std::vector<const Style*>& out) const {
    for (const auto& item : m_items) {
        if (item.style)
            out.push_back(item.style.get());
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

// Every ancestor (logical, else visual, and the templated parent of template-built ones) whose classes a
// selector's left part reads.
void WatchAncestors(StyledElement& element, StyleInstance& instance, const std::function<void()>& update) {
    for (const StyledElement* a = Detail::StyleParent(element); a; a = Detail::StyleParent(*a)) {
        auto* mutableA = const_cast<StyledElement*>(a);
        instance.subscriptions.push_back(mutableA->GetClasses().Changed().Subscribe(update));
        if (StyledElement* owner = a->TemplatedParent())
            instance.subscriptions.push_back(owner->GetClasses().Changed().Subscribe(update));
    }
    if (StyledElement* owner = element.TemplatedParent())
        instance.subscriptions.push_back(owner->GetClasses().Changed().Subscribe(update));
}

void StyleApply(StyledElement& element, const Style& style, StyledElement::StylingData& data) {
    const Selector* selector;
    try {
        selector = &style.GetSelector();
    } catch (const std::exception& e) {
        UiLog::Write(LogLevel::Error, LogArea::Styling, e.what());
        return;
    }
    if (const Type* exact = selector->TargetExactType(); exact && exact != &element.StyleKey()) return;
    if (!selector->MightMatch(element)) return;

    auto instance = std::make_unique<StyleInstance>();
    instance->style = &style;
    auto priority = selector->IsTrigger() ? BindingPriority::StyleTrigger : BindingPriority::Style;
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
    if (selector->IsTrigger()) {
        frame->SetIsActive(selector->Match(element));
        auto update = [frame, selector, &element] { frame->SetIsActive(selector->Match(element)); };
        instance->subscriptions.push_back(element.GetClasses().Changed().Subscribe(update));
        bool watchProperties = false, watchAncestors = false;
        const auto& compounds = selector->Compounds();
        for (size_t i = 0; i < compounds.size(); ++i) {
            if (i + 1 == compounds.size())
                watchProperties = !compounds[i].PropertyEquals.empty() || !compounds[i].Not.empty();
            else
                watchAncestors |= compounds[i].IsDynamic();
        }
        // A :not() may look at classes and properties of the element only.
        if (watchProperties)
            instance->subscriptions.push_back(
                element.PropertyChanged().Subscribe([update](const UIPropertyChangedEventArgs&) { update(); }));
        if (watchAncestors) WatchAncestors(element, *instance, update);
    }
    element.AddValueFrame(instance->frame);
    data.instances.push_back(std::move(instance));
}

void CollectStylesFor(const StyledElement& element, std::vector<const Style*>& out) {
    if (const Styles* own = element.TryStyles()) {
        std::vector<const Style*> mine;
        own->Collect(mine);
        out.insert(out.begin(), mine.begin(), mine.end());
    }
}

} // namespace

void ApplyStyles(StyledElement& element) {
    RemoveStyles(element);
    // Application sheets first, then the element's ancestors from the top down, then its own: later ones win.
    std::vector<const Style*> styles;
    for (const StyledElement* e = &element; e; e = Detail::StyleParent(*e)) CollectStylesFor(*e, styles);
    std::vector<const Style*> all;
    Application::Current().GetStyles().Collect(all);
    all.insert(all.end(), styles.begin(), styles.end());
    if (all.empty()) return;
    auto& data = element.Styling();
    for (const Style* style : all) StyleApply(element, *style, data);
}

void RemoveStyles(StyledElement& element) {
    auto* data = element.TryStyling();
    if (!data || data->instances.empty()) return;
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
