#include "fonts/FontProviderBase.h"

namespace Ostrel::Fonts {

FontProviderBase::FontProviderBase(FontProviderType type)
    : m_type(type), m_catalogue(std::make_shared<const FontCatalogue>()), m_loading(Task<>::CompletedTask()) {}

Task<> FontProviderBase::LoadingTask() const {
    std::lock_guard lock(m_mutex);
    return m_loading;
}

FontCatalogue::Ptr FontProviderBase::Catalogue() const {
    std::lock_guard lock(m_mutex);
    return m_catalogue;
}

void FontProviderBase::Publish(FontCatalogue::Ptr catalogue) {
    {
        std::lock_guard lock(m_mutex);
        m_catalogue = catalogue ? std::move(catalogue) : std::make_shared<const FontCatalogue>();
    }
    m_familiesChanged.Raise();
}

void FontProviderBase::SetLoadingTask(Task<> task) {
    std::lock_guard lock(m_mutex);
    m_loading = std::move(task);
}

} // namespace Ostrel::Fonts
