#include "fonts/FontFamily.h"

#include <cstdlib>
#include <limits>

#include "fonts/FontPreviews.h"
#include "platform/base/WorkerPool.h"

namespace Ostrel::Fonts {

FontFamily::FontFamily(std::string name, std::vector<FontFace::Ptr> faces, FontProviderType type)
    : m_name(std::move(name)), m_faces(std::move(faces)), m_type(type) {}

FontFamily::~FontFamily() = default;

std::string FontFamily::Name() const {
    std::lock_guard lock(m_mutex);
    return m_name;
}

void FontFamily::SetName(std::string name) {
    std::lock_guard lock(m_mutex);
    m_name = std::move(name);
}

FontFace::Ptr FontFamily::FindFace(int weight, bool italic, int width) const {
    for (const auto& face : m_faces)
        if (face->Weight() == weight && face->IsItalic() == italic && face->Width() == width) return face;
    return nullptr;
}

FontFace::Ptr FontFamily::FindFace(std::string_view key) const {
    for (const auto& face : m_faces)
        if (face->Key() == key) return face;
    return nullptr;
}

FontFace::Ptr FontFamily::RegularFace() const {
    for (const auto& face : m_faces)
        if (face->IsRegular()) return face;
    return m_faces.empty() ? nullptr : m_faces.front();
}

FontFace::Ptr FontFamily::MatchFace(std::uint16_t weight, std::uint8_t width, gfx::SKFontStyleSlant slant) const {
    FontFace::Ptr best;
    long bestScore = std::numeric_limits<long>::max();
    for (const auto& face : m_faces) {
        const long slantCost =
            face->GetStyleSlant() == slant ? 0
            : (slant == gfx::SKFontStyleSlant::Upright) || (face->GetStyleSlant() == gfx::SKFontStyleSlant::Upright)
                ? 2
                : 1;
        const long widthCost = std::abs(int(face->Width()) - int(width));
        const int diff = int(face->Weight()) - int(weight);
        // Heavier faces are preferred for bold requests, lighter ones for light requests.
        const long weightCost = long(std::abs(diff)) * 2 + ((weight >= 400) == (diff < 0) && diff != 0 ? 1 : 0);
        const long score = slantCost * 1000000 + widthCost * 10000 + weightCost;
        if (score < bestScore) {
            bestScore = score;
            best = face;
        }
    }
    return best;
}

std::optional<std::string> FontFamily::PreviewPathData() const {
    std::lock_guard lock(m_mutex);
    return m_preview;
}

void FontFamily::SetPreviewPathData(std::optional<std::string> data) {
    std::lock_guard lock(m_mutex);
    m_preview = std::move(data);
}

Task<> FontFamily::LoadPreview() {
    return RunAsync(WorkerPool::Shared(), [self = shared_from_this()] {
        if (self->PreviewPathData()) return;
        self->SetPreviewPathData(FontPreviews::LoadOrRender(*self));
    });
}

} // namespace Ostrel::Fonts
