// The questions tools, inspectors and commands ask about a layer: its place, components, lines, style and
// the union of several layers' boxes.
#include <cmath>
#include <limits>
#include <typeinfo>

#include "app/base/ILaunchService.h"
#include "geometry/Matrix.h"
#include "geometry/VazPath.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/LayerExtensions.h"
#include "model/LayersBag.h"
#include "model/PageLayer.h"
#include "model/PathLayer.h"
#include "model/ShapeLayer.h"
#include "model/StyledLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentsHelper.h"
#include "model/components/InstanceLayer.h"
#include "model/layout/AutoLayoutContainerInfo.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/NestedFrameInfo.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

namespace {

std::shared_ptr<Layer> SharedLayer(Layer* layer) {
    return layer ? std::static_pointer_cast<Layer>(layer->weak_from_this().lock()) : nullptr;
}

bool IsExactlyPage(const Layer* layer) { return layer && typeid(*layer) == typeid(PageLayer); }

float UnionMin(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    if (a == b) return std::signbit(a) ? a : b;
    return a < b ? a : b;
}
float UnionMax(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    if (a == b) return std::signbit(a) ? b : a;
    return a > b ? a : b;
}

} // namespace

std::shared_ptr<Layer> LayerExtensions::GetRootFrame(Layer& layer) {
    if (dynamic_cast<FrameLayer*>(&layer) && IsExactlyPage(layer.ParentLayer())) return SharedLayer(&layer);
    std::shared_ptr<FrameLayer> top = GetTopParent<FrameLayer>(layer);
    if (top && IsExactlyPage(top->ParentLayer())) return top;
    return nullptr;
}

std::shared_ptr<Layer> LayerExtensions::GetComponentOfLayer(Layer& layer) {
    for (Layer* l = &layer; l; l = l->ParentLayer()) {
        if (typeid(*l) == typeid(ComponentLayer)) return SharedLayer(l);
        if (IsExactlyPage(l)) return nullptr;
    }
    return nullptr;
}

std::shared_ptr<Layer> LayerExtensions::GetTopInstance(Layer& layer) {
    if (layer.InsideInstance()) return GetTopParent<InstanceLayer>(layer);
    return typeid(layer) == typeid(InstanceLayer) ? SharedLayer(&layer) : nullptr;
}

bool LayerExtensions::IsInstanceOf(const Layer* instance, const Layer* component) {
    if (!instance || !component || typeid(*instance) != typeid(InstanceLayer) ||
        typeid(*component) != typeid(ComponentLayer))
        return false;
    const auto& link = static_cast<const InstanceLayer*>(instance)->ComponentLink();
    std::optional<Guid> id = link ? link->ComponentId() : std::nullopt;
    return id && *id == static_cast<const ComponentLayer*>(component)->GetComponentId();
}

std::vector<Guid> LayerExtensions::GetNodeSelectionIdArray(const Layer& layer) {
    if (layer.InsideInstance()) return ComponentsHelper::GetGeneratedTargetSelectionIds(layer);
    return {layer.Id()};
}

// ---- Lines

bool LayerExtensions::IsLine(const Layer* layer) {
    auto* path = dynamic_cast<const PathLayer*>(layer);
    if (!path) return false;
    const auto& v = path->Path().Vertexes();
    return v.size() == 2 && v[0].CurveMode() == Ostrel::Paths::CurveMode::Straight &&
           v[1].CurveMode() == Ostrel::Paths::CurveMode::Straight;
}

void LayerExtensions::SetLinePoints(PathLayer& layer, float x1, float y1, float x2, float y2) {
    bool sameX = std::fabs(x1 - x2) < 0.01f;
    bool sameY = std::fabs(y1 - y2) < 0.01f;
    Vector2 s, e;
    if (sameX) {
        if (sameY)
            s = {0, 0.5f}, e = {1, 0.5f};
        else if (y1 < y2)
            s = {0.5f, 0}, e = {0.5f, 1};
        else
            s = {0.5f, 1}, e = {0.5f, 0};
    } else if (x1 < x2) {
        if (sameY)
            s = {0, 0.5f}, e = {1, 0.5f};
        else if (y1 < y2)
            s = {0, 0}, e = {1, 1};
        else
            s = {0, 1}, e = {1, 0};
    } else {
        if (sameY)
            s = {1, 0.5f}, e = {0, 0.5f};
        else if (y1 < y2)
            s = {1, 0}, e = {0, 1};
        else
            s = {1, 1}, e = {0, 0};
    }
    auto& path = layer.Path();
    auto& v = path.Vertexes();
    bool keep = v.size() == 2 && v.front().Point() == s && v.back().Point() == e;
    if (!keep) {
        v.clear();
        v.emplace_back(s, s, s, 0.0f, Ostrel::Paths::CurveMode::Straight, false, false);
        v.emplace_back(e, e, e, 0.0f, Ostrel::Paths::CurveMode::Straight, false, false);
    }
    path.SetTransform({layer.Width(), 0, 0, 0, layer.Height(), 0});
    path.ClearCache();
    layer.Invalidate();
}

Vector2 LayerExtensions::GetLinePointPosition(const PathLayer* layer, bool first, bool useRenderTransform) {
    if (!layer || layer->Path().Vertexes().empty()) return {0, 0};
    Maths::Matrix m = useRenderTransform ? layer->RenderTransform() : layer->Transform();
    const auto& v = layer->Path().Vertexes();
    Vector2 p = first ? v.front().Point() : v.back().Point();
    return m.MapPoint(p.X * layer->Width(), p.Y * layer->Height());
}

float LayerExtensions::GetLineLength(const PathLayer* layer) {
    if (!layer || layer->Path().Vertexes().empty()) return 0;
    Vector2 a = GetLinePointPosition(layer, true, false);
    Vector2 b = GetLinePointPosition(layer, false, false);
    return std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y));
}

float LayerExtensions::GetLineAngle(const PathLayer* layer) {
    if (!layer || layer->Path().Vertexes().empty()) return 0;
    Vector2 a = GetLinePointPosition(layer, true, false);
    Vector2 b = GetLinePointPosition(layer, false, false);
    return std::atan2(b.Y - a.Y, b.X - a.X);
}

std::optional<Maths::Matrix> LayerExtensions::GetFlipMatrix(const Layer& layer) {
    if (layer.IsFlippedHorizontal()) return Maths::Matrix(-1, 0, 1, 0, 1, 0);
    if (layer.IsFlippedVertical()) return Maths::Matrix(1, 0, 0, 0, -1, 1);
    return std::nullopt;
}

// ---- Style and content

BlendingMode LayerExtensions::GetBlendMode(const Layer& layer) {
    auto* styled = dynamic_cast<const StyledLayer*>(&layer);
    return styled ? styled->Style().BlendMode() : BlendingMode::Normal;
}

std::shared_ptr<Layer> LayerExtensions::GetNodeByIdArray(std::span<const Guid> ids, const LayersBag& registry) {
    if (ids.empty()) return nullptr;
    std::shared_ptr<Layer> node = registry.Get(ids[0]);
    if (node && ids.size() >= 2 && typeid(*node) == typeid(InstanceLayer)) {
        if (auto target = InstanceLayer::FindOverrideTarget(*node, ids.subspan(1))) return target;
    }
    return node;
}

bool LayerExtensions::IsNodeWithSpriteInFill(const Layer* layer) {
    auto* styled = dynamic_cast<const StyledLayer*>(layer);
    return styled && !styled->InsideShapeGroup() && styled->Style().GetImageFill() != nullptr;
}

std::shared_ptr<FrameLayer> LayerExtensions::ConvertToNestedFrame(GroupLayer& group, const NestedFrameInfo& info) {
    auto frame = std::make_shared<FrameLayer>(group.Document());
    group.CloneFill(*frame, true, false);
    frame->SetHasBackground(info.HasBackgroundColor);
    frame->SetInfo(info.Info);
    frame->SetBackgroundColor(info.BackgroundColor);
    frame->SetColorVariable(info.ColorVariable);
    frame->SetIncludeBackgroundColorInExport(info.IncludeBackgroundColorInExport);
    frame->SetLayerFlag(LayerFlags::ClipContent, info.ClipContent);
    frame->SetPrototypeViewport(info.PrototypeViewport);
    if (info.Layouts && !info.Layouts->empty()) frame->SetLayouts(info.Layouts);
    if (info.LayoutInfo && typeid(*info.LayoutInfo) == typeid(AutoLayoutContainerInfo)) {
        auto strategy = std::make_shared<AutoLayoutStrategy>(*frame);
        frame->SetLayoutStrategy(strategy);
        static_cast<const AutoLayoutContainerInfo&>(*info.LayoutInfo).ApplyToStrategy(*strategy);
    }
    return frame;
}

bool LayerExtensions::IsNodeWithTint(const Layer& layer) {
    auto* styled = dynamic_cast<const StyledLayer*>(&layer);
    if (!styled || (typeid(layer) != typeid(GroupLayer) && typeid(layer) != typeid(InstanceLayer))) return false;
    return styled->Style().Tint() != nullptr;
}

namespace {
constexpr std::string_view LinkHttpsPrefix = "https://";
constexpr std::string_view LinkAppPrefix = "tarnex-ostrel://";

// An address of one of the two link schemes with a host part and nothing that could end the argument or
// smuggle a second command: no blanks, control characters, quotes or backslashes.
bool IsWellFormedLink(std::string_view name) {
    std::string_view rest;
    if (name.starts_with(LinkHttpsPrefix))
        rest = name.substr(LinkHttpsPrefix.size());
    else if (name.starts_with(LinkAppPrefix))
        rest = name.substr(LinkAppPrefix.size());
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    for (unsigned char c : rest)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    return true;
}
} // namespace

bool LayerExtensions::IsHyperlink(const Layer& layer) {
    const std::string& name = layer.Name();
    if (!name.starts_with(LinkHttpsPrefix) && !name.starts_with(LinkAppPrefix)) return false;
    return layer.Layers().Count() == 0 || layer.IsLocked();
}

bool LayerExtensions::OpenHyperlink(const Layer& layer, ILaunchService& launcher) {
    if (!IsHyperlink(layer) || !IsWellFormedLink(layer.Name())) return false;
    launcher.OpenUrlAsync(layer.Name());
    return true;
}

bool LayerExtensions::CanChangeBooleanOperation(const Layer& layer) {
    Layer* parent = layer.ParentLayer();
    if (!parent || typeid(*parent) != typeid(ShapeLayer)) return false;
    return parent->Layers().Count() > 0 && parent->Layers().At(0).get() != &layer;
}

// ---- Several layers

gfx::SKRect LayerExtensions::GetBounds(const std::vector<std::shared_ptr<Layer>>& layers, BoundsType type) {
    if (layers.empty()) return {0, 0, 0, 0};
    gfx::SKRect result = layers.front()->GetBoundingBox(type);
    for (std::size_t i = 1; i < layers.size(); ++i) {
        gfx::SKRect b = layers[i]->GetBoundingBox(type);
        result = {UnionMin(result.left, b.left), UnionMin(result.top, b.top), UnionMax(result.right, b.right),
                  UnionMax(result.bottom, b.bottom)};
    }
    return result;
}

std::vector<std::shared_ptr<Layer>> LayerExtensions::GetNodesUnderFrame(const Layer& frame, const Layer& container) {
    std::vector<std::shared_ptr<Layer>> result;
    gfx::SKRect f = frame.Bounds();
    for (int i = 0; i < container.Layers().Count(); ++i) {
        const std::shared_ptr<Layer>& c = container.Layers().At(i);
        if (!c || typeid(*c) == typeid(ComponentLayer) || c.get() == &frame) continue;
        gfx::SKRect b = c->Bounds();
        bool overlaps = f.left < b.right && f.right > b.left && f.top < b.bottom && f.bottom > b.top;
        bool containsFrame = b.left <= f.left && b.right >= f.right && b.top <= f.top && b.bottom >= f.bottom;
        if (overlaps && !containsFrame) result.push_back(c);
    }
    return result;
}

} // namespace Ostrel::Vaz
