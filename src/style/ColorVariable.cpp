#include "style/ColorVariable.h"
#include "style/SlashNameParts.h"

#include "app/base/ShortGuid.h"

namespace Ostrel {

ColorVariable::ColorVariable(Guid id, std::string name, gfx::SKColor value, ColorVariableType type,
                             std::int32_t version)
    : m_id(id), m_name(std::move(name)), m_value(value), m_type(type), m_version(version) {}

std::shared_ptr<ColorVariable> ColorVariable::Create(Guid id, std::string name, gfx::SKColor value,
                                                     ColorVariableType type, std::int32_t version) {
    return std::make_shared<ColorVariable>(id, std::move(name), value, type, version);
}

std::shared_ptr<ColorVariable> ColorVariable::FromData(const ColorVariableData& data) {
    return Create(data.Id, data.Name, data.Value, data.Type, data.Version);
}

void ColorVariable::SetName(const std::string& name) {
    std::string previous = m_name;
    m_name = SlashNameParts::SpacedSlashes(name);
    if (previous == name) return;
    m_nameChanged.Raise(*this, NameChangedEventArgs{name, previous});
}

void ColorVariable::SetValue(gfx::SKColor value) {
    m_value = value;
    m_valueChanged.Raise(*this);
}

bool ColorVariable::Equals(const ColorVariable& other) const {
    if (this == &other) return true;
    return m_id == other.m_id && m_value == other.m_value && m_name == other.m_name;
}

bool ColorVariable::Same(const std::shared_ptr<ColorVariable>& a, const std::shared_ptr<ColorVariable>& b) {
    if (!a || !b) return !a && !b;
    return a == b || a->Equals(*b);
}

std::string ColorVariable::ToString() const {
    return m_name + " " + m_value.ToString() + " " + ShortGuid::ToShortGuid(m_id);
}

ColorVariableData ColorVariable::ToData() const { return ColorVariableData{m_id, m_name, m_value, m_type, m_version}; }

} // namespace Ostrel
