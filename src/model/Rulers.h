#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/SKPoint.h"

namespace Ostrel::Vaz {

// The rulers of a frame or page: their origin and the positions of the guides. The guide arrays are
// replaced as a whole, never edited in place, so copies share them; an empty array is the shared empty
// one, never null.
class Rulers {
public:
    using GuideArray = std::vector<std::int32_t>;

    // Origin (0, 0), no guides.
    Rulers();
    // A copy (sharing the guide arrays).
    Rulers(const Rulers& other) = default;
    Rulers& operator=(const Rulers& other) = default;

    gfx::SKPoint Origin() const { return m_origin; }
    void SetOrigin(gfx::SKPoint value) { m_origin = value; }
    // Horizontal guides, each a y value.
    const std::shared_ptr<const GuideArray>& Guides() const { return m_guides; }
    // Null stores the shared empty array.
    void SetGuides(std::shared_ptr<const GuideArray> value);
    // Vertical guides, each an x value.
    const std::shared_ptr<const GuideArray>& VGuides() const { return m_vGuides; }
    void SetVGuides(std::shared_ptr<const GuideArray> value);

    // Copies the origin and shares the two guide arrays.
    void ApplyPropertiesFrom(const Rulers& other) { *this = other; }

    // Origin (0, 0) and no guides: a stored form would hold nothing.
    bool IsEmpty() const;

    static const std::shared_ptr<const GuideArray>& EmptyGuides();

private:
    gfx::SKPoint m_origin;
    std::shared_ptr<const GuideArray> m_guides;
    std::shared_ptr<const GuideArray> m_vGuides;
};

} // namespace Ostrel::Vaz
