#include <gtest/gtest.h>

#include "app/base/LaunchService.h"
#include "app/container/GeneratedTypeFactory.h"
#include "app/localization/LocalizationService.h"
#include "app/notifications/IAFKService.h"
#include "app/notifications/ToastService.h"

namespace Ostrel::Testing {
namespace {

struct Widget {};
struct Gadget {};

TEST(GeneratedTypeFactoryTest, DefaultTableHoldsTheHostRowsAndAddedSources) {
    static const bool added =
        (GeneratedTypeFactory::AddRowSource([](GeneratedTypeFactory& f) { f.Row<Widget>(); }), true);
    (void)added;
    auto factory = std::make_shared<const GeneratedTypeFactory>();
    EXPECT_NE(factory->Find(typeid(LaunchService)), nullptr);
    EXPECT_NE(factory->Find(typeid(LocalizationService)), nullptr);
    EXPECT_NE(factory->Find(typeid(ToastService)), nullptr);
    EXPECT_NE(factory->Find(typeid(Widget)), nullptr);
    EXPECT_EQ(factory->Find(typeid(ILaunchService)), nullptr) << "interfaces have no rows";

    PicoContainer container(factory);
    EXPECT_NE(container.Make<LaunchService>(), nullptr);
    try {
        container.Make<ToastService>();
        FAIL();
    } catch (const IoCException& e) {
        EXPECT_STREQ(e.what(), "IAFKService");
    }
}

TEST(GeneratedTypeFactoryTest, RowsAreFixedOnceBuilt) {
    using Sources = std::vector<GeneratedTypeFactory::RowSource>;
    Sources twice{[](GeneratedTypeFactory& f) {
        f.Row<Gadget>();
        f.Row<Gadget>();
    }};
    EXPECT_THROW(GeneratedTypeFactory{twice}, InvalidOperationException);

    GeneratedTypeFactory factory(Sources{});
    EXPECT_THROW(factory.Row<Gadget>(), InvalidOperationException);
    EXPECT_EQ(factory.RowCount(), 0u);
}

} // namespace
} // namespace Ostrel::Testing
