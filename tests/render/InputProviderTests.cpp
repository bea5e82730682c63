// Pointer and key events of the canvas turned into input records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/RenderConfig.h"
#include "render/canvas/KeyInterop.h"
#include "render/canvas/KeyboardInputProvider.h"
#include "render/canvas/MouseInputProvider.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using UI::Key;
using UI::KeyModifiers;

namespace {

// Every record as one line of text, in arrival order.
class RecordingInput final : public IInputService {
public:
    std::vector<std::string> Records;
    bool HandleKeys = false;

    void Move(std::int32_t flags, float x, float y) override { Add("move", flags, x, y); }
    void Press(std::int32_t button, KeyModifier m, std::int32_t count, float x, float y) override {
        Add("press " + std::to_string(button) + " m" + std::to_string(int(m)) + " c" + std::to_string(count), 0, x, y);
    }
    void Release(std::int32_t button, KeyModifier m, std::int32_t count, float x, float y) override {
        Add("release " + std::to_string(button) + " m" + std::to_string(int(m)) + " c" + std::to_string(count), 0, x,
            y);
    }
    void Scroll(KeyModifier m, float dx, float dy) override { Add("scroll m" + std::to_string(int(m)), 0, dx, dy); }
    void Swipe(float dx, float dy) override { Add("swipe", 0, dx, dy); }
    void Magnify(float delta) override { Add("magnify", 0, delta, 0); }
    void Rotate(float delta) override { Add("rotate", 0, delta, 0); }
    void SetWindowPosition(float, float) override {}
    bool KeyDown(std::int32_t record) override {
        Records.push_back("down " + std::to_string(record));
        return HandleKeys;
    }
    bool KeyUp(std::int32_t record) override {
        Records.push_back("up " + std::to_string(record));
        return HandleKeys;
    }
    void TypeText(const std::string& text, std::int32_t) override { Records.push_back("text " + text); }
    void SetIsCanvasFocused(bool) override {}

private:
    void Add(const std::string& what, std::int32_t flags, float x, float y) {
        Records.push_back(what + (flags ? " f" + std::to_string(flags) : "") + " " + std::to_string(int(x)) + "," +
                          std::to_string(int(y)));
    }
};

// A provider whose render-pipe posts run in order at once, over a 400 × 300 canvas at display scale 1.
struct Mouse {
    Mouse() : provider(input, [this](std::function<void()> action) { posted.push_back(std::move(action)); }) {
        Vaz::RenderConfig::SetRenderScale(1);
        provider.SetCanvas(400, 300, false);
        provider.SetActivity([this] { ++ticks; });
    }
    std::vector<std::string> Run() {
        for (auto& action : posted) action();
        posted.clear();
        return input->Records;
    }

    std::shared_ptr<RecordingInput> input = std::make_shared<RecordingInput>();
    std::vector<std::function<void()>> posted;
    MouseInputProvider provider;
    int ticks = 0;
};

using Button = MouseInputProvider::Button;

} // namespace

TEST(InputProviderTest, ModifiersAndKeysBecomeInputBits) {
    EXPECT_EQ(MouseInputProvider::ToVazModifiers(KeyModifiers::Alt | KeyModifiers::Shift), KeyModifier(6));
    EXPECT_EQ(MouseInputProvider::ToVazModifiers(KeyModifiers::Meta), KeyModifier::Win);
    EXPECT_EQ(MouseInputProvider::ToVazModifiers(KeyModifiers::Control), KeyModifier::Ctrl);
    struct Case {
        Key key;
        std::int32_t code;
    };
    const Case cases[] = {
        {Key::LineFeed, 0},
        {Key::System, 0},
        {Key::None, 0},
        {Key::Cancel, 3},
        {Key::Back, 8},
        {Key::Return, 13},
        {Key::Capital, 20},
        {Key::HanjaMode, 25},
        {Key::Escape, 27},
        {Key::Space, 32},
        {Key::Down, 40},
        {Key::Help, 47},
        {Key::D9, 57},
        {Key::A, 65},
        {Key::Z, 90},
        {Key::Apps, 93},
        {Key::Sleep, 95},
        {Key::Divide, 111},
        {Key::F24, 135},
        {Key::Scroll, 145},
        {Key::LeftShift, 160},
        {Key::RightAlt, 165},
        {Key::LaunchApplication2, 183},
        {Key::OemSemicolon, 186},
        {Key::AbntC2, 194},
        {Key::OemOpenBrackets, 219},
        {Key::Oem8, 223},
        {Key::OemBackslash, 226},
        {Key::ImeProcessed, 229},
        {Key::OemAttn, 240},
        {Key::OemClear, 254},
        {Key::DeadCharProcessed, 0},
        {Key(999), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyInterop::ToVirtualKey(c.key), c.code) << int(c.key);
    EXPECT_EQ(KeyboardInputProvider::ToRecord(Key::A, KeyModifiers::Control | KeyModifiers::Shift), 65 | (3 << 16));
}

TEST(InputProviderTest, PressesAndReleasesReachTheInputInOrder) {
    Mouse mouse;
    // A left drag with Shift: a move before the press, the press, then the release.
    EXPECT_TRUE(mouse.provider.OnPointerPressed(Button::Left, true, false, 1, {10, 20}, KeyModifiers::Shift));
    EXPECT_TRUE(mouse.provider.IsLeftButtonDown());
    mouse.provider.OnPointerReleased(Button::Left, {30, 40}, KeyModifiers::None);
    EXPECT_EQ(mouse.Run(),
              (std::vector<std::string>{"move f513 10,20", "press 0 m2 c1 10,20", "release 0 m0 c1 30,40"}));
    EXPECT_FALSE(mouse.provider.IsLeftButtonDown());
    EXPECT_EQ(mouse.ticks, 2);
}

TEST(InputProviderTest, ARightReleaseDuringALeftDragReleasesTheLeftButtonFirst) {
    Mouse mouse;
    mouse.provider.OnPointerPressed(Button::Left, true, false, 1, {10, 10}, KeyModifiers::None);
    mouse.provider.OnPointerPressed(Button::Right, true, true, 1, {0, 10}, KeyModifiers::None); // on the edge
    mouse.provider.OnPointerReleased(Button::Right, {12, 10}, KeyModifiers::None);
    mouse.provider.OnPointerReleased(Button::Left, {12, 10}, KeyModifiers::None); // already released
    EXPECT_EQ(mouse.Run(),
              (std::vector<std::string>{"move f1 10,10", "press 0 m0 c1 10,10", "move f1 0,10", "press 2 m0 c1 0,10",
                                        "release 0 m0 c1 12,10", "release 2 m0 c1 12,10"}));
}

TEST(InputProviderTest, AClickCountHoldsFromPressToRelease) {
    Mouse mouse;
    mouse.provider.OnPointerPressed(Button::Left, true, false, 2, {5, 5}, KeyModifiers::None);
    mouse.provider.OnPointerReleased(Button::Left, {5, 5}, KeyModifiers::None);
    mouse.provider.OnPointerPressed(Button::Middle, true, false, 1, {5, 5}, KeyModifiers::None);
    mouse.provider.OnPointerReleased(Button::Middle, {5, 5}, KeyModifiers::None);
    EXPECT_EQ(mouse.Run(), (std::vector<std::string>{"move f1 5,5", "press 0 m0 c2 5,5", "release 0 m0 c2 5,5",
                                                     "move f1 5,5", "press 1 m0 c1 5,5", "release 1 m0 c1 5,5"}));
}

TEST(InputProviderTest, ARightClickInsideTheCanvasAsksForItsContextMenu) {
    struct Case {
        bool rulers;
        bool isMouse;
        UI::Point at;
        bool asked, onRuler;
    };
    const Case cases[] = {
        {true, true, {10, 100}, true, true},   {false, true, {10, 100}, true, false},
        {true, true, {100, 100}, true, false}, {true, false, {100, 100}, true, false}, // a touch asks, unopened
        {true, true, {0, 100}, false, false},  {true, true, {400, 100}, false, false}, // on the edge: outside
    };
    for (const Case& c : cases) {
        Mouse mouse;
        mouse.provider.SetRulersShown([&] { return c.rulers; });
        int asked = 0;
        bool open = false, onRuler = false;
        mouse.provider.SetContextMenuCallback([&](bool o, bool r, float, float) {
            ++asked;
            open = o;
            onRuler = r;
        });
        const bool capture = mouse.provider.OnPointerPressed(c.isMouse ? Button::Right : Button::Other, c.isMouse,
                                                             c.isMouse, 1, c.at, KeyModifiers::None);
        EXPECT_EQ(asked, c.asked ? 1 : 0) << c.at.X;
        EXPECT_EQ(capture, !c.asked) << c.at.X;
        if (c.asked) {
            EXPECT_EQ(onRuler, c.onRuler) << c.at.X;
            EXPECT_EQ(open, c.isMouse);
        }
    }
}

TEST(InputProviderTest, LosingActivationDuringADragReleasesTheLeftButtonOnce) {
    Mouse mouse;
    mouse.provider.OnPointerPressed(Button::Left, true, false, 1, {10, 10}, KeyModifiers::Control);
    mouse.provider.OnPointerMoved({50, 60}, {50, 60}, 800, KeyModifiers::Control, true);
    mouse.provider.OnApplicationDeactivated();
    mouse.provider.OnApplicationDeactivated();
    const auto records = mouse.Run();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2], "move f257 50,60");
    EXPECT_EQ(records[3], "release 0 m0 c1 10,10"); // the last press or release position
}

TEST(InputProviderTest, PositionsAreScaledAndMirroredRightToLeft) {
    Mouse mouse;
    Vaz::RenderConfig::SetRenderScale(2);
    mouse.provider.SetCanvas(400, 300, true);
    const UI::Point p = mouse.provider.ToDpiScaledVector2({100, 50});
    EXPECT_DOUBLE_EQ(p.X, 600); // 2 × 400 − 200
    EXPECT_DOUBLE_EQ(p.Y, 100);
    Vaz::RenderConfig::SetRenderScale(1);
    // Moves over popups and while the window is unfocused count as activity but are not delivered.
    mouse.provider.OnPointerMoved({1, 1}, {1, 1}, 800, KeyModifiers::None, false);
    mouse.provider.SetWindowFocused(false);
    mouse.provider.OnPointerMoved({1, 1}, {1, 1}, 800, KeyModifiers::None, true);
    EXPECT_TRUE(mouse.Run().empty());
    EXPECT_EQ(mouse.ticks, 2);
}

TEST(InputProviderTest, WheelAndGesturesGoStraightToTheInput) {
    Mouse mouse;
    mouse.provider.OnWheel({0.5, -1}, KeyModifiers::Control);
    mouse.provider.OnMagnify(2);
    mouse.provider.OnSwipe({3, 4});
    EXPECT_TRUE(mouse.posted.empty());
    EXPECT_EQ(mouse.input->Records, (std::vector<std::string>{"scroll m1 50,-100", "magnify 2,0", "swipe 3,4"}));
}

TEST(InputProviderTest, InputBoxKeysAreHandledByTheirRules) {
    struct Case {
        Key key;
        KeyModifiers modifiers;
        bool inputHandles, hasFocus, handled;
    };
    const Case cases[] = {
        {Key::Down, KeyModifiers::None, false, true, true}, // unused navigation keys are swallowed
        {Key::Home, KeyModifiers::None, false, true, true},
        {Key::LeftAlt, KeyModifiers::Alt, true, true, false}, // Alt always reaches the window
        {Key::Tab, KeyModifiers::None, false, true, true},
        {Key::Tab, KeyModifiers::None, false, false, false},
        {Key::V, KeyModifiers::Control, false, true, true},
        {Key::V, KeyModifiers::None, false, true, false},
        {Key::Delete, KeyModifiers::None, true, true, true},
        {Key::Delete, KeyModifiers::None, false, true, false},
    };
    for (const Case& c : cases) {
        auto input = std::make_shared<RecordingInput>();
        input->HandleKeys = c.inputHandles;
        KeyboardInputProvider keyboard(input);
        EXPECT_EQ(keyboard.OnInputBoxKeyDown(c.key, c.modifiers, c.hasFocus), c.handled) << int(c.key);
        EXPECT_EQ(input->Records.size(), 1u);
    }
    auto input = std::make_shared<RecordingInput>();
    KeyboardInputProvider keyboard(input);
    int hidden = 0;
    keyboard.SetHideContextMenus([&] { ++hidden; });
    keyboard.OnInputBoxKeyDown(Key::Escape, KeyModifiers::None, true);
    keyboard.OnTextInput("");
    keyboard.OnTextInput("é");
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(keyboard.LastKey(), 27);
    EXPECT_EQ(input->Records, (std::vector<std::string>{"down 27", "text é"}));
    EXPECT_FALSE(keyboard.OnWindowKeyDown(Key::Down, KeyModifiers::None, true)); // the window has no such rule
    EXPECT_TRUE(keyboard.OnWindowKeyDown(Key::Tab, KeyModifiers::None, true));
}
