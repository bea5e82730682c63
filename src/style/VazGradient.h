#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "geometry/Vector2.h"
#include "gfx/SKShader.h"
#include "style/StyleEnums.h"
#include "style/VazGradientStop.h"

namespace Ostrel {

// The gradient of a fill. Points are in units of the layer's width and height.
class VazGradient {
public:
    using StopList = std::vector<std::shared_ptr<VazGradientStop>>;

    VazGradient() = default;
    VazGradient(const VazGradient&) = delete;
    VazGradient& operator=(const VazGradient&) = delete;

    GradientType Type() const { return m_type; }
    void SetType(GradientType type) { m_type = type; }
    Vector2 From() const { return m_from; }
    void SetFrom(Vector2 value) { m_from = value; }
    Vector2 To() const { return m_to; }
    void SetTo(Vector2 value) { m_to = value; }
    // End of the second axis of an elliptical gradient.
    Vector2 Side() const { return m_side; }
    void SetSide(Vector2 value) { m_side = value; }

    // The stops in list order; created empty on first read.
    StopList& Stops();
    const StopList& Stops() const;
    bool HasStops() const { return m_hasStops; }
    // Replaces the list: for readers that initialise a new gradient.
    void SetStops(StopList stops);

    // The renderer's cache; never copied or compared here.
    const gfx::SKShader* Shader() const { return m_shader.get(); }
    void SetShader(std::shared_ptr<gfx::SKShader> shader) { m_shader = std::move(shader); }

    // |From - Side| / |From - To|; 1 for an empty axis.
    float GetAspectRatio() const;
    // The same on points scaled by (width, height); 1 when either is at most 0.15.
    float GetAspectRatio(float width, float height) const;
    // Puts Side perpendicular to the axis at ratio times its length (for a layer of that size).
    void SetAspectRatio(float ratio, float width, float height);

    void ApplyPropertiesFrom(const VazGradient& other);
    // Copies positions and colours into this gradient's own stop objects, reusing them where it can.
    void ApplyStops(const StopList& source);
    // Sorts by position (NaN first); equal positions keep no defined order.
    void OrderStops();
    // New stop objects with the same values.
    void ReCreateStops();

    bool Equals(const VazGradient& other) const;
    bool operator==(const VazGradient& other) const { return Equals(other); }
    std::size_t GetHashCode() const;

private:
    GradientType m_type = GradientType::Linear;
    Vector2 m_from{0.5f, 0.0f};
    Vector2 m_to{0.5f, 1.0f};
    Vector2 m_side{0.0f, 0.0f};
    mutable StopList m_stops;
    mutable bool m_hasStops = false;
    std::shared_ptr<gfx::SKShader> m_shader;
};

} // namespace Ostrel
