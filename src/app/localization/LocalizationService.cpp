#include "app/localization/LocalizationService.h"

#include "platform/os/AppFolders.h"

#include "app/localization/LocalizationIndex.h"
#include "platform/base/Exceptions.h"

#include <rapidjson/error/en.h>
#include <rapidjson/filereadstream.h>
#include <rapidjson/reader.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace Ostrel {

namespace fs = std::filesystem;

namespace {

// Collects the first `count` elements of the array the parse starts at; stops the parse (by
// returning false) once it has them.
class TextCollector : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TextCollector> {
public:
    explicit TextCollector(size_t count) : m_count(count) { m_texts.reserve(count); }

    bool StartArray() {
        if (m_started) return Fail("an element is not a string");
        m_started = true;
        return true;
    }
    bool EndArray(rapidjson::SizeType) { return Fail("the array ends early"); }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return m_started ? Add(std::string(text, length)) : Fail("no array starts at the offset");
    }
    bool Null() { return m_started ? Add({}) : Fail("no array starts at the offset"); }
    bool Default() { return Fail(m_started ? "an element is not a string" : "no array starts at the offset"); }

    bool Complete() const { return m_texts.size() == m_count; }
    const std::string& Error() const { return m_error; }
    std::vector<std::string> Take() { return std::move(m_texts); }

private:
    bool Add(std::string text) {
        m_texts.push_back(std::move(text));
        return m_texts.size() < m_count;
    }
    bool Fail(const char* why) {
        m_error = why;
        return false;
    }

    size_t m_count;
    bool m_started = false;
    std::vector<std::string> m_texts;
    std::string m_error;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string LanguageOf(const std::string& code) { return code.substr(0, code.find('-')); }

} // namespace

LocalizationService::LocalizationService() : LocalizationService(FilePath()) {}

LocalizationService::LocalizationService(fs::path filePath) : m_filePath(std::move(filePath)) { LoadTexts(); }

LocalizationService::~LocalizationService() = default;

std::string LocalizationService::GetString(LocKey key) const {
    std::shared_ptr<const Table> texts;
    {
        std::lock_guard lock(m_stateLock);
        texts = m_texts;
    }
    return texts->at(static_cast<size_t>(key));
}

void LocalizationService::SetCulture(const std::string& code) {
    auto resolved = GetExistingCode(code);
    if (!resolved) return;
    {
        std::lock_guard switching(m_switchLock);
        auto texts = std::make_shared<const Table>(ReadTexts(m_filePath, *LocalizationIndex::Find(*resolved)));
        std::lock_guard lock(m_stateLock);
        m_texts = std::move(texts);
        m_code = *resolved;
    }
    m_cultureChanged.InvokeForAllTabs();
}

void LocalizationService::ResetToSystemCulture() { SetCulture(SystemCultureName()); }

bool LocalizationService::IsRTL() const {
    auto code = CurrentCultureCode();
    return code == "ar" || code == "he" || code == "fa";
}

std::string LocalizationService::CurrentCultureCode() const {
    std::lock_guard lock(m_stateLock);
    return m_code;
}

void LocalizationService::LoadTexts() {
    std::lock_guard switching(m_switchLock);
    auto code = CurrentCultureCode();
    auto texts = std::make_shared<const Table>(ReadTexts(m_filePath, *LocalizationIndex::Find(code)));
    std::lock_guard lock(m_stateLock);
    m_texts = std::move(texts);
}

fs::path LocalizationService::FilePath() { return AppFolders::ResourcePath("localization/Localization.json"); }

std::optional<std::string> LocalizationService::GetExistingCode(const std::string& code) {
    if (code.empty()) return std::nullopt;
    if (LocalizationIndex::Find(code)) return code;

    const auto& offsets = LocalizationIndex::Offsets();
    // A culture that the code extends with a region or more ("zh-Hant-TW" -> "zh-Hant").
    for (const auto& [culture, offset] : offsets) {
        if (code.size() > culture.size() && code.starts_with(culture) && code[culture.size()] == '-') return culture;
    }
    // Chinese of these regions is written in traditional characters.
    if (code == "zh-TW" || code == "zh-HK" || code == "zh-MO") return std::string("zh-Hant");

    std::string language = LanguageOf(code);
    if (LocalizationIndex::Find(language)) return language;
    for (const auto& [culture, offset] : offsets) {
        if (LanguageOf(culture) == language) return culture;
    }
    return std::nullopt;
}

std::string LocalizationService::SystemCultureName() {
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        value = std::getenv(name);
        if (value && *value) break;
    }
    if (!value || !*value) return {};
    // "sr_RS.UTF-8@latin": drop the encoding and the modifier, then use dashes.
    std::string name = value;
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

std::vector<std::string> LocalizationService::ReadTexts(const fs::path& file, uint32_t offset) {
    std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
    if (!stream) throw IOException("Could not open the localization file '" + file.string() + "'.");
    if (std::fseek(stream.get(), static_cast<long>(offset), SEEK_SET) != 0)
        throw IOException("Could not seek in the localization file '" + file.string() + "'.");

    char buffer[4096];
    rapidjson::FileReadStream input(stream.get(), buffer, sizeof buffer);
    TextCollector collector(LocalizationIndex::Count);
    rapidjson::Reader reader;
    auto result =
        reader.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseStopWhenDoneFlag>(input, collector);
    if (collector.Complete()) return collector.Take();

    std::string why = !collector.Error().empty() ? collector.Error()
                      : result.IsError()         ? rapidjson::GetParseError_En(result.Code())
                                                 : "the array ends early";
    throw FormatException("The localization file '" + file.string() + "' is damaged at byte " +
                          std::to_string(offset + result.Offset()) + ": " + why + ".");
}

} // namespace Ostrel
