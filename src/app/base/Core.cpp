#include "app/base/Core.h"

#include <mutex>

namespace Ostrel {

namespace {

Core::Extensions Join(std::initializer_list<const char*> head, const Core::Extensions& tail) {
    Core::Extensions list(head.begin(), head.end());
    list.insert(list.end(), tail.begin(), tail.end());
    return list;
}

Core::Extensions Join(const Core::Extensions& head, std::initializer_list<const char*> tail) {
    Core::Extensions list = head;
    list.insert(list.end(), tail.begin(), tail.end());
    return list;
}

// Built on first use of Core: the start time first, then the lists in order, each derived list from the
// ones before it.
struct CoreState {
    std::chrono::system_clock::time_point startTime = std::chrono::system_clock::now();
    Core::Extensions urlImage{".png", ".pdf", ".jpg", ".jpeg"};
    Core::Extensions image{".png", ".jpg", ".jpeg", ".bmp", ".webp", ".ico", ".gif"};
    Core::Extensions imageAndSvg = Join({".svg"}, image);
    Core::Extensions import = Join({".svg", ".pdf", ".ai"}, image);
    Core::Extensions open = Join({".vuru", ".sketch"}, import);
    Core::Extensions importWithTiff = Join(import, {".tif"});
    Core::Extensions openWithTiff = Join({".vuru", ".sketch"}, importWithTiff);
    Core::Extensions feedback{".png", ".svg",  ".pdf", ".bmp", ".jpeg",   ".jpg",  ".webp", ".gif", ".ico",
                              ".tif", ".tiff", ".mp4", ".txt", ".sketch", ".vuru", ".zip",  ".json"};

    std::mutex deviceIdMutex;
    Guid deviceId;
};

CoreState& State() {
    static CoreState state;
    return state;
}

} // namespace

Guid Core::DeviceId() {
    auto& state = State();
    std::lock_guard lock(state.deviceIdMutex);
    return state.deviceId;
}

void Core::SetDeviceId(const Guid& deviceId) {
    auto& state = State();
    std::lock_guard lock(state.deviceIdMutex);
    state.deviceId = deviceId;
}

std::chrono::system_clock::time_point Core::StartTime() { return State().startTime; }

const Core::Extensions& Core::UrlImageExtensions() { return State().urlImage; }
const Core::Extensions& Core::ImageExtensions() { return State().image; }
const Core::Extensions& Core::ImageAndSvgExtensions() { return State().imageAndSvg; }
const Core::Extensions& Core::ImportExtensions() { return State().import; }
const Core::Extensions& Core::OpenExtensions() { return State().open; }
const Core::Extensions& Core::ImportExtensionsWithTiff() { return State().importWithTiff; }
const Core::Extensions& Core::OpenExtensionsWithTiff() { return State().openWithTiff; }
const Core::Extensions& Core::FeedbackExtensions() { return State().feedback; }

} // namespace Ostrel
