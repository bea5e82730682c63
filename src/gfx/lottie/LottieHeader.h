// The top-level facts of a Lottie file, checked before the player sees it. Private to gfx.
#pragma once

#include <string>
#include <string_view>

namespace gfx::lottie {

struct LottieHeader {
    std::string version;
    double fps = 0;
    double inPoint = 0;
    double outPoint = 0;
    double width = 0;
    double height = 0;
};

// The largest side accepted, in pixels.
inline constexpr double kMaxSide = 16384;

// Reads and checks the header: valid JSON, an object with positive "w", "h" (at most kMaxSide) and "fr",
// "op" after "ip", a "layers" array, and no external asset path that leaves the resource folder.
// False with the reason in error otherwise.
bool ReadLottieHeader(std::string_view json, LottieHeader& header, std::string& error);

} // namespace gfx::lottie
