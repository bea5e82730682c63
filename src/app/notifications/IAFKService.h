#pragma once

namespace Ostrel {

// Tells whether the user is away from the keyboard (no activity for a while). Implemented by the
// renderer's away-from-keyboard service; the toast service pauses countdowns while it is set.
class IAFKService {
public:
    virtual ~IAFKService() = default;
    // Thread-safe.
    virtual bool IsAFK() const = 0;
};

} // namespace Ostrel
