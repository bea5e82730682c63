#include "fonts/SystemFontsProvider.h"

#include "app/logging/Logger.h"
#include "fonts/SystemFontFace.h"
#include "fonts/SystemFontsCache.h"
#include "platform/base/WorkerPool.h"

#ifndef OSTREL_PROGRAM_VERSION
#define OSTREL_PROGRAM_VERSION "0.0.0"
#endif

namespace Ostrel::Fonts {

SystemFontsProvider::SystemFontsProvider(Options options)
    : FontProviderBase(FontProviderType::System),
      m_manager(options.Manager ? std::move(options.Manager) : gfx::SKFontManager::Default()),
      m_cacheFile(std::move(options.CacheFile)),
      m_version(options.ProgramVersion.empty() ? BuildVersion() : std::move(options.ProgramVersion)) {
    SetLoadingTask(RunAsync(WorkerPool::Shared(), [this] { Load(true); }));
}

SystemFontsProvider::~SystemFontsProvider() {
    // The loading work refers to this object.
    LoadingTask().Wait();
}

std::string SystemFontsProvider::BuildVersion() { return OSTREL_PROGRAM_VERSION; }

Task<> SystemFontsProvider::ReloadFonts() {
    auto previous = LoadingTask();
    auto task = RunAsync(WorkerPool::Shared(), [this, previous] {
        previous.Wait();
        if (!m_cacheFile.empty()) {
            std::error_code ec;
            std::filesystem::remove(m_cacheFile, ec);
        }
        m_manager->Rescan();
        Load(false);
    });
    SetLoadingTask(task);
    return task;
}

void SystemFontsProvider::Load(bool useCache) {
    try {
        std::optional<std::vector<gfx::SKFontStyleSet::Entry>> entries;
        if (useCache && !m_cacheFile.empty()) entries = SystemFontsCache::Read(m_cacheFile, m_version);
        if (!entries) {
            entries = m_manager->ListFaces();
            if (!m_cacheFile.empty()) SystemFontsCache::Write(m_cacheFile, m_version, *entries);
        }
        std::vector<FontFace::Ptr> faces;
        faces.reserve(entries->size());
        for (const auto& e : *entries) {
            faces.push_back(std::make_shared<SystemFontFace>(
                e.family, SystemFontFace::KeyOf(e.postScriptName, e.family, e.styleName), e.styleName,
                std::uint16_t(e.style.weight), std::uint8_t(e.style.width), SystemFontFace::StyleOf(e.style.slant),
                e.file, e.index, m_manager));
        }
        Publish(FontCatalogue::Group(faces, [](const std::string& name, std::vector<FontFace::Ptr> group) {
            return std::make_shared<FontFamily>(name, std::move(group), FontProviderType::System);
        }));
        Logger::Log("System fonts loaded: " + std::to_string(faces.size()) + " faces", LogStatus::Done, "SystemFonts");
    } catch (const std::exception& e) {
        Logger::Log(e, "SystemFonts");
    }
}

} // namespace Ostrel::Fonts
