// Small helpers of the path tests: a readable dump of a path's verbs and points.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "geometry/Vertex.h"
#include "gfx/SKPath.h"
#include "gfx/SKPathIterator.h"

namespace Ostrel::Paths::Testing {

// A straight (sharp) vertex at (x, y) with the given corner radius.
inline Vertex Corner(float x, float y, float radius = 0) {
    return Vertex({x, y}, {x, y}, {x, y}, radius, CurveMode::Straight, false, false);
}

// "M90,0 C95.524,0 100,4.476 100,10 L100,40 ... Z", numbers rounded to three decimals.
inline std::string Dump(const gfx::SKPath& path) {
    auto number = [](float v) {
        char buffer[32];
        double rounded = std::nearbyint(static_cast<double>(v) * 1000) / 1000;
        if (rounded == 0) rounded = 0; // no "-0"
        std::snprintf(buffer, sizeof buffer, "%g", rounded);
        return std::string(buffer);
    };
    auto point = [&](gfx::SKPoint p) { return number(p.x) + "," + number(p.y); };
    std::string text;
    auto it = path.CreateRawIterator();
    gfx::SKPoint pts[4];
    for (;;) {
        gfx::SKPathVerb verb = it.Next(pts);
        std::string part;
        switch (verb) {
            case gfx::SKPathVerb::Move: part = "M" + point(pts[0]); break;
            case gfx::SKPathVerb::Line: part = "L" + point(pts[1]); break;
            case gfx::SKPathVerb::Quad: part = "Q" + point(pts[1]) + " " + point(pts[2]); break;
            case gfx::SKPathVerb::Conic: part = "K" + point(pts[1]) + " " + point(pts[2]); break;
            case gfx::SKPathVerb::Cubic: part = "C" + point(pts[1]) + " " + point(pts[2]) + " " + point(pts[3]); break;
            case gfx::SKPathVerb::Close: part = "Z"; break;
            case gfx::SKPathVerb::Done: return text;
        }
        if (!text.empty()) text += " ";
        text += part;
    }
}

// The verbs only: "MCLCLCLCZ".
inline std::string Verbs(const gfx::SKPath& path) {
    std::string text;
    for (gfx::SKPathVerb verb : path.Verbs()) text += "MLQKCZ"[static_cast<int>(verb)];
    return text;
}

} // namespace Ostrel::Paths::Testing
