#pragma once
#include "app/base/OstrelEvent.h"

namespace Ostrel {

// What the audio view model needs of the environment service: the announcement that the
// operating system granted microphone access. Raised by the platform integration, on any thread.
class IMicrophoneAccess {
public:
    virtual ~IMicrophoneAccess() = default;
    virtual OstrelEvent<>& MicrophoneAccessGranted() = 0;
};

} // namespace Ostrel
