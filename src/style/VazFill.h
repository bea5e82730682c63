#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "gfx/SKColor.h"
#include "platform/base/Event.h"
#include "style/ColorVariable.h"
#include "style/StyleEnums.h"
#include "style/VazGradient.h"
#include "style/VazPattern.h"

namespace Ostrel {

class VazStyle;

// One layer of paint: a solid colour, a gradient or an image pattern, optionally following a colour
// variable. Held by shared_ptr in a style's arrays; not copyable (copy with the copying constructor or
// ApplyPropertiesFrom, which link the copy to the variable on its own). A linked fill unsubscribes from its
// variable when it is relinked, unlinked or destroyed. Render-thread object: no locks.
class VazFill {
public:
    VazFill() = default;
    explicit VazFill(gfx::SKColor color);
    // A copy of other's properties (not its parent).
    VazFill(const VazFill& other);
    VazFill& operator=(const VazFill&) = delete;
    virtual ~VazFill() = default;

    gfx::SKColor Color() const { return m_color; }
    void SetColor(gfx::SKColor color);
    Ostrel::FillType FillType() const { return m_fillType; }
    void SetFillType(Ostrel::FillType type);
    float Opacity() const { return m_opacity; }
    void SetOpacity(float opacity);
    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool enabled);
    BlendingMode BlendMode() const { return m_blendMode; }
    void SetBlendMode(BlendingMode mode) { m_blendMode = mode; }

    // Cached EvaluateIsVisible(), refreshed by the setters above and by the linked variable.
    bool IsVisible() const { return m_isVisible; }
    // Enabled, opacity above 0 and either not solid or a colour with some alpha.
    virtual bool EvaluateIsVisible() const;

    const std::shared_ptr<Ostrel::ColorVariable>& ColorVariable() const { return m_colorVariable; }
    // Moves the subscription to the new variable and takes its colour; none keeps the colour.
    void SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable);
    // The linked variable's handler: takes its colour and tells the style's owner.
    void OnValueChanged(Ostrel::ColorVariable& sender);

    // Created on first read (the pattern with this fill's parent).
    VazGradient& Gradient() const;
    VazPattern& Pattern() const;
    bool HasGradient() const { return m_gradient != nullptr; }
    bool HasPattern() const { return m_pattern != nullptr; }
    // A pattern whose image's bitmap is loaded; creates nothing.
    bool HasImage() const;

    VazStyle* Parent() const { return m_parent; }
    // Also the pattern's parent.
    void SetParent(VazStyle* parent);

    // Fill equality against any fill (a border too); a border overrides it to require a border.
    virtual bool Equals(const VazFill& other) const;
    bool operator==(const VazFill& other) const { return Equals(other); }
    bool EqualsSkipColorVariable(const VazFill& other) const { return FillEquals(other, false); }
    virtual std::size_t GetHashCode() const;
    // Colour, type, enabled, opacity, blending, variable, pattern, gradient; not the parent.
    virtual void ApplyPropertiesFrom(const VazFill& other);

    // The colour "#RRGGBB[AA]", "Pattern", or "Linear (#stop, #stop)".
    std::string ToString() const;

protected:
    void UpdateIsVisible() { m_isVisible = EvaluateIsVisible(); }
    // Comparing creates a missing gradient or pattern on both sides when either has one.
    bool FillEquals(const VazFill& other, bool compareVariable) const;
    std::size_t FillHash() const;
    void ApplyFillProperties(const VazFill& other, bool withPattern);

private:
    gfx::SKColor m_color{0xFF808080u};
    Ostrel::FillType m_fillType = Ostrel::FillType::Color;
    float m_opacity = 1.0f;
    bool m_isEnabled = true;
    BlendingMode m_blendMode = BlendingMode::Normal;
    bool m_isVisible = true;
    std::shared_ptr<Ostrel::ColorVariable> m_colorVariable;
    Subscription m_variableSubscription;
    mutable std::unique_ptr<VazGradient> m_gradient;
    mutable std::unique_ptr<VazPattern> m_pattern;
    VazStyle* m_parent = nullptr;
};

} // namespace Ostrel
