#pragma once

namespace gfx {
class SKCanvas;
}

namespace Ostrel::Text {
class TextLine;
}

namespace Ostrel::Vaz {
class Paint;
}

namespace Ostrel::Rendering {

// Texts and the text caret drawn straight on a canvas with a target's paint: overlay labels, buttons and
// name tags, and the on-canvas text editor's caret. Render thread only.
class CanvasExtensions {
public:
    CanvasExtensions() = delete;

    // One laid-out line with its origin at (x, y), run after run, in the fill paint's colour; nothing for a
    // missing line.
    static void DrawTextLine(gfx::SKCanvas& canvas, Text::TextLine* textLine, Vaz::Paint& paint, float x, float y);
    // The caret from (x0, y0) to (x1, y1): the inverse of whatever lies under it.
    static void DrawCaret(gfx::SKCanvas& canvas, Vaz::Paint& paint, float x0, float y0, float x1, float y1,
                          float width);
    // The caret with a small triangular flag at (x1, y1) telling the text direction: to the right, or to the
    // left when pointsLeft.
    static void DrawCaretFlag(gfx::SKCanvas& canvas, Vaz::Paint& paint, bool pointsLeft, float x0, float y0, float x1,
                              float y1, float width);
};

} // namespace Ostrel::Rendering
