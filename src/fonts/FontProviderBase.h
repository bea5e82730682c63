#pragma once

#include <mutex>

#include "fonts/FontCatalogue.h"
#include "fonts/IFontProvider.h"

namespace Ostrel::Fonts {

// The shared part of the providers: the current catalogue, swapped whole when the list changes, the
// current loading task and the two events. Lookups copy the catalogue pointer under a short lock.
class FontProviderBase : public IFontProvider {
public:
    explicit FontProviderBase(FontProviderType type);

    FontProviderType ProviderType() const override { return m_type; }
    Task<> LoadingTask() const override;
    std::vector<FontFamily::Ptr> Families() const override { return Catalogue()->Families(); }
    FontFamily::Ptr FindFamily(std::string_view name) const override { return Catalogue()->FindFamily(name); }
    FontFace::Ptr FindFace(std::string_view key) const override { return Catalogue()->FindFace(key); }
    Event<>& FamiliesChanged() override { return m_familiesChanged; }
    Event<const FontFace::Ptr&>& FaceChanged() override { return m_faceChanged; }

    FontCatalogue::Ptr Catalogue() const;

protected:
    // Makes catalogue current and raises FamiliesChanged.
    void Publish(FontCatalogue::Ptr catalogue);
    void SetLoadingTask(Task<> task);

private:
    const FontProviderType m_type;
    mutable std::mutex m_mutex;
    FontCatalogue::Ptr m_catalogue;
    Task<> m_loading;
    Event<> m_familiesChanged;
    Event<const FontFace::Ptr&> m_faceChanged;
};

} // namespace Ostrel::Fonts
