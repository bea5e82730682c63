#include "style/VazPattern.h"

#include "app/logging/Logger.h"
#include "app/threading/GlThread.h"
#include "style/StyleHash.h"
#include "style/VazStyle.h"

namespace Ostrel {

namespace {

// Tells the style's owner on the render pipe once the image has loaded. Fire and forget: nothing cancels
// it, and a style gone meanwhile is simply not told.
void NotifyWhenLoaded(const std::shared_ptr<ICachedImage>& image, std::weak_ptr<VazStyle> style) {
    Task<> loaded = image->Loaded();
    // The continuation lives in the task's own state: a strong hold on the task from inside it would keep
    // both alive for good when the image never loads.
    std::weak_ptr<detail::TaskState<void>> weakLoaded = loaded.StatePtr();
    loaded.OnCompleted([weakLoaded = std::move(weakLoaded), style = std::move(style)]() {
        auto state = weakLoaded.lock();
        if (!state || !Task<>(std::move(state)).IsCompletedSuccessfully() || style.expired()) return;
        try {
            GlThread::Add([style] {
                if (auto s = style.lock()) s->NotifyParent();
            });
        } catch (const std::exception& e) {
            Logger::Log(e);
        }
    });
}

} // namespace

void VazPattern::SetImage(std::shared_ptr<ICachedImage> image) {
    if (image == m_image) return;
    m_image = std::move(image);
    if (!m_image) return;
    std::weak_ptr<VazStyle> style;
    if (m_parent) style = m_parent->weak_from_this();
    NotifyWhenLoaded(m_image, std::move(style));
}

void VazPattern::ApplyPropertiesFrom(const VazPattern& other) {
    SetImage(other.m_image);
    m_fillType = other.m_fillType;
    m_rotation = other.m_rotation;
    m_tileScale = other.m_tileScale;
    m_transform = other.m_transform;
}

bool VazPattern::Equals(const VazPattern& other) const {
    if (this == &other) return true;
    if (m_fillType != other.m_fillType) return false;
    if (m_image || other.m_image) {
        if (!m_image || !other.m_image || !m_image->Equals(*other.m_image)) return false;
    }
    const auto& a = m_transform;
    const auto& b = other.m_transform;
    return StyleHash::FloatSame(m_tileScale, other.m_tileScale) && StyleHash::FloatSame(m_rotation, other.m_rotation) &&
           a.ScaleX() == b.ScaleX() && a.SkewX() == b.SkewX() && a.TransX() == b.TransX() && a.SkewY() == b.SkewY() &&
           a.ScaleY() == b.ScaleY() && a.TransY() == b.TransY();
}

std::size_t VazPattern::GetHashCode() const {
    std::size_t h = m_image ? m_image->GetHashCode() : 0;
    StyleHash::Combine(h, static_cast<std::size_t>(m_fillType));
    StyleHash::Combine(h, StyleHash::Float(m_tileScale));
    StyleHash::Combine(h, StyleHash::Float(m_rotation));
    const auto& m = m_transform;
    for (float v : {m.ScaleX(), m.SkewX(), m.TransX(), m.SkewY(), m.ScaleY(), m.TransY()})
        StyleHash::Combine(h, StyleHash::Float(v));
    return h;
}

std::string VazPattern::ToString() const {
    return Ostrel::ToString(m_fillType) + " " + (m_image ? m_image->ToString() : std::string());
}

} // namespace Ostrel
