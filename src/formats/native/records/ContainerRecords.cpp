#include <algorithm>
#include <cctype>

#include "formats/native/records/RecordParts.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/IGroupLayout.h"
#include "model/OverlaySettings.h"
#include "model/PrototypeViewport.h"
#include "model/ShapeLayer.h"
#include "model/SliceLayer.h"
#include "model/TextLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentLink.h"
#include "model/components/InstanceLayer.h"
#include "style/ColorVariable.h"
#include "style/InlineStyle.h"
#include "style/TextStyle.h"
#include "style/VazStyle.h"

namespace Ostrel::Formats::Records {

using namespace Ostrel::Vaz;

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

template <class Fn>
void ReadRecord(RecordIn& in, Fn&& property) {
    in.ReadRestOfObject(std::forward<Fn>(property));
}

void WriteOverlayStyle(RecordOut& out, const FrameLayer& frame) {
    if (frame.OverlayStyle()) WriteStyleObject(out, EncodedName::OverlayStyle, *frame.OverlayStyle());
}

void WriteFrameCorners(RecordOut& out, const FrameLayer& frame) {
    if (frame.HasCornerRadius()) WriteCornerRadius(out, frame.CornerRadius());
}

// The frame properties from "groupLayout" to "overlaySettings", which frames and components share.
void WriteFrameBody(RecordOut& out, const FrameLayer& frame) {
    WriteGroupLayout(out, frame.GroupLayout().get());
    if (frame.HasBackground()) out.Bool(EncodedName::HasBackground, true);
    if (!frame.IncludeBackgroundColorInExport()) out.Bool(EncodedName::BackgroundInExport, false);
    if (frame.FlowHome()) out.Bool(EncodedName::FlowHome, true);
    WritePrototypeViewport(out, frame.PrototypeViewport().get());
    if (frame.OverlayInteraction() != 0) out.Int(EncodedName::OverlayInteraction, frame.OverlayInteraction());
    if (frame.IsOverlay()) out.Bool(EncodedName::Overlay, true);
    if (auto id = LiveVariableId(frame.ColorVariable()))
        out.Id(EncodedName::BackgroundId, *id);
    else if (frame.BackgroundColor() != FrameLayer::DefaultBackgroundColor)
        out.Color(EncodedName::Background, frame.BackgroundColor());
    WriteRulers(out, frame.Rulers());
    if (!frame.Layouts()->empty()) WriteFrameLayouts(out, *frame.Layouts());
    WriteOverlaySettings(out, frame.OverlaySettings().get());
}

void ReadFrameProperty(RecordIn& in, FrameLayer& frame, std::string_view name) {
    if (name == "overlayStyle") {
        auto style = std::make_shared<VazStyle>();
        ReadStyleObject(in, *style);
        frame.SetOverlayStyle(std::move(style));
    } else if (name == "smoothCorners")
        frame.SetSmoothCorners(in.Bool());
    else if (name == "cornerRadius")
        frame.SetCornerRadius(in.FloatArray());
    else if (name == "clipContent")
        frame.SetLayerFlag(LayerFlags::ClipContent, in.Bool());
    else if (name == "groupLayout")
        frame.SetGroupLayout(ReadInferredGroupLayout(in));
    else if (name == "hasBackground")
        frame.SetHasBackground(in.Bool());
    else if (name == "backgroundInExport")
        frame.SetIncludeBackgroundColorInExport(in.Bool());
    else if (name == "flowHome")
        frame.SetFlowHome(in.Bool());
    else if (name == "viewport") {
        auto viewport = ReadPrototypeViewport(in);
        if (!IsBlank(viewport->Name)) frame.SetPrototypeViewport(std::move(viewport));
    } else if (name == "overlayInteraction")
        frame.SetOverlayInteraction(in.LowByte());
    else if (name == "overlay")
        frame.SetIsOverlay(in.Bool());
    else if (name == "backgroundId")
        frame.SetColorVariable(ResolveColorVariable(in, in.Id(), frame.BackgroundColor()));
    else if (name == "background")
        frame.SetBackgroundColor(in.Color());
    else if (name == "rulers")
        ReadRulers(in, frame.Rulers());
    else if (name == "layouts") {
        auto grids = std::make_shared<LayoutGrid::List>(*frame.Layouts());
        for (auto& grid : ReadFrameLayouts(in)) grids->push_back(std::move(grid));
        frame.SetLayouts(std::move(grids));
    } else if (name == "overlaySettings")
        frame.SetOverlaySettings(ReadOverlaySettings(in));
    else
        ReadStyledNodeProperty(in, frame, name);
}

} // namespace

// ---- Frames and components

void WriteFrame(RecordOut& out, const FrameLayer& frame) {
    out.StartObject();
    WriteStyledProperties(out, frame, NodeTypeToken::Frame);
    WriteOverlayStyle(out, frame);
    if (frame.SmoothCorners()) out.Bool(EncodedName::SmoothCorners, true);
    WriteFrameCorners(out, frame);
    if (!frame.HasLayerFlag(LayerFlags::ClipContent)) out.Bool(EncodedName::ClipContent, false);
    WriteFrameBody(out, frame);
    WriteLayers(out, EncodedName::Layers, frame);
    out.EndObject();
}

void WriteComponent(RecordOut& out, EncodedName name, const ComponentLayer& component) {
    out.StartObject(name);
    WriteStyledProperties(out, component, NodeTypeToken::Component);
    WriteOverlayStyle(out, component);
    // Components carry smooth corners like frames; without this they were lost on every save.
    if (component.SmoothCorners()) out.Bool(EncodedName::SmoothCorners, true);
    WriteFrameCorners(out, component);
    if (component.HasFrameFlag(FrameFlags::Predefined)) out.Bool(EncodedName::Predefined, true);
    if (component.ComponentType() != ComponentType::None)
        out.Int(EncodedName::ComponentType, static_cast<int>(component.ComponentType()));
    out.Bool(EncodedName::ClipContent, component.HasLayerFlag(LayerFlags::ClipContent));
    WriteFrameBody(out, component);
    if (component.IncludeBackgroundColorInInstance()) out.Bool(EncodedName::BackgroundInInstance, true);
    out.Id(EncodedName::ComponentId, component.GetComponentId());
    if (component.Version() > 0) out.Int(EncodedName::Version, component.Version());
    WriteLayers(out, EncodedName::Layers, component);
    out.EndObject();
}

void ReadFrame(RecordIn& in, FrameLayer& frame) {
    ReadRecord(in, [&](std::string_view name) { ReadFrameProperty(in, frame, name); });
    if (!frame.HasLayerFlag(LayerFlags::IsNameFixed) && frame.PrototypeViewport())
        frame.SetName(frame.PrototypeViewport()->Name);
}

void ReadComponent(RecordIn& in, ComponentLayer& component) {
    ReadRecord(in, [&](std::string_view name) {
        if (name == "backgroundInInstance")
            component.SetIncludeBackgroundColorInInstance(in.Bool());
        else if (name == "predefined")
            component.SetFrameFlag(FrameFlags::Predefined, in.Bool());
        else if (name == "componentType")
            component.SetComponentType(static_cast<ComponentType>(in.Byte()));
        else if (name == "version")
            component.SetVersion(in.Int());
        else if (name == "componentId")
            component.SetComponentId(in.Id());
        else
            ReadFrameProperty(in, component, name);
    });
}

// ---- Instances

void WriteInstance(RecordOut& out, const InstanceLayer& instance) {
    out.StartObject();
    WriteLayerProperties(out, instance, NodeTypeToken::Instance);
    if (instance.Scale() != 1) out.Float(EncodedName::Scale, instance.Scale());
    if (const auto& link = instance.ComponentLink())
        if (auto id = link->ComponentId()) out.Id(EncodedName::ComponentId, *id);
    if (instance.VerticalSpacing() != 0) out.Float(EncodedName::VerticalSpacing, instance.VerticalSpacing());
    if (instance.HorizontalSpacing() != 0) out.Float(EncodedName::HorizontalSpacing, instance.HorizontalSpacing());
    WriteTint(out, instance.Style());
    WriteOverrides(out, instance.Overrides());
    out.EndObject();
}

void ReadInstance(RecordIn& in, InstanceLayer& instance) {
    ReadRecord(in, [&](std::string_view name) {
        if (name == "scale")
            instance.SetScale(in.Float());
        else if (name == "componentId")
            instance.SetComponentLink(std::make_shared<UnresolvedComponentLink>(in.Id()));
        else if (name == "verticalSpacing")
            instance.SetVerticalSpacing(in.Float());
        else if (name == "horizontalSpacing")
            instance.SetHorizontalSpacing(in.Float());
        else if (name == "overrides") {
            OverrideList list;
            in.ReadArray([&] { ReadNodeOverride(in, list); });
            instance.SetOverrides(list);
        } else
            ReadStyledNodeProperty(in, instance, name);
    });
}

// ---- Groups

void WriteGroup(RecordOut& out, const GroupLayer& group) {
    out.StartObject();
    WriteStyledProperties(out, group, NodeTypeToken::Group);
    if (group.HasLayerFlag(LayerFlags::SkipSelect)) out.Bool(EncodedName::SkipSelect, true);
    out.Bool(EncodedName::SkipConstraints, group.HasLayerFlag(LayerFlags::SkipConstraints));
    WriteGroupLayout(out, group.GroupLayout().get());
    WriteLayers(out, EncodedName::Layers, group);
    out.EndObject();
}

void WriteShapeGroup(RecordOut& out, const ShapeLayer& group) {
    out.StartObject();
    WriteStyledProperties(out, group, NodeTypeToken::Shape);
    out.Bool(EncodedName::SkipConstraints, group.HasLayerFlag(LayerFlags::SkipConstraints));
    WriteGroupLayout(out, group.GroupLayout().get());
    WriteLayers(out, EncodedName::Layers, group);
    out.EndObject();
}

void ReadGroup(RecordIn& in, GroupLayer& group) {
    ReadRecord(in, [&](std::string_view name) {
        if (name == "skipSelect")
            group.SetLayerFlag(LayerFlags::SkipSelect, in.Bool());
        else if (name == "skipConstraints")
            group.SetLayerFlag(LayerFlags::SkipConstraints, in.Bool());
        else if (name == "groupLayout")
            group.SetGroupLayout(ReadInferredGroupLayout(in));
        else
            ReadStyledNodeProperty(in, group, name);
    });
}

void ReadShapeGroup(RecordIn& in, ShapeLayer& group) {
    ReadRecord(in, [&](std::string_view name) {
        if (name == "skipConstraints")
            group.SetLayerFlag(LayerFlags::SkipConstraints, in.Bool());
        else if (name == "groupLayout")
            group.SetGroupLayout(ReadInferredGroupLayout(in));
        else if (name == "skipSelect")
            in.Skip();
        else
            ReadStyledNodeProperty(in, group, name);
    });
}

// ---- Slices and hotspots

void WriteSlice(RecordOut& out, const SliceLayer& slice) {
    out.StartObject();
    WriteLayerProperties(out, slice, NodeTypeToken::Slice);
    out.Bool(EncodedName::HasBackground, slice.HasLayerFlag(LayerFlags::HasBackground));
    // Unlike a frame, a slice always stores its colour, white included.
    if (auto id = LiveVariableId(slice.ColorVariable()))
        out.Id(EncodedName::BackgroundId, *id);
    else
        out.Color(EncodedName::Background, slice.BackgroundColor());
    out.EndObject();
}

void ReadSlice(RecordIn& in, SliceLayer& slice) {
    ReadRecord(in, [&](std::string_view name) {
        if (name == "hasBackground")
            slice.SetLayerFlag(LayerFlags::HasBackground, in.Bool());
        else if (name == "background")
            slice.SetBackgroundColor(in.Color());
        else if (name == "backgroundId")
            slice.SetColorVariable(ResolveColorVariable(in, in.Id(), slice.BackgroundColor()));
        else
            ReadNodeProperty(in, slice, name);
    });
}

void WriteHotspot(RecordOut& out, const HotspotLayer& hotspot) {
    out.StartObject();
    WriteLayerProperties(out, hotspot, NodeTypeToken::Hotspot);
    out.EndObject();
}

// ---- Text

void WriteText(RecordOut& out, const TextLayer& text) {
    out.StartObject();
    WriteStyledProperties(out, text, NodeTypeToken::Text);
    out.String(EncodedName::Text, text.Text());
    const auto& inlines = text.Inlines();
    if (inlines.size() >= 2) WriteInlines(out, inlines);
    WriteTextStyle(out, EncodedName::TextStyle,
                   inlines.size() == 1 ? *inlines.front()->Style() : *text.BaseTextStyle());
    if (text.Truncate()) out.Bool(EncodedName::Truncate, true);
    if (text.MaxLines() != 0) out.Int(EncodedName::MaxLines, text.MaxLines());
    if (text.DrawOnPath()) out.Bool(EncodedName::DrawOnPath, true);
    if (text.WarpGlyphs()) out.Bool(EncodedName::WarpGlyphs, true);
    if (text.TextBehavior() != TextBehavior::Flexible)
        out.Int(EncodedName::Behavior, static_cast<int>(text.TextBehavior()));
    if (!text.ClipContent()) out.Bool(EncodedName::ClipContent, false);
    out.EndObject();
}

void ReadText(RecordIn& in, TextLayer& text) {
    {
        BlockToken busy = text.RefreshBlocker().Block();
        ReadRecord(in, [&](std::string_view name) {
            if (name == "text")
                text.SetText(in.StringOrNull().value_or(""));
            else if (name == "inlines") {
                std::vector<std::shared_ptr<InlineStyle>> inlines;
                in.ReadArray([&] {
                    auto run = std::make_shared<InlineStyle>(&text);
                    ReadInline(in, *run);
                    if (inlines.empty()) text.BaseTextStyle()->ApplyPropertiesFrom(*run->Style());
                    inlines.push_back(std::move(run));
                });
                text.ApplyInlinesFrom(inlines);
            } else if (name == "textStyle")
                ReadTextStyle(in, *text.BaseTextStyle());
            else if (name == "truncate")
                text.SetTruncate(in.Bool());
            else if (name == "maxLines")
                text.SetMaxLines(in.Byte());
            else if (name == "drawOnPath")
                text.SetDrawOnPath(in.Bool());
            else if (name == "warpGlyphs")
                text.SetWarpGlyphs(in.Bool());
            else if (name == "behavior")
                text.SetTextBehavior(static_cast<TextBehavior>(in.LowByte()), true, true);
            else if (name == "clipContent")
                text.SetClipContent(in.Bool());
            else
                ReadStyledNodeProperty(in, text, name);
        });
        std::string content = text.Text();
        if (content.find('\r') != std::string::npos) {
            std::erase(content, '\r');
            text.SetText(content);
        }
        if (!text.HasLayerFlag(LayerFlags::IsNameFixed)) text.UpdateNameFromText();
        text.ClearBoundsCache();
    }
    (void)text.RefreshAsync(true);
}

} // namespace Ostrel::Formats::Records
