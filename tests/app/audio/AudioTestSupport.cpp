#include "AudioTestSupport.h"
#include <cstdlib>
#include <memory>
#include <utility>
#include "app/logging/Logger.h"

namespace Ostrel::Testing {

namespace {

// The audio library reads its configuration on first use: point it at the test devices before any test runs.
[[maybe_unused]] const bool s_testAudioDevices = [] {
    setenv("ALSOFT_CONF", (std::string(OSTREL_TEST_DATA) + "/audio/alsoft-test.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null,alsa", 1);
    return true;
}();

} // namespace

AudioLogCapture& AudioLogCapture::Instance() {
    static auto* capture = [] {
        auto target = std::make_shared<AudioLogCapture>();
        Logger::AddTarget(target);
        return target.get();
    }();
    return *capture;
}

void AudioLogCapture::Log(const LogItem& item, uint8_t) {
    std::lock_guard lock(m_mutex);
    m_messages.push_back(item.Message);
}

std::vector<std::string> AudioLogCapture::Take() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_messages, {});
}

} // namespace Ostrel::Testing
