#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "gfx/SKPath.h"
#include "gfx/SKPicture.h"
#include "gfx/SKRect.h"
#include "style/TextStyleEnums.h"

namespace gfx {
class SKCanvas;
class SKPaint;
} // namespace gfx

namespace Ostrel::Vaz::Paths {
class MultiPath;
}

namespace Ostrel::Text {

class ShapedTextRun;
class TextLayout;
class TextLine;

// A laid-out text recorded once into a picture, placed in its box by vertical alignment, with the box bounds (the
// picture's cull rectangle and the layer's hit area) and a path of the lines' baselines (the first point's y is
// the first baseline). Frames replay the picture. Built on the render thread; copies share the picture, which goes
// with the last share.
class TextDrawing {
public:
    // The picture with a share count (1 when made).
    class SKPictureRefCounter {
    public:
        explicit SKPictureRefCounter(gfx::SKPicture::Ptr picture) : m_picture(std::move(picture)) {}
        const gfx::SKPicture::Ptr& Picture() const { return m_picture; }
        std::int32_t ShareCount() const { return m_count.load(); }
        void AddShare() { m_count.fetch_add(1); }
        // Lowers the share count; the last share disposes the picture.
        void Dispose();

    private:
        gfx::SKPicture::Ptr m_picture;
        std::atomic<std::int32_t> m_count{1};
    };

    // Records the layout's lines. clip, when given, limits the bounds (lines starting below it are not recorded).
    // ArgumentOutOfRangeException ("verticalAlignment") for an alignment above 3.
    TextDrawing(const TextLayout& layout, std::optional<gfx::SKRect> clip, TextVerticalAlignment verticalAlignment,
                float boxHeight);
    // A copy that shares the picture and the outline, with its own baselines.
    TextDrawing(const TextDrawing& other);
    TextDrawing& operator=(const TextDrawing&) = delete;
    ~TextDrawing();

    const std::shared_ptr<SKPictureRefCounter>& Picture() const { return m_picture; }
    const gfx::SKPath& Baselines() const { return m_baselines; }
    // The outline of text laid along a path, set by the text layer.
    const std::shared_ptr<const Vaz::Paths::MultiPath>& MultiPath() const { return m_multiPath; }
    void SetMultiPath(std::shared_ptr<const Vaz::Paths::MultiPath> path) { m_multiPath = std::move(path); }
    float VerticalOffset() const { return m_verticalOffset; }
    std::int32_t LineCount() const { return m_lineCount; }
    bool HasRightToLeftRuns() const { return m_hasRightToLeftRuns; }
    bool IsClipped() const { return m_isClipped; }
    bool IsOnPath() const { return m_isOnPath; }
    void SetIsOnPath(bool value) { m_isOnPath = value; }
    const gfx::SKRect& Bounds() const { return m_bounds; }

    // Paints one line with its pen at (x, y): each shaped run (not a final zero-width line-break run) at its
    // baseline offset, and adds the line's baseline segment when it lies inside the bounds.
    void DrawTextLine(gfx::SKCanvas& canvas, const TextLine& line, gfx::SKPaint& paint, float x, float y);
    // Paints one run with its box's top-left at (x, top): its glyphs in the style's colour, then its strikethrough
    // and underline.
    static void DrawTextRun(gfx::SKCanvas& canvas, ShapedTextRun& run, gfx::SKPaint& paint, float x, float top);

    // Gives up this share of the picture and the baselines.
    void Dispose();

private:
    std::shared_ptr<SKPictureRefCounter> m_picture;
    gfx::SKPath m_baselines;
    std::shared_ptr<const Vaz::Paths::MultiPath> m_multiPath;
    float m_verticalOffset = 0;
    std::int32_t m_lineCount = 0;
    bool m_hasRightToLeftRuns = false;
    bool m_isClipped = false;
    bool m_isOnPath = false;
    bool m_disposed = false;
    gfx::SKRect m_bounds;
};

} // namespace Ostrel::Text
