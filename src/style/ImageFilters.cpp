#include "style/ImageFilters.h"

#include <cmath>

#include "style/StyleHash.h"

namespace Ostrel {

const ImageFilters& ImageFilters::Default() {
    static const ImageFilters filters;
    return filters;
}

bool ImageFilters::IsDefault() const {
    return std::fabs(m_hue) < 1e-10 && std::fabs(m_saturation - 1) < 1e-10 && std::fabs(m_contrast - 1) < 1e-10 &&
           std::fabs(m_brightness) < 1e-10;
}

void ImageFilters::Clear() {
    m_isEnabled = false;
    m_brightness = 0;
    m_saturation = 1;
    m_hue = 0;
    m_contrast = 1;
}

bool ImageFilters::Equals(const ImageFilters& other) const {
    using StyleHash::FloatSame;
    return m_isEnabled == other.m_isEnabled && FloatSame(m_brightness, other.m_brightness) &&
           FloatSame(m_contrast, other.m_contrast) && FloatSame(m_hue, other.m_hue) &&
           FloatSame(m_saturation, other.m_saturation);
}

std::size_t ImageFilters::GetHashCode() const {
    std::size_t h = m_isEnabled ? 1 : 0;
    for (float v : {m_brightness, m_contrast, m_hue, m_saturation}) StyleHash::Combine(h, StyleHash::Float(v));
    return h;
}

void ImageFilters::ApplyPropertiesFrom(const ImageFilters& other) {
    m_brightness = other.m_brightness;
    m_contrast = other.m_contrast;
    m_hue = other.m_hue;
    m_saturation = other.m_saturation;
    m_isEnabled = other.m_isEnabled;
}

} // namespace Ostrel
