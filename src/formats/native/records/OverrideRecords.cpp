#include <algorithm>
#include <cctype>
#include <limits>
#include <typeinfo>

#include "app/base/ShortGuid.h"
#include "formats/native/records/RecordParts.h"
#include "model/LayoutGrids.h"
#include "model/components/NodeOverride.h"
#include "platform/base/Exceptions.h"
#include "storage/json/Utf8JsonStreamReader.h"
#include "style/ColorVariable.h"
#include "style/ImageFilters.h"
#include "style/InlineStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"

namespace Ostrel::Formats::Records {

using namespace Ostrel::Vaz;

namespace {

constexpr float Unbounded = std::numeric_limits<float>::infinity();

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A prototype link text in its stored form: "back", "automatic" or a 22-character id; none for a text that
// names no link.
std::optional<std::string> ParseFlowLink(std::string_view text) {
    if (EqualsIgnoreCase(text, "back")) return "back";
    if (EqualsIgnoreCase(text, "automatic")) return "automatic";
    if (text.size() == ShortGuid::Length) {
        try {
            return ShortGuid::ToShortGuid(ShortGuid::ToGuid(text));
        } catch (const FormatException&) {
            return std::nullopt;
        }
    }
    if (auto guid = Guid::TryParse(text)) return ShortGuid::ToShortGuid(*guid);
    return std::nullopt;
}

template <class T>
const T* As(const NodeOverride& item) {
    return dynamic_cast<const T*>(&item);
}

// The colour of a "legacyColor" or "legacyTextColor" object. The colour is written also next to a variable
// link, ahead of it: a document that lacks the variable then keeps the colour in the placeholder it makes,
// where a link alone came back transparent black.
template <class T>
void WriteLinkedColor(RecordOut& out, const T& item) {
    out.Color(EncodedName::Color, item.Color);
    if (auto id = LiveVariableId(item.ColorVariable())) out.Id(EncodedName::ColorId, *id);
}

bool SamePath(const NodeOverride& item, const std::vector<Guid>& path) { return item.TargetIds() == path; }

} // namespace

// ---- Writing

void WriteOverrides(RecordOut& out, const OverrideList& overrides) {
    if (overrides.empty()) return;
    out.StartArray(EncodedName::Overrides);
    if (overrides.size() == 1) {
        WriteSingleOverride(out, *overrides.front());
    } else {
        // Groups by target path, in the order of each path's first override.
        std::vector<std::vector<const NodeOverride*>> groups;
        for (const auto& item : overrides) {
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const auto& g) { return g.front()->TargetIds() == item->TargetIds(); });
            if (group == groups.end())
                groups.push_back({item.get()});
            else
                group->push_back(item.get());
        }
        for (const auto& group : groups) {
            out.StartObject();
            if (!group.front()->TargetIds().empty()) out.IdArray(EncodedName::Target, group.front()->TargetIds());
            for (const NodeOverride* item : group) WriteOverrideValue(out, *item);
            out.EndObject();
        }
    }
    out.EndArray();
}

void WriteSingleOverride(RecordOut& out, const NodeOverride& item) {
    out.StartObject();
    if (!item.TargetIds().empty()) out.IdArray(EncodedName::Target, item.TargetIds());
    WriteOverrideValue(out, item);
    out.EndObject();
}

void WriteOverrideValue(RecordOut& out, const NodeOverride& item) {
    if (auto* o = As<SizeOverride>(item))
        out.Point(EncodedName::Size, o->Size.width, o->Size.height);
    else if (auto* o = As<NestedComponentOverride>(item))
        out.Id(EncodedName::ComponentId, o->ComponentId.value_or(Guid::Empty()));
    else if (auto* o = As<StringValueOverride>(item))
        out.NullableString(EncodedName::Text, o->Text);
    else if (auto* o = As<StyleOverride>(item))
        out.Id(EncodedName::StyleId, o->StyleId);
    else if (auto* o = As<ImageOverride>(item))
        WriteImageLink(out, EncodedName::Image, o->Image);
    else if (auto* o = As<HotspotOverride>(item)) {
        if (o->Flows->empty())
            out.String(EncodedName::Link, std::string_view());
        else if (o->Flows->front().empty())
            out.Null(EncodedName::Link);
        else
            out.String(EncodedName::Link, std::string_view(o->Flows->front()));
    } else if (auto* o = As<TintOverride>(item)) {
        out.Color(EncodedName::Tint, o->Color);
        if (auto id = LiveVariableId(o->ColorVariable())) out.Id(EncodedName::TintId, *id);
    } else if (auto* o = As<ColorOverride>(item)) {
        out.StartObject(EncodedName::LegacyColor);
        out.Int(EncodedName::Property, static_cast<int>(o->Property));
        out.Int(EncodedName::Index, o->Index);
        WriteLinkedColor(out, *o);
        out.EndObject();
    } else if (auto* o = As<TextColorOverride>(item)) {
        out.StartObject(EncodedName::LegacyTextColor);
        WriteLinkedColor(out, *o);
        out.EndObject();
    } else if (auto* o = As<TextWeightOverride>(item)) {
        out.StartObject(EncodedName::LegacyTextWeight);
        if (o->Font) {
            out.String(EncodedName::Font, std::string_view(*o->Font));
        } else {
            out.Float(EncodedName::Slant, o->Slant);
            out.Float(EncodedName::Proportion, o->Proportion);
            out.Float(EncodedName::Symbolic, o->Symbolic);
            out.Float(EncodedName::Weight, o->Weight);
        }
        out.EndObject();
    } else if (auto* o = As<CornerRadiusOverride>(item))
        WriteCornerRadius(out, *o->CornerRadius);
    else if (auto* o = As<FillsOverride>(item)) {
        out.StartArray(EncodedName::Fills);
        for (const auto& fill : o->Fills) WriteFill(out, *fill);
        out.EndArray();
    } else if (auto* o = As<BordersOverride>(item)) {
        out.StartArray(EncodedName::Borders);
        for (const auto& border : o->Borders) WriteBorder(out, *border);
        out.EndArray();
    } else if (auto* o = As<BorderOptionsOverride>(item)) {
        out.StartObject(EncodedName::BorderOptions);
        if (o->Dash.X != 0 || o->Dash.Y != 0) out.Point(EncodedName::Dash, o->Dash.X, o->Dash.Y);
        if (o->LineCap != LineCap::Butt) out.Int(EncodedName::LineCap, static_cast<int>(o->LineCap));
        if (o->LineJoin != LineJoin::Miter) out.Int(EncodedName::LineJoin, static_cast<int>(o->LineJoin));
        out.EndObject();
    } else if (auto* o = As<EffectsOverride>(item)) {
        out.StartArray(EncodedName::Shadows);
        for (const auto& shadow : o->Shadows) WriteShadow(out, *shadow);
        out.EndArray();
        out.StartArray(EncodedName::InnerShadows);
        for (const auto& shadow : o->InnerShadows) WriteShadow(out, *shadow);
        out.EndArray();
        WriteBlur(out, EncodedName::Blur, o->Blur ? *o->Blur : VazBlurEffect());
    } else if (auto* o = As<BlendingOverride>(item)) {
        out.Int(EncodedName::BlendMode, static_cast<int>(o->Blending));
        out.Float(EncodedName::Opacity, o->Opacity);
    } else if (auto* o = As<InlinesOverride>(item))
        WriteInlines(out, o->Inlines);
    else if (auto* o = As<ExportOptionsOverride>(item)) {
        out.StartArray(EncodedName::Export);
        for (const auto& option : o->ExportOptions) WriteExportFormat(out, *option);
        out.EndArray();
    } else if (auto* o = As<LockOverride>(item))
        out.Bool(EncodedName::Locked, o->IsLocked);
    else if (auto* o = As<VisibilityOverride>(item))
        out.Bool(EncodedName::Hidden, !o->IsVisible);
    else if (auto* o = As<ClipContentOverride>(item))
        out.Bool(EncodedName::ClipContent, o->ClipContent);
    else if (auto* o = As<SmoothCornersOverride>(item))
        out.Bool(EncodedName::SmoothCorners, o->SmoothCorners);
    else if (auto* o = As<StartArrowheadOverride>(item))
        out.Int(EncodedName::StartArrowhead, static_cast<int>(o->Start));
    else if (auto* o = As<EndArrowheadOverride>(item))
        out.Int(EncodedName::EndArrowhead, static_cast<int>(o->End));
    else if (auto* o = As<LayoutOrientationOverride>(item))
        out.Int(EncodedName::Orientation, static_cast<int>(o->Orientation));
    else if (auto* o = As<LayoutSpacingOverride>(item))
        out.Float(EncodedName::Spacing, o->Spacing);
    else if (auto* o = As<LayoutPaddingOverride>(item))
        out.FloatArray(EncodedName::Padding, {o->Left, o->Top, o->Right, o->Bottom});
    else if (auto* o = As<LayoutAlignOverride>(item)) {
        out.Int(EncodedName::Align, static_cast<int>(o->Horizontal));
        out.Int(EncodedName::Valign, static_cast<int>(o->Vertical));
    } else if (auto* o = As<LayoutSizingOverride>(item)) {
        out.Int(EncodedName::Sizing, static_cast<int>(o->Horizontal));
        out.Int(EncodedName::Vsizing, static_cast<int>(o->Vertical));
    } else if (auto* o = As<LayoutTextBaselineOverride>(item))
        out.Bool(EncodedName::TextBaseline, o->IsTextBaseline);
    else if (auto* o = As<LayoutIncludeBordersOverride>(item))
        out.Bool(EncodedName::StrokesIncluded, o->IncludeBorders);
    else if (auto* o = As<LayoutReverseZIndexOverride>(item))
        out.Bool(EncodedName::ReverseZIndex, o->IsReverseZIndex);
    else if (auto* o = As<LayoutStretchOverride>(item)) {
        out.Bool(EncodedName::Stretch, o->IsStretch);
        out.Bool(EncodedName::GrowStretch, o->IsGrowStretch);
    } else if (auto* o = As<ArcOverride>(item)) {
        out.Float(EncodedName::ArcAngle, o->Angle);
        out.Float(EncodedName::ArcRatio, o->Ratio);
        out.Float(EncodedName::ArcStartAngle, o->StartAngle);
    } else if (auto* o = As<LayoutWrapOverride>(item))
        out.Bool(EncodedName::Wrap, o->IsWrap);
    else if (auto* o = As<LayoutWrapDistributeOverride>(item))
        out.Bool(EncodedName::WrapDistribute, o->IsWrapDistribute);
    else if (auto* o = As<LayoutWrapSpacingOverride>(item))
        out.Float(EncodedName::WrapSpacing, o->WrapSpacing);
    else if (auto* o = As<LockAspectOverride>(item))
        out.Bool(EncodedName::LockAspect, o->LockAspect);
    else if (auto* o = As<StarRatioOverride>(item))
        out.Float(EncodedName::Ratio, o->StarRatio);
    else if (auto* o = As<VertexCountOverride>(item))
        out.Int(EncodedName::Rays, o->VertexCount);
    else if (auto* o = As<LayoutMinMaxOverride>(item)) {
        auto bounded = [](float v) { return v == Unbounded ? 0.0f : v; };
        out.Float(EncodedName::MinWidth, o->MinWidth);
        out.Float(EncodedName::MinHeight, o->MinHeight);
        out.Float(EncodedName::MaxWidth, bounded(o->MaxWidth));
        out.Float(EncodedName::MaxHeight, bounded(o->MaxHeight));
    } else if (auto* o = As<ImageFiltersOverride>(item)) {
        WriteImageFilters(out, EncodedName::ImageFilters, o->ImageFilters ? *o->ImageFilters : ImageFilters());
    } else if (auto* o = As<TextBehaviorOverride>(item))
        out.Int(EncodedName::TextBehavior, static_cast<int>(o->TextBehavior));
    else if (auto* o = As<GridLayoutsOverride>(item))
        WriteFrameLayouts(out, o->Layouts ? *o->Layouts : LayoutGrid::List());
    else if (auto* o = As<TextTruncateOverride>(item))
        out.Bool(EncodedName::Truncate, o->Truncate);
    else if (auto* o = As<TextMaxLinesOverride>(item))
        out.Int(EncodedName::MaxLines, o->MaxLines);
}

// ---- Reading

namespace {

class OverrideObjectReader {
public:
    OverrideObjectReader(RecordIn& in, OverrideList& list, std::vector<Guid> path)
        : m_in(in), m_list(list), m_path(std::make_shared<const std::vector<Guid>>(std::move(path))) {}

    void Property(std::string_view name);

private:
    template <class T>
    T& New() {
        auto item = std::make_shared<T>();
        item->SetTargetIds(m_path);
        T& ref = *item;
        m_list.push_back(std::move(item));
        return ref;
    }
    // The last override when it is of this kind and target; else a new one.
    template <class T>
    T& Merge(bool* created = nullptr) {
        if (!m_list.empty())
            if (auto* last = dynamic_cast<T*>(m_list.back().get()); last && SamePath(*last, *m_path)) {
                if (created) *created = false;
                return *last;
            }
        if (created) *created = true;
        return New<T>();
    }
    template <class T>
    void LinkedColor(T& item) {
        m_in.ReadObject([&](std::string_view name) {
            if (name == "color")
                item.Color = m_in.Color();
            else if (name == "colorId")
                item.SetColorVariable(ResolveColorVariable(m_in, m_in.Id(), item.Color));
            else if (name == "property" && std::is_same_v<T, ColorOverride>)
                SetProperty(item, m_in.Int());
            else if (name == "index" && std::is_same_v<T, ColorOverride>)
                SetIndex(item, m_in.Int());
            else
                m_in.Skip();
        });
    }
    static void SetProperty(ColorOverride& o, std::int32_t v) { o.Property = static_cast<ColorOverrideType>(v); }
    static void SetProperty(TextColorOverride&, std::int32_t) {}
    static void SetIndex(ColorOverride& o, std::int32_t v) { o.Index = v; }
    static void SetIndex(TextColorOverride&, std::int32_t) {}

    RecordIn& m_in;
    OverrideList& m_list;
    TargetPath m_path;
};

void OverrideObjectReader::Property(std::string_view name) {
    RecordIn& in = m_in;
    if (name == "align")
        New<LayoutAlignOverride>().Horizontal = static_cast<HorizontalAlignment>(in.LowByte());
    else if (name == "valign")
        Merge<LayoutAlignOverride>().Vertical = static_cast<VerticalAlignment>(in.LowByte());
    else if (name == "arcAngle")
        New<ArcOverride>().Angle = in.Float();
    else if (name == "arcRatio")
        Merge<ArcOverride>().Ratio = in.Float();
    else if (name == "arcStartAngle")
        Merge<ArcOverride>().StartAngle = in.Float();
    else if (name == "blendMode")
        New<BlendingOverride>().Blending = static_cast<BlendingMode>(in.Byte());
    else if (name == "opacity")
        Merge<BlendingOverride>().Opacity = in.Float();
    else if (name == "shadows") {
        auto& o = New<EffectsOverride>();
        in.ReadArray([&] { o.Shadows.push_back(ReadShadow(in)); });
    } else if (name == "innerShadows") {
        auto& o = Merge<EffectsOverride>();
        o.InnerShadows.clear();
        in.ReadArray([&] { o.InnerShadows.push_back(ReadShadow(in)); });
    } else if (name == "blur") {
        auto& o = Merge<EffectsOverride>();
        if (!o.Blur) o.Blur = std::make_shared<VazBlurEffect>();
        o.Blur->SetIsEnabled(true);
        ReadBlur(in, *o.Blur);
    } else if (name == "borderOptions") {
        auto& o = New<BorderOptionsOverride>();
        in.ReadObject([&](std::string_view n) {
            if (n == "dash")
                o.Dash = in.Point();
            else if (n == "lineCap")
                o.LineCap = static_cast<LineCap>(in.LowByte());
            else if (n == "lineJoin")
                o.LineJoin = static_cast<LineJoin>(in.LowByte());
            else
                in.Skip();
        });
    } else if (name == "borders") {
        auto& o = New<BordersOverride>();
        in.ReadArray([&] {
            auto border = std::make_shared<VazBorder>();
            ReadBorder(in, *border);
            o.Borders.push_back(std::move(border));
        });
    } else if (name == "fills") {
        auto& o = New<FillsOverride>();
        in.ReadArray([&] {
            auto fill = std::make_shared<VazFill>();
            ReadFill(in, *fill);
            o.Fills.push_back(std::move(fill));
        });
    } else if (name == "clipContent")
        New<ClipContentOverride>().ClipContent = in.Bool();
    else if (name == "componentId")
        New<NestedComponentOverride>().ComponentId = in.Id();
    else if (name == "cornerRadius")
        New<CornerRadiusOverride>().CornerRadius = std::make_shared<const std::vector<float>>(in.FloatArray());
    else if (name == "endArrowhead")
        New<EndArrowheadOverride>().End = static_cast<Ostrel::Paths::Arrowhead>(in.LowByte());
    else if (name == "startArrowhead")
        New<StartArrowheadOverride>().Start = static_cast<Ostrel::Paths::Arrowhead>(in.LowByte());
    else if (name == "export") {
        auto& o = New<ExportOptionsOverride>();
        in.ReadArray([&] {
            auto option = std::make_shared<ExportOption>();
            ReadExportFormat(in, *option);
            o.ExportOptions.push_back(std::move(option));
        });
    } else if (name == "stretch")
        New<LayoutStretchOverride>().IsStretch = in.Bool();
    else if (name == "growStretch")
        Merge<LayoutStretchOverride>().IsGrowStretch = in.Bool();
    else if (name == "hidden")
        New<VisibilityOverride>().IsVisible = !in.Bool();
    else if (name == "image")
        New<ImageOverride>().Image = ReadImageLink(in);
    else if (name == "imageFilters") {
        auto& o = New<ImageFiltersOverride>();
        ReadImageFilters(in, *o.ImageFilters);
    } else if (name == "inlines") {
        auto& o = New<InlinesOverride>();
        in.ReadArray([&] {
            auto run = std::make_shared<InlineStyle>(nullptr);
            ReadInline(in, *run);
            o.Inlines.push_back(std::move(run));
        });
    } else if (name == "styleId" || name == "layerStyleId" || name == "textStyleId")
        New<StyleOverride>().StyleId = in.Id();
    else if (name == "layouts") {
        auto grids = ReadFrameLayouts(in);
        New<GridLayoutsOverride>().Layouts = std::make_shared<const LayoutGrid::List>(std::move(grids));
    } else if (name == "legacyColor")
        LinkedColor(New<ColorOverride>());
    else if (name == "legacyTextColor")
        LinkedColor(New<TextColorOverride>());
    else if (name == "legacyTextWeight") {
        auto& o = New<TextWeightOverride>();
        in.ReadObject([&](std::string_view n) {
            if (n == "font")
                o.Font = in.StringOrNull();
            else if (n == "slant")
                o.Slant = in.Float();
            else if (n == "proportion")
                o.Proportion = in.Float();
            else if (n == "symbolic")
                o.Symbolic = in.Float();
            else if (n == "weight")
                o.Weight = in.Float();
            else
                in.Skip();
        });
    } else if (name == "link") {
        auto& o = New<HotspotOverride>();
        std::vector<std::string> flows;
        if (auto text = in.StringOrNull())
            if (auto link = ParseFlowLink(*text)) flows.push_back(std::move(*link));
        o.Flows = std::make_shared<const std::vector<std::string>>(std::move(flows));
    } else if (name == "lockAspect")
        New<LockAspectOverride>().LockAspect = in.Bool();
    else if (name == "locked")
        New<LockOverride>().IsLocked = in.Bool();
    else if (name == "minWidth")
        Merge<LayoutMinMaxOverride>().MinWidth = in.Float();
    else if (name == "minHeight")
        Merge<LayoutMinMaxOverride>().MinHeight = in.Float();
    else if (name == "maxWidth" || name == "maxHeight") {
        const float v = in.Float();
        bool created = false;
        auto& o = Merge<LayoutMinMaxOverride>(&created);
        // 0 means no maximum; a new override also takes a negative value as none.
        const float stored = (v == 0 || (created && v < 0)) ? Unbounded : v;
        (name == "maxWidth" ? o.MaxWidth : o.MaxHeight) = stored;
    } else if (name == "maxLines")
        New<TextMaxLinesOverride>().MaxLines = in.Byte();
    else if (name == "orientation")
        New<LayoutOrientationOverride>().Orientation = static_cast<LayoutOrientation>(in.LowByte());
    else if (name == "padding") {
        const std::vector<float> v = in.FloatArray();
        if (v.size() != 4) throw FormatException("\"padding\" holds four numbers.");
        auto& o = New<LayoutPaddingOverride>();
        o.Left = v[0], o.Top = v[1], o.Right = v[2], o.Bottom = v[3];
    } else if (name == "ratio")
        New<StarRatioOverride>().StarRatio = in.Float();
    else if (name == "rays")
        New<VertexCountOverride>().VertexCount = in.Int();
    else if (name == "reverseZIndex")
        New<LayoutReverseZIndexOverride>().IsReverseZIndex = in.Bool();
    else if (name == "size") {
        const Vector2 size = in.Point();
        New<SizeOverride>().Size = {size.X, size.Y};
    } else if (name == "sizing")
        New<LayoutSizingOverride>().Horizontal = static_cast<SizingMode>(in.LowByte());
    else if (name == "vsizing")
        Merge<LayoutSizingOverride>().Vertical = static_cast<SizingMode>(in.LowByte());
    else if (name == "smoothCorners")
        New<SmoothCornersOverride>().SmoothCorners = in.Bool();
    else if (name == "spacing")
        New<LayoutSpacingOverride>().Spacing = in.Float();
    else if (name == "strokesIncluded")
        New<LayoutIncludeBordersOverride>().IncludeBorders = in.Bool();
    else if (name == "text")
        New<StringValueOverride>().Text = in.StringOrNull();
    else if (name == "textBaseline")
        New<LayoutTextBaselineOverride>().IsTextBaseline = in.Bool();
    else if (name == "textBehavior")
        New<TextBehaviorOverride>().TextBehavior = static_cast<TextBehavior>(in.LowByte());
    else if (name == "tint")
        New<TintOverride>().Color = in.Color();
    else if (name == "tintId") {
        // Links the tint override just read, whatever its target.
        const Guid id = in.Id();
        if (!m_list.empty())
            if (auto* tint = dynamic_cast<TintOverride*>(m_list.back().get()))
                tint->SetColorVariable(ResolveColorVariable(in, id, tint->Color));
    } else if (name == "truncate")
        New<TextTruncateOverride>().Truncate = in.Bool();
    else if (name == "wrap")
        New<LayoutWrapOverride>().IsWrap = in.Bool();
    else if (name == "wrapDistribute")
        New<LayoutWrapDistributeOverride>().IsWrapDistribute = in.Bool();
    else if (name == "wrapSpacing")
        New<LayoutWrapSpacingOverride>().WrapSpacing = in.Float();
    else
        in.Skip();
}

} // namespace

void ReadNodeOverride(RecordIn& in, OverrideList& list) {
    in.Expect(JsonTokenType::StartObject);
    in.Next();
    if (in.Token() == JsonTokenType::EndObject) return;
    in.Expect(JsonTokenType::PropertyName);
    std::vector<Guid> path;
    const std::string first = in.Json().GetString();
    in.Next();
    const bool targeted = first == "target";
    if (targeted) path = in.IdArray();
    OverrideObjectReader reader(in, list, std::move(path));
    if (!targeted) reader.Property(first);
    in.ReadRestOfObject([&](std::string_view name) { reader.Property(name); });
}

void ReadNodeOverrides(RecordIn& in, OverrideList& list) {
    in.ReadArray([&] { ReadNodeOverride(in, list); });
}

} // namespace Ostrel::Formats::Records
