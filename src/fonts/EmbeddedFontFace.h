#pragma once

#include <string>

#include "fonts/FontFace.h"
#include "gfx/SKData.h"

namespace Ostrel::Fonts {

// A face of a font file carried inside a document. Its key is the font's PostScript name (for a font
// registered directly, the key it was registered under). It names the file it comes from: the file name
// under which the document fonts service keeps the bytes, and the data path, the package entry
// ("fonts/" + file name).
//
// A face read from a document record is a description without bytes until the document fonts service
// loads it; loading such a face fails with FontLoadException.
class EmbeddedFontFace final : public FontFace {
public:
    struct Info {
        std::string FamilyName;
        std::string PostScriptName;
        std::string Name = "Regular"; // the face name within the family
        std::string DisplayName;      // empty: family and face name
        std::string FileName;
        std::string DataPath; // empty: "fonts/" + FileName
        std::uint16_t Weight = 400;
        std::uint8_t Width = 5;
        FontStyleFlags Style = FontStyleFlags::None;
    };

    // A face over font bytes (face index within a collection); bytes may be null for a description.
    explicit EmbeddedFontFace(Info info, gfx::SKData::Ptr data = nullptr, int index = 0);

    FontFaceKind Kind() const override { return FontFaceKind::Embedded; }
    const std::string& PostScriptName() const { return Key(); }
    const std::string& FileName() const { return m_fileName; }
    const std::string& DataPath() const { return m_dataPath; }
    std::string DisplayName() const override;
    const gfx::SKData::Ptr& Data() const { return m_data; }
    int Index() const { return m_index; }
    bool IsDataAvailable() const override { return m_data != nullptr; }

    // "fonts/" + fileName.
    static std::string DataPathOf(const std::string& fileName) { return "fonts/" + fileName; }

protected:
    gfx::SKTypeface::Ptr LoadTypeface() override;

private:
    std::string m_displayName;
    std::string m_fileName;
    std::string m_dataPath;
    gfx::SKData::Ptr m_data;
    int m_index;
};

} // namespace Ostrel::Fonts
