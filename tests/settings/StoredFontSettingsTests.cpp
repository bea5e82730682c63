#include <gtest/gtest.h>

#include "settings/SettingsTestSupport.h"
#include "settings/StoredFontSettings.h"
#include "storage/settings/BaseSetting.h"

namespace Ostrel::Settings {
namespace {

using Testing::SettingsFixture;

TEST(StoredFontSettingsTests, ReadsStoresAndAnnouncesTheFontKeys) {
    SettingsFixture fixture;
    auto settings = std::make_shared<StoredFontSettings>(fixture.Service);
    EXPECT_EQ(settings->GetEmojiType(), Fonts::EmojiType::Microsoft);
    EXPECT_TRUE(settings->IsWebFontsAllowed());

    int changes = 0;
    auto subscription = settings->Changed().Subscribe([&] { ++changes; });
    fixture.Service->Set(StoredFontSettings::EmojiType, Fonts::EmojiType::Noto);
    fixture.Service->Set(Storage::BaseSetting::Privacy, std::make_shared<const Storage::PrivacySettings>(
                                                            Storage::PrivacySettings().WithGoogleFonts(false)));
    fixture.Service->Set(Storage::BaseSetting::DeviceId, Guid::NewGuid());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(settings->GetEmojiType(), Fonts::EmojiType::Noto);
    EXPECT_FALSE(settings->IsWebFontsAllowed());

    // The next run reads what this one stored, under the key "EmojiType".
    fixture.Settle();
    EXPECT_FALSE(fixture.FileText("EmojiType").empty());
    subscription = {};
    settings.reset();
    fixture.Reopen();
    StoredFontSettings reopened(fixture.Service);
    EXPECT_EQ(reopened.GetEmojiType(), Fonts::EmojiType::Noto);
    EXPECT_FALSE(reopened.IsWebFontsAllowed());
}

} // namespace
} // namespace Ostrel::Settings
