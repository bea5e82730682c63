// Antialiased coverage of filled paths: each pixel gets the exact area its square shares with the shape
// (curves flattened to within a tenth of a pixel first, as the library does), under the non-zero or even-odd rule.
// Edges leave cells where they cross pixels; between cells a row's coverage is constant, so rows come out as runs.
// Cells are summed in place over the shape's bounds, and a bit per pixel marks those touched, so a row's cells
// are found in order without sorting.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/SKPath.h"
#include "gfx/SKRectI.h"
#include "gfx/canvas/Blitter.h"

namespace gfx::canvas {

class Rasterizer {
public:
    // A run of pixels of one coverage (1 to 255) on a row, x in device pixels.
    using Span = CoverageRun;

    // Accumulates the edges of path (device pixels; its fill type, never inverse) inside clip. False when
    // nothing can be covered (empty, outside the clip or not finite). Axis-aligned rectangles, and frames
    // of one inside another (rectangle strokes), are covered by their exact areas without any edge work.
    bool Reset(const SKPath& path, const SKRectI& clip);
    // The pixels that may be covered (within the clip).
    const SKRectI& Bounds() const { return m_bounds; }
    // Whether the last fill was covered as one rectangle or a frame (its rows have few, fixed runs).
    bool IsRects() const { return m_rects; }
    // The covered runs of row y (inside Bounds), left to right. Each row is read once.
    void RowSpans(int y, std::vector<Span>& spans);

private:
    void AddLine(float x0, float y0, float x1, float y1);
    void AddLineInside(float x0, float y0, float x1, float y1);
    void AddQuad(const SKPoint p[3]);
    void AddCubic(const SKPoint p[4]);
    void AddCell(int row, int x, float delta) {
        const size_t at = size_t(row) * size_t(m_stride) + size_t(x);
        m_deltas[at] += delta;
        m_touched[size_t(row) * size_t(m_words) + size_t(x >> 6)] |= uint64_t(1) << (x & 63);
    }
    void ClearCells();
    uint8_t CoverageOf(float sum) const;
    bool ResetRects(const SKPath& path, const SKRectI& clip);
    void RectRowSpans(int y, std::vector<Span>& spans);

    SKRectI m_bounds;
    bool m_evenOdd = false;
    int m_width = 0, m_height = 0;
    // A change of coverage where an edge crosses a pixel (from that pixel on), per pixel of the bounds and
    // one column either side; and a bit per such pixel set where there is one. Both are all zero outside a
    // fill, as reading a row clears it.
    int m_stride = 0, m_words = 0;
    std::vector<float> m_deltas;
    std::vector<uint64_t> m_touched;
    int m_rowsLeft = 0; // rows of the last fill not read yet
    // Rectangle mode: the outer rectangle less the inner one (empty for a plain rectangle), device pixels.
    bool m_rects = false;
    SKRect m_outer, m_inner;
    std::vector<int> m_outerCuts, m_frameCuts;      // columns where coverage may change, without and with the inner
    float m_lastOuterRow = -1, m_lastInnerRow = -1; // the last row's vertical shares, and its runs
    std::vector<Span> m_lastSpans;
};

} // namespace gfx::canvas
