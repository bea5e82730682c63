#pragma once
#include "app/localization/ILocalizationService.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {

// Holds the texts of one culture, read from the localization file: one JSON array of
// LocalizationIndex::Count strings per culture at the byte offset the index gives. Only the
// chosen culture's bytes are read, through a 4096-byte buffer.
//
// Reads are thread-safe. A switch reads the whole new table before it replaces the current one,
// so a failed switch leaves the previous culture's texts and code in place, and readers never
// see texts of two cultures.
class LocalizationService : public ILocalizationService {
public:
    // Loads "en-US" from FilePath(); throws IOException or FormatException when it cannot.
    LocalizationService();
    // The same with another localization file.
    explicit LocalizationService(std::filesystem::path filePath);
    ~LocalizationService() override;

    std::string GetString(LocKey key) const override;

    // Resolves code (GetExistingCode); does nothing for an unknown code. Otherwise loads that
    // culture, even when it is the current one, and raises CultureChanged for all tabs.
    // Throws IOException or FormatException when the file cannot be read; nothing changes then.
    void SetCulture(const std::string& code) override;
    void ResetToSystemCulture() override;
    bool IsRTL() const override;
    std::string CurrentCultureCode() const override;
    OstrelEvent<>& CultureChanged() override { return m_cultureChanged; }

    // Reloads the texts of the current culture.
    void LoadTexts();

    // "Assets/Localization.json" beside the executable.
    static std::filesystem::path FilePath();

    // The culture whose texts serve code, or nullopt:
    //  1. code itself when it is a culture ("fr", "zh-Hant");
    //  2. a culture that code extends ("sr-Latn-RS" -> "sr-Latn");
    //  3. Chinese for Taiwan, Hong Kong and Macau -> "zh-Hant";
    //  4. code's language when that is a culture ("fr-CA" -> "fr");
    //  5. the first culture, in index order, of the same language ("en" and "en-GB" -> "en-US",
    //     "pt-PT" -> "pt-BR", "zh-CN" -> "zh-Hans").
    static std::optional<std::string> GetExistingCode(const std::string& code);

    // The operating system's user-interface culture as a culture name ("de_AT.UTF-8" -> "de-AT"),
    // from LC_ALL, LC_MESSAGES or LANG; empty when none is set.
    static std::string SystemCultureName();

    // Reads the Count texts of the array that starts at offset (a JSON null gives an empty text).
    // IOException when the file cannot be opened or positioned, FormatException when the bytes
    // there are not an array of at least Count strings.
    static std::vector<std::string> ReadTexts(const std::filesystem::path& file, uint32_t offset);

private:
    using Table = std::vector<std::string>;

    std::filesystem::path m_filePath;
    std::mutex m_switchLock;        // one switch at a time
    mutable std::mutex m_stateLock; // guards the two members below; held only to copy them
    std::shared_ptr<const Table> m_texts;
    std::string m_code = "en-US";
    OstrelEvent<> m_cultureChanged;
};

} // namespace Ostrel
