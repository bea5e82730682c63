#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/container/GeneratedTypeFactory.h"
#include "app/container/PicoContainer.h"

namespace Ostrel::Testing {
namespace {

struct ISettingsService {
    virtual ~ISettingsService() = default;
};
struct SettingsService : ISettingsService {};
struct OtherSettingsService : ISettingsService {};

struct IDoc {
    virtual ~IDoc() = default;
};

struct IRenderService {
    virtual ~IRenderService() = default;
};
struct RenderService : IRenderService {};

struct INavigationService {
    virtual ~INavigationService() = default;
};
struct NavigationService : INavigationService {
    explicit NavigationService(std::shared_ptr<IDoc> doc) : Doc(std::move(doc)) {}
    std::shared_ptr<IDoc> Doc;
};

struct ISelectionService {
    virtual ~ISelectionService() = default;
};
struct SelectionService : ISelectionService {
    SelectionService(std::shared_ptr<IRenderService> render, std::shared_ptr<INavigationService> navigation,
                     std::shared_ptr<IDoc> doc)
        : Render(std::move(render)), Navigation(std::move(navigation)), Doc(std::move(doc)) {}
    std::shared_ptr<IRenderService> Render;
    std::shared_ptr<INavigationService> Navigation;
    std::shared_ptr<IDoc> Doc;
};

struct Doc : IDoc {};

// Builds the rows used by most tests.
std::shared_ptr<const GeneratedTypeFactory> MakeFactory(GeneratedTypeFactory::RowSource extra = {}) {
    return std::make_shared<const GeneratedTypeFactory>(std::vector<GeneratedTypeFactory::RowSource>{
        [](GeneratedTypeFactory& f) {
            f.Row<SettingsService>();
            f.Row<OtherSettingsService>();
            f.Row<RenderService>();
            f.Row<NavigationService, IDoc>();
            f.Row<SelectionService, IRenderService, INavigationService, IDoc>();
        },
        std::move(extra)});
}

TEST(PicoContainerTest, FirstRegistrationWins) {
    PicoContainer c(MakeFactory());
    auto a = std::make_shared<SettingsService>();
    c.Register<ISettingsService>(a);
    c.Register<ISettingsService>(std::make_shared<SettingsService>());
    c.Register<ISettingsService, OtherSettingsService>();
    EXPECT_EQ(c.Get<ISettingsService>(), a);

    c.Register<IRenderService, RenderService>();
    c.Register<IRenderService>(std::make_shared<RenderService>());
    auto render = c.Get<IRenderService>();
    EXPECT_NE(std::dynamic_pointer_cast<RenderService>(render), nullptr);
    EXPECT_EQ(c.Get<IRenderService>(), render) << "a lazily built service is built once";
}

TEST(PicoContainerTest, MissingServiceAndMissingRowNameTheShortType) {
    PicoContainer c(MakeFactory());
    EXPECT_EQ(c.TryGet<ISettingsService>(), nullptr);
    try {
        c.Get<ISettingsService>();
        FAIL();
    } catch (const IoCException& e) {
        EXPECT_STREQ(e.what(), "ISettingsService");
    }
    try {
        c.Make<IRenderService>(); // an interface has no row
        FAIL();
    } catch (const IoCException& e) {
        EXPECT_STREQ(e.what(), "IRenderService");
    }
    try {
        c.Make<NavigationService>(); // needs IDoc, which only a tab's child has
        FAIL();
    } catch (const IoCException& e) {
        EXPECT_STREQ(e.what(), "IDoc");
    }
}

TEST(PicoContainerTest, MakeBuildsANewUnregisteredObjectEveryTime) {
    PicoContainer c(MakeFactory());
    auto a = c.Make<SettingsService>();
    auto b = c.Make<SettingsService>();
    EXPECT_NE(a, b);
    EXPECT_EQ(c.TryGet<SettingsService>(), nullptr);
    c.Register<SettingsService>();
    auto registered = c.Get<SettingsService>();
    EXPECT_NE(registered, a);
    EXPECT_NE(registered, b);
}

TEST(PicoContainerTest, ChildHidesGlobalRegistrationAndBuildsWithItsOwnDependencies) {
    auto factory = MakeFactory();
    auto global = std::make_shared<PicoContainer>(factory);
    global->Register<IRenderService, RenderService>();
    global->Register<ISettingsService, SettingsService>();

    auto child = std::make_shared<PicoContainer>(factory, global);
    auto doc = std::make_shared<Doc>();
    child->Register<IDoc>(doc);
    child->Register<ISettingsService, OtherSettingsService>();
    child->Register<INavigationService, NavigationService>();
    child->Register<ISelectionService, SelectionService>();

    EXPECT_NE(std::dynamic_pointer_cast<OtherSettingsService>(child->Get<ISettingsService>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SettingsService>(global->Get<ISettingsService>()), nullptr);

    // Per-document service: global render service, the child's navigation and document.
    auto selection = std::static_pointer_cast<SelectionService>(child->Get<ISelectionService>());
    EXPECT_EQ(selection->Render, global->Get<IRenderService>());
    EXPECT_EQ(selection->Navigation, child->Get<INavigationService>());
    EXPECT_EQ(selection->Doc, doc);
    EXPECT_EQ(global->TryGet<ISelectionService>(), nullptr);

    // Two Makes on the child share the child's singletons.
    auto m1 = child->Make<SelectionService>();
    auto m2 = child->Make<SelectionService>();
    EXPECT_NE(m1, m2);
    EXPECT_EQ(m1->Navigation, m2->Navigation);
}

TEST(PicoContainerTest, GlobalServiceRequestedThroughChildUsesGlobalDependencies) {
    auto factory = MakeFactory([](GeneratedTypeFactory& f) {
        f.Row<std::string>([](PicoContainer& c) {
            // Tells which settings service the builder saw.
            bool other = std::dynamic_pointer_cast<OtherSettingsService>(c.Get<ISettingsService>()) != nullptr;
            return std::make_shared<std::string>(other ? "child" : "global");
        });
    });
    auto global = std::make_shared<PicoContainer>(factory);
    global->Register<ISettingsService, SettingsService>();
    global->Register<std::string>();
    auto child = std::make_shared<PicoContainer>(factory, global);
    child->Register<ISettingsService, OtherSettingsService>();

    auto viaChild = child->Get<std::string>();
    EXPECT_EQ(*viaChild, "global");
    EXPECT_EQ(global->Get<std::string>(), viaChild);
    EXPECT_EQ(child->TryGetCreated<std::string>(), nullptr) << "TryGetCreated never asks the parent";
}

TEST(PicoContainerTest, TryGetCreatedNeverBuilds) {
    PicoContainer c(MakeFactory());
    c.Register<IRenderService, RenderService>();
    EXPECT_EQ(c.TryGetCreated<IRenderService>(), nullptr);
    EXPECT_EQ(c.TryGetCreated<IRenderService>(), nullptr);
    auto built = c.Get<IRenderService>();
    EXPECT_EQ(c.TryGetCreated<IRenderService>(), built);
}

TEST(PicoContainerTest, UnregisterAndMakeAndRegister) {
    auto factory = MakeFactory();
    auto global = std::make_shared<PicoContainer>(factory);
    global->Register<ISettingsService, SettingsService>();
    auto child = std::make_shared<PicoContainer>(factory, global);
    child->Register<ISettingsService, OtherSettingsService>();
    auto old = child->Get<ISettingsService>();

    child->MakeAndRegister<ISettingsService, SettingsService>(); // the existing entry stays
    EXPECT_EQ(child->Get<ISettingsService>(), old);

    child->Unregister<ISettingsService>();
    EXPECT_EQ(child->Get<ISettingsService>(), global->Get<ISettingsService>());
    child->MakeAndRegister<ISettingsService, OtherSettingsService>();
    auto replaced = child->TryGetCreated<ISettingsService>();
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, old);
    EXPECT_NE(std::dynamic_pointer_cast<OtherSettingsService>(replaced), nullptr);
}

struct Boom : std::runtime_error {
    Boom() : std::runtime_error("boom") {}
};

struct IFlaky {
    virtual ~IFlaky() = default;
};
struct Flaky : IFlaky {};
struct NeedsSettings : IFlaky {
    explicit NeedsSettings(std::shared_ptr<ISettingsService>) {}
};
struct INeedsSettings {
    virtual ~INeedsSettings() = default;
};
struct NeedsSettingsService : INeedsSettings {
    explicit NeedsSettingsService(std::shared_ptr<ISettingsService>) {}
};

TEST(PicoContainerTest, FailedBuildFailsTheSameWayAgainWithoutRetrying) {
    static std::atomic<int> calls;
    calls = 0;
    PicoContainer c(MakeFactory([](GeneratedTypeFactory& f) {
        f.Row<Flaky>([](PicoContainer&) -> std::shared_ptr<Flaky> {
            if (++calls == 1) throw Boom();
            return std::make_shared<Flaky>();
        });
        f.Row<NeedsSettingsService, ISettingsService>();
    }));
    c.Register<IFlaky, Flaky>();
    const std::exception* first = nullptr;
    try {
        c.Get<IFlaky>();
    } catch (const Boom& e) {
        first = &e;
    }
    ASSERT_NE(first, nullptr);
    try {
        c.TryGet<IFlaky>();
        FAIL();
    } catch (const Boom& e) {
        EXPECT_EQ(&e, first) << "the stored failure itself is raised again";
    }
    EXPECT_EQ(calls, 1);

    // A missing dependency stays a failure even after the dependency is registered.
    c.Register<INeedsSettings, NeedsSettingsService>();
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            c.Get<INeedsSettings>();
            FAIL();
        } catch (const IoCException& e) {
            EXPECT_STREQ(e.what(), "ISettingsService");
        }
        c.Register<ISettingsService, SettingsService>();
    }
}

TEST(PicoContainerTest, ConcurrentFirstRequestsBuildOnce) {
    constexpr int threads = 8;
    static std::atomic<int> builds;
    builds = 0;
    static std::latch* requested;
    std::latch allRequested(threads);
    requested = &allRequested;
    PicoContainer c(MakeFactory([](GeneratedTypeFactory& f) {
        f.Row<Flaky>([](PicoContainer&) {
            ++builds;
            requested->wait(); // every thread has asked by now, or is about to
            return std::make_shared<Flaky>();
        });
    }));
    c.Register<IFlaky, Flaky>();

    std::vector<std::shared_ptr<IFlaky>> results(threads);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&, i] {
            allRequested.count_down();
            results[i] = c.Get<IFlaky>();
        });
    for (auto& w : workers) w.join();
    EXPECT_EQ(builds, 1);
    for (const auto& r : results) EXPECT_EQ(r, results[0]);
}

struct IA {
    virtual ~IA() = default;
};
struct IB {
    virtual ~IB() = default;
};
struct A : IA {
    explicit A(std::shared_ptr<IB>) {}
};
struct B : IB {
    explicit B(std::shared_ptr<IA>) {}
};

TEST(PicoContainerTest, CycleOnOneThreadIsReportedAndKept) {
    PicoContainer c(MakeFactory([](GeneratedTypeFactory& f) {
        f.Row<A, IB>();
        f.Row<B, IA>();
    }));
    c.Register<IA, A>();
    c.Register<IB, B>();
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            c.Get<IA>();
            FAIL();
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "Dependency cycle: IA -> IB -> IA");
        }
    }
    EXPECT_THROW(c.Get<IB>(), InvalidOperationException) << "IB's build failed inside the cycle as well";
}

TEST(PicoContainerTest, CycleAcrossThreadsIsReportedInsteadOfHanging) {
    static std::latch* bothBuilding;
    std::latch latch(2);
    bothBuilding = &latch;
    PicoContainer c(MakeFactory([](GeneratedTypeFactory& f) {
        f.Row<A>([](PicoContainer& c) {
            bothBuilding->arrive_and_wait();
            return std::make_shared<A>(c.Get<IB>());
        });
        f.Row<B>([](PicoContainer& c) {
            bothBuilding->arrive_and_wait();
            return std::make_shared<B>(c.Get<IA>());
        });
    }));
    c.Register<IA, A>();
    c.Register<IB, B>();

    std::string errors[2];
    auto request = [&](int i) {
        try {
            if (i == 0)
                c.Get<IA>();
            else
                c.Get<IB>();
        } catch (const InvalidOperationException& e) {
            errors[i] = e.what();
        }
    };
    std::thread t0(request, 0), t1(request, 1);
    t0.join();
    t1.join();
    for (const auto& error : errors) {
        EXPECT_TRUE(error == "Dependency cycle: IA -> IB -> IA" || error == "Dependency cycle: IB -> IA -> IB")
            << error;
        EXPECT_EQ(error, errors[0]) << "both requesters see the same failure";
    }
}

// Records the order in which objects are disposed.
std::vector<std::string>* g_disposed;

template <int N>
struct Part {
    virtual ~Part() = default;
};
template <int N>
struct DisposablePart : Part<N> {
    void Dispose() { g_disposed->push_back("P" + std::to_string(N)); }
};
struct P3 : Part<3> {
    explicit P3(std::shared_ptr<Part<1>>) {}
    void Dispose() { g_disposed->push_back("P3"); }
};
struct Spare : Part<7>, Part<8> {
    void Dispose() { g_disposed->push_back("S"); }
};
struct FailingPart : Part<5> {
    void Dispose() {
        g_disposed->push_back("P5");
        throw Boom();
    }
};

TEST(PicoContainerTest, DisposeDisposesWhatItBuiltNewestFirst) {
    std::vector<std::string> disposed;
    g_disposed = &disposed;
    auto factory = MakeFactory([](GeneratedTypeFactory& f) {
        f.Row<DisposablePart<0>>();
        f.Row<DisposablePart<1>>();
        f.Row<DisposablePart<2>>();
        f.Row<P3, Part<1>>();
        f.Row<DisposablePart<4>>();
        f.Row<FailingPart>();
        f.Row<DisposablePart<6>>();
        f.Row<Spare>();
    });
    auto global = std::make_shared<PicoContainer>(factory);
    global->Register<Part<0>, DisposablePart<0>>();
    auto child = std::make_shared<PicoContainer>(factory, global);
    child->Register<Part<1>, DisposablePart<1>>();
    child->Register<Part<2>, DisposablePart<2>>();
    child->Register<Part<3>, P3>();
    child->Register<Part<4>, DisposablePart<4>>(); // never built
    child->Register<Part<5>, FailingPart>();
    child->Register<Part<6>>(std::make_shared<DisposablePart<6>>()); // handed in: not ours to dispose
    child->Register<Part<7>, Spare>();                               // dropped before disposal

    child->Get<Part<5>>();
    child->Get<Part<2>>();
    child->Get<Part<0>>(); // the parent's
    child->Get<Part<3>>(); // builds P1 first
    child->Get<Part<7>>();
    child->Unregister<Part<7>>();
    child->MakeAndRegister<Part<8>, Spare>();

    EXPECT_THROW(child->Dispose(), Boom) << "the failure comes after every object was disposed";
    EXPECT_EQ(disposed, (std::vector<std::string>{"S", "P3", "P1", "P2", "P5"}));
    EXPECT_THROW(child->TryGet<Part<1>>(), ObjectDisposedException);
    EXPECT_NO_THROW(child->Dispose());
    EXPECT_EQ(disposed.size(), 5u);
    EXPECT_NE(global->TryGetCreated<Part<0>>(), nullptr);
}

} // namespace
} // namespace Ostrel::Testing
