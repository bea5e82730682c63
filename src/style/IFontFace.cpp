#include "style/IFontFace.h"

#include <mutex>

namespace Ostrel {

namespace {
std::mutex s_mutex;
std::shared_ptr<IFontFace> s_defaultFace;
} // namespace

std::shared_ptr<IFontFace> IFontFace::DefaultFace() {
    std::lock_guard lock(s_mutex);
    return s_defaultFace;
}

void IFontFace::SetDefaultFace(std::shared_ptr<IFontFace> face) {
    std::lock_guard lock(s_mutex);
    s_defaultFace = std::move(face);
}

} // namespace Ostrel
