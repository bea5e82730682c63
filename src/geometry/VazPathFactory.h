#pragma once

namespace Ostrel::Paths {

class VazPath;

// Fills a path with the vertices of a standard shape in the unit square; the shape layers then scale it
// by their size through the path's transform. Transform, fill type and caches are left alone.
class VazPathFactory {
public:
    // The full ellipse when |arcAngle| < 1e-4 and arcRatio < 1e-10, else an arc, pie or ring; closed
    // unless the ratio is 1 or more.
    static void CreateCircle(VazPath& path, float arcAngle, float arcRatio, float arcStartAngle);
    // Appends the four Mirrored ellipse vertices (left, top, right, bottom) without clearing the list.
    static void CreateEllipse(VazPath& path);
    static void CreateRectangle(VazPath& path);
    static void CreateTriangle(VazPath& path);
    // count vertices at distance radius from the centre, starting at the top, clockwise on screen.
    static void CreateRegularPolygon(VazPath& path, int count, float radius);
    // 2·count vertices alternating between radius 0.5 and innerRadius, starting at the top.
    static void CreateStar(VazPath& path, int count, float innerRadius);
};

} // namespace Ostrel::Paths
