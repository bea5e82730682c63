#include "app/localization/LocalizationFixture.h"
#include "app/localization/LocalizationIndex.h"
#include "app/localization/LocalizationService.h"
#include "platform/base/Exceptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Ostrel;
namespace fs = std::filesystem;

namespace {

const fs::path ShippedFile = fs::path(OSTREL_TEST_DATA) / "../../resources/localization/Localization.json";

constexpr int Now = static_cast<int>(LocKey::DateTime_Now);

// Every culture names itself in the DateTime_Now text: "de now".
std::string Texts(const std::string& culture, int key) {
    return key == Now ? Testing::Quote(culture + " now") : "\"\"";
}

struct LocalizationFile {
    Testing::TempDir dir;
    fs::path path = dir / "Localization.json";
    LocalizationFile() { Testing::WriteLocalizationFile(path, Texts); }
};

} // namespace

TEST(LocalizationServiceTest, CultureCodesResolve) {
    struct Case {
        const char* code;
        const char* expected; // nullptr: no culture
    };
    for (auto [code, expected] : std::vector<Case>{
             {"en-US", "en-US"},
             {"fr", "fr"},
             {"zh-Hant", "zh-Hant"},
             {"fr-CA", "fr"},
             {"de-AT", "de"}, // the language is a culture
             {"en-GB", "en-US"},
             {"pt-PT", "pt-BR"},
             {"es-MX", "es-ES"}, // first of the same language
             {"sr-Cyrl-RS", "sr-Latn"},
             {"zh-CN", "zh-Hans"},
             {"zh-SG", "zh-Hans"},
             {"zh-TW", "zh-Hant"},
             {"zh-HK", "zh-Hant"},
             {"zh-Hant-TW", "zh-Hant"},
             {"zh-Hans-HK", "zh-Hans"},
             {"sr-Latn-RS", "sr-Latn"},
             {"hy", "hy-AM"},
             {"en", "en-US"},
             {"es", "es-ES"},
             {"pt", "pt-BR"},
             {"zh", "zh-Hans"}, // bare languages
             {"xx", nullptr},
             {"xx-YY", nullptr},
             {"", nullptr},
             {"f", nullptr},
             {"EN-us", nullptr},
         }) {
        SCOPED_TRACE(code);
        auto resolved = LocalizationService::GetExistingCode(code);
        if (expected)
            EXPECT_EQ(resolved, std::optional<std::string>(expected));
        else
            EXPECT_EQ(resolved, std::nullopt);
    }
}

TEST(LocalizationServiceTest, ShippedFileHoldsEveryCultureAtItsOffset) {
    for (const auto& [culture, offset] : LocalizationIndex::Offsets()) {
        SCOPED_TRACE(culture);
        auto texts = LocalizationService::ReadTexts(ShippedFile, offset);
        ASSERT_EQ(texts.size(), LocalizationIndex::Count);
        for (auto key : {LocKey::DateTime_Now, LocKey::Audio_DeviceNotAllowed, LocKey::Audio_EmptyAudioData,
                         LocKey::GridDuplicate})
            EXPECT_FALSE(texts[static_cast<size_t>(key)].empty());
    }
    LocalizationService service(ShippedFile);
    EXPECT_EQ(service.CurrentCultureCode(), "en-US");
    EXPECT_EQ(service.GetString(LocKey::DateTime_Now), "Just now");
    EXPECT_EQ(service.GetString(LocKey::Empty), "");
}

TEST(LocalizationServiceTest, SwitchingLoadsTheResolvedCultureAndRaisesTheEvent) {
    LocalizationFile file;
    LocalizationService service(file.path);
    int raised = 0;
    service.CultureChanged().Subscribe([&] { ++raised; });
    EXPECT_EQ(service.GetString(LocKey::DateTime_Now), "en-US now");

    service.SetCulture("de-AT");
    EXPECT_EQ(service.CurrentCultureCode(), "de");
    EXPECT_EQ(service.GetString(LocKey::DateTime_Now), "de now");
    EXPECT_EQ(raised, 1);

    service.SetCulture("xx-YY"); // unknown: nothing at all
    EXPECT_EQ(service.CurrentCultureCode(), "de");
    EXPECT_EQ(raised, 1);

    service.SetCulture("de"); // the same culture reloads and tells again
    EXPECT_EQ(raised, 2);

    service.SetCulture("zh-TW");
    EXPECT_EQ(service.GetString(LocKey::DateTime_Now), "zh-Hant now");

    service.SetCulture("en");
    EXPECT_EQ(service.GetString(LocKey::DateTime_Now), "en-US now");
    EXPECT_EQ(raised, 4);
}

TEST(LocalizationServiceTest, RightToLeftCultures) {
    LocalizationFile file;
    LocalizationService service(file.path);
    for (auto [code, rtl] : std::vector<std::pair<const char*, bool>>{
             {"fa", true}, {"ar", true}, {"he", true}, {"fr", false}, {"en-US", false}}) {
        service.SetCulture(code);
        EXPECT_EQ(service.IsRTL(), rtl) << code;
    }
}

TEST(LocalizationServiceTest, DamagedCultureIsRejectedAndTheOldTextsStay) {
    LocalizationFile file;
    LocalizationService service(file.path);
    service.SetCulture("fr");
    int raised = 0;
    service.CultureChanged().Subscribe([&] { ++raised; });

    // "de" breaks after its DateTime_Now text: a half-way switch would mix the two cultures.
    Testing::WriteLocalizationFile(file.path, Texts, [](const std::string& culture) {
        if (culture != "de") return std::string();
        std::string array = "[";
        for (int k = 0; k < 1000; ++k) array += (k ? "," : "") + Texts(culture, k);
        return array + ",17]";
    });

    EXPECT_THROW(service.SetCulture("de"), FormatException);
    EXPECT_EQ(service.CurrentCultureCode(), "fr");
    EXPECT_EQ(service.GetString(LocKey::DateTime_Now), "fr now");
    EXPECT_EQ(raised, 0);

    fs::remove(file.path);
    EXPECT_THROW(service.SetCulture("it"), IOException);
    EXPECT_EQ(service.GetString(LocKey::DateTime_Now), "fr now");
    EXPECT_THROW(LocalizationService{file.path}, IOException);
}

TEST(LocalizationServiceTest, KeysOutsideTheTableAreAnError) {
    LocalizationFile file;
    LocalizationService service(file.path);
    EXPECT_THROW(service.GetString(static_cast<LocKey>(LocalizationIndex::Count)), std::out_of_range);
}

TEST(LocalizationServiceTest, ReaderTakesTheArrayAtTheOffsetAcrossBufferEnds) {
    Testing::TempDir dir;
    auto write = [&](const std::string& bytes) {
        std::ofstream(dir / "texts.json", std::ios::binary) << bytes;
        return dir / "texts.json";
    };
    auto array = [](const std::function<std::string(int)>& element) {
        std::string text = "[";
        for (int k = 0; k < LocalizationIndex::Count; ++k) text += (k ? "," : "") + element(k);
        return text + "]";
    };
    const std::string prefix = "junk before the offset [1,2";

    // A long string that starts in the first 4096-byte buffer and ends in the third.
    std::string long_(9000, 'a');
    long_[4095] = 'b';
    auto texts = LocalizationService::ReadTexts(
        write(prefix + array([&](int k) { return k == 3   ? Testing::Quote(long_)
                                                 : k == 4 ? "null"
                                                          : "\"x\\u00e9\""; })),
        static_cast<uint32_t>(prefix.size()));
    ASSERT_EQ(texts.size(), LocalizationIndex::Count);
    EXPECT_EQ(texts[3], long_);
    EXPECT_EQ(texts[4], "");
    EXPECT_EQ(texts[5], "x\xc3\xa9");

    // The array ends exactly at the end of the second buffer, which is the end of the file.
    std::string exact = array([](int) { return "\"\""; });
    exact.insert(1, 8192 - exact.size(), ' ');
    ASSERT_EQ(exact.size(), 8192u);
    EXPECT_EQ(LocalizationService::ReadTexts(write(prefix + exact), static_cast<uint32_t>(prefix.size())).size(),
              LocalizationIndex::Count);
}

TEST(LocalizationServiceTest, ReaderRejectsWhatIsNotAnArrayOfEnoughStrings) {
    Testing::TempDir dir;
    auto path = dir / "texts.json";
    std::string full = "[";
    for (int k = 0; k < LocalizationIndex::Count; ++k) full += (k ? "," : "") + std::string("\"t\"");
    full += "]";
    for (const std::string& bytes : std::vector<std::string>{
             std::string("[\"a\",\"b\"]"),           // ends early
             full.substr(0, full.size() / 2),        // file ends inside the array
             "[\"a\",7," + full.substr(1),           // a number
             "[[\"a\"]," + full.substr(1),           // a nested array
             "{\"a\":" + full + "}",                 // no array at the offset
             std::string("\"text\""),                // no array at the offset
             "[\"bad \xff byte\"," + full.substr(1), // not UTF-8
         }) {
        std::ofstream(path, std::ios::binary) << bytes;
        EXPECT_THROW(LocalizationService::ReadTexts(path, 0), FormatException) << bytes.substr(0, 20);
    }
}

TEST(LocalizationServiceTest, SystemCultureComesFromTheLocaleVariables) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        unsetenv(name);
    }

    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    for (auto [lcAll, lang, expected] : std::vector<Case>{
             {"", "de_AT.UTF-8", "de-AT"},
             {"sr_RS.UTF-8@latin", "de_AT.UTF-8", "sr-RS"},
             {"", "C", ""},
             {"", "", ""},
         }) {
        setenv("LC_ALL", lcAll, 1);
        setenv("LANG", lang, 1);
        EXPECT_EQ(LocalizationService::SystemCultureName(), expected) << lcAll << " " << lang;
    }

    LocalizationFile file;
    LocalizationService service(file.path);
    setenv("LANG", "pt_PT.UTF-8", 1);
    unsetenv("LC_ALL");
    service.ResetToSystemCulture();
    EXPECT_EQ(service.CurrentCultureCode(), "pt-BR");

    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}
