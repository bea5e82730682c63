#include "model/DocumentAssets.h"

#include "platform/base/Exceptions.h"
#include "style/VazGradient.h"

namespace Ostrel::Vaz {

VazColorAsset::VazColorAsset(std::optional<std::string> name, gfx::SKColor color) : m_color(color) {
    SetName(std::move(name));
}

std::shared_ptr<VazColorAsset> VazColorAsset::Clone(bool keepId) const {
    auto copy = std::make_shared<VazColorAsset>(Name(), m_color);
    if (keepId) copy->SetId(Id());
    return copy;
}

VazGradientAsset::VazGradientAsset() : m_gradient(std::make_shared<VazGradient>()) {}

void VazGradientAsset::SetGradient(std::shared_ptr<VazGradient> gradient) {
    if (!gradient) throw ArgumentNullException("gradient");
    m_gradient = std::move(gradient);
}

std::shared_ptr<VazGradientAsset> VazGradientAsset::Clone(bool keepId) const {
    auto copy = std::make_shared<VazGradientAsset>();
    copy->SetName(Name());
    // ApplyStops copies the stop values into the new gradient's own stop objects.
    copy->m_gradient->ApplyPropertiesFrom(*m_gradient);
    if (keepId) copy->SetId(Id());
    return copy;
}

} // namespace Ostrel::Vaz
