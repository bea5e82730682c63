#pragma once

#include <utility>
#include <vector>

#include "geometry/Vertex.h"
#include "gfx/SKPath.h"

namespace Ostrel::Paths {

// Turns any drawable path back into vertex lists, one per contour.
class SKPathIterator {
public:
    // (closed, vertices) per contour, in path order. Quads and conics become cubics by degree elevation;
    // a contour that is not closed reports false.
    static std::vector<std::pair<bool, std::vector<Vertex>>> IterateVertices(const gfx::SKPath& path);
    // Appends the quadratic segment from the list's last vertex through control c to p as a cubic;
    // returns p.
    static Vector2 ExecuteQuad(std::vector<Vertex>& list, Vector2 control, Vector2 end);
};

} // namespace Ostrel::Paths
