#include "platform/ui/controls/Control.h"

#include "platform/base/Dispatcher.h"

namespace Ostrel::UI {

constinit const StyledProperty<Value> Control::TagProperty{"Tag", Owner<Control>};
constinit const StyledProperty<std::shared_ptr<FocusAdornerTemplate>> Control::FocusAdornerProperty{"FocusAdorner",
                                                                                                    Owner<Control>};
constinit const RoutedEvent<ContextRequestedEventArgs> Control::ContextRequestedEvent{
    "ContextRequested", RoutingStrategies::Tunnel | RoutingStrategies::Bubble, Owner<Control>};
constinit const RoutedEvent<RequestBringIntoViewEventArgs> Control::RequestBringIntoViewEvent{
    "RequestBringIntoView", RoutingStrategies::Bubble, Owner<Control>};

OSTREL_UI_OBJECT_IMPL(Control) {
    PropertyRegistry::Register(TagProperty, FocusAdornerProperty);
    ContextRequestedEvent.AddClassHandler<Control>(
        [](Control& c, ContextRequestedEventArgs& e) { c.OnContextRequested(e); });
}

Control::Control() = default;
Control::~Control() = default;

void Control::OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) {
    InputElement::OnAttachedToVisualTree(e);
    if (m_loaded || m_loadQueued) return;
    // After the layout pass that places it.
    m_loadQueued = true;
    std::weak_ptr<Control> weak = SharedFrom<Control>();
    if (Dispatcher* dispatcher = Dispatcher::CurrentOrUIThread(); dispatcher && dispatcher->CheckAccess()) {
        dispatcher->Post(
            [weak] {
                if (auto c = weak.lock()) c->RaiseLoaded();
            },
            DispatcherPriority::Loaded);
    } else {
        RaiseLoaded();
    }
}

void Control::RaiseLoaded() {
    m_loadQueued = false;
    if (m_loaded || !IsAttachedToVisualTree()) return;
    m_loaded = true;
    OnLoaded();
    m_loadedEvent.Raise();
}

void Control::OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) {
    InputElement::OnDetachedFromVisualTree(e);
    if (!m_loaded) return;
    m_loaded = false;
    OnUnloaded();
    m_unloadedEvent.Raise();
}

// ---- Accessors

Value Control::Tag() const { return GetValue(TagProperty); }
void Control::SetTag(Value tag) { SetValue(TagProperty, std::move(tag)); }

void Control::BringIntoView() { BringIntoView(Rect(0, 0, Bounds().Width, Bounds().Height)); }

void Control::BringIntoView(Rect rect) {
    RequestBringIntoViewEventArgs e(&RequestBringIntoViewEvent, this);
    e.TargetObject = this;
    e.TargetRect = rect;
    RaiseEvent(e);
}

} // namespace Ostrel::UI
