#pragma once

#include <atomic>

#include "fonts/FontEnums.h"
#include "platform/base/Event.h"

namespace Ostrel::Fonts {

// What the font catalogue reads of the application settings: the emoji font set ("EmojiType") and the
// privacy flag that allows the web-font catalogue. The settings service implements it; Changed is raised
// after either value changes, on the thread that changed it.
class IFontSettings {
public:
    virtual ~IFontSettings() = default;

    virtual EmojiType GetEmojiType() const = 0;
    virtual bool IsWebFontsAllowed() const = 0;
    virtual Event<>& Changed() = 0;
};

// Settings held in memory: the defaults (Microsoft emoji, web fonts allowed) until changed. For start-up
// before the settings service exists, and for tests. Thread-safe.
class FontSettings final : public IFontSettings {
public:
    EmojiType GetEmojiType() const override { return m_emoji.load(); }
    bool IsWebFontsAllowed() const override { return m_webFonts.load(); }
    Event<>& Changed() override { return m_changed; }

    void SetEmojiType(EmojiType value) {
        if (m_emoji.exchange(value) != value) m_changed.Raise();
    }
    void SetWebFontsAllowed(bool value) {
        if (m_webFonts.exchange(value) != value) m_changed.Raise();
    }

private:
    std::atomic<EmojiType> m_emoji{FontSetting::EmojiTypeDefault};
    std::atomic<bool> m_webFonts{true};
    Event<> m_changed;
};

} // namespace Ostrel::Fonts
