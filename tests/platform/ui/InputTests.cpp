// Routed events (order, handled-too, class handlers, the reverse tunnel order), pointer input with
// capture, clicks, taps and context requests, hit testing, keyboard focus and text input.
#include "UiTestSupport.h"

#include "platform/ui/host/AdornerLayer.h"

namespace Ostrel::UI::Testing {

namespace {

const RoutedEvent<RoutedEventArgs> g_probeEvent{"Probe", RoutingStrategies::Tunnel | RoutingStrategies::Bubble,
                                                Owner<Control>};

// A box that can take the focus and records what reaches it.
class Box final : public Border {
    OSTREL_UI_OBJECT(Box, Border)

public:
    explicit Box(std::string name, double w = 0, double h = 0) {
        SetName(std::move(name));
        SetFocusable(true);
        SetBackground(Brush(0xFF808080));
        if (w > 0) SetWidth(w);
        if (h > 0) SetHeight(h);
    }
};

struct Trail {
    std::vector<std::string> entries;
    void Add(std::string e) { entries.push_back(std::move(e)); }
    std::string Joined() const {
        std::string s;
        for (auto& e : entries) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

} // namespace

OSTREL_UI_OBJECT_IMPL(Box) {}

class RoutedEvents : public UiTest {};

TEST_F(RoutedEvents, TunnelRunsTopDownWithEachElementsHandlersReversedThenBubbleRunsBottomUpInOrder) {
    struct Case {
        const char* name;
        // Where a handler marks the event handled ("" for nowhere).
        std::string handledAt;
        std::string expected;
    };
    // Each element has handlers 1 and 2 (2 added with handled-too) on both phases; class handlers of Box
    // run first on each box.
    const std::vector<Case> cases = {
        {"unhandled", "",
         "T:outer:class T:outer:2 T:outer:1 T:inner:class T:inner:2 T:inner:1 "
         "B:inner:class B:inner:1 B:inner:2 B:outer:class B:outer:1 B:outer:2"},
        {"handled in the tunnel at the outer box", "T:outer:2",
         "T:outer:class T:outer:2 T:inner:2 B:inner:2 B:outer:2"},
        {"handled in the bubble at the inner box", "B:inner:1",
         "T:outer:class T:outer:2 T:outer:1 T:inner:class T:inner:2 T:inner:1 B:inner:class B:inner:1 B:inner:2 "
         "B:outer:2"},
    };
    static Trail* trail = nullptr;
    static std::string handledAt;
    static bool classAdded = false;
    if (!classAdded) {
        classAdded = true;
        g_probeEvent.AddClassHandler<Box>(
            [](Box& b, RoutedEventArgs& e) {
                if (trail)
                    trail->Add(std::string(e.Route == RoutingStrategies::Tunnel ? "T:" : "B:") + b.Name() + ":class");
            },
            RoutingStrategies::Tunnel | RoutingStrategies::Bubble);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trail log;
        trail = &log;
        handledAt = c.handledAt;
        auto outer = std::make_shared<Box>("outer");
        auto inner = std::make_shared<Box>("inner");
        outer->SetChild(inner);
        for (Box* box : {outer.get(), inner.get()}) {
            for (int n : {1, 2}) {
                box->AddHandler<RoutedEventArgs>(
                    g_probeEvent,
                    [n](Interactive& sender, RoutedEventArgs& e) {
                        std::string entry = std::string(e.Route == RoutingStrategies::Tunnel ? "T:" : "B:") +
                                            static_cast<Box&>(sender).Name() + ":" + std::to_string(n);
                        trail->Add(entry);
                        if (entry == handledAt) e.Handled = true;
                    },
                    RoutingStrategies::Tunnel | RoutingStrategies::Bubble, n == 2);
            }
        }
        RoutedEventArgs args(&g_probeEvent);
        inner->RaiseEvent(args);
        EXPECT_EQ(log.Joined(), c.expected);
        EXPECT_EQ(args.Source, inner.get());
        trail = nullptr;
    }
}

TEST_F(RoutedEvents, DirectEventsReachOnlyTheSourceAndRemovedHandlersStopRunning) {
    auto box = std::make_shared<Box>("box");
    auto parent = std::make_shared<Box>("parent");
    parent->SetChild(box);
    int onBox = 0, onParent = 0;
    auto id = box->AddHandler<PointerEventArgs>(InputElement::PointerEnteredEvent,
                                                [&](Interactive&, PointerEventArgs&) { ++onBox; });
    parent->AddHandler<PointerEventArgs>(InputElement::PointerEnteredEvent,
                                         [&](Interactive&, PointerEventArgs&) { ++onParent; });
    // A handler asking only for the bubble phase does not see a direct event.
    int bubbleOnly = 0;
    box->AddHandler<PointerEventArgs>(
        InputElement::PointerEnteredEvent, [&](Interactive&, PointerEventArgs&) { ++bubbleOnly; },
        RoutingStrategies::Bubble);
    Pointer pointer(1, PointerType::Mouse, nullptr);
    PointerEventArgs e(&InputElement::PointerEnteredEvent, nullptr, pointer, nullptr, {}, 0, {}, KeyModifiers::None);
    box->RaiseEvent(e);
    box->RemoveHandler(InputElement::PointerEnteredEvent, id);
    PointerEventArgs again(&InputElement::PointerEnteredEvent, nullptr, pointer, nullptr, {}, 0, {},
                           KeyModifiers::None);
    box->RaiseEvent(again);
    EXPECT_EQ(onBox, 1);
    EXPECT_EQ(onParent, 0);
    EXPECT_EQ(bubbleOnly, 0);
}

class PointerInput : public UiTest {
protected:
    // A 100 × 100 window: a 40 × 40 box at (10, 10) and one at (50, 10), on a canvas.
    void Build() {
        MakeWindow(Size(100, 100));
        canvas = std::make_shared<Canvas>();
        a = std::make_shared<Box>("a", 40, 40);
        b = std::make_shared<Box>("b", 40, 40);
        Canvas::SetLeft(*a, 10);
        Canvas::SetTop(*a, 10);
        Canvas::SetLeft(*b, 50);
        Canvas::SetTop(*b, 10);
        canvas->Children().AddRange({a, b});
        Show(canvas);
        for (Box* box : {a.get(), b.get()}) {
            box->AddHandler<PointerPressedEventArgs>(
                InputElement::PointerPressedEvent,
                [this](Interactive& s, PointerPressedEventArgs& e) {
                    log.Add("press:" + s.Name() + ":" + std::to_string(e.ClickCount));
                },
                RoutingStrategies::Direct | RoutingStrategies::Bubble, true);
            box->AddHandler<PointerReleasedEventArgs>(
                InputElement::PointerReleasedEvent, [this](Interactive& s, PointerReleasedEventArgs& e) {
                    if (e.Source == &s)
                        log.Add("release:" + s.Name() + ":" +
                                Type::Of<MouseButton>().EnumName(std::int64_t(e.InitialPressMouseButton)));
                });
            box->AddHandler<PointerEventArgs>(InputElement::PointerMovedEvent,
                                              [this](Interactive& s, PointerEventArgs& e) {
                                                  if (e.Source == &s) log.Add("move:" + s.Name());
                                              });
            box->AddHandler<PointerCaptureLostEventArgs>(
                InputElement::PointerCaptureLostEvent,
                [this](Interactive& s, PointerCaptureLostEventArgs&) { log.Add("lost:" + s.Name()); });
            box->AddHandler<TappedEventArgs>(InputElement::TappedEvent, [this](Interactive& s, TappedEventArgs& e) {
                if (e.Source == &s) log.Add("tap:" + s.Name());
            });
            box->AddHandler<TappedEventArgs>(InputElement::DoubleTappedEvent,
                                             [this](Interactive& s, TappedEventArgs& e) {
                                                 if (e.Source == &s) log.Add("double:" + s.Name());
                                             });
            box->AddHandler<ContextRequestedEventArgs>(Control::ContextRequestedEvent,
                                                       [this](Interactive& s, ContextRequestedEventArgs& e) {
                                                           Point p;
                                                           if (e.Source == &s && e.TryGetPosition(&s, p))
                                                               log.Add("context:" + s.Name() + "@" + p.ToString());
                                                       });
        }
    }

    std::shared_ptr<Canvas> canvas;
    std::shared_ptr<Box> a, b;
    Trail log;
};

TEST_F(PointerInput, ThePressedElementCapturesThePointerUntilTheRelease) {
    Build();
    Impl().MouseMove({20, 20});
    Impl().MouseDown({20, 20});
    EXPECT_EQ(Impl().GetCompositor() != nullptr, true);
    EXPECT_EQ(GetWindow().Mouse().Pointer().Captured(), a.get());
    // Moving over b still goes to a; releasing there too, and the capture ends.
    Impl().MouseMove({60, 20});
    Impl().MouseUp({60, 20});
    EXPECT_EQ(GetWindow().Mouse().Pointer().Captured(), nullptr);
    EXPECT_EQ(log.Joined(), "move:a press:a:1 move:a release:a:Left lost:a");
    // Under the pointer now: b.
    EXPECT_TRUE(b->IsPointerOver());
    EXPECT_FALSE(a->IsPointerOver());
}

TEST_F(PointerInput, CaptureMovesAndIsLostWhenTheElementLeavesTheTree) {
    Build();
    Impl().MouseDown({20, 20});
    GetWindow().Mouse().Pointer().Capture(b.get());
    EXPECT_EQ(log.entries.back(), "lost:a");
    // Releasing the capture in the press handler (as a context menu does) lets the release reach what is hit.
    canvas->Children().Remove(b.get());
    EXPECT_EQ(log.entries.back(), "lost:b");
    EXPECT_EQ(GetWindow().Mouse().Pointer().Captured(), nullptr);
    Impl().MouseUp({20, 20});
    EXPECT_EQ(log.entries.end()[-2], "release:a:Left");
}

TEST_F(PointerInput, ClickCountsTapsDoubleTapsAndContextRequests) {
    Build();
    Impl().Click({20, 20});
    m_platform.AdvanceTime(std::chrono::milliseconds(100));
    Impl().Click({21, 20});
    // Too late for a third click in the same series.
    m_platform.AdvanceTime(std::chrono::milliseconds(600));
    Impl().Click({21, 20});
    Impl().Click({60, 20}, MouseButton::Right);
    std::string trail = log.Joined();
    EXPECT_EQ(trail,
              "move:a press:a:1 release:a:Left tap:a lost:a move:a press:a:2 double:a release:a:Left tap:a lost:a "
              "move:a press:a:1 release:a:Left tap:a lost:a "
              "move:b press:b:1 release:b:Right context:b@10, 10 lost:b");
}

TEST_F(PointerInput, HitTestingFollowsDrawingVisibilityAndEnabling) {
    Build();
    struct Case {
        const char* name;
        std::function<void()> change;
        Point at;
        const Visual* expected;
    };
    auto hit = [&](Point p) { return static_cast<Visual*>(GetWindow().InputHitTest(p)); };
    EXPECT_EQ(hit({20, 20}), a.get());
    EXPECT_EQ(hit({5, 5}), &GetWindow()) << "the canvas has no background: the window's own is hit";
    const std::vector<Case> cases = {
        {"a transparent background takes input",
         [&] { canvas->SetBackground(Brush(0x00FFFFFF)); },
         {5, 5},
         canvas.get()},
        {"no background: input falls through", [&] { a->SetBackground(nullptr); }, {20, 20}, canvas.get()},
        {"a border alone is hit on its edge",
         [&] {
             a->SetBorderBrush(Brush(0xFF000000));
             a->SetBorderThickness(Thickness(4));
         },
         {11, 20},
         a.get()},
        {"and not inside", [] {}, {30, 30}, canvas.get()},
        {"hidden elements are not hit", [&] { b->SetIsVisible(false); }, {60, 20}, canvas.get()},
        {"disabled ones neither",
         [&] {
             b->SetIsVisible(true);
             b->SetIsEnabled(false);
         },
         {60, 20},
         canvas.get()},
        {"nor those not hit-test visible",
         [&] {
             b->SetIsEnabled(true);
             b->SetValue(InputElement::IsHitTestVisibleProperty, false);
         },
         {60, 20},
         canvas.get()},
        {"the higher z-index wins where they overlap",
         [&] {
             b->SetValue(InputElement::IsHitTestVisibleProperty, true);
             Canvas::SetLeft(*b, 30);
             a->SetBackground(Brush(0xFF000000));
             a->SetValue(Visual::ZIndexProperty, 1);
         },
         {40, 20},
         a.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        m_platform.RunJobs();
        EXPECT_EQ(hit(c.at), c.expected);
    }
}

TEST_F(PointerInput, EnterAndExitFollowThePointerAcrossAncestors) {
    Build();
    std::vector<std::string> seen;
    for (Visual* v : std::initializer_list<Visual*>{canvas.get(), a.get(), b.get()}) {
        auto* input = static_cast<InputElement*>(v);
        std::string name = v == canvas.get() ? "canvas" : v->Name();
        input->AddHandler<PointerEventArgs>(
            InputElement::PointerEnteredEvent,
            [&seen, name](Interactive&, PointerEventArgs&) { seen.push_back("+" + name); });
        input->AddHandler<PointerEventArgs>(
            InputElement::PointerExitedEvent,
            [&seen, name](Interactive&, PointerEventArgs&) { seen.push_back("-" + name); });
    }
    canvas->SetBackground(Brush(0xFFFFFFFF));
    m_platform.RunJobs();
    Impl().MouseMove({5, 5});
    Impl().MouseMove({20, 20});
    Impl().MouseMove({60, 20});
    Impl().MouseLeave();
    EXPECT_EQ(seen, (std::vector<std::string>{"+canvas", "+a", "-a", "+b", "-b", "-canvas"}));
    EXPECT_FALSE(canvas->IsPointerOver());
}

TEST_F(PointerInput, TheCursorIsThatOfTheElementUnderThePointer) {
    Build();
    b->SetValue(InputElement::CursorProperty, std::make_shared<Cursor>(StandardCursorType::Hand));
    canvas->SetValue(InputElement::CursorProperty, std::make_shared<Cursor>(StandardCursorType::Cross));
    Impl().MouseMove({60, 20});
    EXPECT_EQ(Impl().CurrentCursor()->StandardType(), StandardCursorType::Hand);
    // Inherited from the canvas.
    Impl().MouseMove({20, 20});
    EXPECT_EQ(Impl().CurrentCursor()->StandardType(), StandardCursorType::Cross);
    EXPECT_THROW(Cursor(std::make_shared<Bitmap>(nullptr), {0, 0}), ArgumentNullException);
}

TEST_F(PointerInput, WheelAndTouchPadGesturesReachTheElementUnderThePointer) {
    Build();
    std::vector<std::string> seen;
    a->AddHandler<PointerWheelEventArgs>(
        InputElement::PointerWheelChangedEvent,
        [&](Interactive&, PointerWheelEventArgs& e) { seen.push_back("wheel " + e.Delta.ToString()); });
    a->AddHandler<PointerDeltaEventArgs>(
        InputElement::PointerTouchPadGestureMagnifyEvent,
        [&](Interactive&, PointerDeltaEventArgs& e) { seen.push_back("magnify " + e.Delta.ToString()); });
    a->AddHandler<PointerDeltaEventArgs>(
        InputElement::PointerTouchPadGestureSwipeEvent,
        [&](Interactive&, PointerDeltaEventArgs& e) { seen.push_back("swipe " + e.Delta.ToString()); });
    Impl().MouseWheel({20, 20}, {0, -1});
    Impl().Gesture(RawPointerEventType::Magnify, {20, 20}, {0.5, 0});
    Impl().Gesture(RawPointerEventType::Swipe, {20, 20}, {3, 4});
    EXPECT_EQ(seen, (std::vector<std::string>{"wheel 0, -1", "magnify 0.5, 0", "swipe 3, 4"}));
}

TEST_F(PointerInput, TheKeyboardAsksForAContextMenuOfTheFocusedElementWithoutAPosition) {
    Build();
    std::vector<std::string> seen;
    b->AddHandler<ContextRequestedEventArgs>(
        Control::ContextRequestedEvent, [&](Interactive&, ContextRequestedEventArgs& e) {
            Point p;
            seen.push_back(e.TryGetPosition(nullptr, p) ? "with position" : "from the keyboard");
        });
    b->Focus();
    Impl().KeyPress(Key::Apps);
    Impl().KeyPress(Key::F10, KeyModifiers::Shift);
    EXPECT_EQ(seen, (std::vector<std::string>{"from the keyboard", "from the keyboard"}));
}

class Focus : public PointerInput {};

TEST_F(Focus, TabMovesInTreeOrderAndKeyboardFocusWithinFollowsTheAncestors) {
    Build();
    auto c = std::make_shared<Box>("c", 10, 10);
    a->SetChild(c);
    m_platform.RunJobs();
    auto& focus = GetWindow().GetFocusManager();
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        Impl().KeyPress(Key::Tab);
        order.push_back(static_cast<Control*>(focus.GetFocusedElement())->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "b", "a"}));
    Impl().KeyPress(Key::Tab, KeyModifiers::Shift);
    EXPECT_EQ(focus.GetFocusedElement(), b.get());

    struct Case {
        Box* target;
        bool aWithin, bWithin, canvasWithin;
    };
    for (const auto& k : std::vector<Case>{{c.get(), true, false, true}, {b.get(), false, true, true}}) {
        EXPECT_TRUE(k.target->Focus());
        EXPECT_TRUE(k.target->IsFocused());
        EXPECT_EQ(a->IsKeyboardFocusWithin(), k.aWithin);
        EXPECT_EQ(b->IsKeyboardFocusWithin(), k.bWithin);
        EXPECT_EQ(canvas->IsKeyboardFocusWithin(), k.canvasWithin);
        EXPECT_TRUE(GetWindow().IsKeyboardFocusWithin());
    }
    EXPECT_TRUE(b->GetClasses().Contains(":focus"));
    EXPECT_TRUE(canvas->GetClasses().Contains(":focus-within"));
}

TEST_F(Focus, PointerFocusShowsNoAdornerKeyboardFocusDoes) {
    Build();
    Impl().Click({20, 20});
    EXPECT_TRUE(a->IsFocused());
    EXPECT_FALSE(GetWindow().GetFocusManager().IsFocusVisible());
    EXPECT_EQ(GetWindow().Adorners().FocusAdorner(), nullptr);
    Impl().KeyPress(Key::Tab);
    m_platform.RunJobs();
    EXPECT_TRUE(b->IsFocused());
    EXPECT_TRUE(GetWindow().GetFocusManager().IsFocusVisible());
    ASSERT_NE(GetWindow().Adorners().FocusAdorner(), nullptr);
    EXPECT_EQ(GetWindow().Adorners().FocusAdorner()->Bounds(), Rect(50, 10, 40, 40));
    EXPECT_TRUE(b->GetClasses().Contains(":focus-visible"));
}

TEST_F(Focus, AGlobalWatchSeesEveryFocusChangeAndUnavailableElementsLoseTheFocus) {
    Build();
    std::vector<std::string> seen;
    static std::vector<std::string>* watch = nullptr;
    static bool added = false;
    if (!added) {
        added = true;
        InputElement::GotFocusEvent.AddClassHandler<InputElement>(
            [](InputElement& e, GotFocusEventArgs& a) {
                if (watch && a.Source == &e) watch->push_back("got " + e.Name());
            },
            RoutingStrategies::Bubble, true);
        InputElement::LostFocusEvent.AddClassHandler<InputElement>(
            [](InputElement& e, RoutedEventArgs& a) {
                if (watch && a.Source == &e) watch->push_back("lost " + e.Name());
            },
            RoutingStrategies::Bubble, true);
    }
    watch = &seen;
    a->AddHandler<GotFocusEventArgs>(InputElement::GotFocusEvent,
                                     [](Interactive&, GotFocusEventArgs& e) { e.Handled = true; });
    EXPECT_TRUE(a->Focus());
    EXPECT_TRUE(b->Focus(NavigationMethod::Tab));
    b->SetIsEnabled(false);
    EXPECT_EQ(GetWindow().GetFocusManager().GetFocusedElement(), nullptr);
    EXPECT_FALSE(b->Focus());
    a->Focus();
    canvas->Children().Remove(a.get());
    EXPECT_EQ(GetWindow().GetFocusManager().GetFocusedElement(), nullptr);
    EXPECT_FALSE(canvas->IsKeyboardFocusWithin());
    watch = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"got a", "lost a", "got b", "lost b", "got a", "lost a"}));
}

TEST_F(Focus, KeysAndTextGoToTheFocusedElementThroughTheTunnelAndBubble) {
    Build();
    std::vector<std::string> seen;
    GetWindow().AddHandler<KeyEventArgs>(
        InputElement::KeyDownEvent,
        [&](Interactive&, KeyEventArgs& e) {
            seen.push_back(std::string(e.Route == RoutingStrategies::Tunnel ? "window tunnel " : "window bubble ") +
                           Type::Of<Key>().EnumName(std::int64_t(e.Key)));
        },
        RoutingStrategies::Tunnel | RoutingStrategies::Bubble);
    b->AddHandler<KeyEventArgs>(InputElement::KeyDownEvent, [&](Interactive&, KeyEventArgs& e) {
        seen.push_back("b " + Type::Of<KeyModifiers>().EnumName(std::int64_t(e.KeyModifiers)));
        e.Handled = e.Key == Key::A;
    });
    b->AddHandler<TextInputEventArgs>(InputElement::TextInputEvent,
                                      [&](Interactive&, TextInputEventArgs& e) { seen.push_back("text " + e.Text); });
    b->Focus();
    Impl().KeyDown(Key::A, KeyModifiers::Control | KeyModifiers::Shift);
    Impl().KeyDown(Key::B);
    Impl().TypeText("é");
    EXPECT_EQ(seen, (std::vector<std::string>{"window tunnel A", "b Control, Shift", "window tunnel B", "b None",
                                              "window bubble B", "text é"}));
}

TEST_F(Focus, TheInputMethodGetsTheFocusedClientsCaretAndItsComposition) {
    Build();
    struct Client final : ITextInputMethodClient {
        Visual* view = nullptr;
        std::string preedit;
        Rect CursorRectangle() const override { return Rect(5, 6, 1, 12); }
        Visual* TextViewVisual() const override { return view; }
        void SetPreeditText(const std::string& text, int) override { preedit = text; }
    } client;
    client.view = b.get();
    b->AddHandler<TextInputMethodClientRequestedEventArgs>(
        InputElement::TextInputMethodClientRequestedEvent,
        [&](Interactive&, TextInputMethodClientRequestedEventArgs& e) { e.Client = &client; });
    b->Focus();
    EXPECT_EQ(Impl().TextInputRect(), Rect(55, 16, 1, 12));
    Impl().SetPreeditText("にほ", 2);
    EXPECT_EQ(client.preedit, "にほ");
    a->Focus();
    EXPECT_EQ(Impl().TextInputRect(), Rect());
}

} // namespace Ostrel::UI::Testing
