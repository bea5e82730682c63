#pragma once

#include "platform/ui/core/LazyEvent.h"
#include "platform/ui/core/UIObject.h"
#include "platform/ui/media/BrushData.h"
#include "platform/ui/media/Rect.h"
#include "platform/ui/media/Transform.h"

#include <memory>
#include <string_view>

namespace gfx {
class SKPath;
}

namespace Ostrel::UI {

enum class FillRule : std::uint8_t { EvenOdd, NonZero };
OSTREL_UI_ENUM(FillRule, EvenOdd, NonZero)

// A shape to fill, stroke or clip with. Its outline is made once and cached until a property changes.
class Geometry : public UIObject, public IAffectsRender {
    OSTREL_UI_OBJECT(Geometry, UIObject)

public:
    static const StyledProperty<std::shared_ptr<UI::Transform>> TransformProperty;

    // The outline with the transform applied; shared, immutable.
    std::shared_ptr<const gfx::SKPath> PlatformPath() const;
    Rect Bounds() const;
    bool FillContains(Point p) const;
    // On the outline as stroked by the pen.
    bool StrokeContains(const PenData& pen, Point p) const;

    // SVG path data, optionally led by "F0" (even-odd) or "F1" (non-zero); FormatException when invalid.
    static std::shared_ptr<Geometry> Parse(std::string_view text);

protected:
    virtual std::shared_ptr<gfx::SKPath> CreatePath() const = 0;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    // Drops the cached outline (subclasses whose outline changes).
    void InvalidateGeometry();

private:
    mutable std::shared_ptr<const gfx::SKPath> m_path;
};

// A fixed outline: from path data, or made in code.
class StreamGeometry : public Geometry {
    OSTREL_UI_OBJECT(StreamGeometry, Geometry)

public:
    explicit StreamGeometry(std::shared_ptr<const gfx::SKPath> path);
    static std::shared_ptr<StreamGeometry> Parse(std::string_view text);

protected:
    std::shared_ptr<gfx::SKPath> CreatePath() const override;

private:
    std::shared_ptr<const gfx::SKPath> m_source;
};

class RectangleGeometry : public Geometry {
    OSTREL_UI_OBJECT(RectangleGeometry, Geometry)

public:
    static const StyledProperty<UI::Rect> RectProperty;
    RectangleGeometry() = default;
    explicit RectangleGeometry(const UI::Rect& rect) { SetValue(RectProperty, rect); }

protected:
    std::shared_ptr<gfx::SKPath> CreatePath() const override;
};

class EllipseGeometry : public Geometry {
    OSTREL_UI_OBJECT(EllipseGeometry, Geometry)

public:
    static const StyledProperty<UI::Rect> RectProperty;
    EllipseGeometry() = default;
    explicit EllipseGeometry(const UI::Rect& rect) { SetValue(RectProperty, rect); }

protected:
    std::shared_ptr<gfx::SKPath> CreatePath() const override;
};

} // namespace Ostrel::UI
