// Font faces that fail or wait on loading, over the test font's typeface.
#pragma once

#include <atomic>
#include <future>

#include "TextTestFonts.h"
#include "fonts/FontFace.h"
#include "fonts/FontLoadException.h"

namespace Ostrel::Vaz::Testing {

// Fails its first `failures` loads (a download that broke off), then loads the test font.
class FlakyFace final : public Fonts::FontFace {
public:
    explicit FlakyFace(int failures, std::string family = "Flaky")
        : FontFace(family, family + "-Regular", "Regular", 400, 5, Fonts::FontStyleFlags::None),
          failuresLeft(failures) {}
    Fonts::FontFaceKind Kind() const override { return Fonts::FontFaceKind::Embedded; }
    std::atomic<int> failuresLeft;
    std::atomic<int> loads{0};

protected:
    gfx::SKTypeface::Ptr LoadTypeface() override {
        ++loads;
        if (failuresLeft.fetch_sub(1) > 0) throw Fonts::FontLoadException("the font data broke off");
        return Text::Testing::TestFace()->EnsureTypeface();
    }
};

// Loads the test font once the test opens the gate.
class GatedFace final : public Fonts::FontFace {
public:
    GatedFace() : FontFace("Gated", "Gated-Regular", "Regular", 400, 5, Fonts::FontStyleFlags::None) {}
    Fonts::FontFaceKind Kind() const override { return Fonts::FontFaceKind::Embedded; }
    void Open() { m_gate.set_value(); }

protected:
    gfx::SKTypeface::Ptr LoadTypeface() override {
        m_opened.wait();
        return Text::Testing::TestFace()->EnsureTypeface();
    }

private:
    std::promise<void> m_gate;
    std::shared_future<void> m_opened = m_gate.get_future().share();
};

} // namespace Ostrel::Vaz::Testing
