// The override records: replacement, cloning, equality and text forms.
#include "model/components/NodeOverride.h"

#include <array>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "app/base/ShortGuid.h"
#include "geometry/NumberText.h"
#include "style/ColorVariable.h"
#include "style/ICachedImage.h"
#include "style/ImageFilters.h"
#include "style/InlineStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"

namespace Ostrel::Vaz {

namespace {

const TargetPath& EmptyPath() {
    static const TargetPath empty = std::make_shared<const std::vector<Guid>>();
    return empty;
}

std::string Num(float value) { return Maths::NumberText::CurrentCulture(value); }
std::string Bool(bool value) { return value ? "True" : "False"; }

// Stored values outside the members are kept and written as numbers.
std::string BehaviorName(TextBehavior behavior) {
    switch (behavior) {
        case TextBehavior::Flexible: return "Flexible";
        case TextBehavior::AutoHeight: return "AutoHeight";
        case TextBehavior::Fixed: return "Fixed";
    }
    return std::to_string(static_cast<int>(behavior));
}

std::string ColorText(gfx::SKColor color) {
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%08x", static_cast<unsigned>(color.value));
    return buffer;
}

template <class T>
std::vector<std::shared_ptr<T>> CopyEach(const std::vector<std::shared_ptr<T>>& items) {
    std::vector<std::shared_ptr<T>> copies;
    copies.reserve(items.size());
    for (const auto& item : items) {
        if constexpr (std::is_same_v<T, InlineStyle>)
            copies.push_back(item ? std::make_shared<T>(*item, nullptr) : nullptr);
        else
            copies.push_back(item ? std::make_shared<T>(*item) : nullptr);
    }
    return copies;
}

// Element-wise equality of two lists of shared style objects.
template <class T>
bool SameItems(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (!a[i] || !b[i] || !a[i]->Equals(*b[i])) return false;
    }
    return true;
}

bool SameVariable(const std::shared_ptr<ColorVariable>& a, const std::shared_ptr<ColorVariable>& b) {
    if (!a || !b) return a == b;
    return a->Id() == b->Id();
}

template <class T>
const T& As(const NodeOverride& other) {
    return static_cast<const T&>(other);
}

} // namespace

// ---- Base

NodeOverride::NodeOverride() : m_targetIds(EmptyPath()) {}

void NodeOverride::SetTargetIds(std::vector<Guid> ids) {
    m_targetIds = ids.empty() ? EmptyPath() : std::make_shared<const std::vector<Guid>>(std::move(ids));
}

void NodeOverride::SetTargetIds(TargetPath ids) { m_targetIds = ids ? std::move(ids) : EmptyPath(); }

bool NodeOverride::SameTarget(const NodeOverride& other) const {
    return m_targetIds == other.m_targetIds || *m_targetIds == *other.m_targetIds;
}

bool NodeOverride::IsSameTypeAndTarget(const NodeOverride& other) const {
    return Type() == other.Type() && SameTarget(other);
}

std::string NodeOverride::Prefix() const {
    std::string text(Vaz::ToString(Type()));
    text += '_';
    for (std::size_t i = 0; i < m_targetIds->size(); ++i) {
        if (i > 0) text += '/';
        text += ShortGuid::ToShortGuid((*m_targetIds)[i]);
    }
    return text;
}

std::string NodeOverride::ToString() const { return Prefix(); }

bool NodeOverride::ValuesEqual(const NodeOverride&) const { return true; }

bool NodeOverride::Equals(const NodeOverride& other) const {
    if (this == &other) return true;
    return Type() == other.Type() && SameTarget(other) && ValuesEqual(other);
}

std::size_t NodeOverride::GetHashCode() const {
    std::size_t hash = static_cast<std::size_t>(Type());
    for (const Guid& id : *m_targetIds) hash = hash * 31 + id.Hash();
    return hash;
}

// ---- Colour link

void OverrideColorLink::Set(std::shared_ptr<Ostrel::ColorVariable> variable, gfx::SKColor& color) {
    ColorVariable::Relink(m_variable, m_subscription, std::move(variable), color,
                          [&color](Ostrel::ColorVariable& sender) { color = sender.Value(); });
}

std::string OverrideColorLink::Text() const { return m_variable ? m_variable->ToString() : "no variable"; }

// ---- Kinds

#define OSTREL_CLONE(Kind, body)                        \
    std::shared_ptr<NodeOverride> Kind::Clone() const { \
        auto copy = std::make_shared<Kind>();           \
        CopyPathTo(*copy);                              \
        body;                                           \
        return copy;                                    \
    }
#define OSTREL_EQUALS(Kind, expr)                                 \
    bool Kind::ValuesEqual(const NodeOverride& otherBase) const { \
        const auto& o = As<Kind>(otherBase);                      \
        return expr;                                              \
    }
#define OSTREL_TEXT(Kind, expr) \
    std::string Kind::ToString() const { return Prefix() + (expr); }

OSTREL_CLONE(SizeOverride, copy->Size = Size)
OSTREL_EQUALS(SizeOverride, Size.width == o.Size.width && Size.height == o.Size.height)
OSTREL_TEXT(SizeOverride, " -> " + Num(Size.width) + ", " + Num(Size.height))

OSTREL_CLONE(NestedComponentOverride, copy->ComponentId = ComponentId)
OSTREL_EQUALS(NestedComponentOverride, ComponentId == o.ComponentId)
OSTREL_TEXT(NestedComponentOverride, " -> " + (ComponentId ? ShortGuid::ToShortGuid(*ComponentId) : "empty"))

OSTREL_CLONE(StringValueOverride, copy->Text = Text)
OSTREL_EQUALS(StringValueOverride, Text == o.Text)
OSTREL_TEXT(StringValueOverride, " -> " + Text.value_or("null"))

OSTREL_CLONE(StyleOverride, copy->StyleId = StyleId)
OSTREL_EQUALS(StyleOverride, StyleId == o.StyleId)
OSTREL_TEXT(StyleOverride, " -> " + StyleId.ToString('D'))

OSTREL_CLONE(ImageOverride, copy->Image = Image)
OSTREL_EQUALS(ImageOverride, Image == o.Image || (Image && o.Image && Image->Equals(*o.Image)))
OSTREL_TEXT(
    ImageOverride, " -> " + [this] {
        std::string name = Image ? Image->ToString() : std::string();
        return name.empty() ? std::string("empty") : name;
    }())

bool ImageOverride::IsSameTypeAndTarget(const NodeOverride& other) const {
    if (other.Type() == OverrideType::Fills) return SameTarget(other);
    return NodeOverride::IsSameTypeAndTarget(other);
}

OSTREL_CLONE(HotspotOverride, copy->Flows = Flows)
OSTREL_EQUALS(HotspotOverride, Flows == o.Flows || (Flows && o.Flows && *Flows == *o.Flows))
OSTREL_TEXT(
    HotspotOverride, " -> " + [this] {
        if (!Flows || Flows->empty()) return std::string("empty");
        std::string text;
        for (const auto& flow : *Flows) text += flow + ", ";
        return text;
    }())

OSTREL_CLONE(TintOverride, copy->Color = Color; copy->SetColorVariable(ColorVariable()))
OSTREL_EQUALS(TintOverride, Color == o.Color && SameVariable(ColorVariable(), o.ColorVariable()))
OSTREL_TEXT(TintOverride, " -> " + ColorText(Color) + " " + m_link.Text())

OSTREL_CLONE(ColorOverride, copy->Color = Color; copy->SetColorVariable(ColorVariable()); copy->Property = Property;
             copy->Index = Index)
OSTREL_EQUALS(ColorOverride, Color == o.Color && Property == o.Property && Index == o.Index &&
                                 SameVariable(ColorVariable(), o.ColorVariable()))
OSTREL_TEXT(ColorOverride, std::string(Vaz::ToString(Property)) + "-" + std::to_string(Index) + " -> " +
                               ColorText(Color) + " " + m_link.Text())

bool ColorOverride::IsSameTypeAndTarget(const NodeOverride& other) const {
    if (other.Type() == OverrideType::Color) {
        const auto& o = As<ColorOverride>(other);
        if (o.Property != Property || o.Index != Index) return false;
    }
    return NodeOverride::IsSameTypeAndTarget(other);
}

OSTREL_CLONE(TextColorOverride, copy->Color = Color; copy->SetColorVariable(ColorVariable()))
OSTREL_EQUALS(TextColorOverride, Color == o.Color && SameVariable(ColorVariable(), o.ColorVariable()))
OSTREL_TEXT(TextColorOverride, " -> " + ColorText(Color) + " " + m_link.Text())

OSTREL_CLONE(TextWeightOverride, copy->Font = Font; copy->Slant = Slant; copy->Proportion = Proportion;
             copy->Symbolic = Symbolic; copy->Weight = Weight)
OSTREL_EQUALS(TextWeightOverride, Font == o.Font && Slant == o.Slant && Proportion == o.Proportion &&
                                      Symbolic == o.Symbolic && Weight == o.Weight)
OSTREL_TEXT(TextWeightOverride, Font ? " -> " + *Font
                                     : " -> Slant:" + Num(Slant) + " Proportion:" + Num(Proportion) +
                                           " Symbolic:" + Num(Symbolic) + " Weight:" + Num(Weight))

OSTREL_CLONE(CornerRadiusOverride, copy->CornerRadius = CornerRadius)
OSTREL_EQUALS(CornerRadiusOverride,
              CornerRadius == o.CornerRadius || (CornerRadius && o.CornerRadius && *CornerRadius == *o.CornerRadius))
OSTREL_TEXT(
    CornerRadiusOverride, " -> " + [this] {
        if (!CornerRadius || CornerRadius->empty()) return std::string("None");
        std::string text;
        for (std::size_t i = 0; i < CornerRadius->size(); ++i)
            text += (i ? ", " : "") + Maths::NumberText::Invariant((*CornerRadius)[i]);
        return text;
    }())

namespace {
template <class T>
std::string JoinTexts(const std::vector<std::shared_ptr<T>>& items) {
    if (items.empty()) return "None";
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + (items[i] ? items[i]->ToString() : "");
    return text;
}
} // namespace

OSTREL_CLONE(FillsOverride, copy->Fills = CopyEach(Fills))
OSTREL_EQUALS(FillsOverride, SameItems(Fills, o.Fills))
OSTREL_TEXT(FillsOverride, " -> " + JoinTexts(Fills))

bool FillsOverride::IsSameTypeAndTarget(const NodeOverride& other) const {
    if (other.Type() == OverrideType::Image) return SameTarget(other);
    return NodeOverride::IsSameTypeAndTarget(other);
}

OSTREL_CLONE(BordersOverride, copy->Borders = CopyEach(Borders))
OSTREL_EQUALS(BordersOverride, SameItems(Borders, o.Borders))
OSTREL_TEXT(BordersOverride, " -> " + JoinTexts(Borders))

OSTREL_CLONE(BorderOptionsOverride, copy->LineCap = LineCap; copy->LineJoin = LineJoin; copy->Dash = Dash)
OSTREL_EQUALS(BorderOptionsOverride,
              LineCap == o.LineCap && LineJoin == o.LineJoin && Dash.X == o.Dash.X && Dash.Y == o.Dash.Y)
OSTREL_TEXT(BorderOptionsOverride, " -> " +
                                       std::string(LineCap == LineCap::Butt    ? "Butt"
                                                   : LineCap == LineCap::Round ? "Round"
                                                                               : "Square") +
                                       ", " +
                                       (LineJoin == LineJoin::Miter   ? "Miter"
                                        : LineJoin == LineJoin::Round ? "Round"
                                                                      : "Bevel") +
                                       ", <" + Num(Dash.X) + ", " + Num(Dash.Y) + ">")

EffectsOverride::EffectsOverride() : Blur(std::make_shared<VazBlurEffect>()) {}
OSTREL_CLONE(EffectsOverride, copy->Shadows = CopyEach(Shadows); copy->InnerShadows = CopyEach(InnerShadows);
             if (Blur) copy->Blur->ApplyPropertiesFrom(*Blur))
OSTREL_EQUALS(EffectsOverride, SameItems(Shadows, o.Shadows) && SameItems(InnerShadows, o.InnerShadows) &&
                                   (Blur == o.Blur || (Blur && o.Blur && Blur->Equals(*o.Blur))))
OSTREL_TEXT(EffectsOverride, std::string(" -> Effects..."))

OSTREL_CLONE(BlendingOverride, copy->Opacity = Opacity; copy->Blending = Blending)
OSTREL_EQUALS(BlendingOverride, Opacity == o.Opacity && Blending == o.Blending)
OSTREL_TEXT(BlendingOverride, " -> Opacity: " + Num(Opacity) + ", Blending: " + std::to_string(int(Blending)))

OSTREL_CLONE(InlinesOverride, copy->Inlines = CopyEach(Inlines))
OSTREL_EQUALS(InlinesOverride, SameItems(Inlines, o.Inlines))
OSTREL_TEXT(
    InlinesOverride, std::string(" ->") + [this] {
        std::string text;
        for (const auto& inline_ : Inlines) text += " " + (inline_ ? inline_->ToString() : "");
        return text;
    }())

OSTREL_CLONE(
    ExportOptionsOverride, for (const auto& option
                                : ExportOptions) {
        auto element = std::make_shared<ExportOption>();
        if (option) element->ApplyPropertiesFrom(*option);
        copy->ExportOptions.push_back(std::move(element));
    })
OSTREL_EQUALS(ExportOptionsOverride, SameItems(ExportOptions, o.ExportOptions))
OSTREL_TEXT(ExportOptionsOverride, " -> Options: " + std::to_string(ExportOptions.size()))

OSTREL_CLONE(LockOverride, copy->IsLocked = IsLocked)
OSTREL_EQUALS(LockOverride, IsLocked == o.IsLocked)
OSTREL_TEXT(LockOverride, " -> IsLocked: " + Bool(IsLocked))

OSTREL_CLONE(VisibilityOverride, copy->IsVisible = IsVisible)
OSTREL_EQUALS(VisibilityOverride, IsVisible == o.IsVisible)
OSTREL_TEXT(VisibilityOverride, " -> IsVisible: " + Bool(IsVisible))

OSTREL_CLONE(ClipContentOverride, copy->ClipContent = ClipContent)
OSTREL_EQUALS(ClipContentOverride, ClipContent == o.ClipContent)
OSTREL_TEXT(ClipContentOverride, " -> ClipContent: " + Bool(ClipContent))

OSTREL_CLONE(SmoothCornersOverride, copy->SmoothCorners = SmoothCorners)
OSTREL_EQUALS(SmoothCornersOverride, SmoothCorners == o.SmoothCorners)
OSTREL_TEXT(SmoothCornersOverride, " -> SmoothCorners: " + Bool(SmoothCorners))

OSTREL_CLONE(StartArrowheadOverride, copy->Start = Start)
OSTREL_EQUALS(StartArrowheadOverride, Start == o.Start)
OSTREL_TEXT(StartArrowheadOverride, " -> Start: " + std::to_string(int(Start)))

OSTREL_CLONE(EndArrowheadOverride, copy->End = End)
OSTREL_EQUALS(EndArrowheadOverride, End == o.End)
OSTREL_TEXT(EndArrowheadOverride, " -> End: " + std::to_string(int(End)))

OSTREL_CLONE(LayoutOrientationOverride, copy->Orientation = Orientation)
OSTREL_EQUALS(LayoutOrientationOverride, Orientation == o.Orientation)
OSTREL_TEXT(LayoutOrientationOverride, std::string(" -> Orientation: ") +
                                           (Orientation == LayoutOrientation::Horizontal ? "Horizontal" : "Vertical"))

OSTREL_CLONE(LayoutSpacingOverride, copy->Spacing = Spacing)
OSTREL_EQUALS(LayoutSpacingOverride, Spacing == o.Spacing)
OSTREL_TEXT(LayoutSpacingOverride, " -> Spacing: " + Num(Spacing))

OSTREL_CLONE(LayoutPaddingOverride, copy->Left = Left; copy->Top = Top; copy->Right = Right; copy->Bottom = Bottom)
OSTREL_EQUALS(LayoutPaddingOverride, Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom)
OSTREL_TEXT(LayoutPaddingOverride, " -> " + Num(Left) + ", " + Num(Top) + ", " + Num(Right) + ", " + Num(Bottom))

namespace {
const char* AlignName(HorizontalAlignment a) {
    static constexpr std::array<const char*, 4> names{"Left", "Center", "Right", "Distribute"};
    return static_cast<std::size_t>(a) < names.size() ? names[static_cast<std::size_t>(a)] : "?";
}
const char* AlignName(VerticalAlignment a) {
    static constexpr std::array<const char*, 4> names{"Top", "Center", "Bottom", "Distribute"};
    return static_cast<std::size_t>(a) < names.size() ? names[static_cast<std::size_t>(a)] : "?";
}
const char* SizingName(SizingMode m) { return m == SizingMode::Fixed ? "Fixed" : "Auto"; }
} // namespace

OSTREL_CLONE(LayoutAlignOverride, copy->Horizontal = Horizontal; copy->Vertical = Vertical)
OSTREL_EQUALS(LayoutAlignOverride, Horizontal == o.Horizontal && Vertical == o.Vertical)
OSTREL_TEXT(LayoutAlignOverride,
            std::string(" -> Horizontal: ") + AlignName(Horizontal) + ", Vertical: " + AlignName(Vertical))

OSTREL_CLONE(LayoutSizingOverride, copy->Horizontal = Horizontal; copy->Vertical = Vertical)
OSTREL_EQUALS(LayoutSizingOverride, Horizontal == o.Horizontal && Vertical == o.Vertical)
OSTREL_TEXT(LayoutSizingOverride,
            std::string(" -> Horizontal: ") + SizingName(Horizontal) + ", Vertical: " + SizingName(Vertical))

OSTREL_CLONE(LayoutTextBaselineOverride, copy->IsTextBaseline = IsTextBaseline)
OSTREL_EQUALS(LayoutTextBaselineOverride, IsTextBaseline == o.IsTextBaseline)
OSTREL_TEXT(LayoutTextBaselineOverride, " -> IsTextBaseline: " + Bool(IsTextBaseline))

OSTREL_CLONE(LayoutIncludeBordersOverride, copy->IncludeBorders = IncludeBorders)
OSTREL_EQUALS(LayoutIncludeBordersOverride, IncludeBorders == o.IncludeBorders)
OSTREL_TEXT(LayoutIncludeBordersOverride, " -> IsStrokesIncluded: " + Bool(IncludeBorders))

OSTREL_CLONE(LayoutReverseZIndexOverride, copy->IsReverseZIndex = IsReverseZIndex)
OSTREL_EQUALS(LayoutReverseZIndexOverride, IsReverseZIndex == o.IsReverseZIndex)
OSTREL_TEXT(LayoutReverseZIndexOverride, " -> IsReverseZIndex: " + Bool(IsReverseZIndex))

OSTREL_CLONE(LayoutStretchOverride, copy->IsStretch = IsStretch; copy->IsGrowStretch = IsGrowStretch)
OSTREL_EQUALS(LayoutStretchOverride, IsStretch == o.IsStretch && IsGrowStretch == o.IsGrowStretch)
OSTREL_TEXT(LayoutStretchOverride, " -> IsStretch: " + Bool(IsStretch) + ", GrowStretch: " + Bool(IsGrowStretch))

OSTREL_CLONE(ArcOverride, copy->Angle = Angle; copy->Ratio = Ratio; copy->StartAngle = StartAngle)
OSTREL_EQUALS(ArcOverride, Angle == o.Angle && Ratio == o.Ratio && StartAngle == o.StartAngle)
OSTREL_TEXT(ArcOverride, " -> Angle: " + Num(Angle) + ", Ratio: " + Num(Ratio) + ", StartAngle: " + Num(StartAngle))

OSTREL_CLONE(LayoutWrapOverride, copy->IsWrap = IsWrap)
OSTREL_EQUALS(LayoutWrapOverride, IsWrap == o.IsWrap)
OSTREL_TEXT(LayoutWrapOverride, " -> IsWrap: " + Bool(IsWrap))

OSTREL_CLONE(LayoutWrapDistributeOverride, copy->IsWrapDistribute = IsWrapDistribute)
OSTREL_EQUALS(LayoutWrapDistributeOverride, IsWrapDistribute == o.IsWrapDistribute)
OSTREL_TEXT(LayoutWrapDistributeOverride, " -> IsWrapDistribute: " + Bool(IsWrapDistribute))

OSTREL_CLONE(LayoutWrapSpacingOverride, copy->WrapSpacing = WrapSpacing)
OSTREL_EQUALS(LayoutWrapSpacingOverride, WrapSpacing == o.WrapSpacing)
OSTREL_TEXT(LayoutWrapSpacingOverride, " -> WrapSpacing: " + Num(WrapSpacing))

OSTREL_CLONE(LockAspectOverride, copy->LockAspect = LockAspect)
OSTREL_EQUALS(LockAspectOverride, LockAspect == o.LockAspect)
OSTREL_TEXT(LockAspectOverride, " -> AspectRatio: " + Bool(LockAspect))

OSTREL_CLONE(StarRatioOverride, copy->StarRatio = StarRatio)
OSTREL_EQUALS(StarRatioOverride, StarRatio == o.StarRatio)
OSTREL_TEXT(StarRatioOverride, " -> StarRatio: " + Num(StarRatio))

OSTREL_CLONE(VertexCountOverride, copy->VertexCount = VertexCount)
OSTREL_EQUALS(VertexCountOverride, VertexCount == o.VertexCount)
OSTREL_TEXT(VertexCountOverride, " -> VertexCount: " + std::to_string(VertexCount))

OSTREL_CLONE(LayoutMinMaxOverride, copy->MinWidth = MinWidth; copy->MinHeight = MinHeight; copy->MaxWidth = MaxWidth;
             copy->MaxHeight = MaxHeight)
OSTREL_EQUALS(LayoutMinMaxOverride,
              MinWidth == o.MinWidth && MinHeight == o.MinHeight && MaxWidth == o.MaxWidth && MaxHeight == o.MaxHeight)
OSTREL_TEXT(LayoutMinMaxOverride, " -> W:(" + Num(MinWidth) + " - " + Num(MaxWidth) + "), H:(" + Num(MinHeight) +
                                      " - " + Num(MaxHeight) + ")")

ImageFiltersOverride::ImageFiltersOverride() : ImageFilters(std::make_shared<Ostrel::ImageFilters>()) {}
OSTREL_CLONE(ImageFiltersOverride, if (ImageFilters) copy->ImageFilters->ApplyPropertiesFrom(*ImageFilters))
OSTREL_EQUALS(ImageFiltersOverride, ImageFilters == o.ImageFilters ||
                                        (ImageFilters && o.ImageFilters && ImageFilters->Equals(*o.ImageFilters)))
OSTREL_TEXT(ImageFiltersOverride, std::string(" -> ImageFilters"))

OSTREL_CLONE(TextBehaviorOverride, copy->TextBehavior = TextBehavior)
OSTREL_EQUALS(TextBehaviorOverride, TextBehavior == o.TextBehavior)
OSTREL_TEXT(TextBehaviorOverride, " -> " + BehaviorName(TextBehavior))

GridLayoutsOverride::GridLayoutsOverride() : Layouts(LayoutGrid::EmptyList()) {}
OSTREL_CLONE(GridLayoutsOverride, copy->Layouts = Layouts)
OSTREL_EQUALS(GridLayoutsOverride, Layouts == o.Layouts)
OSTREL_TEXT(GridLayoutsOverride, " -> " + std::to_string(Layouts ? Layouts->size() : 0))

OSTREL_CLONE(TextTruncateOverride, copy->Truncate = Truncate)
OSTREL_EQUALS(TextTruncateOverride, Truncate == o.Truncate)
OSTREL_TEXT(TextTruncateOverride, " -> " + Bool(Truncate))

OSTREL_CLONE(TextMaxLinesOverride, copy->MaxLines = MaxLines)
OSTREL_EQUALS(TextMaxLinesOverride, MaxLines == o.MaxLines)
OSTREL_TEXT(TextMaxLinesOverride, " -> " + std::to_string(MaxLines))

#undef OSTREL_CLONE
#undef OSTREL_EQUALS
#undef OSTREL_TEXT

} // namespace Ostrel::Vaz
