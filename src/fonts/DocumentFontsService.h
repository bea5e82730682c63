#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "fonts/FontProviderBase.h"
#include "fonts/IDocumentFontsService.h"
#include "fonts/IFontsService.h"
#include "fonts/IMissingFontsService.h"

namespace Ostrel::Fonts {

// Background work (reading entries, loading faces, embedding) keeps the service alive until it ends, so
// make it with std::make_shared.
class DocumentFontsService final : public IDocumentFontsService,
                                   public std::enable_shared_from_this<DocumentFontsService> {
public:
    // The catalogue (for GetUsedEmbeddableFonts' families), the document's missing fonts and the document.
    DocumentFontsService(std::shared_ptr<IFontsService> fonts, std::shared_ptr<IMissingFontsService> missingFonts,
                         std::shared_ptr<IFontsDocument> document);
    ~DocumentFontsService() override;

    // IFontProvider
    FontProviderType ProviderType() const override { return FontProviderType::Embedded; }
    Task<> LoadingTask() const override { return m_provider.LoadingTask(); }
    std::vector<FontFamily::Ptr> Families() const override { return m_provider.Families(); }
    FontFamily::Ptr FindFamily(std::string_view name) const override { return m_provider.FindFamily(name); }
    FontFace::Ptr FindFace(std::string_view key) const override { return m_provider.FindFace(key); }
    Event<>& FamiliesChanged() override { return m_provider.FamiliesChanged(); }
    Event<const FontFace::Ptr&>& FaceChanged() override { return m_provider.FaceChanged(); }

    std::vector<std::shared_ptr<EmbeddedFontFace>> EmbeddedFonts() const override;
    std::vector<FontFamily::Ptr> GetFamilies() const override { return Families(); }
    bool TryGetFontFace(std::string_view name, std::shared_ptr<EmbeddedFontFace>& face) const override;
    gfx::SKData::Ptr GetFontBytes(std::string_view name) const override;
    gfx::SKData::Ptr TryGetFontBytes(std::string_view name) const override;

    Task<> FillSourceFontsAsync(std::vector<std::shared_ptr<IFontSourceEntry>> entries) override;
    Task<> LoadFontsInfoAsync(std::vector<std::shared_ptr<EmbeddedFontFace>> faces) override;
    Task<> ApplyEmbeddedFonts(const std::vector<std::shared_ptr<TextStyle>>& textStyles,
                              const std::vector<std::shared_ptr<TextStyle>>& libraryTextStyles,
                              const std::vector<std::shared_ptr<IFontTextLayer>>& pageTextLayers,
                              const std::vector<std::shared_ptr<IFontTextLayer>>& libraryTextLayers) override;
    bool LoadFontDirectly(const std::string& key, gfx::SKData::Ptr bytes) override;
    std::vector<FontFamily::Ptr> GetUsedEmbeddableFonts() override;
    Task<> EmbedFonts(std::vector<FontFamily::Ptr> families) override;

    // Keeps bytes under their content name (SHA-1 + extension) and returns that file name.
    std::string AddFontBytes(gfx::SKData::Ptr bytes);
    // The file name of font bytes: 40 lowercase hexadecimal digits of their SHA-1 and ".otf", ".ttc" or
    // ".ttf" by the font's signature.
    static std::string FileNameOf(const gfx::SKData& bytes);
    // The largest font file a package may hand over.
    static constexpr std::uint64_t MaxFontFileSize = 256ull << 20;

private:
    class Provider final : public FontProviderBase {
    public:
        Provider() : FontProviderBase(FontProviderType::Embedded) {}
        using FontProviderBase::Publish;
        using FontProviderBase::SetLoadingTask;
    };

    // Adds faces (replacing those of the same key) and publishes the new family list.
    void AddFaces(const std::vector<std::shared_ptr<EmbeddedFontFace>>& faces, bool clear);
    static std::string StripFolder(std::string_view name);

    std::shared_ptr<IFontsService> m_fonts;
    std::shared_ptr<IMissingFontsService> m_missingFonts;
    std::weak_ptr<IFontsDocument> m_document;
    Provider m_provider;

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, gfx::SKData::Ptr> m_bytes; // by file name
    std::vector<std::shared_ptr<EmbeddedFontFace>> m_faces;
};

} // namespace Ostrel::Fonts
