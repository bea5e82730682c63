#include "platform/ui/host/TopLevel.h"

#include "platform/base/Dispatcher.h"
#include "platform/ui/controls/Canvas.h"
#include "platform/ui/host/AdornerLayer.h"
#include "platform/ui/media/DrawingContext.h"
#include "platform/ui/rendering/Compositor.h"
#include "platform/ui/rendering/SceneRenderer.h"
#include "platform/ui/tree/NameScope.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::UI {

namespace {

IBrushPtr WhiteBrush() { return std::make_shared<SolidColorBrush>(Color::FromArgb(0xFFFFFFFF)); }

// Holds the window's content as a visual child (the window itself is its logical parent).
class ContentHost final : public Control {
    OSTREL_UI_OBJECT(ContentHost, Control)

public:
    void SetContent(const std::shared_ptr<Control>& content) {
        if (m_content) RemoveVisualChild(*m_content);
        m_content = content;
        if (m_content) AddVisualChild(m_content);
        InvalidateMeasure();
    }

private:
    std::shared_ptr<Control> m_content;
};

} // namespace

OSTREL_UI_OBJECT_IMPL(ContentHost) {}

constinit const StyledProperty<Value> TopLevel::ContentProperty{"Content", Owner<TopLevel>};
constinit const StyledProperty<IBrushPtr> TopLevel::BackgroundProperty{"Background", Owner<TopLevel>, &WhiteBrush};
constinit const DirectProperty<TopLevel, Size> TopLevel::ClientSizeProperty{
    "ClientSize", Owner<TopLevel>, [](const TopLevel& t) { return t.ClientSize(); }};

OSTREL_UI_OBJECT_IMPL(TopLevel) {
    PropertyRegistry::Register(ContentProperty, BackgroundProperty, ClientSizeProperty);
    BackgroundProperty.AffectsRender(StaticType());
}

TopLevel::TopLevel(std::unique_ptr<ITopLevelImpl> impl)
    : m_impl(std::move(impl)),
      m_dispatcher(Dispatcher::CurrentOrUIThread()),
      m_layoutManager(*this),
      m_focusManager(*this),
      m_mouse(*this) {
    SetAsLogicalRoot();
    // Names given in the window's views are found through the window.
    NameScope::SetNameScope(*this, std::make_shared<NameScope>());
    SetFocusable(false);
    m_compositor = std::make_unique<Compositor>(m_impl->CompositorMode());
    m_renderer = std::make_unique<SceneRenderer>(*this, *m_compositor);
    m_clientSize = m_impl->ClientSize();
    m_layoutManager.SetRootSize(m_clientSize.Width, m_clientSize.Height);
    m_layoutManager.SetScheduler([this] { ScheduleLayout(); });

    m_contentHost = std::make_shared<ContentHost>();
    m_overlayLayer = std::make_shared<Canvas>();
    m_adornerLayer = std::make_shared<AdornerLayer>();
    AddVisualChild(m_contentHost);
    AddVisualChild(m_overlayLayer);
    AddVisualChild(m_adornerLayer);

    m_impl->PointerInput = [this](const RawPointerEvent& e) { m_mouse.ProcessRawEvent(e); };
    m_impl->KeyInput = [this](const RawKeyEvent& e) { HandleKey(e); };
    m_impl->TextInput = [this](const std::string& text) { HandleTextInput(text); };
    m_impl->Preedit = [this](const std::string& text, int cursor) {
        if (m_textInputClient) m_textInputClient->SetPreeditText(text, cursor);
    };
    m_impl->Resized = [this](Size size) { HandleResized(size); };
    m_impl->ScalingChanged = [this](double) {
        m_renderer->SetTarget(int(std::lround(m_clientSize.Width * RenderScaling())),
                              int(std::lround(m_clientSize.Height * RenderScaling())), RenderScaling());
        // Layout rounding follows the scale: everything is measured again.
        std::vector<Visual*> stack{this};
        while (!stack.empty()) {
            Visual* v = stack.back();
            stack.pop_back();
            if (auto* l = dynamic_cast<Layoutable*>(v)) l->InvalidateMeasure();
            for (auto& child : v->VisualChildren()) stack.push_back(child.get());
        }
        ScheduleRender();
    };
    m_impl->Paint = [this] { InvalidateRender(*this, RenderInvalidation::All); };
    m_impl->AttachCompositor(*m_compositor);
    m_renderer->SetTarget(int(std::lround(m_clientSize.Width * RenderScaling())),
                          int(std::lround(m_clientSize.Height * RenderScaling())), RenderScaling());
}

TopLevel::~TopLevel() {
    *m_alive = false;
    m_impl->PointerInput = nullptr;
    m_impl->KeyInput = nullptr;
    m_impl->TextInput = nullptr;
    m_impl->Preedit = nullptr;
    m_impl->Resized = nullptr;
    m_impl->ScalingChanged = nullptr;
    m_impl->Paint = nullptr;
}

void TopLevel::EnsureInitialized() {
    if (m_initialized) return;
    m_initialized = true;
    SetAsVisualRoot(this);
    // The focus adorner follows the focus and the layout.
    AddHandler<GotFocusEventArgs>(
        GotFocusEvent,
        [this](Interactive&, GotFocusEventArgs&) {
            m_adornerLayer->Update(m_focusManager.GetFocusedElement(), m_focusManager.IsFocusVisible());
            UpdateTextInputClient();
        },
        RoutingStrategies::Bubble, true);
    AddHandler<RoutedEventArgs>(
        LostFocusEvent,
        [this](Interactive&, RoutedEventArgs&) {
            m_adornerLayer->Update(m_focusManager.GetFocusedElement(), m_focusManager.IsFocusVisible());
            UpdateTextInputClient();
        },
        RoutingStrategies::Bubble, true);
    m_layoutManager.LayoutUpdated().SubscribeWeak(std::weak_ptr<bool>(m_alive), [this](bool& alive) {
        if (!alive) return;
        m_adornerLayer->Update(m_focusManager.GetFocusedElement(), m_focusManager.IsFocusVisible());
        m_mouse.UpdatePointerOver();
        UpdateTextInputClient();
    });
    ScheduleLayout();
    ScheduleRender();
}

Panel& TopLevel::OverlayLayer() { return *m_overlayLayer; }
AdornerLayer& TopLevel::Adorners() { return *m_adornerLayer; }
SceneRenderer& TopLevel::Renderer() { return *m_renderer; }

double TopLevel::RenderScaling() const { return m_impl->RenderScaling(); }

TopLevel* TopLevel::GetTopLevel(const Visual& visual) { return dynamic_cast<TopLevel*>(visual.VisualRoot()); }

void TopLevel::ScheduleLayout() {
    if (m_layoutScheduled || !m_dispatcher) return;
    m_layoutScheduled = true;
    std::weak_ptr<bool> alive = m_alive;
    m_dispatcher->Post(
        [this, alive] {
            if (alive.expired()) return;
            m_layoutScheduled = false;
            RunLayoutPass();
        },
        DispatcherPriority::Layout);
}

void TopLevel::ScheduleRender() {
    if (m_renderScheduled || !m_dispatcher) return;
    m_renderScheduled = true;
    std::weak_ptr<bool> alive = m_alive;
    m_dispatcher->Post(
        [this, alive] {
            if (alive.expired()) return;
            RunRenderPass();
        },
        DispatcherPriority::Render);
}

void TopLevel::RunLayoutPass() {
    EnsureInitialized();
    m_layoutManager.ExecuteLayoutPass();
}

void TopLevel::RunRenderPass() {
    m_renderScheduled = false;
    EnsureInitialized();
    if (m_layoutManager.IsPassPending()) RunLayoutPass();
    m_renderer->Update();
    if (m_compositor->GetMode() == Compositor::Mode::Synchronous) m_compositor->RenderNow();
}

void TopLevel::InvalidateRender(Visual& visual, RenderInvalidation what) {
    m_renderer->Invalidate(visual, what);
    ScheduleRender();
}

void TopLevel::HandleResized(Size clientSize) {
    if (clientSize == m_clientSize) return;
    Size old = m_clientSize;
    m_clientSize = clientSize;
    m_renderer->SetTarget(int(std::lround(clientSize.Width * RenderScaling())),
                          int(std::lround(clientSize.Height * RenderScaling())), RenderScaling());
    m_layoutManager.SetRootSize(clientSize.Width, clientSize.Height);
    RaisePropertyChanged(ClientSizeProperty, Value(old), Value(clientSize), BindingPriority::LocalValue);
    ScheduleRender();
}

void TopLevel::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    if (&change.Property != &ContentProperty) return;
    if (auto old = change.OldValue.GetObject<Control>()) RemoveLogicalChild(*old);
    auto content = change.NewValue.GetObject<Control>();
    if (content) AddLogicalChild(content);
    static_cast<ContentHost&>(*m_contentHost).SetContent(content);
}

Size TopLevel::MeasureOverride(Size availableSize) {
    for (auto& child : VisualChildren()) {
        if (auto* l = dynamic_cast<Layoutable*>(child.get())) l->Measure(availableSize);
    }
    return m_clientSize;
}

Size TopLevel::ArrangeOverride(Size finalSize) {
    for (auto& child : VisualChildren()) {
        if (auto* l = dynamic_cast<Layoutable*>(child.get())) l->Arrange(Rect(finalSize));
    }
    return finalSize;
}

void TopLevel::Render(DrawingContext& context) {
    if (auto background = Background()) context.DrawRectangle(background.get(), nullptr, Rect(Bounds().GetSize()));
}

// ---- Input

namespace {

InputElement* HitTestVisual(Visual& visual, Point point) {
    if (!visual.IsVisible()) return nullptr;
    auto* input = dynamic_cast<InputElement*>(&visual);
    if (input && (!input->IsHitTestVisible() || !input->IsEffectivelyEnabled())) return nullptr;
    if (visual.ClipToBounds() && !Rect(visual.Bounds().GetSize()).Contains(point)) return nullptr;
    auto children = visual.VisualChildrenInZOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto inverse = (*it)->TransformToParent().TryInvert();
        if (!inverse) continue;
        if (InputElement* hit = HitTestVisual(**it, inverse->Transform(point))) return hit;
    }
    if (visual.HitTestCore(point)) {
        // Content of a visual that takes no input itself counts for its nearest input ancestor.
        for (Visual* v = &visual; v; v = v->VisualParent()) {
            if (auto* owner = dynamic_cast<InputElement*>(v)) return owner;
        }
    }
    return nullptr;
}

} // namespace

InputElement* TopLevel::InputHitTest(Point point) {
    auto inverse = TransformToParent().TryInvert();
    if (!inverse) return nullptr;
    return HitTestVisual(*this, inverse->Transform(point));
}

void TopLevel::UpdateCursor() {
    InputElement* element = m_mouse.Pointer().Captured();
    if (!element) element = m_mouse.PointerOverElement();
    std::shared_ptr<UI::Cursor> cursor = element ? element->Cursor() : nullptr;
    if (!cursor) cursor = UI::Cursor::Default();
    if (m_cursor && *m_cursor == *cursor) return;
    m_cursor = cursor;
    m_impl->SetCursor(cursor);
}

void TopLevel::OnInputElementUnavailable(InputElement& element) {
    m_focusManager.OnElementUnavailable(element);
    if (InputElement* captured = m_mouse.Pointer().Captured()) {
        if (captured == &element || element.IsVisualAncestorOf(*captured)) m_mouse.Pointer().Capture(nullptr);
    }
}

void TopLevel::RaiseContextRequested(InputElement& target, const PointerEventArgs* pointer) {
    ContextRequestedEventArgs args(&ContextRequestedEvent);
    if (pointer) args.SetPointerEvent(*pointer);
    target.RaiseEvent(args);
}

void TopLevel::HandleKey(const RawKeyEvent& e) {
    InputElement* target = m_focusManager.GetFocusedElement();
    if (!target) target = this;
    auto keep = target->SharedFrom<InputElement>();
    KeyEventArgs args(e.Type == RawKeyEventType::KeyDown ? &KeyDownEvent : &KeyUpEvent);
    args.Key = e.Key;
    args.KeyModifiers = e.Modifiers;
    args.KeySymbol = e.KeySymbol;
    target->RaiseEvent(args);
}

void TopLevel::OnKeyDown(KeyEventArgs& e) {
    Control::OnKeyDown(e);
    // Runs for the window's own bubble turn: what no element handled.
    if (e.Route != RoutingStrategies::Bubble || e.Handled) return;
    if (e.Key == Key::Tab && !HasFlag(e.KeyModifiers, KeyModifiers::Control) &&
        !HasFlag(e.KeyModifiers, KeyModifiers::Alt)) {
        e.Handled = m_focusManager.MoveFocus(!HasFlag(e.KeyModifiers, KeyModifiers::Shift), e.KeyModifiers);
    } else if (e.Key == Key::Apps || (e.Key == Key::F10 && e.KeyModifiers == KeyModifiers::Shift)) {
        InputElement* target = m_focusManager.GetFocusedElement();
        RaiseContextRequested(target ? *target : *this, nullptr);
        e.Handled = true;
    }
}

void TopLevel::HandleTextInput(const std::string& text) {
    if (text.empty()) return;
    InputElement* target = m_focusManager.GetFocusedElement();
    if (!target) target = this;
    auto keep = target->SharedFrom<InputElement>();
    TextInputEventArgs args(&TextInputEvent);
    args.Text = text;
    target->RaiseEvent(args);
}

void TopLevel::UpdateTextInputClient() {
    InputElement* focused = m_focusManager.GetFocusedElement();
    ITextInputMethodClient* client = nullptr;
    if (focused) {
        TextInputMethodClientRequestedEventArgs args(&TextInputMethodClientRequestedEvent);
        focused->RaiseEvent(args);
        client = args.Client;
    }
    m_textInputClient = client;
    Rect rect;
    if (client && client->TextViewVisual()) {
        Rect local = client->CursorRectangle();
        if (auto m = client->TextViewVisual()->TransformToVisual(*this)) rect = local.TransformToAABB(*m);
    }
    m_impl->SetTextInputRect(rect);
}

// ---- Accessors

Value TopLevel::Content() const { return GetValue(ContentProperty); }
void TopLevel::SetContent(Value content) { SetValue(ContentProperty, std::move(content)); }
IBrushPtr TopLevel::Background() const { return GetValue(BackgroundProperty); }
void TopLevel::SetBackground(IBrushPtr brush) { SetValue(BackgroundProperty, std::move(brush)); }

} // namespace Ostrel::UI
