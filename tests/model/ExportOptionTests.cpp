#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "model/CdnLink.h"
#include "model/ExportOption.h"
#include "model/ExportPreset.h"
#include "model/LegacyVazExportOptions.h"
#include "platform/base/Exceptions.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;

TEST(ExportOptionTest, ScaleIsTruncatedToTwoDecimalsByEveryWriter) {
    struct Case {
        float given, stored;
    };
    for (auto c : {Case{0.125f, 0.12f}, Case{3, 3}, Case{1.999f, 1.99f}, Case{-0.567f, -0.56f}}) {
        ExportOption o;
        o.SetScale(c.given);
        EXPECT_FLOAT_EQ(o.Scale(), c.stored) << c.given;
    }
    EXPECT_FLOAT_EQ(ExportOption::FromJson(R"({"Scale":1.999})")->Scale(), 1.99f);
}

TEST(ExportOptionTest, EqualityAndHash) {
    ExportOption a, b;
    a.SetName("@2x");
    b.ApplyPropertiesFrom(a);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.Hash(), b.Hash());
    b.SetNaming(ExportNamingScheme::PrimaryPrefix);
    EXPECT_FALSE(a.Equals(b));
    b.SetNaming(ExportNamingScheme::Suffix);
    b.SetName("@2X"); // ordinal
    EXPECT_FALSE(a.Equals(b));

    ExportOption n1, n2;
    n1.SetSize(std::numeric_limits<float>::quiet_NaN());
    n2.SetSize(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(n1 == n2);
    EXPECT_EQ(n1.Hash(), n2.Hash());
}

TEST(ExportOptionTest, StoredFormKeepsFieldOrderAndReadsBack) {
    ExportOption o;
    o.SetFormat("webp");
    o.SetName("-dark");
    o.SetSize(64);
    o.SetScale(2.5f);
    o.SetNaming(ExportNamingScheme::SecondaryPrefix);
    o.SetType(ExportVisibleScaleType::Height);
    const std::string json = o.ToJson();
    EXPECT_EQ(json, R"({"Size":64,"Format":"webp","Name":"-dark","Naming":1,"Scale":2.5,"Type":2})");
    EXPECT_TRUE(ExportOption::FromJson(json)->Equals(o));
    // The largest float is read back, not refused as out of range.
    ExportOption largest;
    largest.SetSize(std::numeric_limits<float>::max());
    EXPECT_EQ(ExportOption::FromJson(largest.ToJson())->Size(), std::numeric_limits<float>::max());
    // Missing keys keep the defaults.
    EXPECT_TRUE(ExportOption::FromJson("{}")->Equals(ExportOption{}));

    for (const char* bad : {"[]", "{\"Size\":\"big\"}", "{\"Naming\":7}", "{\"Type\":1.5}", "{", "{\"Name\":\"\xC3\"}",
                            "{\"Name\":\"\\udc00\"}", "{\"Size\":1e39}"})
        EXPECT_THROW(ExportOption::FromJson(bad), FormatException) << bad;
    // Nesting deep enough to exhaust a recursive parser's stack is refused like any other bad text.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_THROW(ExportOption::FromJson(deep), FormatException);
    EXPECT_THROW(ExportPreset::ListFromJson("[" + deep + "]"), FormatException);
}

TEST(ExportPresetTest, NameDefaults) {
    EXPECT_EQ(ExportPreset(std::nullopt, {}, true).Name(), "Custom preset");
    ExportPreset empty(std::string(), {}, true);
    EXPECT_EQ(empty.Name(), ""); // only a missing name is replaced at construction
    for (const char* blank : {"", "  \t"}) {
        empty.SetName(blank);
        EXPECT_EQ(empty.Name(), "Custom preset");
    }
    empty.SetName("iOS");
    EXPECT_EQ(empty.Name(), "iOS");
    EXPECT_NE(ExportPreset(std::nullopt, {}, false).Id(), ExportPreset(std::nullopt, {}, false).Id());
}

TEST(ExportPresetTest, StoredFormRoundTrips) {
    auto x1 = std::make_shared<ExportOption>();
    auto x2 = std::make_shared<ExportOption>();
    x2->SetScale(2);
    x2->SetName("@2x");
    auto preset = std::make_shared<ExportPreset>("Android", ExportPreset::OptionList{x1, x2}, false);
    preset->SetId(Guid::Parse("00112233-4455-6677-8899-aabbccddeeff"));
    const std::string json = preset->ToJson();
    EXPECT_EQ(json, R"({"Id":"00112233-4455-6677-8899-aabbccddeeff","Name":"Android","ExportFormats":[)"
                    R"({"Size":0,"Format":"png","Name":"","Naming":0,"Scale":1,"Type":0},)"
                    R"({"Size":0,"Format":"png","Name":"@2x","Naming":0,"Scale":2,"Type":0}],"IsCustom":false})");
    auto list = ExportPreset::ListFromJson(ExportPreset::ListToJson({preset, preset}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Id(), preset->Id());
    EXPECT_EQ(list[0]->Name(), "Android");
    EXPECT_FALSE(list[0]->IsCustom());
    ASSERT_EQ(list[0]->ExportFormats().size(), 2u);
    EXPECT_TRUE(list[0]->ExportFormats()[1]->Equals(*x2));
    EXPECT_THROW(ExportPreset::FromJson(R"({"Id":"nope"})"), FormatException);
    EXPECT_THROW(ExportPreset::FromJson(R"({"ExportFormats":{}})"), FormatException);
}

TEST(CdnLinkTest, ListRoundTripsWithLocalDates) {
    using namespace std::chrono;
    CdnLink link("https://cdn.example/a.png", local_days{2025y / March / 9},
                 Guid::Parse("00112233-4455-6677-8899-aabbccddeeff"));
    const std::string json = CdnLink::ListToJson({link});
    EXPECT_EQ(
        json,
        R"([{"Link":"https://cdn.example/a.png","Date":"2025-03-09T00:00:00","Id":"00112233-4455-6677-8899-aabbccddeeff"}])");
    EXPECT_EQ(CdnLink::ListFromJson(json), std::vector<CdnLink>{link});
    // A zone suffix and fractions are accepted; the local date stays.
    auto read = CdnLink::ListFromJson(
        R"([{"Link":"x","Date":"2025-03-09T00:00:00.000+02:00","Id":"00112233-4455-6677-8899-aabbccddeeff"}])");
    EXPECT_EQ(read[0].Date(), link.Date());
    EXPECT_THROW(CdnLink::ListFromJson(R"([{"Date":"2025-13-01T00:00:00"}])"), FormatException);
    // Text that is not UTF-8 could not be written back as it was read.
    EXPECT_THROW(CdnLink::ListFromJson("[{\"Link\":\"https://c\xAD\"}]"), FormatException);
}

TEST(LegacyVazExportOptionsTest, EmptyArraysAreSharedNeverNull) {
    LegacyVazExportOptions a, b;
    EXPECT_EQ(a.ExportFormats(), b.ExportFormats());
    EXPECT_TRUE(a.ExportFormats()->empty());
    EXPECT_TRUE(a.IncludedLayerIds()->empty());
    a.SetIncludedLayerIds(nullptr);
    EXPECT_EQ(a.IncludedLayerIds(), LegacyVazExportOptions::EmptyIds());
    EXPECT_EQ(a.LayerOptions(), 0);
    EXPECT_FALSE(a.ShouldTrim());
}
