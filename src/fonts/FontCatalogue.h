#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/FontFamily.h"

namespace Ostrel::Fonts {

// An immutable list of families with the lookups a provider answers: families by name (ASCII case
// ignored) and faces by key (exact, then case ignored). Shared by a provider's readers; safe from any
// thread.
class FontCatalogue {
public:
    using Ptr = std::shared_ptr<const FontCatalogue>;

    FontCatalogue() = default;
    explicit FontCatalogue(std::vector<FontFamily::Ptr> families);
    // Faces grouped into families by family name, in order of first appearance; make builds each family.
    template <class Make>
    static Ptr Group(const std::vector<FontFace::Ptr>& faces, Make make);

    const std::vector<FontFamily::Ptr>& Families() const { return m_families; }
    FontFamily::Ptr FindFamily(std::string_view name) const;
    FontFace::Ptr FindFace(std::string_view key) const;
    bool IsEmpty() const { return m_families.empty(); }

    // ASCII lower case.
    static std::string Fold(std::string_view text);

private:
    std::vector<FontFamily::Ptr> m_families;
    std::unordered_map<std::string, FontFamily::Ptr> m_byName;    // folded name
    std::unordered_map<std::string, FontFace::Ptr> m_byKey;       // exact key, first wins
    std::unordered_map<std::string, FontFace::Ptr> m_byFoldedKey; // folded key, first wins
};

template <class Make>
FontCatalogue::Ptr FontCatalogue::Group(const std::vector<FontFace::Ptr>& faces, Make make) {
    std::vector<std::string> order;
    std::unordered_map<std::string, std::vector<FontFace::Ptr>> groups;
    for (const auto& face : faces) {
        auto [it, added] = groups.try_emplace(face->Family());
        if (added) order.push_back(face->Family());
        it->second.push_back(face);
    }
    std::vector<FontFamily::Ptr> families;
    families.reserve(order.size());
    for (const auto& name : order) families.push_back(make(name, std::move(groups[name])));
    return std::make_shared<const FontCatalogue>(std::move(families));
}

} // namespace Ostrel::Fonts
