#include "platform/ui/input/FocusManager.h"

#include "platform/ui/input/IInputRoot.h"
#include "platform/ui/input/InputElement.h"

#include <algorithm>

namespace Ostrel::UI {

FocusManager::FocusManager(InputElement& root) : m_root(root) {}

InputElement* FocusManager::GetFocusedElement() const { return m_focused.lock().get(); }

FocusManager* FocusManager::GetFocusManager(const Visual& element) {
    auto* root = dynamic_cast<IInputRoot*>(element.VisualRoot());
    return root ? &root->GetFocusManager() : nullptr;
}

bool FocusManager::CanFocus(const InputElement& element) {
    return element.Focusable() && element.IsEffectivelyEnabled() && element.IsEffectivelyVisible() &&
           element.IsAttachedToVisualTree();
}

namespace {

std::vector<InputElement*> FocusChain(InputElement* element) {
    std::vector<InputElement*> chain;
    for (Visual* v = element; v; v = v->VisualParent()) {
        if (auto* input = dynamic_cast<InputElement*>(v)) chain.push_back(input);
    }
    return chain;
}

} // namespace

bool FocusManager::Focus(InputElement* element, NavigationMethod method, KeyModifiers modifiers) {
    if (element && (!CanFocus(*element) || element->VisualRoot() != m_root.VisualRoot())) return false;
    auto old = m_focused.lock();
    bool visible = element && (method == NavigationMethod::Tab || method == NavigationMethod::Directional);
    m_focusVisible = visible;
    if (old.get() == element) {
        if (element) element->SetIsFocused(true, visible);
        return true;
    }
    std::shared_ptr<InputElement> keep = element ? element->SharedFrom<InputElement>() : nullptr;
    m_focused = keep;
    auto newChain = FocusChain(element);
    auto oldChain = std::move(m_chain);
    m_chain.clear();
    for (InputElement* a : newChain) m_chain.push_back(a->SharedFrom<InputElement>());
    if (old) old->SetIsFocused(false, false);
    for (auto& weak : oldChain) {
        auto a = weak.lock();
        if (a && std::find(newChain.begin(), newChain.end(), a.get()) == newChain.end())
            a->SetIsKeyboardFocusWithin(false);
    }
    if (old) {
        RoutedEventArgs lost(&InputElement::LostFocusEvent);
        old->RaiseEvent(lost);
    }
    if (keep && m_focused.lock() == keep) {
        for (InputElement* a : newChain) a->SetIsKeyboardFocusWithin(true);
        keep->SetIsFocused(true, visible);
        GotFocusEventArgs got(&InputElement::GotFocusEvent);
        got.NavigationMethod = method;
        got.KeyModifiers = modifiers;
        keep->RaiseEvent(got);
    }
    return true;
}

void FocusManager::OnElementUnavailable(InputElement& element) {
    auto focused = m_focused.lock();
    if (!focused) return;
    if (focused.get() == &element || element.IsVisualAncestorOf(*focused)) {
        // The element may be on its way out of the tree: clear the flags along the chain it still has.
        m_focused.reset();
        focused->SetIsFocused(false, false);
        auto chain = std::move(m_chain);
        m_chain.clear();
        for (auto& weak : chain) {
            if (auto a = weak.lock()) a->SetIsKeyboardFocusWithin(false);
        }
        RoutedEventArgs lost(&InputElement::LostFocusEvent);
        focused->RaiseEvent(lost);
    }
}

std::vector<InputElement*> FocusManager::GetTabStops(Visual& root) {
    std::vector<InputElement*> stops;
    std::vector<Visual*> stack{&root};
    while (!stack.empty()) {
        Visual* v = stack.back();
        stack.pop_back();
        if (!v->IsVisible()) continue;
        auto* input = dynamic_cast<InputElement*>(v);
        if (input && !input->IsEffectivelyEnabled()) continue;
        if (input && CanFocus(*input) && input->GetValue(InputElement::IsTabStopProperty)) stops.push_back(input);
        const auto& children = v->VisualChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    std::stable_sort(stops.begin(), stops.end(), [](InputElement* a, InputElement* b) {
        return a->GetValue(InputElement::TabIndexProperty) < b->GetValue(InputElement::TabIndexProperty);
    });
    return stops;
}

bool FocusManager::MoveFocus(bool forward, KeyModifiers modifiers) {
    auto stops = GetTabStops(m_root);
    if (stops.empty()) return false;
    InputElement* current = GetFocusedElement();
    auto it = std::find(stops.begin(), stops.end(), current);
    InputElement* next;
    if (it == stops.end()) {
        next = forward ? stops.front() : stops.back();
    } else if (forward) {
        next = ++it == stops.end() ? stops.front() : *it;
    } else {
        next = it == stops.begin() ? stops.back() : *--it;
    }
    return Focus(next, NavigationMethod::Tab, modifiers);
}

} // namespace Ostrel::UI
