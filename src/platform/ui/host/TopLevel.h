// TopLevel: the root of a window's trees: its content, the adorner and overlay layers, layout, focus,
// pointer and keyboard input, the cursor, text input, and drawing through its compositor.
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/host/ITopLevelImpl.h"
#include "platform/ui/input/FocusManager.h"
#include "platform/ui/input/IInputRoot.h"
#include "platform/ui/input/MouseDevice.h"
#include "platform/ui/layout/LayoutManager.h"
#include "platform/ui/media/Brush.h"
#include "platform/ui/tree/IRenderRoot.h"

#include <memory>

namespace Ostrel {
class Dispatcher;
}

namespace Ostrel::UI {

class AdornerLayer;
class Compositor;
class SceneRenderer;

class TopLevel : public Control, public IRenderRoot, public IInputRoot {
    OSTREL_UI_OBJECT(TopLevel, Control)

public:
    // A control is shown filling the client area (other values show nothing yet).
    static const StyledProperty<Value> ContentProperty;
    static const StyledProperty<IBrushPtr> BackgroundProperty;
    static const DirectProperty<TopLevel, Size> ClientSizeProperty;

    explicit TopLevel(std::unique_ptr<ITopLevelImpl> impl);
    ~TopLevel() override;

    Value Content() const;
    void SetContent(Value content);
    IBrushPtr Background() const;
    void SetBackground(IBrushPtr brush);
    Size ClientSize() const { return m_clientSize; }
    ITopLevelImpl& PlatformImpl() const { return *m_impl; }

    // The window becomes the root of its trees (done by Show; idempotent). Needs the window to be owned by a
    // std::shared_ptr.
    void EnsureInitialized();

    // ---- Layers
    // Above the content: popups and other overlays, positioned like a canvas.
    Panel& OverlayLayer();
    // Above everything: the focus adorner.
    AdornerLayer& Adorners();

    // ---- Passes (normally run by the dispatcher; public for tests and tools)
    void RunLayoutPass();
    // Lays out what is pending, records what changed and hands it to the compositor (synchronous
    // compositors draw it at once).
    void RunRenderPass();
    bool IsRenderPassPending() const { return m_renderScheduled; }
    SceneRenderer& Renderer();

    // ---- IRenderRoot
    double RenderScaling() const override;
    LayoutManager& GetLayoutManager() override { return m_layoutManager; }
    void InvalidateRender(Visual& visual, RenderInvalidation what) override;
    Visual& RootVisual() override { return *this; }
    Compositor* GetCompositor() override { return m_compositor.get(); }

    // ---- IInputRoot
    FocusManager& GetFocusManager() override { return m_focusManager; }
    InputElement* InputHitTest(Point point) override;
    void UpdateCursor() override;
    void OnInputElementUnavailable(InputElement& element) override;
    MouseDevice& Mouse() { return m_mouse; }

    // Raises ContextRequested on target (from a right-button release, or from the keyboard when pointer is null).
    void RaiseContextRequested(InputElement& target, const PointerEventArgs* pointer);

    // The window a visual is in, or null.
    static TopLevel* GetTopLevel(const Visual& visual);

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    void OnKeyDown(KeyEventArgs& e) override;
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void Render(DrawingContext& context) override;
    // The platform reports a new client size.
    virtual void HandleResized(Size clientSize);
    Dispatcher* OwnerDispatcher() const { return m_dispatcher; }

private:
    void HandleKey(const RawKeyEvent& e);
    void HandleTextInput(const std::string& text);
    void UpdateTextInputClient();
    void ScheduleRender();
    void ScheduleLayout();

    std::unique_ptr<ITopLevelImpl> m_impl;
    Dispatcher* m_dispatcher;
    LayoutManager m_layoutManager;
    FocusManager m_focusManager;
    MouseDevice m_mouse;
    std::unique_ptr<Compositor> m_compositor;
    std::unique_ptr<SceneRenderer> m_renderer;
    std::shared_ptr<Control> m_contentHost;
    std::shared_ptr<Panel> m_overlayLayer;
    std::shared_ptr<AdornerLayer> m_adornerLayer;
    std::shared_ptr<UI::Cursor> m_cursor;
    ITextInputMethodClient* m_textInputClient = nullptr;
    Size m_clientSize;
    bool m_initialized = false;
    bool m_renderScheduled = false;
    bool m_layoutScheduled = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ostrel::UI
