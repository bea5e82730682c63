#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "fonts/FontProviderBase.h"
#include "fonts/GoogleFontFace.h"
#include "fonts/IWebFontCatalogue.h"

namespace Ostrel::Fonts {

// The downloadable web-font catalogue as a provider. While enabled (the privacy setting allows it) it
// lists the catalogue's families; disabled, it lists nothing. A face's font file is downloaded on
// WaitLoading into the fonts folder, checked to be a readable font, and then announced by FaceChanged.
class GoogleFontsProvider final : public FontProviderBase {
public:
    GoogleFontsProvider(std::shared_ptr<IWebFontCatalogue> catalogue, std::filesystem::path fontsFolder, bool enabled);
    ~GoogleFontsProvider() override;

    bool IsEnabled() const;
    // Loads the catalogue's list when enabled, clears it when disabled.
    void SetEnabled(bool enabled);
    bool IsAvailable() const { return m_catalogue->IsAvailable(); }

    // Completes when the face's file is on disk (downloading it first when needed). Faults with the
    // download's error, or FontLoadException when the downloaded bytes are not a font (nothing is kept).
    Task<> WaitLoading(const std::shared_ptr<GoogleFontFace>& face);

    // The file a face is kept in: its key with unsafe characters replaced.
    static std::filesystem::path FileFor(const std::filesystem::path& folder, const std::string& key);

private:
    void Reload(bool enabled);

    std::shared_ptr<IWebFontCatalogue> m_catalogue;
    std::filesystem::path m_folder;
    mutable std::mutex m_mutex;
    bool m_enabled = false;
    bool m_initialized = false;
    std::map<std::string, WebFontFaceInfo> m_infos; // by key
    std::map<std::string, Task<>> m_downloads;      // by key, while running or failed
};

} // namespace Ostrel::Fonts
