#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/Arrowhead.h"
#include "geometry/Vector2.h"
#include "gfx/SKColor.h"
#include "gfx/SKSize.h"
#include "model/ExportOption.h"
#include "model/ILayoutStrategy.h"
#include "model/LayoutGrids.h"
#include "model/TextBehavior.h"
#include "model/components/OverrideType.h"
#include "model/layout/LayoutAlignment.h"
#include "platform/base/Event.h"
#include "platform/base/Guid.h"
#include "style/StrokeEnums.h"
#include "style/StyleEnums.h"

namespace Ostrel {
class ColorVariable;
class ICachedImage;
class ImageFilters;
class InlineStyle;
class VazBlurEffect;
class VazBorder;
class VazFill;
class VazShadowEffect;
} // namespace Ostrel

namespace Ostrel::Vaz {

// A path of master-node ids from an instance down to the layer an override changes. Shared between
// clones and never written into once assigned.
using TargetPath = std::shared_ptr<const std::vector<Guid>>;

// One difference of an instance from its component: the layer it changes (by TargetIds, empty for the
// instance itself) and, by its kind, the property it sets. Overrides are records: readers construct one
// and fill its values, editors build a new one that replaces the old one (IsSameTypeAndTarget). Render
// thread only.
class NodeOverride {
public:
    NodeOverride();
    virtual ~NodeOverride() = default;
    NodeOverride(const NodeOverride&) = delete;
    NodeOverride& operator=(const NodeOverride&) = delete;

    const std::vector<Guid>& TargetIds() const { return *m_targetIds; }
    const TargetPath& TargetIdsShared() const { return m_targetIds; }
    void SetTargetIds(std::vector<Guid> ids);
    void SetTargetIds(TargetPath ids);

    virtual OverrideType Type() const = 0;
    // Whether the new override `other` takes this one's place in an instance's list.
    virtual bool IsSameTypeAndTarget(const NodeOverride& other) const;
    // A new override of the same kind, path (the same array) and values.
    virtual std::shared_ptr<NodeOverride> Clone() const = 0;
    // "<Type>_<path>" followed by the kind's values.
    virtual std::string ToString() const;

    // Same kind, path and values (a colour variable compares by id). GetHashCode hashes kind and path only,
    // so equal overrides always hash alike.
    bool Equals(const NodeOverride& other) const;
    std::size_t GetHashCode() const;

    bool SameTarget(const NodeOverride& other) const;

protected:
    // The base text of ToString.
    std::string Prefix() const;
    // Copies the path into a clone.
    void CopyPathTo(NodeOverride& target) const { target.m_targetIds = m_targetIds; }
    // The kind's values, compared by Equals.
    virtual bool ValuesEqual(const NodeOverride& other) const;

private:
    TargetPath m_targetIds;
};

// The link of a colour override to a colour variable: following it copies the variable's value into
// Color. The subscription ends with the override.
class OverrideColorLink {
public:
    const std::shared_ptr<Ostrel::ColorVariable>& ColorVariable() const { return m_variable; }
    // Nothing for the same variable; otherwise leaves the old one and, for a new one, takes its colour.
    void Set(std::shared_ptr<Ostrel::ColorVariable> variable, gfx::SKColor& color);
    // The variable's text form, or "no variable".
    std::string Text() const;

private:
    std::shared_ptr<Ostrel::ColorVariable> m_variable;
    Subscription m_subscription;
};

#define OSTREL_OVERRIDE_KIND(Kind)                                    \
    OverrideType Type() const override { return OverrideType::Kind; } \
    std::shared_ptr<NodeOverride> Clone() const override;             \
    std::string ToString() const override;                            \
                                                                      \
protected:                                                            \
    bool ValuesEqual(const NodeOverride& other) const override;       \
                                                                      \
public:

class SizeOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Size)
    gfx::SKSize Size{0, 0};
};

class NestedComponentOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(NestedComponent)
    std::optional<Guid> ComponentId;
};

class StringValueOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(StringValue)
    std::optional<std::string> Text;
};

class StyleOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Style)
    Guid StyleId;
};

class ImageOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Image)
    bool IsSameTypeAndTarget(const NodeOverride& other) const override;
    std::shared_ptr<ICachedImage> Image;
};

class HotspotOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Hotspot)
    // The prototype flow links in their text form (the layer tree keeps no flows of its own yet).
    std::shared_ptr<const std::vector<std::string>> Flows = std::make_shared<const std::vector<std::string>>();
};

class TintOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Tint)
    const std::shared_ptr<Ostrel::ColorVariable>& ColorVariable() const { return m_link.ColorVariable(); }
    void SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable) { m_link.Set(std::move(variable), Color); }
    gfx::SKColor Color{0};

private:
    OverrideColorLink m_link;
};

class ColorOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Color)
    bool IsSameTypeAndTarget(const NodeOverride& other) const override;
    const std::shared_ptr<Ostrel::ColorVariable>& ColorVariable() const { return m_link.ColorVariable(); }
    void SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable) { m_link.Set(std::move(variable), Color); }
    ColorOverrideType Property = ColorOverrideType::Unknown;
    std::int32_t Index = 0;
    gfx::SKColor Color{0};

private:
    OverrideColorLink m_link;
};

class TextColorOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(TextColor)
    const std::shared_ptr<Ostrel::ColorVariable>& ColorVariable() const { return m_link.ColorVariable(); }
    void SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable) { m_link.Set(std::move(variable), Color); }
    gfx::SKColor Color{0};

private:
    OverrideColorLink m_link;
};

class TextWeightOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(TextWeight)
    std::optional<std::string> Font;
    float Slant = 0, Proportion = 0, Symbolic = 0, Weight = 0;
};

class CornerRadiusOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(CornerRadius)
    std::shared_ptr<const std::vector<float>> CornerRadius = std::make_shared<const std::vector<float>>();
};

class FillsOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Fills)
    bool IsSameTypeAndTarget(const NodeOverride& other) const override;
    std::vector<std::shared_ptr<VazFill>> Fills;
};

class BordersOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Borders)
    std::vector<std::shared_ptr<VazBorder>> Borders;
};

class BorderOptionsOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(BorderOptions)
    Ostrel::LineCap LineCap = Ostrel::LineCap::Butt;
    Ostrel::LineJoin LineJoin = Ostrel::LineJoin::Miter;
    Vector2 Dash{0, 0};
};

class EffectsOverride final : public NodeOverride {
public:
    EffectsOverride();
    OSTREL_OVERRIDE_KIND(Effects)
    std::vector<std::shared_ptr<VazShadowEffect>> Shadows;
    std::vector<std::shared_ptr<VazShadowEffect>> InnerShadows;
    std::shared_ptr<VazBlurEffect> Blur;
};

class BlendingOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Blending)
    float Opacity = 1;
    BlendingMode Blending = BlendingMode::Normal;
};

class InlinesOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Inlines)
    std::vector<std::shared_ptr<InlineStyle>> Inlines;
};

class ExportOptionsOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(ExportOptions)
    std::vector<std::shared_ptr<ExportOption>> ExportOptions;
};

class LockOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Lock)
    bool IsLocked = false;
};

class VisibilityOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Visibility)
    bool IsVisible = false;
};

class ClipContentOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(ClipContent)
    bool ClipContent = false;
};

class SmoothCornersOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(RadiusBehavior)
    bool SmoothCorners = false;
};

class StartArrowheadOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(StartArrowhead)
    Ostrel::Paths::Arrowhead Start{};
};

class EndArrowheadOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(EndArrowhead)
    Ostrel::Paths::Arrowhead End{};
};

class LayoutOrientationOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutOrientation)
    Vaz::LayoutOrientation Orientation = Vaz::LayoutOrientation::Horizontal;
};

class LayoutSpacingOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutSpacing)
    float Spacing = 0;
};

class LayoutPaddingOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutPadding)
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class LayoutAlignOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutAlign)
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
};

class LayoutSizingOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutSizing)
    SizingMode Horizontal = SizingMode::Auto;
    SizingMode Vertical = SizingMode::Auto;
};

class LayoutTextBaselineOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutTextBaseline)
    bool IsTextBaseline = false;
};

class LayoutIncludeBordersOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutIncludeBorders)
    bool IncludeBorders = false;
};

class LayoutReverseZIndexOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutReverseZIndex)
    bool IsReverseZIndex = false;
};

class LayoutStretchOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutStretch)
    bool IsStretch = false;
    bool IsGrowStretch = false;
};

class ArcOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(Arc)
    float Angle = 0, Ratio = 0, StartAngle = 0;
};

class LayoutWrapOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutWrap)
    bool IsWrap = false;
};

class LayoutWrapDistributeOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutWrapDistribute)
    bool IsWrapDistribute = false;
};

class LayoutWrapSpacingOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutWrapSpacing)
    float WrapSpacing = 0;
};

class LockAspectOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LockAspect)
    bool LockAspect = false;
};

class StarRatioOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(StarRatio)
    float StarRatio = 0;
};

class VertexCountOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(VertexCount)
    std::int32_t VertexCount = 0;
};

class LayoutMinMaxOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(LayoutMinMax)
    float MinWidth = 0, MinHeight = 0;
    float MaxWidth = std::numeric_limits<float>::infinity();
    float MaxHeight = std::numeric_limits<float>::infinity();
};

class ImageFiltersOverride final : public NodeOverride {
public:
    ImageFiltersOverride();
    OSTREL_OVERRIDE_KIND(ImageFilters)
    std::shared_ptr<Ostrel::ImageFilters> ImageFilters;
};

class TextBehaviorOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(TextBehavior)
    Ostrel::TextBehavior TextBehavior = Ostrel::TextBehavior::Flexible;
};

class GridLayoutsOverride final : public NodeOverride {
public:
    GridLayoutsOverride();
    OSTREL_OVERRIDE_KIND(GridLayouts)
    std::shared_ptr<const LayoutGrid::List> Layouts;
};

class TextTruncateOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(TextTruncate)
    bool Truncate = false;
};

class TextMaxLinesOverride final : public NodeOverride {
public:
    OSTREL_OVERRIDE_KIND(TextMaxLines)
    std::uint8_t MaxLines = 0;
};

#undef OSTREL_OVERRIDE_KIND

} // namespace Ostrel::Vaz
