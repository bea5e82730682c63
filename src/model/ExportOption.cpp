#include "model/ExportOption.h"

#include <cmath>

namespace Ostrel::Vaz {

namespace {
bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
} // namespace

void ExportOption::SetScale(float value) { m_scale = std::trunc(value * 100.0f) / 100.0f; }

void ExportOption::ApplyPropertiesFrom(const ExportOption& other) {
    m_size = other.m_size;
    m_format = other.m_format;
    m_name = other.m_name;
    m_naming = other.m_naming;
    SetScale(other.m_scale);
    m_type = other.m_type;
}

bool ExportOption::Equals(const ExportOption& other) const {
    if (this == &other)
        return true;
    return SameFloat(m_size, other.m_size) && m_format == other.m_format && m_name == other.m_name &&
           m_naming == other.m_naming && SameFloat(m_scale, other.m_scale) && m_type == other.m_type;
}

} // namespace Ostrel::Vaz
