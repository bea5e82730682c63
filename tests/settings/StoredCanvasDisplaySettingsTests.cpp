#include <gtest/gtest.h>

#include "app/container/GeneratedTypeFactory.h"
#include "app/container/IoC.h"
#include "app/container/PicoContainer.h"
#include "model/SliceLayer.h"
#include "settings/Setting.h"
#include "settings/SettingsRows.h"
#include "settings/SettingsTestSupport.h"
#include "settings/StoredCanvasDisplaySettings.h"

namespace Ostrel::Settings {
namespace {

using Testing::SettingsFixture;

// Slices and hotspots find the display toggles through the global container, built from this area's rows.
TEST(StoredCanvasDisplaySettingsTests, SlicesFollowTheCanvasToggles) {
    SettingsFixture fixture;
    AddSettingsRegistrations();
    auto container = std::make_shared<PicoContainer>(std::make_shared<const GeneratedTypeFactory>());
    container->Register<Storage::ISettingsService>(fixture.Service);
    container->Register<Vaz::ICanvasDisplaySettings, StoredCanvasDisplaySettings>();
    IoC::SetContainer(container);
    struct Reset {
        ~Reset() { IoC::SetContainer(nullptr); }
    } reset;

    auto display = IoC::TryGet<Vaz::ICanvasDisplaySettings>();
    ASSERT_NE(display, nullptr);
    auto slice = std::make_shared<Vaz::SliceLayer>(std::weak_ptr<Vaz::IDoc>{});
    // Both are shown by default.
    EXPECT_TRUE(display->ShowSlices());
    EXPECT_TRUE(display->ShowPrototyping());
    EXPECT_TRUE(slice->IsDraw(false, false));

    CanvasSettings hidden;
    hidden.ShowSlices = false;
    hidden.ShowPrototyping = false;
    fixture.Service->Set(Setting::Canvas, std::make_shared<const CanvasSettings>(hidden));
    EXPECT_FALSE(display->ShowSlices());
    EXPECT_FALSE(display->ShowPrototyping());
    EXPECT_FALSE(slice->IsDraw(false, false));
}

} // namespace
} // namespace Ostrel::Settings
