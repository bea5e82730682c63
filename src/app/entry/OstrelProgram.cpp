#include "app/entry/OstrelProgram.h"

#include "app/audio/AudioService.h"
#include "app/base/LaunchService.h"
#include "app/base/NetworkService.h"
#include "app/base/ShortGuid.h"
#include "app/container/GeneratedTypeFactory.h"
#include "app/container/IoC.h"
#include "app/container/PicoContainer.h"
#include "app/entry/StartView.h"
#include "app/localization/LocalizationService.h"
#include "app/logging/FileLogTarget.h"
#include "app/logging/Logger.h"
#include "app/logging/UiLogSink.h"
#include "app/threading/GlThread.h"
#include "app/threading/ThreadRenderPipe.h"
#include "platform/base/Dispatcher.h"
#include "platform/base/Guid.h"
#include "platform/os/AppFolders.h"
#include "platform/os/SingleInstance.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/host/Window.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace Ostrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSkipSingleInstance = "-skipSingleInstance";
constexpr const char* kRandomAppData = "-randomAppData";

// Exact, case-sensitive, anywhere in the list.
bool HasSwitch(const std::vector<std::string>& args, const char* name) {
    return std::find(args.begin(), args.end(), name) != args.end();
}

// The command line as the system reports it, the executable first.
std::vector<std::string> CommandLine(const std::vector<std::string>& args) {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> line;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        line.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    if (line.empty()) {
        line.push_back(AppFolders::ExecutablePath().string());
        line.insert(line.end(), args.begin(), args.end());
    }
    return line;
}

// The instance that holds the lock and serves later processes, or null when the check is skipped.
// A later process forwards its arguments and gets `forwarded` set.
std::unique_ptr<SingleInstance> CheckSingleInstance(const std::vector<std::string>& args, bool& forwarded) {
    forwarded = false;
    if (HasSwitch(args, kSkipSingleInstance)) return nullptr;
    auto instance = std::make_unique<SingleInstance>();
    auto outcome = instance->Check(CommandLine(args), [](std::vector<std::string> arguments) {
        // Until the start-up service takes them, the arguments of later processes are recorded.
        auto line = SingleInstance::EncodeArguments(arguments);
        line.pop_back();
        Dispatcher::UIThread().Post(
            [line] { Logger::Log("Arguments from another instance: " + line, LogStatus::Info); });
    });
    forwarded = outcome == SingleInstance::Outcome::Forwarded;
    return forwarded ? nullptr : std::move(instance);
}

void TryCreateDirectory(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
}

// "-randomAppData" gives this run a fresh, empty data root below the current one.
void RealizeAppPaths(const std::vector<std::string>& args) {
    if (!HasSwitch(args, kRandomAppData)) return;
    auto root = AppFolders::AppDataRoot() / "RandomAppData" / ShortGuid::ToShortGuid(Guid::NewGuid());
    AppFolders::RedirectAppData(root);
    TryCreateDirectory(root);
}

std::vector<OstrelProgram::ContainerStep>& Registrations() {
    static std::vector<OstrelProgram::ContainerStep> steps;
    return steps;
}

std::vector<OstrelProgram::ContainerStep>& StartupSteps() {
    static std::vector<OstrelProgram::ContainerStep> steps;
    return steps;
}

void BuildGlobalContainer() {
    // The factory reads the rows that the areas added through GeneratedTypeFactory::AddRowSource;
    // areas above this one add theirs from the executable's main, before Main runs.
    auto factory = std::make_shared<const GeneratedTypeFactory>();
    auto container = std::make_shared<PicoContainer>(factory);
    IoC::SetContainer(container);
    for (const auto& registration : Registrations()) registration(*container);

    container->Register<ILaunchService, LaunchService>();
    container->Register<ILocalizationService, LocalizationService>();
    container->Register<INetworkService, NetworkService>();
    container->Register<IPipe, ThreadRenderPipe>();
    // No toast service yet (it needs the renderer's away-from-keyboard service): the audio service
    // then only logs its warnings.
    container->Register<IAudioService>(std::make_shared<AudioService>(OstrelProgram::AppDataFolder(), nullptr,
                                                                      container->Get<ILocalizationService>()));
}

void InitLogger() {
    auto logs = OstrelProgram::AppDataFolder() / "Logs";
    TryCreateDirectory(logs);
    Logger::AddTarget(std::make_shared<FileLogTarget>(logs, 10, 10, 3));
    // The toolkit's own warnings and errors go to the same log.
    UI::UiLog::SetSink(std::make_shared<UiLogSink>());
}

} // namespace

fs::path OstrelProgram::AppDataFolder() { return AppFolders::AppDataRoot() / "Tarnex" / "Ostrel"; }

void OstrelProgram::AddServiceRegistration(ContainerStep registration) {
    Registrations().push_back(std::move(registration));
}

void OstrelProgram::AddStartupStep(ContainerStep step) { StartupSteps().push_back(std::move(step)); }

namespace {
OstrelProgram::CanvasFactory& CanvasFactorySlot() {
    static OstrelProgram::CanvasFactory factory;
    return factory;
}
} // namespace

void OstrelProgram::SetCanvasFactory(CanvasFactory factory) { CanvasFactorySlot() = std::move(factory); }

int OstrelProgram::Main(const std::vector<std::string>& args) {
    // This thread is the UI thread from here on; forwarded arguments queue on it.
    Dispatcher& dispatcher = Dispatcher::InitializeUIThread();

    // Held until Main returns: its listener posts to the UI dispatcher, which outlives Main.
    bool forwarded = false;
    auto singleInstance = CheckSingleInstance(args, forwarded);
    if (forwarded) return 0;
    RealizeAppPaths(args);
    BuildGlobalContainer();
    InitLogger();
    // Services end in the reverse order of their creation, also when start-up fails; their pending work
    // (settings in their write delay) is done then.
    struct DisposeServices {
        ~DisposeServices() { IoC::Container()->Dispose(); }
    } disposeServices;
    for (const auto& step : StartupSteps()) step(*IoC::Container());

    WindowHost host(dispatcher, {.Title = "Ostrel"});
    std::shared_ptr<UI::Control> canvas;
    if (CanvasFactorySlot()) canvas = CanvasFactorySlot()(*IoC::Container());
    host.MainWindow()->SetContent(UI::Value(BuildStartView(canvas)));
    int exitCode = host.Run();
    Logger::Log("App exited", LogStatus::Done);
    return exitCode;
}

} // namespace Ostrel
