#pragma once

#include <cstddef>
#include <memory>

#include "geometry/Vector2.h"
#include "gfx/SKColor.h"
#include "gfx/SKRect.h"
#include "platform/base/Event.h"
#include "style/ColorVariable.h"
#include "style/StyleEnums.h"

namespace Ostrel {

class VazStyle;

// A drop or inner shadow. Follows a linked colour variable until relinked, unlinked or destroyed.
// Floats compare within 0.0001.
class VazShadowEffect {
public:
    VazShadowEffect() = default;
    VazShadowEffect(const VazShadowEffect& other);
    VazShadowEffect& operator=(const VazShadowEffect&) = delete;

    gfx::SKColor Color() const { return m_color; }
    void SetColor(gfx::SKColor color) { m_color = color; }
    float Radius() const { return m_radius; }
    void SetRadius(float value) { m_radius = value; }
    float Spread() const { return m_spread; }
    void SetSpread(float value) { m_spread = value; }
    Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 value) { m_offset = value; }
    // Stored and compared; not part of IsVisible.
    float Opacity() const { return m_opacity; }
    void SetOpacity(float value) { m_opacity = value; }
    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool value) { m_isEnabled = value; }
    BlendingMode BlendMode() const { return m_blendMode; }
    void SetBlendMode(BlendingMode mode) { m_blendMode = mode; }
    // The inspector row is expanded; copied, never compared.
    bool IsOpen() const { return m_isOpen; }
    void SetIsOpen(bool value) { m_isOpen = value; }
    VazStyle* Parent() const { return m_parent; }
    void SetParent(VazStyle* parent) { m_parent = parent; }

    // Enabled and a colour with some alpha.
    bool IsVisible() const { return m_isEnabled && m_color.Alpha() > 0; }

    // The rectangle grown by 1.5·radius and the spread, moved by the offset (mirrored for flipped layers).
    gfx::SKRect ExpandBounds(const gfx::SKRect& rect) const { return ExpandBounds(false, false, rect); }
    gfx::SKRect ExpandBounds(bool flippedHorizontally, bool flippedVertically, const gfx::SKRect& rect) const;

    const std::shared_ptr<Ostrel::ColorVariable>& ColorVariable() const { return m_colorVariable; }
    void SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable);
    void OnValueChanged(Ostrel::ColorVariable& sender);

    bool Equals(const VazShadowEffect& other) const;
    bool operator==(const VazShadowEffect& other) const { return Equals(other); }
    bool EqualsSkipColorVariable(const VazShadowEffect& other) const { return ShadowEquals(other, false, 1.0f); }
    // Radius, spread and offset of this shadow divided by scale.
    bool EqualsSkipColorVariable(const VazShadowEffect& other, float scale) const {
        return ShadowEquals(other, false, scale);
    }
    // Colour, variable, enabled flag and blending: the floats compare within a tolerance.
    std::size_t GetHashCode() const;
    void ApplyPropertiesFrom(const VazShadowEffect& other);

private:
    bool ShadowEquals(const VazShadowEffect& other, bool compareVariable, float scale) const;

    gfx::SKColor m_color;
    float m_radius = 0;
    float m_spread = 0;
    Vector2 m_offset;
    float m_opacity = 0;
    bool m_isEnabled = true;
    BlendingMode m_blendMode = BlendingMode::Normal;
    bool m_isOpen = false;
    VazStyle* m_parent = nullptr;
    std::shared_ptr<Ostrel::ColorVariable> m_colorVariable;
    Subscription m_variableSubscription;
};

} // namespace Ostrel
