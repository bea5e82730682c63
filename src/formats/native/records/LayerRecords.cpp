#include "formats/native/records/LayerRecords.h"

#include <cmath>
#include <typeinfo>

#include "app/logging/Logger.h"
#include "formats/native/reading/VuruReader.h"
#include "formats/native/records/RecordParts.h"
#include "formats/native/writing/VuruWriter.h"
#include "model/BoxLayer.h"
#include "model/Flow.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/LayerInfoRecords.h"
#include "model/OvalLayer.h"
#include "model/PageLayer.h"
#include "model/PathLayer.h"
#include "model/PolygonLayer.h"
#include "model/RectangleLayer.h"
#include "model/ShapeLayer.h"
#include "model/SliceLayer.h"
#include "model/StarLayer.h"
#include "model/StyledLayer.h"
#include "model/TextLayer.h"
#include "model/TriangleLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/InstanceLayer.h"
#include "platform/base/Exceptions.h"
#include "style/UnresolvedStyleLink.h"

namespace Ostrel::Formats::Records {

using namespace Ostrel::Vaz;

namespace {

constexpr std::uint8_t DefaultConstraints = 54;

// Each bit with its letter, in the written order.
constexpr std::pair<char, std::uint8_t> ConstraintBits[] = {{'L', 4}, {'T', 32}, {'R', 1},
                                                            {'B', 8}, {'W', 2},  {'H', 16}};

bool IsIdentity(const Maths::Matrix& m) {
    return m.ScaleX() == 1 && m.SkewX() == 0 && m.TransX() == 0 && m.SkewY() == 0 && m.ScaleY() == 1 && m.TransY() == 0;
}

float SizeValue(float v) { return std::isfinite(v) ? v : 1.0f; }

// The kind of a layer record's token; none for an unknown token (compared exactly: case matters).
std::optional<NodeTypeToken> KindOf(std::string_view token) {
    static constexpr NodeTypeToken kinds[] = {
        NodeTypeToken::Component, NodeTypeToken::Instance, NodeTypeToken::Frame,    NodeTypeToken::Slice,
        NodeTypeToken::Text,      NodeTypeToken::Oval,     NodeTypeToken::Triangle, NodeTypeToken::Rect,
        NodeTypeToken::Polygon,   NodeTypeToken::Star,     NodeTypeToken::Group,    NodeTypeToken::Shape,
        NodeTypeToken::Path,      NodeTypeToken::Hotspot,
    };
    for (NodeTypeToken kind : kinds)
        if (EncodedText(kind) == token) return kind;
    return std::nullopt;
}

// Makes the layer of the kind for the document and reads the rest of its record into it. The kind is known
// from the token, so each reader gets its layer without testing its class.
template <class T, class Read>
std::shared_ptr<Layer> MakeAndRead(RecordIn& in, Read read) {
    auto layer = std::make_shared<T>(in.Document());
    read(*layer);
    return layer;
}

std::shared_ptr<Layer> ReadKind(RecordIn& in, NodeTypeToken kind) {
    auto path = [&](PathLayer& layer) { ReadPathKind(in, layer); };
    switch (kind) {
        case NodeTypeToken::Component:
            return MakeAndRead<ComponentLayer>(in, [&](ComponentLayer& layer) { ReadComponent(in, layer); });
        case NodeTypeToken::Instance:
            return MakeAndRead<InstanceLayer>(in, [&](InstanceLayer& layer) { ReadInstance(in, layer); });
        case NodeTypeToken::Frame: return MakeAndRead<FrameLayer>(in, [&](FrameLayer& layer) { ReadFrame(in, layer); });
        case NodeTypeToken::Slice: return MakeAndRead<SliceLayer>(in, [&](SliceLayer& layer) { ReadSlice(in, layer); });
        case NodeTypeToken::Text: return MakeAndRead<TextLayer>(in, [&](TextLayer& layer) { ReadText(in, layer); });
        case NodeTypeToken::Oval: return MakeAndRead<OvalLayer>(in, path);
        case NodeTypeToken::Triangle: return MakeAndRead<TriangleLayer>(in, path);
        case NodeTypeToken::Rect: return MakeAndRead<RectangleLayer>(in, path);
        case NodeTypeToken::Polygon: return MakeAndRead<PolygonLayer>(in, path);
        case NodeTypeToken::Star: return MakeAndRead<StarLayer>(in, path);
        case NodeTypeToken::Path: return MakeAndRead<PathLayer>(in, path);
        case NodeTypeToken::Group:
            return MakeAndRead<GroupLayer>(in, [&](GroupLayer& layer) {
                // A group record without "skipConstraints" has the switch off.
                layer.SetLayerFlag(LayerFlags::SkipConstraints, false);
                ReadGroup(in, layer);
            });
        case NodeTypeToken::Shape:
            return MakeAndRead<ShapeLayer>(in, [&](ShapeLayer& layer) {
                layer.SetLayerFlag(LayerFlags::SkipConstraints, false);
                ReadShapeGroup(in, layer);
            });
        case NodeTypeToken::Hotspot:
            // The common properties only.
            return MakeAndRead<HotspotLayer>(in, [&](HotspotLayer& layer) {
                in.ReadRestOfObject([&](std::string_view name) { ReadNodeProperty(in, layer, name); });
            });
    }
    return nullptr;
}

void ReadExportList(RecordIn& in, Layer& layer) {
    Layer::ExportOptionList options = *layer.ExportOptions();
    in.ReadArray([&] {
        auto option = std::make_shared<ExportOption>();
        ReadExportFormat(in, *option);
        options.push_back(std::move(option));
    });
    layer.ApplyExportOptions(options);
}

// The asset-info properties of Layer::Info; nothing for no info or a kind without a stored form.
void WriteInfo(RecordOut& out, const Layer& layer) {
    const ILayerInfo* info = layer.Info().get();
    if (auto* photo = dynamic_cast<const LayerPhotoInfo*>(info)) {
        if (photo->TovikPhotoId)
            out.String(EncodedName::PhotoId, *photo->TovikPhotoId);
        else if (photo->IllustrationId)
            out.String(EncodedName::IllustrationId, *photo->IllustrationId);
    } else if (auto* icon = dynamic_cast<const LayerIconInfo*>(info))
        out.String(EncodedName::IconId, icon->Id);
    else if (auto* avatar = dynamic_cast<const LayerAvatarInfo*>(info))
        out.String(EncodedName::AvatarId, avatar->AvatarPhotoId);
    else if (auto* bitmap = dynamic_cast<const LayerBitmapInfo*>(info)) {
        if (bitmap->UpscalerApplied) out.Bool(EncodedName::Upscaled, true);
        if (bitmap->BackgroundRemoval != BackgroundRemovalState::None)
            out.Int(EncodedName::BackgroundRemove, static_cast<int>(bitmap->BackgroundRemoval));
    } else if (auto* data = dynamic_cast<const LayerTextGenerationInfo*>(info)) {
        out.StartObject(EncodedName::Data);
        out.Int(EncodedName::Type, static_cast<int>(data->DataType));
        out.Int(EncodedName::Field, static_cast<int>(data->DataFieldType));
        out.String(EncodedName::Format, data->Format);
        out.EndObject();
    }
}

std::shared_ptr<const ILayerInfo> ReadDataInfo(RecordIn& in) {
    DataType type = DataType::Unknown;
    DataFieldType field = DataFieldType::Unknown;
    std::string format;
    in.ReadObject([&](std::string_view name) {
        if (name == "type")
            type = static_cast<DataType>(in.LowByte());
        else if (name == "field")
            field = static_cast<DataFieldType>(in.LowByte());
        else if (name == "format")
            format = in.StringOrNull().value_or("");
        else
            in.Skip();
    });
    return std::make_shared<LayerTextGenerationInfo>(type, field, std::move(format));
}

// "upscaled" and "backgroundRemove" change the layer's bitmap info, which replaces an info of another kind.
const LayerBitmapInfo& BitmapInfoOf(const Layer& layer) {
    static const LayerBitmapInfo none(false, BackgroundRemovalState::None);
    auto* bitmap = dynamic_cast<const LayerBitmapInfo*>(layer.Info().get());
    return bitmap ? *bitmap : none;
}

} // namespace

// ---- Writing

void WriteLayers(RecordOut& out, EncodedName name, const Layer& parent) {
    const ILayersCollection& layers = parent.Layers();
    if (layers.Count() == 0) return;
    out.StartArray(name);
    for (const auto& child : layers) WriteLayer(out, *child);
    out.EndArray();
}

void WriteLayer(RecordOut& out, const Layer& layer) {
    if (IsExactly<ComponentLayer>(layer))
        WriteComponent(out, {}, static_cast<const ComponentLayer&>(layer));
    else if (auto* frame = dynamic_cast<const FrameLayer*>(&layer))
        WriteFrame(out, *frame);
    else if (IsExactly<GroupLayer>(layer))
        WriteGroup(out, static_cast<const GroupLayer&>(layer));
    else if (IsExactly<ShapeLayer>(layer))
        WriteShapeGroup(out, static_cast<const ShapeLayer&>(layer));
    else if (auto* path = dynamic_cast<const PathLayer*>(&layer))
        WritePathKind(out, *path);
    else if (IsExactly<SliceLayer>(layer))
        WriteSlice(out, static_cast<const SliceLayer&>(layer));
    else if (IsExactly<InstanceLayer>(layer))
        WriteInstance(out, static_cast<const InstanceLayer&>(layer));
    else if (IsExactly<TextLayer>(layer))
        WriteText(out, static_cast<const TextLayer&>(layer));
    else if (IsExactly<HotspotLayer>(layer))
        WriteHotspot(out, static_cast<const HotspotLayer&>(layer));
    // Other kinds (pages are written by the page record) have no layer record.
}

std::string ConstraintLetters(std::uint8_t constraints) {
    std::string letters;
    for (auto [letter, bit] : ConstraintBits)
        if (constraints & bit) letters.push_back(letter);
    return letters;
}

std::uint8_t ParseConstraintLetters(std::string_view letters) {
    std::uint8_t constraints = 0;
    for (char c : letters)
        for (auto [letter, bit] : ConstraintBits)
            if (c == letter) constraints |= bit;
    return constraints;
}

void WriteLayerProperties(RecordOut& out, const Layer& layer, NodeTypeToken token) {
    const bool instance = IsExactly<InstanceLayer>(layer);
    out.TypeField(token);
    out.Id(EncodedName::Id, layer.Id());
    if (layer.HasLayerFlag(LayerFlags::IsNameFixed)) out.String(EncodedName::Name, layer.Name());
    if (layer.BooleanOperation() != BoolOp::None)
        out.Int(EncodedName::BoolOp, static_cast<int>(layer.BooleanOperation()));
    if (layer.HasLayerFlag(LayerFlags::FixPosition)) out.Bool(EncodedName::Fixed, true);
    if (layer.IsLocked()) out.Bool(EncodedName::Locked, true);
    if (!layer.IsVisible()) out.Bool(EncodedName::Hidden, true);
    if (layer.HasLayerFlag(LayerFlags::IsTemplate)) out.Bool(EncodedName::IsTemplate, true);
    if (layer.Expanded()) out.Bool(EncodedName::Expand, true);
    if (layer.ResizingConstraint() != DefaultConstraints)
        out.String(EncodedName::Constraints, ConstraintLetters(layer.ResizingConstraint()));
    if (!IsIdentity(layer.Transform())) out.Matrix(EncodedName::Transform, layer.Transform());
    if (!instance) out.Point(EncodedName::Size, SizeValue(layer.Width()), SizeValue(layer.Height()));
    if (!instance && layer.HasLayerFlag(LayerFlags::LockAspect)) out.Bool(EncodedName::LockAspect, true);
    if (layer.IsMask()) out.Bool(EncodedName::Mask, true);
    if (layer.IgnoreMask()) out.Bool(EncodedName::BreakMask, true);
    if (layer.MaskType() != MaskType::Vector) out.Int(EncodedName::MaskType, static_cast<int>(layer.MaskType()));
    if (layer.AnimationType() != 0) out.Int(EncodedName::Animation, layer.AnimationType());
    if (const auto& flows = layer.Flows(); flows && flows->size() == 1)
        out.NullableString(EncodedName::Link, FlowLink::ToStoredText(flows->front()));
    if (layer.HasLayerFlag(LayerFlags::KeepScroll)) out.Bool(EncodedName::KeepScroll, true);
    if (layer.HasLayerFlag(LayerFlags::Trim)) out.Bool(EncodedName::Trim, true);
    if (!layer.ExportOptions()->empty()) {
        out.StartArray(EncodedName::Export);
        for (const auto& option : *layer.ExportOptions()) WriteExportFormat(out, *option);
        out.EndArray();
    }
    WriteInfo(out, layer);
    WriteLayoutProperties(out, layer);
    WriteContainer(out, layer);
}

void WriteStyledProperties(RecordOut& out, const StyledLayer& layer, NodeTypeToken token) {
    WriteLayerProperties(out, layer, token);
    if (const auto& link = layer.StyleLink())
        if (auto id = link->SharedStyleId()) out.Id(EncodedName::StyleId, *id);
    WriteStyleProperties(out, layer.Style());
}

void WriteExportFormat(RecordOut& out, const ExportOption& option) {
    out.StartObject();
    if (option.Type() != ExportVisibleScaleType::Scale) out.Int(EncodedName::Type, static_cast<int>(option.Type()));
    if (option.Size() != 0) out.Float(EncodedName::Size, option.Size());
    if (option.Format() != "png") out.String(EncodedName::Format, option.Format());
    if (!option.Name().empty()) out.String(EncodedName::Name, option.Name());
    if (option.Naming() != ExportNamingScheme::Suffix) out.Int(EncodedName::Naming, static_cast<int>(option.Naming()));
    if (std::fabs(option.Scale() - 1) > 0.001f) out.Float(EncodedName::Scale, option.Scale());
    out.EndObject();
}

// ---- Reading

namespace {

// One layer record and its kind; none for a record of an unknown kind, which is skipped whole.
std::shared_ptr<Layer> ReadNode(RecordIn& in, NodeTypeToken& kind) {
    in.Expect(JsonTokenType::StartObject);
    in.Next();
    if (in.Token() == JsonTokenType::EndObject) return nullptr;
    in.Expect(JsonTokenType::PropertyName);
    in.Next();
    // The first property's value is the kind, whatever its name.
    std::optional<NodeTypeToken> found;
    std::string_view token = "(not a string)";
    if (in.Token() == JsonTokenType::String) {
        token = in.TypeToken();
        found = KindOf(token);
    }
    if (!found) {
        Logger::Log("Skipped a layer record of the unknown kind \"" + std::string(token.substr(0, 64)) + "\".",
                    LogStatus::Norm, "Document   ", 2);
        in.Skip();
        in.ReadRestOfObject([&](std::string_view) { in.Skip(); });
        return nullptr;
    }
    kind = *found;
    return ReadKind(in, kind);
}

} // namespace

void ReadNodeArray(RecordIn& in, Layer& parent) {
    const bool onPage = IsExactly<PageLayer>(parent);
    // The children join in one silent batch: one change of the list instead of one per child.
    ILayersCollection::Items children;
    in.ReadArray([&] {
        NodeTypeToken kind{};
        auto layer = ReadNode(in, kind);
        if (!layer) return;
        if (onPage && (kind == NodeTypeToken::Frame || kind == NodeTypeToken::Component)) {
            layer->SetIsMask(false);
            layer->SetIgnoreMask(true);
        }
        children.push_back(std::move(layer));
    });
    if (!children.empty()) parent.Layers().AddRangeSilent(children);
}

std::shared_ptr<Layer> TryReadNode(RecordIn& in) {
    NodeTypeToken kind{};
    return ReadNode(in, kind);
}

void ReadStyledNodeProperty(RecordIn& in, StyledLayer& layer, std::string_view name) {
    if (name == "styleId")
        layer.SetStyleLink(std::make_shared<UnresolvedStyleLink>(in.Id()));
    else if (!ReadStyleProperty(in, layer.Style(), name))
        ReadNodeProperty(in, layer, name);
}

void ReadNodeProperty(RecordIn& in, Layer& layer, std::string_view name) {
    if (name == "id")
        layer.SetId(in.Id());
    else if (name == "name") {
        if (auto text = in.StringOrNull()) {
            layer.SetName(std::move(*text));
            layer.SetLayerFlag(LayerFlags::IsNameFixed, true);
        }
    } else if (name == "boolOp")
        layer.SetBooleanOperation(static_cast<BoolOp>(static_cast<std::int8_t>(in.Int())));
    else if (name == "fixed")
        layer.SetLayerFlag(LayerFlags::FixPosition, in.Bool());
    else if (name == "locked")
        layer.SetIsLocked(in.Bool());
    else if (name == "hidden")
        layer.SetIsVisible(!in.Bool());
    else if (name == "isTemplate")
        layer.SetLayerFlag(LayerFlags::IsTemplate, in.Bool());
    else if (name == "expand")
        layer.SetExpanded(in.Bool());
    else if (name == "constraints")
        layer.SetResizingConstraint(ParseConstraintLetters(in.String()));
    else if (name == "transform")
        layer.SetTransform(in.Matrix());
    else if (name == "size") {
        const Vector2 size = in.Point();
        layer.Resize(ResizeReasons::Silent, size.X, size.Y);
        if (auto* box = dynamic_cast<BoxLayer*>(&layer)) box->Invalidate();
    } else if (name == "lockAspect")
        layer.SetLayerFlag(LayerFlags::LockAspect, in.Bool());
    else if (name == "mask") {
        const bool mask = in.Bool();
        layer.SetIsMask(IsExactly<ComponentLayer>(layer) ? false : mask);
    } else if (name == "breakMask")
        layer.SetIgnoreMask(in.Bool());
    else if (name == "maskType")
        layer.SetMaskType(static_cast<MaskType>(in.Byte()));
    else if (name == "animation")
        layer.SetAnimationType(static_cast<std::int8_t>(in.Int()));
    else if (name == "link") {
        const auto text = in.StringOrNull();
        layer.SetFlows(FlowLink::Parse(text ? std::optional<std::string_view>(*text) : std::nullopt));
    } else if (name == "keepScroll")
        layer.SetLayerFlag(LayerFlags::KeepScroll, in.Bool());
    else if (name == "trim")
        layer.SetLayerFlag(LayerFlags::Trim, in.Bool());
    else if (name == "export")
        ReadExportList(in, layer);
    else if (name == "iconId")
        layer.SetInfo(std::make_shared<LayerIconInfo>(in.String(), 0, false, std::string()));
    else if (name == "photoId")
        layer.SetInfo(std::make_shared<LayerPhotoInfo>(in.String(), std::nullopt, std::nullopt, 0, 0, std::nullopt));
    else if (name == "illustrationId")
        layer.SetInfo(std::make_shared<LayerPhotoInfo>(std::nullopt, in.String(), std::nullopt, 0, 0, std::nullopt));
    else if (name == "avatarId")
        layer.SetInfo(std::make_shared<LayerAvatarInfo>(AvatarType::Morvane, in.String()));
    else if (name == "data")
        layer.SetInfo(ReadDataInfo(in));
    else if (name == "upscaled") {
        const bool upscaled = in.Bool();
        layer.SetInfo(std::make_shared<LayerBitmapInfo>(upscaled, BitmapInfoOf(layer).BackgroundRemoval));
    } else if (name == "backgroundRemove") {
        const auto state = static_cast<BackgroundRemovalState>(in.LowByte());
        layer.SetInfo(std::make_shared<LayerBitmapInfo>(BitmapInfoOf(layer).UpscalerApplied, state));
    } else if (name == "minWidth")
        layer.LayoutProperties().MinWidth = in.Float();
    else if (name == "minHeight")
        layer.LayoutProperties().MinHeight = in.Float();
    else if (name == "maxWidth")
        layer.LayoutProperties().MaxWidth = in.Float();
    else if (name == "maxHeight")
        layer.LayoutProperties().MaxHeight = in.Float();
    else if (name == "layoutStretch")
        layer.SetLayerFlag(LayerFlags::LayoutStretch, in.Bool());
    else if (name == "layoutGrowStretch")
        layer.SetLayerFlag(LayerFlags::LayoutGrowStretch, in.Bool());
    else if (name == "layoutFixPos")
        layer.SetLayerFlag(LayerFlags::LayoutFixPos, in.Bool());
    else if (name == "container")
        ReadLayoutContainer(in, layer);
    else if (name == "layers")
        ReadNodeArray(in, layer);
    else if (name == "gridPos") {
        if (in.IntArray().size() != 4) throw FormatException("\"gridPos\" holds four integers.");
    } else
        in.Skip();
}

void ReadExportFormat(RecordIn& in, ExportOption& option) {
    in.ReadObject([&](std::string_view name) {
        if (name == "type") option.SetType(static_cast<ExportVisibleScaleType>(in.LowByte()));
        // Sizes are floats in the model: a fraction reads back as written.
        else if (name == "size")
            option.SetSize(in.Float());
        else if (name == "format")
            option.SetFormat(in.StringOrNull().value_or("png"));
        else if (name == "name")
            option.SetName(in.StringOrNull().value_or(""));
        else if (name == "naming")
            option.SetNaming(static_cast<ExportNamingScheme>(in.LowByte()));
        else if (name == "scale")
            option.SetScale(in.Float());
        else
            in.Skip();
    });
}

} // namespace Ostrel::Formats::Records

namespace Ostrel::Formats {

void WriteLayers(VuruWriter& writer, EncodedName name, const Vaz::Layer& parent) {
    RecordOut out(writer);
    Records::WriteLayers(out, name, parent);
}

void WriteLayer(VuruWriter& writer, const Vaz::Layer& layer) {
    RecordOut out(writer);
    Records::WriteLayer(out, layer);
}

void ReadNodeArray(VuruReader& reader, Vaz::Layer& parent) {
    RecordIn in(reader);
    Records::ReadNodeArray(in, parent);
}

std::shared_ptr<Vaz::Layer> TryReadNode(VuruReader& reader) {
    RecordIn in(reader);
    return Records::TryReadNode(in);
}

void WriteComponent(VuruWriter& writer, EncodedName name, const Vaz::ComponentLayer& component) {
    RecordOut out(writer);
    Records::WriteComponent(out, name, component);
}

void ReadComponent(VuruReader& reader, Vaz::ComponentLayer& component) {
    RecordIn in(reader);
    in.Expect(JsonTokenType::StartObject);
    in.Next();
    if (in.Token() == JsonTokenType::EndObject) return;
    // The kind token comes first; the caller chose the component.
    in.Next();
    in.Skip();
    Records::ReadComponent(in, component);
}

void WriteExportFormat(VuruWriter& writer, const Vaz::ExportOption& option) {
    RecordOut out(writer);
    Records::WriteExportFormat(out, option);
}

void ReadExportFormat(VuruReader& reader, Vaz::ExportOption& option) {
    RecordIn in(reader);
    Records::ReadExportFormat(in, option);
}

void WriteRulers(VuruWriter& writer, const Vaz::Rulers& rulers) {
    RecordOut out(writer);
    Records::WriteRulers(out, rulers);
}

void ReadRulers(VuruReader& reader, Vaz::Rulers& rulers) {
    RecordIn in(reader);
    Records::ReadRulers(in, rulers);
}

void WriteFrameLayouts(VuruWriter& writer, const std::vector<std::shared_ptr<Vaz::LayoutGrid>>& grids) {
    RecordOut out(writer);
    Records::WriteFrameLayouts(out, grids);
}

std::vector<std::shared_ptr<Vaz::LayoutGrid>> ReadFrameLayouts(VuruReader& reader) {
    RecordIn in(reader);
    return Records::ReadFrameLayouts(in);
}

void WriteOverrides(VuruWriter& writer, const std::vector<std::shared_ptr<Vaz::NodeOverride>>& overrides) {
    RecordOut out(writer);
    Records::WriteOverrides(out, overrides);
}

void ReadNodeOverrides(VuruReader& reader, std::vector<std::shared_ptr<Vaz::NodeOverride>>& list) {
    RecordIn in(reader);
    Records::ReadNodeOverrides(in, list);
}

} // namespace Ostrel::Formats
