#include <cmath>
#include <limits>

#include "formats/native/records/RecordParts.h"
#include "model/GroupLayer.h"
#include "model/IGroupLayout.h"
#include "model/LayoutGrids.h"
#include "model/LayoutLayer.h"
#include "model/OverlaySettings.h"
#include "model/PrototypeViewport.h"
#include "model/Rulers.h"
#include "model/ShapeLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Formats::Records {

using namespace Ostrel::Vaz;

namespace {

const AutoLayoutStrategy* AutoLayoutOf(const Layer& layer) {
    if (!layer.IsLayoutLayer()) return nullptr;
    return dynamic_cast<const AutoLayoutStrategy*>(layer.LayoutStrategy());
}

// A child's layout switches are written only inside an auto layout that places its children.
bool ParentQualifies(const Layer& layer) {
    const Layer* parent = layer.ParentLayer();
    if (!parent || dynamic_cast<const GroupLayer*>(parent) || dynamic_cast<const ShapeLayer*>(parent)) return false;
    return AutoLayoutOf(*parent) != nullptr;
}

bool SamePadding(const Maths::Thickness& a, const Maths::Thickness& b) {
    return std::fabs(a.Left() - b.Left()) <= 0.0001f && std::fabs(a.Top() - b.Top()) <= 0.0001f &&
           std::fabs(a.Right() - b.Right()) <= 0.0001f && std::fabs(a.Bottom() - b.Bottom()) <= 0.0001f;
}

void ReadContainerProperty(RecordIn& in, AutoLayoutStrategy& s, std::string_view name) {
    if (name == "orientation")
        s.SetOrientation(static_cast<LayoutOrientation>(in.LowByte()));
    else if (name == "spacing")
        s.SetSpacing(in.Float());
    else if (name == "wrapSpacing")
        s.SetWrapSpacing(in.Float());
    else if (name == "padding") {
        const std::vector<float> v = in.FloatArray();
        if (v.size() != 4) throw FormatException("\"padding\" holds four numbers.");
        const Maths::Thickness padding(v[0], v[1], v[2], v[3]);
        if (!SamePadding(padding, s.Padding())) s.SetPadding(padding);
    } else if (name == "align")
        s.SetHorizontalAlignment(static_cast<HorizontalAlignment>(in.LowByte()));
    else if (name == "valign")
        s.SetVerticalAlignment(static_cast<VerticalAlignment>(in.LowByte()));
    else if (name == "sizing")
        s.SetHorizontalSizing(static_cast<SizingMode>(in.LowByte()));
    else if (name == "vsizing")
        s.SetVerticalSizing(static_cast<SizingMode>(in.LowByte()));
    else if (name == "textBaseline")
        s.SetIsTextBaselineAlignment(in.Bool());
    else if (name == "strokesIncluded")
        s.SetIncludeBorders(in.Bool());
    else if (name == "reverseZIndex")
        s.SetIsItemReverseZIndex(in.Bool());
    else if (name == "wrap")
        s.SetIsWrap(in.Bool());
    else if (name == "wrapDistribute")
        s.SetIsWrapDistribute(in.Bool());
    else
        in.Skip();
}

// Advances onto the first property's value of the object the reader stands on and returns it as a kind
// token; none when the object is empty or the value is not a string (the reader then stands on it).
std::optional<std::string> ReadTypeToken(RecordIn& in) {
    in.Expect(JsonTokenType::StartObject);
    in.Next();
    if (in.Token() == JsonTokenType::EndObject) return std::nullopt;
    in.Expect(JsonTokenType::PropertyName);
    in.Next();
    if (in.Token() != JsonTokenType::String) return std::nullopt;
    return in.String();
}

void SkipRest(RecordIn& in) {
    in.Skip();
    in.ReadRestOfObject([&](std::string_view) { in.Skip(); });
}

} // namespace

// ---- Auto layout and the layout values of a child

void WriteContainer(RecordOut& out, const Layer& layer) {
    const AutoLayoutStrategy* s = AutoLayoutOf(layer);
    if (!s) return;
    out.StartObject(EncodedName::Container);
    out.TypeField(LayoutTypeToken::Auto);
    if (s->Orientation() != LayoutOrientation::Horizontal)
        out.Int(EncodedName::Orientation, static_cast<int>(s->Orientation()));
    if (s->Spacing() != 0) out.Float(EncodedName::Spacing, s->Spacing());
    if (s->WrapSpacing() != 0) out.Float(EncodedName::WrapSpacing, s->WrapSpacing());
    if (!s->Padding().IsDefault()) {
        const auto& p = s->Padding();
        out.FloatArray(EncodedName::Padding, {p.Left(), p.Top(), p.Right(), p.Bottom()});
    }
    if (s->HorizontalAlignment() != HorizontalAlignment::Left)
        out.Int(EncodedName::Align, static_cast<int>(s->HorizontalAlignment()));
    if (s->VerticalAlignment() != VerticalAlignment::Top)
        out.Int(EncodedName::Valign, static_cast<int>(s->VerticalAlignment()));
    if (s->HorizontalSizing() != SizingMode::Auto)
        out.Int(EncodedName::Sizing, static_cast<int>(s->HorizontalSizing()));
    if (s->VerticalSizing() != SizingMode::Auto) out.Int(EncodedName::Vsizing, static_cast<int>(s->VerticalSizing()));
    if (s->IsTextBaselineAlignment()) out.Bool(EncodedName::TextBaseline, true);
    if (s->IncludeBorders()) out.Bool(EncodedName::StrokesIncluded, true);
    if (s->IsItemReverseZIndex()) out.Bool(EncodedName::ReverseZIndex, true);
    if (s->IsWrap()) out.Bool(EncodedName::Wrap, true);
    if (s->IsWrapDistribute()) out.Bool(EncodedName::WrapDistribute, true);
    out.EndObject();
}

void ReadLayoutContainer(RecordIn& in, Layer& layer) {
    auto* owner = dynamic_cast<LayoutLayer*>(&layer);
    if (!owner) {
        in.Skip();
        return;
    }
    const auto token = ReadTypeToken(in);
    if (!token) {
        if (in.Token() != JsonTokenType::EndObject) SkipRest(in);
        return;
    }
    if (*token != "AUTO") {
        in.ReadRestOfObject([&](std::string_view) { in.Skip(); });
        return;
    }
    auto strategy = std::make_shared<AutoLayoutStrategy>(*owner);
    owner->SetLayoutStrategy(strategy);
    in.ReadRestOfObject([&](std::string_view name) { ReadContainerProperty(in, *strategy, name); });
}

void WriteLayoutProperties(RecordOut& out, const Layer& layer) {
    if (layer.HasLayoutProperties()) {
        const auto& p = const_cast<Layer&>(layer).LayoutProperties();
        constexpr float inf = std::numeric_limits<float>::infinity();
        if (p.MinWidth > 0) out.Float(EncodedName::MinWidth, p.MinWidth);
        if (p.MinHeight > 0) out.Float(EncodedName::MinHeight, p.MinHeight);
        if (p.MaxWidth != inf) out.Float(EncodedName::MaxWidth, p.MaxWidth);
        if (p.MaxHeight != inf) out.Float(EncodedName::MaxHeight, p.MaxHeight);
    }
    if (!ParentQualifies(layer)) return;
    if (layer.HasLayerFlag(LayerFlags::LayoutStretch)) out.Bool(EncodedName::LayoutStretch, true);
    if (layer.HasLayerFlag(LayerFlags::LayoutGrowStretch)) out.Bool(EncodedName::LayoutGrowStretch, true);
    if (layer.HasLayerFlag(LayerFlags::LayoutFixPos)) out.Bool(EncodedName::LayoutFixPos, true);
}

// ---- Group layout

void WriteGroupLayout(RecordOut& out, const IGroupLayout* groupLayout) {
    auto* inferred = dynamic_cast<const InferredGroupLayout*>(groupLayout);
    if (!inferred) return;
    auto whole = [](float v) { return std::isfinite(v) ? static_cast<std::int64_t>(std::trunc(v)) : 0; };
    out.StartObject(EncodedName::GroupLayout);
    out.Int(EncodedName::Axis, inferred->Axis);
    out.Int(EncodedName::LayoutAnchor, inferred->LayoutAnchor);
    out.Int(EncodedName::MaxSize, whole(inferred->MaxSize));
    out.Int(EncodedName::MinSize, whole(inferred->MinSize));
    out.EndObject();
}

std::shared_ptr<IGroupLayout> ReadInferredGroupLayout(RecordIn& in) {
    auto layout = std::make_shared<InferredGroupLayout>();
    in.ReadObject([&](std::string_view name) {
        if (name == "axis")
            layout->Axis = in.LowByte();
        else if (name == "layoutAnchor")
            layout->LayoutAnchor = in.LowByte();
        else if (name == "maxSize")
            layout->MaxSize = in.Float();
        else if (name == "minSize")
            layout->MinSize = in.Float();
        else
            in.Skip();
    });
    return layout;
}

// ---- Layout grids

void WriteFrameLayouts(RecordOut& out, const std::vector<std::shared_ptr<LayoutGrid>>& grids) {
    out.StartArray(EncodedName::Layouts);
    for (const auto& grid : grids) {
        if (auto* g = dynamic_cast<const Grid*>(grid.get())) {
            out.StartObject();
            out.TypeField(GridLayoutTypeToken::Grid);
            if (!g->IsEnabled) out.Bool(EncodedName::Enabled, false);
            if (g->Size != 10) out.Int(EncodedName::Size, g->Size);
            if (g->ThickTimes != 10) out.Int(EncodedName::ThickTimes, g->ThickTimes);
            if (g->Color != LayoutGrid::DefaultColor) out.Color(EncodedName::Color, g->Color);
            out.EndObject();
        } else if (auto* c = dynamic_cast<const Columns*>(grid.get())) {
            out.StartObject();
            out.TypeField(GridLayoutTypeToken::Cols);
            if (!c->IsEnabled) out.Bool(EncodedName::Enabled, false);
            out.Int(EncodedName::Align, static_cast<int>(c->Align));
            out.Int(EncodedName::Width, c->Width);
            out.Int(EncodedName::Gutter, c->Gutter);
            if (c->Offset != 0) out.Int(EncodedName::Offset, c->Offset);
            out.Int(EncodedName::Count, c->Count);
            if (c->Color != LayoutGrid::DefaultColor) out.Color(EncodedName::Color, c->Color);
            out.EndObject();
        } else if (auto* r = dynamic_cast<const Rows*>(grid.get())) {
            out.StartObject();
            out.TypeField(GridLayoutTypeToken::Rows);
            if (!r->IsEnabled) out.Bool(EncodedName::Enabled, false);
            out.Int(EncodedName::Align, static_cast<int>(r->Align));
            out.Int(EncodedName::Height, r->Height);
            out.Int(EncodedName::Gutter, r->Gutter);
            if (r->Offset != 0) out.Int(EncodedName::Offset, r->Offset);
            out.Int(EncodedName::Count, r->Count);
            if (r->Color != LayoutGrid::DefaultColor) out.Color(EncodedName::Color, r->Color);
            out.EndObject();
        }
    }
    out.EndArray();
}

std::shared_ptr<LayoutGrid> ReadFrameLayout(RecordIn& in) {
    const auto token = ReadTypeToken(in);
    std::shared_ptr<LayoutGrid> grid;
    if (token == "GRID")
        grid = std::make_shared<Grid>();
    else if (token == "COLS")
        grid = std::make_shared<Columns>();
    else if (token == "ROWS")
        grid = std::make_shared<Rows>();
    if (!grid) {
        if (in.Token() != JsonTokenType::EndObject) SkipRest(in);
        return nullptr;
    }
    auto* g = dynamic_cast<Grid*>(grid.get());
    auto* c = dynamic_cast<Columns*>(grid.get());
    auto* r = dynamic_cast<Rows*>(grid.get());
    in.ReadRestOfObject([&](std::string_view name) {
        if (name == "enabled")
            grid->IsEnabled = in.Bool();
        else if (name == "color")
            grid->Color = in.Color();
        else if (g && name == "size")
            g->Size = in.Int();
        else if (g && name == "thickTimes")
            g->ThickTimes = in.Int();
        else if (c && name == "offset")
            c->Offset = in.Int();
        else if (c && name == "gutter")
            c->Gutter = in.Int();
        else if (c && name == "count")
            c->Count = in.Int();
        else if (c && name == "width")
            c->Width = in.Int();
        else if (c && name == "align")
            c->Align = static_cast<LayoutHorizontalAlignment>(in.LowByte());
        else if (r && name == "offset")
            r->Offset = in.Int();
        else if (r && name == "gutter")
            r->Gutter = in.Int();
        else if (r && name == "count")
            r->Count = in.Int();
        else if (r && name == "height")
            r->Height = in.Int();
        else if (r && name == "align")
            r->Align = static_cast<LayoutVerticalAlignment>(in.LowByte());
        else
            in.Skip();
    });
    return grid;
}

std::vector<std::shared_ptr<LayoutGrid>> ReadFrameLayouts(RecordIn& in) {
    std::vector<std::shared_ptr<LayoutGrid>> grids;
    in.ReadArray([&] {
        if (auto grid = ReadFrameLayout(in)) grids.push_back(std::move(grid));
    });
    return grids;
}

// ---- Rulers

void WriteRulers(RecordOut& out, const Rulers& rulers) {
    const gfx::SKPoint origin = rulers.Origin();
    const bool hasOrigin = origin.x != 0 || origin.y != 0;
    if (!hasOrigin && rulers.Guides()->empty() && rulers.VGuides()->empty()) return;
    out.StartObject(EncodedName::Rulers);
    if (hasOrigin) out.Point(EncodedName::Origin, origin.x, origin.y);
    if (!rulers.Guides()->empty()) out.IntArray(EncodedName::Guides, *rulers.Guides());
    if (!rulers.VGuides()->empty()) out.IntArray(EncodedName::VGuides, *rulers.VGuides());
    out.EndObject();
}

void ReadRulers(RecordIn& in, Rulers& rulers) {
    in.ReadObject([&](std::string_view name) {
        if (name == "origin") {
            const Vector2 p = in.Point();
            rulers.SetOrigin({p.X, p.Y});
        } else if (name == "guides")
            rulers.SetGuides(std::make_shared<const Rulers::GuideArray>(in.IntArray()));
        else if (name == "vGuides")
            rulers.SetVGuides(std::make_shared<const Rulers::GuideArray>(in.IntArray()));
        else
            in.Skip();
    });
}

// ---- Prototype settings

void WriteOverlaySettings(RecordOut& out, const OverlaySettings* settings) {
    if (!settings) return;
    out.StartObject(EncodedName::OverlaySettings);
    out.Point(EncodedName::Offset, settings->Offset.x, settings->Offset.y);
    out.Point(EncodedName::OverlayAnchor, settings->OverlayAnchor.x, settings->OverlayAnchor.y);
    out.Int(EncodedName::OverlayType, settings->OverlayType);
    out.Point(EncodedName::SourceAnchor, settings->SourceAnchor.x, settings->SourceAnchor.y);
    out.EndObject();
}

std::shared_ptr<OverlaySettings> ReadOverlaySettings(RecordIn& in) {
    auto settings = std::make_shared<OverlaySettings>();
    auto point = [&] {
        const Vector2 p = in.Point();
        return gfx::SKPoint{p.X, p.Y};
    };
    in.ReadObject([&](std::string_view name) {
        if (name == "offset")
            settings->Offset = point();
        else if (name == "overlayAnchor")
            settings->OverlayAnchor = point();
        else if (name == "sourceAnchor")
            settings->SourceAnchor = point();
        else if (name == "overlayType")
            settings->OverlayType = in.Byte();
        else
            in.Skip();
    });
    return settings;
}

void WritePrototypeViewport(RecordOut& out, const PrototypeViewport* viewport) {
    if (!viewport) return;
    out.StartObject(EncodedName::Viewport);
    if (viewport->TemplateId != Guid::Empty()) out.Id(EncodedName::Id, viewport->TemplateId);
    out.String(EncodedName::Name, viewport->Name);
    out.Point(EncodedName::Size, viewport->Size.width, viewport->Size.height);
    if (viewport->LibraryId != Guid::Empty()) out.Id(EncodedName::LibraryId, viewport->LibraryId);
    out.EndObject();
}

std::shared_ptr<PrototypeViewport> ReadPrototypeViewport(RecordIn& in) {
    auto viewport = std::make_shared<PrototypeViewport>();
    in.ReadObject([&](std::string_view name) {
        if (name == "id" || name == "templateId")
            viewport->TemplateId = in.Id();
        else if (name == "name")
            viewport->Name = in.StringOrNull().value_or("");
        else if (name == "size") {
            const Vector2 size = in.Point();
            viewport->Size = {size.X, size.Y};
        } else if (name == "libraryId")
            viewport->LibraryId = in.Id();
        else
            in.Skip();
    });
    return viewport;
}

} // namespace Ostrel::Formats::Records
