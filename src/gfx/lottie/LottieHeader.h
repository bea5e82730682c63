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

// Bounds on what the player is handed. Files within them build in bounded memory.
// The largest side accepted, in pixels.
inline constexpr double kMaxSide = 16384;
// The deepest nesting of JSON arrays and objects; the player parses and builds recursively.
inline constexpr unsigned kMaxDepth = 128;
// The most frames per second, and the most frames from the in to the out point (also a bound on each).
inline constexpr double kMaxFps = 1000;
inline constexpr double kMaxFrames = 10'000'000;
// The most layers and shape items the player builds, counting each copy a repeater makes and each showing
// of a precomposition.
inline constexpr double kMaxObjects = 200'000;
// The deepest chain of precompositions, and the most points of a star.
inline constexpr int kMaxPrecompNesting = 32;
inline constexpr double kMaxStarPoints = 10'000;

// Reads and checks the header: valid JSON nested at most kMaxDepth deep, an object with positive "w", "h"
// (at most kMaxSide) and "fr" (at most kMaxFps), "op" after "ip" (within kMaxFrames), a "layers" array,
// no external asset path that leaves the resource folder, no precomposition that contains itself, and
// content within the bounds above. False with the reason in error otherwise. Parses iteratively: never
// recurses with the input's depth.
bool ReadLottieHeader(std::string_view json, LottieHeader& header, std::string& error);

} // namespace gfx::lottie
