#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/FontFace.h"
#include "fonts/IFontFamilyItem.h"

namespace Ostrel::Fonts {

// A family of the catalogue: a name and its faces in the provider's order. The face list never changes;
// the name and preview are guarded, so a family may be read from any thread.
class FontFamily : public IFontFamilyItem, public std::enable_shared_from_this<FontFamily> {
public:
    using Ptr = std::shared_ptr<FontFamily>;

    FontFamily(std::string name, std::vector<FontFace::Ptr> faces, FontProviderType type = FontProviderType::System);
    ~FontFamily() override;

    std::string Name() const override;
    // A plain store, for lists that rename a row; lookups keep the name the family was made with.
    void SetName(std::string name);
    FontProviderType ProviderType() const override { return m_type; }
    const std::vector<FontFace::Ptr>& Faces() const { return m_faces; }

    // The first face whose weight, width and italic bit equal the given ones; null when none does.
    FontFace::Ptr FindFace(int weight, bool italic, int width) const;
    // The face of that key (ordinal); null when the family has none.
    FontFace::Ptr FindFace(std::string_view key) const;
    // The first regular face (IsRegular), else the first face; null for an empty family.
    FontFace::Ptr RegularFace() const;
    // The face nearest to a style: slant first, then width, then weight (ties to the heavier face above
    // 400 and the lighter one below, as CSS matching does). Null for an empty family.
    FontFace::Ptr MatchFace(std::uint16_t weight, std::uint8_t width, gfx::SKFontStyleSlant slant) const;

    std::optional<std::string> PreviewPathData() const override;
    void SetPreviewPathData(std::optional<std::string> data) override;
    Task<> LoadPreview() override;

private:
    mutable std::mutex m_mutex;
    std::string m_name;
    const std::vector<FontFace::Ptr> m_faces;
    const FontProviderType m_type;
    std::optional<std::string> m_preview;
};

// A family of the downloadable web-font catalogue.
class GoogleFontFamily final : public FontFamily {
public:
    GoogleFontFamily(std::string name, std::vector<FontFace::Ptr> faces)
        : FontFamily(std::move(name), std::move(faces), FontProviderType::Google) {}
};

// A family of fonts embedded in the open document.
class EmbeddedFontFamily final : public FontFamily {
public:
    EmbeddedFontFamily(std::string name, std::vector<FontFace::Ptr> faces)
        : FontFamily(std::move(name), std::move(faces), FontProviderType::Embedded) {}
};

} // namespace Ostrel::Fonts
