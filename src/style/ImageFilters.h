#pragma once

#include <cstddef>

namespace Ostrel {

// Colour adjustments of a whole layer; neutral and disabled when new.
class ImageFilters {
public:
    ImageFilters() = default;

    // One shared neutral, disabled instance standing for missing filters; never change it.
    static const ImageFilters& Default();

    float Brightness() const { return m_brightness; }
    void SetBrightness(float value) { m_brightness = value; }
    float Contrast() const { return m_contrast; }
    void SetContrast(float value) { m_contrast = value; }
    // Radians.
    float Hue() const { return m_hue; }
    void SetHue(float value) { m_hue = value; }
    float Saturation() const { return m_saturation; }
    void SetSaturation(float value) { m_saturation = value; }
    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool value) { m_isEnabled = value; }

    // All four values neutral (within 1e-10); the enabled flag is not looked at.
    bool IsDefault() const;
    // Neutral and disabled.
    void Clear();

    // Exact values (NaN equals NaN) and the enabled flag.
    bool Equals(const ImageFilters& other) const;
    bool operator==(const ImageFilters& other) const { return Equals(other); }
    std::size_t GetHashCode() const;
    void ApplyPropertiesFrom(const ImageFilters& other);

private:
    float m_brightness = 0;
    float m_contrast = 1;
    float m_hue = 0;
    float m_saturation = 1;
    bool m_isEnabled = false;
};

} // namespace Ostrel
