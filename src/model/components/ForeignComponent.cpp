// Copies of library components.
#include "model/components/ForeignComponent.h"

#include "model/components/ComponentLayer.h"

namespace Ostrel::Vaz {

ForeignComponent::ForeignComponent(std::shared_ptr<const LibInfo> library, std::shared_ptr<ComponentLayer> component)
    : m_library(std::move(library)), m_component(std::move(component)) {
    if (m_component) m_component->SetIsForeignComponent(true);
}

ForeignComponent::~ForeignComponent() = default;

std::shared_ptr<ForeignComponent> ForeignComponent::FullClone(const std::shared_ptr<IDoc>& document) const {
    auto copy = std::static_pointer_cast<ComponentLayer>(m_component->Clone(document, true, false));
    return std::make_shared<ForeignComponent>(m_library, std::move(copy));
}

void ForeignComponent::Dispose() {
    if (m_component) m_component->Dispose();
}

std::string ForeignComponent::ToString() const { return m_component ? m_component->Name() : std::string(); }

} // namespace Ostrel::Vaz
