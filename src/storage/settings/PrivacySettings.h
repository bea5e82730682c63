#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "storage/json/JsonTypeInfo.h"

namespace Ostrel::Storage {

// Which online services the editor may contact: every one allowed until the user says otherwise. Immutable; a
// change is a changed copy stored whole.
class PrivacySettings {
public:
    explicit PrivacySettings(bool googleFonts = true, bool icons = true, bool photos = true, bool illustrations = true,
                             bool upscaler = true, bool backgroundRemove = true, bool generatedAvatars = true,
                             bool figmaImport = true, bool exportToCloud = true,
                             bool allowConnectionsToRegionalServers = true);

    bool GoogleFonts() const { return m_googleFonts; }
    bool Icons() const { return m_icons; }
    bool Photos() const { return m_photos; }
    bool Illustrations() const { return m_illustrations; }
    bool Upscaler() const { return m_upscaler; }
    bool BackgroundRemove() const { return m_backgroundRemove; }
    bool GeneratedAvatars() const { return m_generatedAvatars; }
    bool FigmaImport() const { return m_figmaImport; }
    bool ExportToCloud() const { return m_exportToCloud; }
    bool AllowConnectionsToRegionalServers() const { return m_allowConnectionsToRegionalServers; }

    // Copies with one member replaced.
    PrivacySettings WithGoogleFonts(bool v) const {
        auto c = *this;
        c.m_googleFonts = v;
        return c;
    }
    PrivacySettings WithIcons(bool v) const {
        auto c = *this;
        c.m_icons = v;
        return c;
    }
    PrivacySettings WithPhotos(bool v) const {
        auto c = *this;
        c.m_photos = v;
        return c;
    }
    PrivacySettings WithIllustrations(bool v) const {
        auto c = *this;
        c.m_illustrations = v;
        return c;
    }
    PrivacySettings WithUpscaler(bool v) const {
        auto c = *this;
        c.m_upscaler = v;
        return c;
    }
    PrivacySettings WithBackgroundRemove(bool v) const {
        auto c = *this;
        c.m_backgroundRemove = v;
        return c;
    }
    PrivacySettings WithGeneratedAvatars(bool v) const {
        auto c = *this;
        c.m_generatedAvatars = v;
        return c;
    }
    PrivacySettings WithFigmaImport(bool v) const {
        auto c = *this;
        c.m_figmaImport = v;
        return c;
    }
    PrivacySettings WithExportToCloud(bool v) const {
        auto c = *this;
        c.m_exportToCloud = v;
        return c;
    }
    PrivacySettings WithAllowConnectionsToRegionalServers(bool v) const {
        auto c = *this;
        c.m_allowConnectionsToRegionalServers = v;
        return c;
    }

    bool operator==(const PrivacySettings&) const = default;
    std::size_t Hash() const;
    // "PrivacySettings { GoogleFonts = True, ... }".
    std::string ToString() const;

    // All ten members in order, each true or false; reading builds through the constructor, so a missing member
    // is true; names are case-sensitive; a member that is not a boolean fails the read.
    static const JsonTypeInfo<std::shared_ptr<const PrivacySettings>>& Json();

private:
    bool m_googleFonts;
    bool m_icons;
    bool m_photos;
    bool m_illustrations;
    bool m_upscaler;
    bool m_backgroundRemove;
    bool m_generatedAvatars;
    bool m_figmaImport;
    bool m_exportToCloud;
    bool m_allowConnectionsToRegionalServers;
};

} // namespace Ostrel::Storage
