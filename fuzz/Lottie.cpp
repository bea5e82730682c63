// Lottie animation JSON: the header check, loading by the player and two rendered frames.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gfx/SkottieAnimation.h"
#include "gfx/lottie/TimeLimit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A frame the player cannot finish is given up on quickly; the run goes on.
    static const bool limited = (gfx::lottie::SetPlayerTimeLimit(std::chrono::milliseconds(2000)), true);
    (void)limited;
    std::string error;
    auto animation =
        gfx::SkottieAnimation::Make(std::string_view(reinterpret_cast<const char*>(data), size), {}, &error);
    if (!animation) return 0;
    (void)animation->Render(32, 32);
    animation->Seek(0.5);
    (void)animation->Render(17, 9);
    return 0;
}
