#include "fonts/GoogleFontsProvider.h"

#include <fstream>

#include "app/logging/Logger.h"
#include "fonts/FontLoadException.h"
#include "platform/base/Exceptions.h"
#include "platform/base/WorkerPool.h"

namespace Ostrel::Fonts {

Task<std::vector<WebFontFamilyInfo>> UnavailableWebFontCatalogue::LoadCatalogueAsync() {
    return Task<std::vector<WebFontFamilyInfo>>::FromResult(std::vector<WebFontFamilyInfo>{});
}

Task<gfx::SKData::Ptr> UnavailableWebFontCatalogue::DownloadAsync(const WebFontFaceInfo&) {
    return Task<gfx::SKData::Ptr>::FromException(
        std::make_exception_ptr(NotSupportedException("The web-font catalogue is not available.")));
}

GoogleFontsProvider::GoogleFontsProvider(std::shared_ptr<IWebFontCatalogue> catalogue,
                                         std::filesystem::path fontsFolder, bool enabled)
    : FontProviderBase(FontProviderType::Google),
      m_catalogue(catalogue ? std::move(catalogue) : std::make_shared<UnavailableWebFontCatalogue>()),
      m_folder(std::move(fontsFolder)) {
    SetEnabled(enabled);
}

GoogleFontsProvider::~GoogleFontsProvider() {
    // Pending work refers to this object.
    LoadingTask().Wait();
    std::map<std::string, Task<>> downloads;
    {
        std::lock_guard lock(m_mutex);
        downloads = m_downloads;
    }
    for (auto& [key, task] : downloads) task.Wait();
}

bool GoogleFontsProvider::IsEnabled() const {
    std::lock_guard lock(m_mutex);
    return m_enabled;
}

void GoogleFontsProvider::SetEnabled(bool enabled) {
    {
        std::lock_guard lock(m_mutex);
        if (m_enabled == enabled && m_initialized) return;
        m_enabled = enabled;
        m_initialized = true;
    }
    Reload(enabled);
}

std::filesystem::path GoogleFontsProvider::FileFor(const std::filesystem::path& folder, const std::string& key) {
    std::string safe;
    for (unsigned char c : key) safe += std::isalnum(c) || c == '-' || c == '_' ? char(c) : '_';
    if (safe.empty()) safe = "_";
    return folder / ("web-" + safe + ".font");
}

void GoogleFontsProvider::Reload(bool enabled) {
    if (!enabled || !m_catalogue->IsAvailable()) {
        {
            std::lock_guard lock(m_mutex);
            m_infos.clear();
        }
        Publish(nullptr);
        return;
    }
    auto list = m_catalogue->LoadCatalogueAsync();
    SetLoadingTask(list.ContinueWith([this](const Task<std::vector<WebFontFamilyInfo>>& done) {
        try {
            std::vector<FontFamily::Ptr> families;
            std::map<std::string, WebFontFaceInfo> infos;
            for (const auto& info : done.Get()) {
                std::vector<FontFace::Ptr> faces;
                for (const auto& f : info.Faces) {
                    faces.push_back(std::make_shared<GoogleFontFace>(info.Name, f.Key, f.Name, f.Weight, f.Width,
                                                                     f.Style, f.Address, FileFor(m_folder, f.Key)));
                    infos.emplace(f.Key, f);
                }
                families.push_back(std::make_shared<GoogleFontFamily>(info.Name, std::move(faces)));
            }
            if (!IsEnabled()) return;
            {
                std::lock_guard lock(m_mutex);
                m_infos = std::move(infos);
            }
            Publish(std::make_shared<const FontCatalogue>(std::move(families)));
        } catch (const std::exception& e) {
            Logger::Log(e, "Fonts      ");
        }
    }));
}

Task<> GoogleFontsProvider::WaitLoading(const std::shared_ptr<GoogleFontFace>& face) {
    if (!face) return Task<>::FromException(std::make_exception_ptr(ArgumentNullException("face")));
    if (face->IsDataAvailable()) return Task<>::CompletedTask();
    std::lock_guard lock(m_mutex);
    if (auto it = m_downloads.find(face->Key()); it != m_downloads.end() && !it->second.IsFaulted()) return it->second;
    WebFontFaceInfo info;
    if (auto it = m_infos.find(face->Key()); it != m_infos.end())
        info = it->second;
    else
        info = {face->Key(), face->Name(), face->Weight(), face->Width(), face->Style(), face->Address()};
    auto download = m_catalogue->DownloadAsync(info);
    auto task = download.ContinueWith([this, face](const Task<gfx::SKData::Ptr>& done) {
        auto data = done.Get();
        std::string error;
        if (!data || !gfx::SKTypeface::FromData(data, 0, &error))
            throw FontLoadException("The downloaded web font \"" + face->DisplayName() +
                                    "\" is not a font: " + (data ? error : std::string("no data")) + ".");
        std::error_code ec;
        std::filesystem::create_directories(m_folder, ec);
        const auto temporary = std::filesystem::path(face->File().string() + ".download");
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data->Data()), std::streamsize(data->Size()));
            if (!out.flush()) throw FontLoadException("Cannot store the web font \"" + face->DisplayName() + "\".");
        }
        std::filesystem::rename(temporary, face->File(), ec);
        if (ec) throw FontLoadException("Cannot store the web font \"" + face->DisplayName() + "\": " + ec.message());
        FaceChanged().Raise(std::static_pointer_cast<FontFace>(face));
    });
    m_downloads[face->Key()] = task;
    return task;
}

} // namespace Ostrel::Fonts
