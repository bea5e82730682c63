#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonts/FontEnums.h"
#include "gfx/SKData.h"
#include "platform/base/Task.h"

namespace Ostrel::Fonts {

// One downloadable face of the web-font catalogue.
struct WebFontFaceInfo {
    std::string Key;  // PostScript name
    std::string Name; // face name ("Bold Italic")
    std::uint16_t Weight = 400;
    std::uint8_t Width = 5;
    FontStyleFlags Style = FontStyleFlags::None;
    std::string Address; // where the font file is downloaded from
};

struct WebFontFamilyInfo {
    std::string Name;
    std::vector<WebFontFaceInfo> Faces;
};

// The downloadable web-font catalogue as the font catalogue uses it: its list of families and the
// download of one face's font file. The network client implements it.
class IWebFontCatalogue {
public:
    virtual ~IWebFontCatalogue() = default;

    // Whether the catalogue can be reached at all.
    virtual bool IsAvailable() const = 0;
    virtual Task<std::vector<WebFontFamilyInfo>> LoadCatalogueAsync() = 0;
    // The bytes of the face's font file.
    virtual Task<gfx::SKData::Ptr> DownloadAsync(const WebFontFaceInfo& face) = 0;
};

// The catalogue of a build without the network client: not available; an empty list; every download
// fails with NotSupportedException "The web-font catalogue is not available.".
class UnavailableWebFontCatalogue final : public IWebFontCatalogue {
public:
    bool IsAvailable() const override { return false; }
    Task<std::vector<WebFontFamilyInfo>> LoadCatalogueAsync() override;
    Task<gfx::SKData::Ptr> DownloadAsync(const WebFontFaceInfo& face) override;
};

} // namespace Ostrel::Fonts
