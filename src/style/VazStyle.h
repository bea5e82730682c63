#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "geometry/Arrowhead.h"
#include "geometry/IPathStyle.h"
#include "geometry/Thickness.h"
#include "geometry/Vector2.h"
#include "gfx/SKPathTypes.h"
#include "gfx/SKRect.h"
#include "style/IStyleParent.h"
#include "style/StrokeEnums.h"
#include "style/StyleArray.h"
#include "style/StyleEnums.h"

namespace Ostrel {

class VazFill;
class VazBorder;
class VazShadowEffect;
class VazBlurEffect;
class ImageFilters;
class ICachedImage;
class TextStyle;

// The appearance of a styled layer or shared style: fills, borders, drop and inner shadows, blur, image
// filters, tint and the stroke and layer-wide options.
//
// Held in std::shared_ptr so that background work (an image load) can reach it weakly. Every fill, border,
// shadow and tint it adds or creates names it as Parent; when the style is destroyed, the items that still
// name it (also removed ones that something else keeps alive) are told to forget it, so a linked variable
// that changes later never reaches a dead style.
//
// The four lists are published as immutable arrays: every list operation stores a new array, so a reader
// that took one (Fills() returns a snapshot) can keep iterating it while the style changes.
// Render-thread object: no locks.
class VazStyle : public Paths::IPathStyle, public std::enable_shared_from_this<VazStyle> {
public:
    using FillArray = StyleArray<VazFill>;
    using BorderArray = StyleArray<VazBorder>;
    using ShadowArray = StyleArray<VazShadowEffect>;

    VazStyle();
    explicit VazStyle(IStyleParent* parent);
    // Defaults, then ApplyPropertiesFrom(other): separate items equal to other's; no parent.
    VazStyle(const VazStyle& other);
    // A style whose only fill (border) is the given one, which takes this style as its parent.
    // Throws ArgumentNullException for none.
    explicit VazStyle(std::shared_ptr<VazFill> fill);
    explicit VazStyle(std::shared_ptr<VazBorder> border);
    VazStyle& operator=(const VazStyle&) = delete;
    ~VazStyle() override;

    // The owner, not owned; an owner that dies before its style must reset it.
    IStyleParent* Parent() const { return m_parent; }
    void SetParent(IStyleParent* parent) { m_parent = parent; }
    // Tells the owner, when there is one, that an image loaded or a linked variable changed.
    void NotifyParent() const {
        if (m_parent) m_parent->OnImageOrVariableUpdated();
    }

    // Snapshots of the lists, bottom first.
    FillArray Fills() const { return m_fills; }
    BorderArray Borders() const { return m_borders; }
    ShadowArray Shadows() const { return m_shadows; }
    ShadowArray InnerShadows() const { return m_innerShadows; }

    // A colour laid over the whole layer, or none.
    std::shared_ptr<VazFill> Tint() const { return m_tint; }
    // Takes the tint as this style's item (its parent becomes this style); none removes it.
    void SetTint(std::shared_ptr<VazFill> tint);

    // Created on first read (disabled, radius 10).
    VazBlurEffect& Blur() const;
    // The blur exists and is enabled.
    bool HasBlur() const;
    // ... and its radius is above 0.1.
    bool HasVisibleBlur() const;
    // Created on first read (neutral, disabled).
    Ostrel::ImageFilters& ImageFilters() const;
    bool HasImageFilters() const;
    // Enabled and not neutral.
    bool HasVisibleImageFilters() const;

    float Opacity() const { return m_opacity; }
    void SetOpacity(float value) { m_opacity = value; }
    BlendingMode BlendMode() const { return m_blendMode; }
    void SetBlendMode(BlendingMode mode) { m_blendMode = mode; }
    Paths::Arrowhead StartArrowhead() const override { return m_startArrowhead; }
    void SetStartArrowhead(Paths::Arrowhead value) { m_startArrowhead = value; }
    Paths::Arrowhead EndArrowhead() const override { return m_endArrowhead; }
    void SetEndArrowhead(Paths::Arrowhead value) { m_endArrowhead = value; }
    // Dash and gap length of the borders' stroke; (0, 0) is solid.
    Vector2 Dash() const { return m_dash; }
    void SetDash(Vector2 value) { m_dash = value; }
    Ostrel::LineCap LineCap() const { return m_lineCap; }
    void SetLineCap(Ostrel::LineCap value) { m_lineCap = value; }
    Ostrel::LineJoin LineJoin() const { return m_lineJoin; }
    void SetLineJoin(Ostrel::LineJoin value) { m_lineJoin = value; }
    std::int32_t MiterLimit() const { return m_miterLimit; }
    void SetMiterLimit(std::int32_t value) { m_miterLimit = value; }
    // The fill rule of the layer's path; even-odd by default.
    gfx::SKPathFillType WindingRule() const { return m_windingRule; }
    void SetWindingRule(gfx::SKPathFillType value) { m_windingRule = value; }

    // A text style carried along by a style read from a Sketch package; never copied or compared here.
    const std::shared_ptr<Ostrel::TextStyle>& TextStyle() const { return m_textStyle; }
    void SetTextStyle(std::shared_ptr<Ostrel::TextStyle> style) { m_textStyle = std::move(style); }

    // List operations. Each stores a new array with the change; the item's parent becomes this style.
    // None is refused (ArgumentNullException); an index out of range throws ArgumentOutOfRangeException and
    // leaves the style unchanged. A removed item keeps its parent and its variable link.
    void AddFill(std::shared_ptr<VazFill> fill);
    void AddBorder(std::shared_ptr<VazBorder> border);
    void AddShadow(std::shared_ptr<VazShadowEffect> shadow);
    void AddInnerShadow(std::shared_ptr<VazShadowEffect> shadow);
    // index from 0 to the count; the item ends up at index.
    void InsertFill(std::size_t index, std::shared_ptr<VazFill> fill);
    void InsertBorder(std::size_t index, std::shared_ptr<VazBorder> border);
    void RemoveFillAt(std::size_t index);
    void RemoveBorderAt(std::size_t index);
    void RemoveShadowAt(std::size_t index);
    void RemoveInnerShadowAt(std::size_t index);

    // Makes the list equal to source's items without taking them: with the same count the existing items
    // copy the source in place (the array stays); otherwise a new array reuses the existing items from the
    // front and creates the rest. Source items must not be none (ArgumentNullException, nothing changed).
    void ApplyFills(std::span<const std::shared_ptr<VazFill>> source);
    void ApplyBorders(std::span<const std::shared_ptr<VazBorder>> source);
    void ApplyShadows(std::span<const std::shared_ptr<VazShadowEffect>> source);
    void ApplyInnerShadows(std::span<const std::shared_ptr<VazShadowEffect>> source);

    // Copies every property and item of other (not the parent, not the text style). A disabled blur or
    // disabled image filters are not carried over: this style's are dropped.
    void ApplyPropertiesFrom(const VazStyle& other);
    // The same, leaving this style's tint as it is.
    void ApplyPropertiesFromSkipTint(const VazStyle& other);

    // Items pairwise equal, tints equal, blur and filters equal with a missing one counting as the default,
    // and the options equal. Parent and text style are not compared. May create a gradient or pattern on
    // fills being compared (as fill equality does).
    bool EqualsByProperties(const VazStyle& other) const;
    // The same style, or EqualsByProperties.
    bool Equals(const VazStyle& other) const;
    bool operator==(const VazStyle& other) const { return Equals(other); }
    // Agrees with Equals: a missing blur or missing filters hash as the defaults.
    std::size_t GetHashCode() const;
    // Counts of the parts present, e.g. "2fills,1borders,"; "" for an empty style.
    std::string ToString() const;

    // LineCap as the drawing library's cap (for the path's line-end visuals).
    gfx::SKStrokeCap StrokeCap() const override;
    // Thickness.Single of every visible border, in order.
    std::vector<float> VisibleBorderThicknesses() const override;

    // Stroke extent of the visible borders: the largest uniform width (1 for individual sides), 0 when none
    // is visible.
    float MaxStrokeThickness() const;
    // Some border has individual sides.
    bool HasIndividualThickness() const;
    // Per side, how far the visible non-inside borders reach outside the box (half of a centre border,
    // all of an outside one); never negative.
    Maths::Thickness GetOuterThickness() const;
    // (0, 0, width, height) grown by GetOuterThickness().
    gfx::SKRect Outline(float width, float height) const;
    // width grown by the outer left and right thickness; an unbounded maximum (+infinity) or an empty
    // minimum (|width| < 0.0001) comes back unchanged.
    float OutlineWidth(bool isMaximum, float width) const;
    float OutlineHeight(bool isMaximum, float height) const;
    // Outline grown by the enabled drop shadows (when any is visible), each expanding the result so far,
    // then by a visible blur. Inner shadows do not count.
    gfx::SKRect OutlineEffect(float width, float height) const;

    // The topmost enabled pattern fill, or none.
    std::shared_ptr<VazFill> GetImageFill() const;
    // The image of that fill's pattern, or none.
    std::shared_ptr<ICachedImage> Image() const;

private:
    void Adopt(VazFill& fill);
    void Adopt(VazShadowEffect& shadow);
    // Items that leave the style keep naming it; remember them weakly so the destructor can detach them.
    void Released(const std::shared_ptr<VazFill>& fill);
    void Released(const std::shared_ptr<VazShadowEffect>& shadow);
    void ApplyShadowList(ShadowArray& list, std::span<const std::shared_ptr<VazShadowEffect>> source);
    void ApplyOptionsAndLists(const VazStyle& other);
    void ApplyEffects(const VazStyle& other);

    IStyleParent* m_parent = nullptr;
    FillArray m_fills;
    BorderArray m_borders;
    ShadowArray m_shadows;
    ShadowArray m_innerShadows;
    std::shared_ptr<VazFill> m_tint;
    mutable std::unique_ptr<VazBlurEffect> m_blur;
    mutable std::unique_ptr<Ostrel::ImageFilters> m_imageFilters;
    float m_opacity = 1;
    BlendingMode m_blendMode = BlendingMode::Normal;
    Paths::Arrowhead m_startArrowhead = Paths::Arrowhead::None;
    Paths::Arrowhead m_endArrowhead = Paths::Arrowhead::None;
    Vector2 m_dash;
    Ostrel::LineCap m_lineCap = Ostrel::LineCap::Butt;
    Ostrel::LineJoin m_lineJoin = Ostrel::LineJoin::Miter;
    std::int32_t m_miterLimit = 10;
    gfx::SKPathFillType m_windingRule = gfx::SKPathFillType::EvenOdd;
    std::shared_ptr<Ostrel::TextStyle> m_textStyle;
    std::vector<std::weak_ptr<VazFill>> m_releasedFills;
    std::vector<std::weak_ptr<VazShadowEffect>> m_releasedShadows;
};

} // namespace Ostrel
