// Control: the base of every control and panel: a tag, the focus adorner, context requests, and loading
// (Loaded after the control joined a window and was laid out; Unloaded when it leaves).
#pragma once

#include "platform/ui/input/InputElement.h"

#include <functional>
#include <memory>

namespace Ostrel::UI {

class Control;

// Builds a fresh element tree each time (a focus adorner, later the templates of styles).
template <class T>
class FuncTemplate {
public:
    explicit FuncTemplate(std::function<std::shared_ptr<T>()> build) : m_build(std::move(build)) {}
    std::shared_ptr<T> Build() const { return m_build ? m_build() : nullptr; }

private:
    std::function<std::shared_ptr<T>()> m_build;
};

using FocusAdornerTemplate = FuncTemplate<Control>;

// A request to scroll TargetRect (in TargetObject's coordinates) into view, answered by scroll viewers.
class RequestBringIntoViewEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    Visual* TargetObject = nullptr;
    Rect TargetRect;
};

class Control : public InputElement {
    OSTREL_UI_OBJECT(Control, InputElement)

public:
    static const StyledProperty<Value> TagProperty;
    // What is shown over the control while it has the keyboard focus after keyboard navigation; null shows
    // the window's default ring.
    static const StyledProperty<std::shared_ptr<FocusAdornerTemplate>> FocusAdornerProperty;
    static const RoutedEvent<ContextRequestedEventArgs> ContextRequestedEvent;
    // Bubbles.
    static const RoutedEvent<RequestBringIntoViewEventArgs> RequestBringIntoViewEvent;

    Control();
    ~Control() override;

    Value Tag() const;
    void SetTag(Value tag);
    bool IsLoaded() const { return m_loaded; }
    Event<>& Loaded() { return m_loadedEvent.Get(); }
    Event<>& Unloaded() { return m_unloadedEvent.Get(); }

    // Asks the enclosing scroll viewers to scroll the control (or a rectangle of it) into view.
    void BringIntoView();
    void BringIntoView(Rect rect);

protected:
    virtual void OnLoaded() {}
    virtual void OnUnloaded() {}
    virtual void OnContextRequested(ContextRequestedEventArgs&) {}
    void OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) override;
    void OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) override;

private:
    void RaiseLoaded();

    bool m_loaded = false;
    bool m_loadQueued = false;
    LazyEvent<> m_loadedEvent;
    LazyEvent<> m_unloadedEvent;
};

} // namespace Ostrel::UI
