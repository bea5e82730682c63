#pragma once
#include <memory>

#include "model/SliceLayer.h"

namespace Ostrel::Storage {
class ISettingsService;
}

namespace Ostrel::Settings {

// Whether the canvas shows slices and prototype hotspots, read from the canvas display toggles (key
// "Canvas") at every call, so a change shows at the next draw. Safe from any thread.
class StoredCanvasDisplaySettings final : public Vaz::ICanvasDisplaySettings {
public:
    explicit StoredCanvasDisplaySettings(std::shared_ptr<Storage::ISettingsService> settings);

    bool ShowSlices() const override;
    bool ShowPrototyping() const override;

private:
    std::shared_ptr<Storage::ISettingsService> m_settings;
};

} // namespace Ostrel::Settings
