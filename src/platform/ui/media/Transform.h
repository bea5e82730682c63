#pragma once

#include "platform/ui/core/LazyEvent.h"
#include "platform/ui/core/UIObject.h"
#include "platform/ui/media/Matrix.h"

#include <memory>
#include <vector>

namespace Ostrel::UI {

// Something a visual draws or places itself with that can change on its own (a brush whose colour is bound,
// a transform whose angle animates): the visuals using it redraw when it changes. A theme brush may serve
// thousands of visuals: they register in constant time, are held weakly and are dropped once they no
// longer use it.
class IAffectsRender {
public:
    virtual ~IAffectsRender() = default;
    // For other listeners.
    Event<>& Invalidated() { return m_invalidated.Get(); }
    // A visual drawing with this object (its property holds it).
    void AddDependent(const std::shared_ptr<UIObject>& visual);

protected:
    // Tells the listeners and the visuals that still use it.
    void RaiseInvalidated();

private:
    LazyEvent<> m_invalidated;
    std::vector<std::weak_ptr<UIObject>> m_dependents;
    std::size_t m_purgeAt = 16;
};

// A 2D transform as a UI object: its properties may be set, styled and bound.
class Transform : public UIObject, public IAffectsRender {
    OSTREL_UI_OBJECT(Transform, UIObject)

public:
    virtual Matrix Value() const = 0;

    // "translate(10,20) rotate(45deg)"-style operations are not supported; text is six matrix numbers.
    static std::shared_ptr<Transform> Parse(std::string_view text);

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
};

class MatrixTransform : public Transform {
    OSTREL_UI_OBJECT(MatrixTransform, Transform)

public:
    static const StyledProperty<Matrix> MatrixProperty;
    MatrixTransform() = default;
    explicit MatrixTransform(const Matrix& m) { SetValue(MatrixProperty, m); }
    UI::Matrix Value() const override { return GetValue(MatrixProperty); }
};

class TranslateTransform : public Transform {
    OSTREL_UI_OBJECT(TranslateTransform, Transform)

public:
    static const StyledProperty<double> XProperty;
    static const StyledProperty<double> YProperty;
    TranslateTransform() = default;
    TranslateTransform(double x, double y);
    Matrix Value() const override;
};

class ScaleTransform : public Transform {
    OSTREL_UI_OBJECT(ScaleTransform, Transform)

public:
    static const StyledProperty<double> ScaleXProperty;
    static const StyledProperty<double> ScaleYProperty;
    ScaleTransform() = default;
    ScaleTransform(double x, double y);
    Matrix Value() const override;
};

// Rotation about the origin (a visual's RenderTransformOrigin moves it), in degrees, clockwise on screen.
class RotateTransform : public Transform {
    OSTREL_UI_OBJECT(RotateTransform, Transform)

public:
    static const StyledProperty<double> AngleProperty;
    RotateTransform() = default;
    explicit RotateTransform(double angle);
    Matrix Value() const override;
};

// The transforms applied in order.
class TransformGroup : public Transform {
    OSTREL_UI_OBJECT(TransformGroup, Transform)

public:
    void Add(std::shared_ptr<Transform> child);
    const std::vector<std::shared_ptr<Transform>>& Children() const { return m_children; }
    Matrix Value() const override;

private:
    std::vector<std::shared_ptr<Transform>> m_children;
    std::vector<Subscription> m_subscriptions;
};

} // namespace Ostrel::UI
