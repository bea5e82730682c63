#pragma once

#include <mutex>
#include <unordered_map>

#include "fonts/IMissingFontsService.h"

namespace Ostrel::Fonts {

class MissingFontsService final : public IMissingFontsService {
public:
    MissingFontsService() = default;

    std::shared_ptr<MissingFontFace> GetOrCreateMissingFace(std::string_view name) override;
    void RemoveMissingFonts(std::span<const std::string> names) override;
    std::vector<std::shared_ptr<MissingFontFace>> MissingFonts() const override;
    bool HasMissingFonts() const override;
    Event<>& MissingFontsChanged() override { return m_changed; }

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<MissingFontFace>> m_faces;
    std::unordered_map<std::string, std::shared_ptr<MissingFontFace>> m_byName;
    Event<> m_changed;
};

} // namespace Ostrel::Fonts
