#pragma once

namespace Ostrel::Vaz {

// The renderer's cached blur and shadow effects of a styled layer.
class IEffectsCache {
public:
    virtual ~IEffectsCache() = default;
    virtual void Dispose() = 0;
};

} // namespace Ostrel::Vaz
