#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "formats/native/records/RecordParts.h"
#include "formats/native/writing/VuruWriter.h"
#include "geometry/VazPath.h"
#include "geometry/Vertex.h"
#include "model/OvalLayer.h"
#include "model/PathLayer.h"
#include "model/PolygonLayer.h"
#include "model/RectangleLayer.h"
#include "model/StarLayer.h"
#include "model/TriangleLayer.h"
#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"
#include "style/VazStyle.h"

namespace Ostrel::Formats::Records {

using namespace Ostrel::Vaz;
using Ostrel::Paths::CurveMode;
using Ostrel::Paths::Vertex;

namespace {

NodeTypeToken TokenOf(const PathLayer& layer) {
    if (IsExactly<StarLayer>(layer)) return NodeTypeToken::Star;
    if (IsExactly<PolygonLayer>(layer)) return NodeTypeToken::Polygon;
    if (dynamic_cast<const RectangleLayer*>(&layer)) return NodeTypeToken::Rect;
    if (IsExactly<TriangleLayer>(layer)) return NodeTypeToken::Triangle;
    if (IsExactly<OvalLayer>(layer)) return NodeTypeToken::Oval;
    return NodeTypeToken::Path;
}

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

void WriteVertex(JsonWriter& json, const Vertex& v) {
    const bool from = v.HasFrom(), to = v.HasTo();
    const float radius = v.CornerRadius();
    const bool withRadius = from || to || radius > 0;
    const bool withMode = withRadius || v.CurveMode() != CurveMode::Straight;
    json.StartArray().Float(Finite(v.Point().X)).Float(Finite(v.Point().Y));
    if (withMode) json.Int(static_cast<int>(v.CurveMode()));
    if (withRadius) json.Float(Finite(radius));
    // A vertex with only an incoming handle still carries its outgoing one, so positions stay fixed.
    if (from || to) json.Float(Finite(v.From().X)).Float(Finite(v.From().Y));
    if (to) json.Float(Finite(v.To().X)).Float(Finite(v.To().Y));
    json.EndArray();
}

// The low two bits are the mode; a disconnected vertex without both handle bits keeps the one it has.
CurveMode ParseLegacyFlags(std::uint8_t flags) {
    const auto mode = static_cast<CurveMode>(flags & 3);
    if (mode == CurveMode::Disconnected && !((flags & 4) && (flags & 8)))
        return (flags & 4) ? CurveMode::OnlyFrom : CurveMode::OnlyTo;
    return mode;
}

Vertex ReadVertex(RecordIn& in) {
    float n[8] = {};
    int count = 0;
    std::uint8_t curve = 0;
    in.ReadArray([&] {
        if (count >= 8) {
            in.Skip();
            ++count;
            return;
        }
        if (count == 2)
            curve = in.Byte();
        else
            n[count] = in.Float();
        ++count;
    });
    if (count == 0) return Vertex();
    const Vector2 point(n[0], n[1]);
    if (count <= 2) return Vertex(point, point, point, 0, CurveMode::Straight, false, false);
    const CurveMode mode = curve <= 5 ? static_cast<CurveMode>(curve) : ParseLegacyFlags(curve);
    const Vector2 from = count >= 6 ? Vector2(n[4], n[5]) : Vector2();
    const Vector2 to = count >= 8 ? Vector2(n[6], n[7]) : Vector2();
    return Vertex(point, from, to, count >= 4 ? n[3] : 0, mode, Ostrel::Paths::CurveModeHasFrom(mode),
                  Ostrel::Paths::CurveModeHasTo(mode));
}

// Whether the record leaves "points" out: a shape that its parameters rebuild exactly.
bool OmitsPoints(const PathLayer& layer) {
    if (layer.HasLayerFlag(LayerFlags::IsEdited)) return false;
    if (dynamic_cast<const RectangleLayer*>(&layer)) {
        const std::vector<float> radii = layer.CornerRadius();
        return radii.size() == 4 && std::all_of(radii.begin(), radii.end(), [](float r) { return r == 0; });
    }
    if (IsExactly<StarLayer>(layer) || IsExactly<PolygonLayer>(layer) || IsExactly<TriangleLayer>(layer) ||
        IsExactly<OvalLayer>(layer)) {
        for (const auto& v : layer.Path().Vertexes())
            if (v.CornerRadius() > 0) return false;
        return true;
    }
    return false;
}

void WriteShapeParameters(RecordOut& out, const PathLayer& layer) {
    if (layer.HasLayerFlag(LayerFlags::IsEdited)) return;
    if (IsExactly<StarLayer>(layer)) {
        const auto& star = static_cast<const StarLayer&>(layer);
        out.Int(EncodedName::Rays, star.GetVertexCount());
        out.Float(EncodedName::Ratio, star.Ratio());
    } else if (IsExactly<PolygonLayer>(layer)) {
        out.Int(EncodedName::Rays, static_cast<const PolygonLayer&>(layer).GetVertexCount());
    } else if (IsExactly<TriangleLayer>(layer)) {
        out.Bool(EncodedName::Equilateral, static_cast<const TriangleLayer&>(layer).IsEquilateral());
    } else if (IsExactly<OvalLayer>(layer)) {
        const auto& oval = static_cast<const OvalLayer&>(layer);
        if (oval.ArcAngle() != 0) out.Float(EncodedName::Angle, oval.ArcAngle());
        if (oval.ArcRatio() > 0) out.Float(EncodedName::Ratio, oval.ArcRatio());
        if (oval.ArcStartAngle() != 0) out.Float(EncodedName::StartAngle, oval.ArcStartAngle());
    }
}

void ScaleToLayer(PathLayer& layer) {
    layer.Path().SetTransform(Maths::Matrix(layer.Width(), 0, 0, 0, layer.Height(), 0));
}

// More rays than any drawing needs; a larger count in a file would exhaust memory or overflow the count of
// vertices, so it is refused.
constexpr std::int32_t MaxRays = 10000;

std::int32_t ReadRays(RecordIn& in) {
    const std::int32_t rays = in.Int();
    if (rays > MaxRays) throw FormatException("\"rays\" is above " + std::to_string(MaxRays) + ".");
    return rays;
}

// The layer as each kind with parameters, found once per record (at most one is set).
struct ShapeKind {
    explicit ShapeKind(PathLayer& layer)
        : star(dynamic_cast<StarLayer*>(&layer)),
          polygon(star ? nullptr : dynamic_cast<PolygonLayer*>(&layer)),
          triangle(star || polygon ? nullptr : dynamic_cast<TriangleLayer*>(&layer)),
          oval(star || polygon || triangle ? nullptr : dynamic_cast<OvalLayer*>(&layer)) {}
    StarLayer* star;
    PolygonLayer* polygon;
    TriangleLayer* triangle;
    OvalLayer* oval;
};

// The shape's own parameters; false for a name that is not one.
bool ReadShapeParameter(RecordIn& in, const ShapeKind& shape, std::string_view name) {
    if (auto* star = shape.star) {
        if (name == "rays")
            star->SetVertexCount(ReadRays(in));
        else if (name == "ratio")
            star->SetRatio(std::clamp(in.Float(), 0.0f, 1.0f));
        else
            return false;
        return true;
    }
    if (auto* polygon = shape.polygon) {
        if (name != "rays") return false;
        polygon->SetVertexCount(ReadRays(in));
        return true;
    }
    if (auto* triangle = shape.triangle) {
        if (name != "equilateral") return false;
        triangle->SetIsEquilateral(in.Bool());
        return true;
    }
    if (auto* oval = shape.oval) {
        if (name == "angle")
            oval->SetArcAngle(in.Float());
        else if (name == "ratio")
            oval->SetArcRatio(in.Float());
        else if (name == "startAngle")
            oval->SetArcStartAngle(in.Float());
        else
            return false;
        return true;
    }
    return false;
}

void ReadPathNodeProperty(RecordIn& in, PathLayer& layer, std::string_view name) {
    if (name == "edited") {
        in.Skip();
        layer.SetLayerFlag(LayerFlags::IsEdited, true);
    } else if (name == "open") {
        ScaleToLayer(layer);
        layer.Path().SetIsClosed(!in.Bool());
    } else if (name == "closed") {
        ScaleToLayer(layer);
        layer.Path().SetIsClosed(in.Bool());
    } else if (name == "smoothCorners")
        layer.Path().SetSmoothCorners(in.Bool());
    else if (name == "points") {
        ScaleToLayer(layer);
        auto& vertices = layer.Path().Vertexes();
        in.ReadArray([&] { vertices.push_back(ReadVertex(in)); });
        layer.Path().ClearCache();
    } else
        ReadStyledNodeProperty(in, layer, name);
}

} // namespace

// A vertex or corner-radius array stays on one line also in indented output.
template <class Fn>
static void OneLine(RecordOut& out, Fn&& write) {
    if (!out.Vuru().IsIndented()) {
        write(out.Json());
        return;
    }
    JsonWriter line;
    write(line);
    out.Vuru().WriteRaw(EncodedName::Empty, line.Str());
}

void WriteCornerRadius(RecordOut& out, std::span<const float> radii) {
    out.Name(EncodedName::CornerRadius);
    OneLine(out, [&](JsonWriter& json) {
        json.StartArray();
        for (float r : radii) json.Float(r);
        json.EndArray();
    });
}

void WritePathKind(RecordOut& out, const PathLayer& layer) {
    out.StartObject();
    WriteStyledProperties(out, layer, TokenOf(layer));
    const auto& path = layer.Path();
    if (layer.HasLayerFlag(LayerFlags::IsEdited)) out.Bool(EncodedName::Edited, true);
    if (!path.IsClosed()) out.Bool(EncodedName::Open, true);
    if (path.SmoothCorners()) out.Bool(EncodedName::SmoothCorners, true);
    if (!OmitsPoints(layer)) {
        out.StartArray(EncodedName::Points);
        for (const auto& v : path.Vertexes()) OneLine(out, [&](JsonWriter& json) { WriteVertex(json, v); });
        out.EndArray();
    }
    WriteShapeParameters(out, layer);
    out.EndObject();
}

void ReadPathKind(RecordIn& in, PathLayer& layer) {
    const ShapeKind shape(layer);
    in.ReadRestOfObject([&](std::string_view name) {
        if (!ReadShapeParameter(in, shape, name)) ReadPathNodeProperty(in, layer, name);
    });
    if (layer.Path().Vertexes().empty()) layer.UpdatePaths();
    layer.Path().SetFillType(layer.Style().WindingRule());
    layer.Path().ClearCache();
}

} // namespace Ostrel::Formats::Records
