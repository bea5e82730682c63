#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "gfx/SKPath.h"

namespace Ostrel {
class TextStyle;
}

namespace Ostrel::Text {

class ShapedTextRun;
class TextLayout;

// Laid-out text as vector outlines, in the layout's coordinates (y down from its top-left): glyph outlines at the
// runs' places, underlines stroked into outlines and strikethroughs as quadrilaterals. Stateless; every call makes
// new paths that the caller owns.
class TextPathBuilder {
public:
    // All outlines in one path, lines starting at y = top; merged (overlaps removed) when the path has fewer than
    // 10,000 points. ArgumentNullException when an underline cannot be stroked.
    static gfx::SKPath BuildSinglePathFromText(const TextLayout& layout, float top = 0);
    // The outlines split at every change of colour, each with the style of its runs, in text order; lines
    // collapsed with an ellipsis are left out. Not merged.
    static std::vector<std::pair<gfx::SKPath, std::shared_ptr<TextStyle>>> BuildPathsFromText(const TextLayout& layout);
    // Adds the outlines of a run whose box has its top-left at (x, y) (glyph offsets not applied).
    static void DrawGlyphRun(gfx::SKPath& path, ShapedTextRun& run, float x, float y);
};

// Text laid along a guide path: the runs of all lines end to end (line breaks ignored) from the start offset, moved
// along the guide by the alignment (0 start, 1 centre, 2 end of the free length), and off it by the vertical offset
// along the normal. Only the guide's first contour is used. Stateless.
class TextOnPathBuilder {
public:
    // Upright glyphs, each turned to the guide's direction about the middle of its baseline, which sits on the
    // guide; glyphs whose centre falls outside the guide are left out.
    static gfx::SKPath CreateTextOnPath(const gfx::SKPath& guide, const TextLayout& layout, int alignment,
                                        float startOffset, float verticalOffset);
    // Glyph outlines bent along the guide (straight edges become curves); a glyph that reaches the guide at all
    // is kept.
    static gfx::SKPath CreateWarpedTextOnPath(const gfx::SKPath& guide, const TextLayout& layout, int alignment,
                                              float startOffset, float verticalOffset);
};

} // namespace Ostrel::Text
