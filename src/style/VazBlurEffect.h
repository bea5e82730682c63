#pragma once

#include <cstddef>

#include "geometry/Vector2.h"
#include "gfx/SKRect.h"
#include "style/StyleEnums.h"

namespace Ostrel {

// The layer's blur. Floats compare within 0.0001, except the centre (exact).
class VazBlurEffect {
public:
    VazBlurEffect() = default;

    // One shared blur with the defaults, standing for a missing blur in comparisons; never change it.
    static const VazBlurEffect& Default();

    BlurType Type() const { return m_type; }
    void SetType(BlurType type) { m_type = type; }
    float Radius() const { return m_radius; }
    void SetRadius(float value) { m_radius = value; }
    float Saturation() const { return m_saturation; }
    void SetSaturation(float value) { m_saturation = value; }
    float MotionAngle() const { return m_motionAngle; }
    void SetMotionAngle(float value) { m_motionAngle = value; }
    // Centre of a zoom blur, in units of the layer's size.
    Vector2 Center() const { return m_center; }
    void SetCenter(Vector2 value) { m_center = value; }
    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool value) { m_isEnabled = value; }
    bool IsOpen() const { return m_isOpen; }
    void SetIsOpen(bool value) { m_isOpen = value; }

    // Disabled, Gaussian, radius 10.
    bool IsDefault() const;
    // Saturation 1, radius 5, disabled; type, angle and centre stay.
    void SetDefaults();
    // The rectangle grown by 1.5·radius on every side.
    gfx::SKRect ExpandBounds(const gfx::SKRect& rect) const;

    bool Equals(const VazBlurEffect& other) const { return Equals(other, 1.0f); }
    // This blur's radius divided by scale against other's.
    bool Equals(const VazBlurEffect& other, float scale) const;
    bool operator==(const VazBlurEffect& other) const { return Equals(other); }
    // Enabled flag, type and centre (the other values compare within a tolerance).
    std::size_t GetHashCode() const;
    void ApplyPropertiesFrom(const VazBlurEffect& other);

private:
    BlurType m_type = BlurType::Gaussian;
    float m_radius = 10;
    float m_saturation = 1;
    float m_motionAngle = 0;
    Vector2 m_center{0.5f, 0.5f};
    bool m_isEnabled = false;
    bool m_isOpen = false;
};

} // namespace Ostrel
