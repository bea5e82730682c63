#pragma once

#include <optional>

#include "gfx/SKPath.h"
#include "gfx/SKRect.h"

namespace Ostrel::Paths {

class VazPath;

// A finished drawable path handed between outline, bounds and boolean code, with its closed flag, point
// count, ownership flag and lazily computed tight bounds. Copies of the path share storage until changed.
class VazPathBasic {
public:
    // Closed and owned, with the given tight bounds cached.
    VazPathBasic(gfx::SKPath path, const gfx::SKRect& tightBounds);
    VazPathBasic(gfx::SKPath path, bool isClosed, bool ownsSkPath);
    // The path's drawable path (built when needed). Closed when the path is, or when an open path of more
    // than one point ends where it starts.
    VazPathBasic(const VazPath& path, bool copy);

    // A copy of other's path, point count and closed flag; not owned, no cached bounds.
    static VazPathBasic Copy(const VazPathBasic& other);
    // The shared empty value: closed, not owned.
    static const VazPathBasic& Empty();

    const gfx::SKPath& SkPath() const { return m_skPath; }
    int PointCount() const { return m_pointCount; }
    bool OwnsSkPath() const { return m_ownsSkPath; }
    bool IsClosed() const { return m_isClosed; }
    // Computed once; not synchronised.
    gfx::SKRect TightBounds() const;
    // A single line, or three points of which the first and the last are the same.
    bool IsLine() const;

    // First and last point exactly equal. Throws InvalidOperationException for a path without points.
    static bool IsLastPointSameAsFirst(const gfx::SKPath& path);

private:
    gfx::SKPath m_skPath;
    int m_pointCount = 0;
    bool m_ownsSkPath = false;
    bool m_isClosed = true;
    mutable std::optional<gfx::SKRect> m_tightBounds;
};

} // namespace Ostrel::Paths
