#include "platform/ui/media/Transform.h"

#include "platform/ui/tree/Visual.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

namespace Ostrel::UI {

void IAffectsRender::AddDependent(const std::shared_ptr<UIObject>& visual) {
    if (m_dependents.size() >= m_purgeAt) {
        std::erase_if(m_dependents, [](const auto& w) { return w.expired(); });
        m_purgeAt = std::max<std::size_t>(16, m_dependents.size() * 2);
    }
    m_dependents.push_back(visual);
}

void IAffectsRender::RaiseInvalidated() {
    m_invalidated.Raise();
    if (m_dependents.empty()) return;
    // Visuals that still use this object (once each); the others leave the list.
    auto dependents = std::move(m_dependents);
    m_dependents.clear();
    std::unordered_set<const UIObject*> seen;
    for (auto& weak : dependents) {
        auto object = weak.lock();
        if (!object || !seen.insert(object.get()).second) continue;
        auto* visual = dynamic_cast<Visual*>(object.get());
        if (visual && visual->OnAffectsRenderInvalidated(*this)) m_dependents.push_back(std::move(weak));
    }
    m_purgeAt = std::max<std::size_t>(16, m_dependents.size() * 2);
}

OSTREL_UI_OBJECT_IMPL(Transform) {}

std::shared_ptr<Transform> Transform::Parse(std::string_view text) {
    return std::make_shared<MatrixTransform>(Matrix::Parse(text));
}

void Transform::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    UIObject::OnPropertyChanged(change);
    RaiseInvalidated();
}

constinit const StyledProperty<Matrix> MatrixTransform::MatrixProperty{"Matrix", Owner<MatrixTransform>};
OSTREL_UI_OBJECT_IMPL(MatrixTransform) { PropertyRegistry::Register(MatrixProperty); }

constinit const StyledProperty<double> TranslateTransform::XProperty{"X", Owner<TranslateTransform>, 0.0};
constinit const StyledProperty<double> TranslateTransform::YProperty{"Y", Owner<TranslateTransform>, 0.0};
OSTREL_UI_OBJECT_IMPL(TranslateTransform) { PropertyRegistry::Register(XProperty, YProperty); }

TranslateTransform::TranslateTransform(double x, double y) {
    SetValue(XProperty, x);
    SetValue(YProperty, y);
}

Matrix TranslateTransform::Value() const { return Matrix::CreateTranslation(GetValue(XProperty), GetValue(YProperty)); }

constinit const StyledProperty<double> ScaleTransform::ScaleXProperty{"ScaleX", Owner<ScaleTransform>, 1.0};
constinit const StyledProperty<double> ScaleTransform::ScaleYProperty{"ScaleY", Owner<ScaleTransform>, 1.0};
OSTREL_UI_OBJECT_IMPL(ScaleTransform) { PropertyRegistry::Register(ScaleXProperty, ScaleYProperty); }

ScaleTransform::ScaleTransform(double x, double y) {
    SetValue(ScaleXProperty, x);
    SetValue(ScaleYProperty, y);
}

Matrix ScaleTransform::Value() const { return Matrix::CreateScale(GetValue(ScaleXProperty), GetValue(ScaleYProperty)); }

constinit const StyledProperty<double> RotateTransform::AngleProperty{"Angle", Owner<RotateTransform>, 0.0};
OSTREL_UI_OBJECT_IMPL(RotateTransform) { PropertyRegistry::Register(AngleProperty); }

RotateTransform::RotateTransform(double angle) { SetValue(AngleProperty, angle); }

Matrix RotateTransform::Value() const {
    return Matrix::CreateRotation(GetValue(AngleProperty) * std::numbers::pi / 180);
}

OSTREL_UI_OBJECT_IMPL(TransformGroup) {}

void TransformGroup::Add(std::shared_ptr<Transform> child) {
    m_subscriptions.push_back(child->Invalidated().Subscribe([this] { RaiseInvalidated(); }));
    m_children.push_back(std::move(child));
    RaiseInvalidated();
}

Matrix TransformGroup::Value() const {
    Matrix result;
    for (const auto& child : m_children) result = result * child->Value();
    return result;
}

} // namespace Ostrel::UI
