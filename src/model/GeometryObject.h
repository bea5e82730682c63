#pragma once

#include "geometry/Matrix.h"
#include "geometry/Vector2.h"
#include "gfx/Forward.h"
#include "gfx/SKSize.h"
#include "model/ResizeReasons.h"
#include "model/SizeChange.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"

namespace Ostrel::Vaz {

class Paint;
struct RenderContext;

// The root of everything that has a place on the canvas: a local transform (object space to parent
// space) and a size (the content occupies (0, 0, width, height) of object space). Every change ends in
// one of two hooks, OnTransformChanged or OnSizeChanged; this class itself only notifies.
//
// Subscribing to PropertyChanged is safe from any thread; everything else belongs to the thread that
// owns the document model (the render thread).
class GeometryObject : public INotifyPropertyChanged {
public:
    GeometryObject() = default;
    GeometryObject(const GeometryObject&) = delete;
    GeometryObject& operator=(const GeometryObject&) = delete;
    ~GeometryObject() override = default;

    PropertyChangedEvent& PropertyChanged() override { return m_propertyChanged; }
    // Raises PropertyChanged with this object as sender (nothing when no one listens).
    void RaisePropertyChanged(const PropertyChangedEventArgs& args);

    const Maths::Matrix& Transform() const { return m_transform; }
    // Nothing when all six fields are exactly equal; the hook is told "move only" when the linear part
    // is unchanged within 1e-10.
    void SetTransform(const Maths::Matrix& value);

    gfx::SKSize Size() const { return m_size; }
    float Width() const { return m_size.width; }
    float Height() const { return m_size.height; }
    // For objects being set up: stores the size and reports it as old and new with reason Initialization.
    // Edits go through Resize.
    void SetSize(gfx::SKSize size);
    // Stores the size and calls OnSizeChanged, unless it is unchanged within 1e-10. An old dimension of at
    // most 1 is reported as 1 when either old dimension is about 0, so listeners never divide by zero.
    void Resize(ResizeReasons reasons, float width, float height);

    Vector2 Pos() const { return m_transform.Translation(); }
    float PosX() const { return m_transform.TransX(); }
    float PosY() const { return m_transform.TransY(); }
    // Change only the translation (nothing when unchanged within 1e-10); the hook is told "move only".
    void SetPos(float x, float y);
    void SetPosX(float x);
    void SetPosY(float y);

    // Replaces the linear part by a pure rotation, keeping the translation; nothing when the linear part
    // is already that rotation within 1e-10. The pivot form gives the same linear part.
    void SetRotationRad(float angle);
    void SetRotationRad(float angle, float pivotX, float pivotY);
    // Mirror the object about the middle of its box, in its parent's space.
    void FlipHorizontal();
    void FlipVertical();

    // Copies the source's transform and size and reports the size change with reason CloneFill (the old
    // size is this object's previous one). No transform hook is called.
    void ApplyBoxPropertiesFrom(const GeometryObject& source);

    virtual bool IsFlippedHorizontal() const;
    virtual bool IsFlippedVertical() const;

    // Draws the object. Base: the debug outline of the object's box when RenderConfig asks for object sizes.
    virtual void Draw(gfx::SKCanvas& canvas, Paint& paint, const RenderContext& context);

protected:
    // After every transform change; moveOnly when only the translation changed. Base raises "Transform".
    virtual void OnTransformChanged(bool moveOnly);
    // After every size change. Base raises "Size".
    virtual void OnSizeChanged(const SizeChange& change);

private:
    PropertyChangedEvent m_propertyChanged;
    Maths::Matrix m_transform = Maths::Matrix::Identity();
    gfx::SKSize m_size{100, 100};
};

} // namespace Ostrel::Vaz
