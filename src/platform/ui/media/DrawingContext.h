// What a visual's Render draws with: the calls are recorded into the visual's display list on the UI
// thread and drawn on the render thread.
#pragma once

#include "platform/ui/media/BoxShadow.h"
#include "platform/ui/media/Brush.h"
#include "platform/ui/media/Geometry.h"
#include "platform/ui/media/ICustomDrawOperation.h"
#include "platform/ui/media/Pen.h"
#include "platform/ui/media/RoundedRect.h"
#include "platform/ui/media/TextEngine.h"

#include <memory>

namespace Ostrel::UI {

class DisplayList;

class DrawingContext {
public:
    // Undoes a Push when it goes out of scope.
    class [[nodiscard]] PushedState {
    public:
        explicit PushedState(DrawingContext* context) : m_context(context) {}
        PushedState(PushedState&& other) noexcept : m_context(std::exchange(other.m_context, nullptr)) {}
        PushedState(const PushedState&) = delete;
        PushedState& operator=(const PushedState&) = delete;
        ~PushedState() {
            if (m_context) m_context->Pop();
        }

    private:
        DrawingContext* m_context;
    };

    DrawingContext();
    ~DrawingContext();
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

    // A brush or pen brush that is null draws nothing (and takes no pointer input there).
    void DrawRectangle(const IBrush* brush, const Pen* pen, const Rect& rect, double radiusX = 0, double radiusY = 0,
                       const BoxShadows& shadows = {});
    // Shadows first (outer ones outside the shape only), then the fill, the inset shadows, the outline.
    void DrawRectangle(const IBrush* brush, const Pen* pen, const RoundedRect& rect, const BoxShadows& shadows = {});
    void DrawEllipse(const IBrush* brush, const Pen* pen, Point center, double radiusX, double radiusY);
    void DrawLine(const Pen& pen, Point p1, Point p2);
    void DrawGeometry(const IBrush* brush, const Pen* pen, const Geometry& geometry);
    // The source part of the image (device-independent units of its natural size) into dest.
    void DrawImage(const IImage& image, const Rect& source, const Rect& dest);
    void DrawImage(const IImage& image, const Rect& dest);
    void DrawText(std::shared_ptr<const ITextLayout> layout, Point origin, const IBrush* foreground);
    // Runs the operation on the render thread with the frame's canvas.
    void Custom(std::shared_ptr<ICustomDrawOperation> operation);

    PushedState PushTransform(const Matrix& matrix);
    PushedState PushClip(const Rect& clip);
    PushedState PushClip(const RoundedRect& clip);
    PushedState PushGeometryClip(const Geometry& clip);
    PushedState PushOpacity(double opacity);

    bool IsEmpty() const;
    // The recorded drawing; the context is empty afterwards.
    std::shared_ptr<const DisplayList> Finish();

private:
    void Pop();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ostrel::UI
