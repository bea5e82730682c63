#include "render/canvas/Dpi.h"

#include <cmath>
#include <string>

#include "app/logging/Logger.h"
#include "model/RenderConfig.h"

namespace Ostrel::Rendering {

namespace {

float s_settingsScale = 1;
std::function<void()> s_scaleChanged;

std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

} // namespace

void Dpi::SetScreenScaling(float scaling) {
    Vaz::RenderConfig::SetScreenScaling(scaling);
    UpdateScale();
}

void Dpi::SetSettingsScale(float scale) {
    s_settingsScale = scale;
    UpdateScale();
}

float Dpi::SettingsScale() { return s_settingsScale; }

void Dpi::SetScaleChanged(std::function<void()> changed) { s_scaleChanged = std::move(changed); }

bool Dpi::UpdateScale() {
    const float screen = Vaz::RenderConfig::ScreenScaling();
    const float scale = s_settingsScale * screen;
    if (std::fabs(Vaz::RenderConfig::RenderScale() - scale) < 0.001f) return false;
    Vaz::RenderConfig::SetRenderScale(scale);
    Logger::Log(
        "Scale: " + Number(scale) + ", DeviceScale: " + Number(screen) + ", SettingsScale: " + Number(s_settingsScale),
        LogStatus::Norm, "Render     ", 2);
    if (s_scaleChanged) s_scaleChanged();
    return true;
}

} // namespace Ostrel::Rendering
