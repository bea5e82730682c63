#include "model/Rulers.h"

namespace Ostrel::Vaz {

Rulers::Rulers() : m_guides(EmptyGuides()), m_vGuides(EmptyGuides()) {}

const std::shared_ptr<const Rulers::GuideArray>& Rulers::EmptyGuides() {
    static const std::shared_ptr<const GuideArray> empty = std::make_shared<const GuideArray>();
    return empty;
}

void Rulers::SetGuides(std::shared_ptr<const GuideArray> value) { m_guides = value ? std::move(value) : EmptyGuides(); }

void Rulers::SetVGuides(std::shared_ptr<const GuideArray> value) {
    m_vGuides = value ? std::move(value) : EmptyGuides();
}

bool Rulers::IsEmpty() const { return m_origin.x == 0 && m_origin.y == 0 && m_guides->empty() && m_vGuides->empty(); }

} // namespace Ostrel::Vaz
