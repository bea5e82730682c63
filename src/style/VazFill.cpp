#include "style/VazFill.h"

#include "geometry/SKColorExtensions.h"
#include "style/StyleHash.h"
#include "style/VazStyle.h"

namespace Ostrel {

namespace {
std::string Hex(gfx::SKColor c) { return Maths::SKColorExtensions::ToHexString(c, true, true, false); }

// A missing gradient or pattern compares as a default one, so it hashes as one.
std::size_t DefaultGradientHash() {
    static const std::size_t hash = VazGradient().GetHashCode();
    return hash;
}
std::size_t DefaultPatternHash() {
    static const std::size_t hash = VazPattern().GetHashCode();
    return hash;
}
} // namespace

VazFill::VazFill(gfx::SKColor color) : m_color(color) { UpdateIsVisible(); }

VazFill::VazFill(const VazFill& other) { ApplyPropertiesFrom(other); }

void VazFill::SetColor(gfx::SKColor color) {
    m_color = color;
    UpdateIsVisible();
}

void VazFill::SetFillType(Ostrel::FillType type) {
    m_fillType = type;
    UpdateIsVisible();
}

void VazFill::SetOpacity(float opacity) {
    m_opacity = opacity;
    UpdateIsVisible();
}

void VazFill::SetIsEnabled(bool enabled) {
    m_isEnabled = enabled;
    UpdateIsVisible();
}

bool VazFill::EvaluateIsVisible() const {
    return m_isEnabled && m_opacity > 0 && (m_fillType != Ostrel::FillType::Color || m_color.Alpha() > 0);
}

void VazFill::SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable) {
    if (!Ostrel::ColorVariable::Relink(m_colorVariable, m_variableSubscription, std::move(variable), m_color,
                                       [this](Ostrel::ColorVariable& sender) { OnValueChanged(sender); }))
        return;
    UpdateIsVisible();
}

void VazFill::OnValueChanged(Ostrel::ColorVariable&) {
    if (m_colorVariable) {
        m_color = m_colorVariable->Value();
        UpdateIsVisible();
    }
    if (m_parent) m_parent->NotifyParent();
}

VazGradient& VazFill::Gradient() const {
    if (!m_gradient) m_gradient = std::make_unique<VazGradient>();
    return *m_gradient;
}

VazPattern& VazFill::Pattern() const {
    if (!m_pattern) m_pattern = std::make_unique<VazPattern>(m_parent);
    return *m_pattern;
}

bool VazFill::HasImage() const { return m_pattern && m_pattern->Image() && m_pattern->Image()->IsLoaded(); }

void VazFill::SetParent(VazStyle* parent) {
    m_parent = parent;
    if (m_pattern) m_pattern->SetParent(parent);
}

bool VazFill::Equals(const VazFill& other) const {
    if (this == &other) return true;
    return FillEquals(other, true);
}

bool VazFill::FillEquals(const VazFill& other, bool compareVariable) const {
    if (m_color != other.m_color || m_fillType != other.m_fillType) return false;
    if ((m_gradient || other.m_gradient) && !Gradient().Equals(other.Gradient())) return false;
    if ((m_pattern || other.m_pattern) && !Pattern().Equals(other.Pattern())) return false;
    if (!StyleHash::FloatSame(m_opacity, other.m_opacity) || m_isEnabled != other.m_isEnabled ||
        m_blendMode != other.m_blendMode)
        return false;
    return !compareVariable || Ostrel::ColorVariable::Same(m_colorVariable, other.m_colorVariable);
}

std::size_t VazFill::GetHashCode() const { return FillHash(); }

std::size_t VazFill::FillHash() const {
    std::size_t h = m_color.value;
    StyleHash::Combine(h, static_cast<std::size_t>(m_fillType));
    StyleHash::Combine(h, m_pattern ? m_pattern->GetHashCode() : DefaultPatternHash());
    StyleHash::Combine(h, m_gradient ? m_gradient->GetHashCode() : DefaultGradientHash());
    StyleHash::Combine(h, m_isEnabled ? 1 : 0);
    StyleHash::Combine(h, StyleHash::Float(m_opacity));
    StyleHash::Combine(h, static_cast<std::size_t>(m_blendMode));
    StyleHash::Combine(h, m_colorVariable ? m_colorVariable->GetHashCode() : 0);
    return h;
}

void VazFill::ApplyPropertiesFrom(const VazFill& other) { ApplyFillProperties(other, true); }

void VazFill::ApplyFillProperties(const VazFill& other, bool withPattern) {
    if (this == &other) return;
    SetColor(other.m_color);
    SetFillType(other.m_fillType);
    SetIsEnabled(other.m_isEnabled);
    SetOpacity(other.m_opacity);
    m_blendMode = other.m_blendMode;
    SetColorVariable(other.m_colorVariable);
    if (withPattern) {
        if (other.m_pattern)
            Pattern().ApplyPropertiesFrom(*other.m_pattern);
        else
            m_pattern.reset();
    }
    if (other.m_gradient)
        Gradient().ApplyPropertiesFrom(*other.m_gradient);
    else
        m_gradient.reset();
}

std::string VazFill::ToString() const {
    if (m_fillType == Ostrel::FillType::Gradient) {
        std::string text = Ostrel::ToString(Gradient().Type()) + " (";
        bool first = true;
        for (const auto& stop : Gradient().Stops()) {
            if (!first) text += ", ";
            first = false;
            text += Hex(stop->Color());
        }
        return text + ")";
    }
    if (m_fillType == Ostrel::FillType::Pattern) return "Pattern";
    return Hex(m_color);
}

} // namespace Ostrel
