// The operations of display lists (private to the toolkit's drawing code).
#pragma once

#include "platform/ui/media/BoxShadow.h"
#include "platform/ui/media/BrushData.h"
#include "platform/ui/media/ICustomDrawOperation.h"
#include "platform/ui/media/Matrix.h"
#include "platform/ui/media/RoundedRect.h"
#include "platform/ui/media/TextEngine.h"

#include <memory>
#include <optional>
#include <variant>

namespace gfx {
class SKImage;
class SKPath;
} // namespace gfx

namespace Ostrel::UI::Detail {

struct PushTransformOp {
    Matrix matrix;
    bool operator==(const PushTransformOp&) const = default;
};
struct PushClipOp {
    RoundedRect clip;
    bool operator==(const PushClipOp&) const = default;
};
struct PushGeometryClipOp {
    std::shared_ptr<const gfx::SKPath> path;
    bool operator==(const PushGeometryClipOp&) const = default;
};
struct PushOpacityOp {
    double opacity;
    bool operator==(const PushOpacityOp&) const = default;
};
struct PopOp {
    bool operator==(const PopOp&) const = default;
};
struct RectangleOp {
    std::optional<BrushData> brush;
    std::optional<PenData> pen;
    RoundedRect rect;
    BoxShadows shadows;
    bool operator==(const RectangleOp&) const = default;
};
struct EllipseOp {
    std::optional<BrushData> brush;
    std::optional<PenData> pen;
    Rect rect;
    bool operator==(const EllipseOp&) const = default;
};
struct LineOp {
    PenData pen;
    Point p1, p2;
    bool operator==(const LineOp&) const = default;
};
struct GeometryOp {
    std::optional<BrushData> brush;
    std::optional<PenData> pen;
    std::shared_ptr<const gfx::SKPath> path;
    bool operator==(const GeometryOp&) const = default;
};
struct ImageOp {
    std::shared_ptr<const gfx::SKImage> image;
    Rect source, dest;
    bool operator==(const ImageOp&) const = default;
};
struct TextOp {
    std::shared_ptr<const ITextLayout> layout;
    Point origin;
    BrushData brush;
    bool operator==(const TextOp&) const = default;
};
struct CustomOp {
    std::shared_ptr<ICustomDrawOperation> operation;
    bool operator==(const CustomOp& other) const {
        return operation == other.operation || (operation && operation->Equals(other.operation.get()));
    }
};

struct DisplayOp {
    std::variant<PushTransformOp, PushClipOp, PushGeometryClipOp, PushOpacityOp, PopOp, RectangleOp, EllipseOp, LineOp,
                 GeometryOp, ImageOp, TextOp, CustomOp>
        op;
    // Of drawing operations: what it may touch, in the list's coordinates (pushes applied).
    Rect bounds;
    bool operator==(const DisplayOp& other) const { return op == other.op; }
};

} // namespace Ostrel::UI::Detail
