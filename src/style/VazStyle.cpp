#include "style/VazStyle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gfx/SKPaint.h"
#include "platform/base/Exceptions.h"
#include "style/ICachedImage.h"
#include "style/ImageFilters.h"
#include "style/StyleHash.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyleExtensions.h"

namespace Ostrel {

namespace {

template <class T>
void ThrowIfAnyNone(std::span<const std::shared_ptr<T>> items, const char* name) {
    for (const auto& item : items) {
        if (!item) throw ArgumentNullException(name);
    }
}

template <class T>
std::vector<std::shared_ptr<T>> ToVector(const StyleArray<T>& array) {
    return {array.begin(), array.end()};
}

// When source holds items of the current array at other positions, copying in place would let an early
// copy overwrite an item that a later position still reads (a reordered list of the style's own items).
// Such a source is first detached into separate copies.
template <class T>
bool Overlaps(const StyleArray<T>& current, std::span<const std::shared_ptr<T>> source) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        for (std::size_t j = 0; j < current.size(); ++j) {
            if (source[i] == current[j] && i != j) return true;
        }
    }
    return false;
}

template <class T>
std::vector<std::shared_ptr<T>> Detached(std::span<const std::shared_ptr<T>> source) {
    std::vector<std::shared_ptr<T>> copies;
    copies.reserve(source.size());
    for (const auto& item : source) copies.push_back(std::make_shared<T>(*item));
    return copies;
}

template <class T>
void Prune(std::vector<std::weak_ptr<T>>& released) {
    std::erase_if(released, [](const std::weak_ptr<T>& item) { return item.expired(); });
}

gfx::SKRect Union(const gfx::SKRect& a, const gfx::SKRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The share of a border's width that lies outside the box: none for an inside border.
float OutsideFactor(BorderPosition position) { return position == BorderPosition::Center ? 0.5f : 1.0f; }

template <class T>
bool ListsEqual(const StyleArray<T>& a, const StyleArray<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (!a[i] || !b[i] || !a[i]->Equals(*b[i])) return false;
    }
    return true;
}

} // namespace

VazStyle::VazStyle() = default;

VazStyle::VazStyle(IStyleParent* parent) : m_parent(parent) {}

VazStyle::VazStyle(const VazStyle& other) : std::enable_shared_from_this<VazStyle>() { ApplyPropertiesFrom(other); }

VazStyle::VazStyle(std::shared_ptr<VazFill> fill) { AddFill(std::move(fill)); }

VazStyle::VazStyle(std::shared_ptr<VazBorder> border) { AddBorder(std::move(border)); }

VazStyle::~VazStyle() {
    auto detachFill = [this](VazFill* fill) {
        if (fill && fill->Parent() == this) fill->SetParent(nullptr);
    };
    auto detachShadow = [this](VazShadowEffect* shadow) {
        if (shadow && shadow->Parent() == this) shadow->SetParent(nullptr);
    };
    for (const auto& fill : m_fills) detachFill(fill.get());
    for (const auto& border : m_borders) detachFill(border.get());
    detachFill(m_tint.get());
    for (const auto& weak : m_releasedFills) {
        if (auto fill = weak.lock()) detachFill(fill.get());
    }
    for (const auto& shadow : m_shadows) detachShadow(shadow.get());
    for (const auto& shadow : m_innerShadows) detachShadow(shadow.get());
    for (const auto& weak : m_releasedShadows) {
        if (auto shadow = weak.lock()) detachShadow(shadow.get());
    }
}

void VazStyle::Adopt(VazFill& fill) { fill.SetParent(this); }

void VazStyle::Adopt(VazShadowEffect& shadow) { shadow.SetParent(this); }

void VazStyle::Released(const std::shared_ptr<VazFill>& fill) {
    if (!fill || fill->Parent() != this) return;
    Prune(m_releasedFills);
    m_releasedFills.push_back(fill);
}

void VazStyle::Released(const std::shared_ptr<VazShadowEffect>& shadow) {
    if (!shadow || shadow->Parent() != this) return;
    Prune(m_releasedShadows);
    m_releasedShadows.push_back(shadow);
}

void VazStyle::SetTint(std::shared_ptr<VazFill> tint) {
    if (tint == m_tint) return;
    if (tint) Adopt(*tint);
    Released(m_tint);
    m_tint = std::move(tint);
}

// Blur and image filters ------------------------------------------------------------------------------------

VazBlurEffect& VazStyle::Blur() const {
    if (!m_blur) m_blur = std::make_unique<VazBlurEffect>();
    return *m_blur;
}

bool VazStyle::HasBlur() const { return m_blur && m_blur->IsEnabled(); }

bool VazStyle::HasVisibleBlur() const { return HasBlur() && m_blur->Radius() > 0.1f; }

ImageFilters& VazStyle::ImageFilters() const {
    if (!m_imageFilters) m_imageFilters = std::make_unique<Ostrel::ImageFilters>();
    return *m_imageFilters;
}

bool VazStyle::HasImageFilters() const { return m_imageFilters && m_imageFilters->IsEnabled(); }

bool VazStyle::HasVisibleImageFilters() const { return HasImageFilters() && !m_imageFilters->IsDefault(); }

// List operations --------------------------------------------------------------------------------------------

void VazStyle::AddFill(std::shared_ptr<VazFill> fill) {
    if (!fill) throw ArgumentNullException("fill");
    Adopt(*fill);
    auto items = ToVector(m_fills);
    items.push_back(std::move(fill));
    m_fills = FillArray(std::move(items));
}

void VazStyle::AddBorder(std::shared_ptr<VazBorder> border) {
    if (!border) throw ArgumentNullException("border");
    Adopt(*border);
    auto items = ToVector(m_borders);
    items.push_back(std::move(border));
    m_borders = BorderArray(std::move(items));
}

void VazStyle::AddShadow(std::shared_ptr<VazShadowEffect> shadow) {
    if (!shadow) throw ArgumentNullException("shadow");
    Adopt(*shadow);
    auto items = ToVector(m_shadows);
    items.push_back(std::move(shadow));
    m_shadows = ShadowArray(std::move(items));
}

void VazStyle::AddInnerShadow(std::shared_ptr<VazShadowEffect> shadow) {
    if (!shadow) throw ArgumentNullException("shadow");
    Adopt(*shadow);
    auto items = ToVector(m_innerShadows);
    items.push_back(std::move(shadow));
    m_innerShadows = ShadowArray(std::move(items));
}

void VazStyle::InsertFill(std::size_t index, std::shared_ptr<VazFill> fill) {
    if (index > m_fills.size()) throw ArgumentOutOfRangeException("index");
    if (!fill) throw ArgumentNullException("fill");
    Adopt(*fill);
    auto items = ToVector(m_fills);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(fill));
    m_fills = FillArray(std::move(items));
}

void VazStyle::InsertBorder(std::size_t index, std::shared_ptr<VazBorder> border) {
    if (index > m_borders.size()) throw ArgumentOutOfRangeException("index");
    if (!border) throw ArgumentNullException("border");
    Adopt(*border);
    auto items = ToVector(m_borders);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(border));
    m_borders = BorderArray(std::move(items));
}

namespace {
template <class T>
StyleArray<T> WithoutAt(const StyleArray<T>& array, std::size_t index) {
    if (index >= array.size()) throw ArgumentOutOfRangeException("index");
    auto items = ToVector(array);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return StyleArray<T>(std::move(items));
}
} // namespace

void VazStyle::RemoveFillAt(std::size_t index) {
    auto removed = index < m_fills.size() ? m_fills[index] : nullptr;
    m_fills = WithoutAt(m_fills, index);
    Released(removed);
}

void VazStyle::RemoveBorderAt(std::size_t index) {
    std::shared_ptr<VazFill> removed = index < m_borders.size() ? m_borders[index] : nullptr;
    m_borders = WithoutAt(m_borders, index);
    Released(removed);
}

void VazStyle::RemoveShadowAt(std::size_t index) {
    auto removed = index < m_shadows.size() ? m_shadows[index] : nullptr;
    m_shadows = WithoutAt(m_shadows, index);
    Released(removed);
}

void VazStyle::RemoveInnerShadowAt(std::size_t index) {
    auto removed = index < m_innerShadows.size() ? m_innerShadows[index] : nullptr;
    m_innerShadows = WithoutAt(m_innerShadows, index);
    Released(removed);
}

// Copying lists ----------------------------------------------------------------------------------------------

namespace {

// The list copy shared by fills, borders and shadows: make creates a new item owned by the style, release
// hands over an item that leaves the list.
template <class T, class Make, class Release>
void CopyList(StyleArray<T>& list, std::span<const std::shared_ptr<T>> source, Make make, Release release) {
    ThrowIfAnyNone(source, "source");
    std::vector<std::shared_ptr<T>> detached;
    if (Overlaps(list, source)) {
        detached = Detached(source);
        source = detached;
    }
    const std::size_t n = source.size();
    if (n == 0) {
        StyleArray<T> old = list;
        list = StyleArray<T>();
        for (const auto& item : old) release(item);
        return;
    }
    if (n == list.size()) {
        for (std::size_t i = 0; i < n; ++i) list[i]->ApplyPropertiesFrom(*source[i]);
        return;
    }
    std::vector<std::shared_ptr<T>> items;
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto item = i < list.size() ? list[i] : make();
        item->ApplyPropertiesFrom(*source[i]);
        items.push_back(std::move(item));
    }
    StyleArray<T> old = list;
    list = StyleArray<T>(std::move(items));
    for (std::size_t i = n; i < old.size(); ++i) release(old[i]);
}

} // namespace

void VazStyle::ApplyFills(std::span<const std::shared_ptr<VazFill>> source) {
    CopyList(
        m_fills, source,
        [this] {
            auto fill = std::make_shared<VazFill>();
            Adopt(*fill);
            return fill;
        },
        [this](const std::shared_ptr<VazFill>& fill) { Released(fill); });
}

void VazStyle::ApplyBorders(std::span<const std::shared_ptr<VazBorder>> source) {
    CopyList(
        m_borders, source,
        [this] {
            auto border = std::make_shared<VazBorder>();
            Adopt(*border);
            return border;
        },
        [this](const std::shared_ptr<VazBorder>& border) { Released(border); });
}

void VazStyle::ApplyShadowList(ShadowArray& list, std::span<const std::shared_ptr<VazShadowEffect>> source) {
    CopyList(
        list, source,
        [this] {
            auto shadow = std::make_shared<VazShadowEffect>(); // enabled when new
            Adopt(*shadow);
            return shadow;
        },
        [this](const std::shared_ptr<VazShadowEffect>& shadow) { Released(shadow); });
}

void VazStyle::ApplyShadows(std::span<const std::shared_ptr<VazShadowEffect>> source) {
    ApplyShadowList(m_shadows, source);
}

void VazStyle::ApplyInnerShadows(std::span<const std::shared_ptr<VazShadowEffect>> source) {
    ApplyShadowList(m_innerShadows, source);
}

// Copying the whole style ------------------------------------------------------------------------------------

void VazStyle::ApplyPropertiesFrom(const VazStyle& other) {
    if (this == &other) return;
    ApplyOptionsAndLists(other);
    if (other.m_tint) {
        if (!m_tint) {
            m_tint = std::make_shared<VazFill>();
            Adopt(*m_tint);
        }
        m_tint->ApplyPropertiesFrom(*other.m_tint);
    } else {
        SetTint(nullptr);
    }
    ApplyEffects(other);
}

void VazStyle::ApplyPropertiesFromSkipTint(const VazStyle& other) {
    if (this == &other) return;
    ApplyOptionsAndLists(other);
    ApplyEffects(other);
}

void VazStyle::ApplyOptionsAndLists(const VazStyle& other) {
    m_startArrowhead = other.m_startArrowhead;
    m_endArrowhead = other.m_endArrowhead;
    m_dash = other.m_dash;
    m_lineCap = other.m_lineCap;
    m_lineJoin = other.m_lineJoin;
    m_blendMode = other.m_blendMode;
    m_opacity = other.m_opacity;
    m_miterLimit = other.m_miterLimit;
    m_windingRule = other.m_windingRule;
    // Snapshots: a source list stays put even if copying reaches back into other.
    FillArray fills = other.m_fills;
    BorderArray borders = other.m_borders;
    ShadowArray shadows = other.m_shadows;
    ShadowArray innerShadows = other.m_innerShadows;
    ApplyFills(fills);
    ApplyBorders(borders);
    ApplyShadows(shadows);
    ApplyInnerShadows(innerShadows);
}

void VazStyle::ApplyEffects(const VazStyle& other) {
    if (other.HasBlur())
        Blur().ApplyPropertiesFrom(*other.m_blur);
    else
        m_blur.reset();
    if (other.HasImageFilters())
        ImageFilters().ApplyPropertiesFrom(*other.m_imageFilters);
    else
        m_imageFilters.reset();
}

// Comparing --------------------------------------------------------------------------------------------------

bool VazStyle::EqualsByProperties(const VazStyle& other) const {
    if (!ListsEqual(m_borders, other.m_borders) || !ListsEqual(m_fills, other.m_fills) ||
        !ListsEqual(m_shadows, other.m_shadows) || !ListsEqual(m_innerShadows, other.m_innerShadows))
        return false;
    if (static_cast<bool>(m_tint) != static_cast<bool>(other.m_tint)) return false;
    if (m_tint && m_tint != other.m_tint && !m_tint->Equals(*other.m_tint)) return false;
    const VazBlurEffect& blur = m_blur ? *m_blur : VazBlurEffect::Default();
    const VazBlurEffect& otherBlur = other.m_blur ? *other.m_blur : VazBlurEffect::Default();
    if (!blur.Equals(otherBlur)) return false;
    const Ostrel::ImageFilters& filters = m_imageFilters ? *m_imageFilters : Ostrel::ImageFilters::Default();
    const Ostrel::ImageFilters& otherFilters =
        other.m_imageFilters ? *other.m_imageFilters : Ostrel::ImageFilters::Default();
    if (!filters.Equals(otherFilters)) return false;
    return m_startArrowhead == other.m_startArrowhead && m_endArrowhead == other.m_endArrowhead &&
           m_dash.X == other.m_dash.X && m_dash.Y == other.m_dash.Y && m_lineCap == other.m_lineCap &&
           m_lineJoin == other.m_lineJoin && m_blendMode == other.m_blendMode &&
           StyleHash::FloatSame(m_opacity, other.m_opacity) && m_windingRule == other.m_windingRule &&
           m_miterLimit == other.m_miterLimit;
}

bool VazStyle::Equals(const VazStyle& other) const { return this == &other || EqualsByProperties(other); }

std::size_t VazStyle::GetHashCode() const {
    std::size_t h = 0;
    StyleHash::Combine(h, static_cast<std::size_t>(m_startArrowhead));
    StyleHash::Combine(h, static_cast<std::size_t>(m_endArrowhead));
    StyleHash::Combine(h, StyleHash::Float(m_dash.X));
    StyleHash::Combine(h, StyleHash::Float(m_dash.Y));
    StyleHash::Combine(h, static_cast<std::size_t>(m_lineCap));
    StyleHash::Combine(h, static_cast<std::size_t>(m_lineJoin));
    StyleHash::Combine(h, static_cast<std::size_t>(m_blendMode));
    StyleHash::Combine(h, StyleHash::Float(m_opacity));
    StyleHash::Combine(h, static_cast<std::size_t>(static_cast<std::uint32_t>(m_miterLimit)));
    StyleHash::Combine(h, static_cast<std::size_t>(m_windingRule));
    for (const auto& fill : m_fills) StyleHash::Combine(h, fill ? fill->GetHashCode() : 0);
    for (const auto& border : m_borders) StyleHash::Combine(h, border ? border->GetHashCode() : 0);
    for (const auto& shadow : m_shadows) StyleHash::Combine(h, shadow ? shadow->GetHashCode() : 0);
    for (const auto& shadow : m_innerShadows) StyleHash::Combine(h, shadow ? shadow->GetHashCode() : 0);
    // A missing blur or missing filters compare as the defaults, so they hash as them.
    StyleHash::Combine(h, (m_blur ? *m_blur : VazBlurEffect::Default()).GetHashCode());
    if (m_tint) StyleHash::Combine(h, m_tint->GetHashCode());
    StyleHash::Combine(h, (m_imageFilters ? *m_imageFilters : Ostrel::ImageFilters::Default()).GetHashCode());
    return h;
}

std::string VazStyle::ToString() const {
    std::string text;
    auto count = [&text](std::size_t n, const char* what) {
        if (n > 0) text += std::to_string(n) + what;
    };
    count(m_tint ? 1 : 0, "tint,");
    count(m_fills.size(), "fills,");
    count(m_borders.size(), "borders,");
    if (HasBlur()) text += "blur,";
    count(m_shadows.size(), "shadows,");
    count(m_innerShadows.size(), "inner-shadows,");
    if (HasImageFilters()) text += "color-controls,";
    return text;
}

// Outlines ---------------------------------------------------------------------------------------------------

gfx::SKStrokeCap VazStyle::StrokeCap() const {
    switch (m_lineCap) {
        case Ostrel::LineCap::Round: return gfx::SKStrokeCap::Round;
        case Ostrel::LineCap::Square: return gfx::SKStrokeCap::Square;
        case Ostrel::LineCap::Butt: break;
    }
    return gfx::SKStrokeCap::Butt;
}

std::vector<float> VazStyle::VisibleBorderThicknesses() const {
    std::vector<float> result;
    for (const auto& border : m_borders) {
        if (border && border->IsVisible()) result.push_back(border->Thickness().Single());
    }
    return result;
}

float VazStyle::MaxStrokeThickness() const {
    float result = 0;
    bool any = false;
    for (const auto& border : m_borders) {
        if (!border || !border->IsVisible()) continue;
        float single = border->Thickness().Single();
        result = any ? std::max(result, single) : single;
        any = true;
    }
    return result;
}

bool VazStyle::HasIndividualThickness() const {
    return std::any_of(m_borders.begin(), m_borders.end(),
                       [](const std::shared_ptr<VazBorder>& b) { return b && !b->Thickness().IsUniform(); });
}

Maths::Thickness VazStyle::GetOuterThickness() const {
    float left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& border : m_borders) {
        if (!border || !border->IsVisible() || border->Position() == BorderPosition::Inside) continue;
        const float f = OutsideFactor(border->Position());
        const Maths::Thickness& t = border->Thickness();
        left = std::max(left, t.Left() * f);
        top = std::max(top, t.Top() * f);
        right = std::max(right, t.Right() * f);
        bottom = std::max(bottom, t.Bottom() * f);
    }
    return {left, top, right, bottom};
}

gfx::SKRect VazStyle::Outline(float width, float height) const {
    const Maths::Thickness t = GetOuterThickness();
    return {-t.Left(), -t.Top(), width + t.Right(), height + t.Bottom()};
}

namespace {
bool KeptUnchanged(bool isMaximum, float value) {
    return isMaximum ? value == std::numeric_limits<float>::infinity() : std::fabs(value) < 0.0001f;
}
} // namespace

float VazStyle::OutlineWidth(bool isMaximum, float width) const {
    if (KeptUnchanged(isMaximum, width)) return width;
    const Maths::Thickness t = GetOuterThickness();
    return width + t.Left() + t.Right();
}

float VazStyle::OutlineHeight(bool isMaximum, float height) const {
    if (KeptUnchanged(isMaximum, height)) return height;
    const Maths::Thickness t = GetOuterThickness();
    return height + t.Top() + t.Bottom();
}

gfx::SKRect VazStyle::OutlineEffect(float width, float height) const {
    gfx::SKRect r = Outline(width, height);
    const ShadowArray shadows = m_shadows;
    if (VazStyleExtensions::HasVisible(shadows)) {
        // Enabled is enough here: a transparent enabled shadow still grows the bounds once some shadow shows.
        for (const auto& shadow : shadows) {
            if (shadow && shadow->IsEnabled()) r = Union(r, shadow->ExpandBounds(r));
        }
    }
    if (HasVisibleBlur()) r = Union(r, m_blur->ExpandBounds(r));
    return r;
}

// Image fill -------------------------------------------------------------------------------------------------

std::shared_ptr<VazFill> VazStyle::GetImageFill() const {
    const auto fills = m_fills.Span();
    for (auto it = fills.rbegin(); it != fills.rend(); ++it) {
        const auto& fill = *it;
        if (fill && fill->FillType() == FillType::Pattern && fill->IsEnabled()) return fill;
    }
    return nullptr;
}

std::shared_ptr<ICachedImage> VazStyle::Image() const {
    auto fill = GetImageFill();
    return fill ? fill->Pattern().Image() : nullptr;
}

} // namespace Ostrel
