#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ostrel {

class PicoContainer;
namespace UI {
class Control;
}

// The process entry: decides whether this process stays (single instance), fixes the application
// folders, builds the global service container, starts logging and runs the UI loop with the main
// window on the calling thread, which becomes the UI thread.
class OstrelProgram {
public:
    OstrelProgram() = delete;

    // `args` are the command-line arguments without the executable. Returns the UI loop's exit code,
    // or 0 at once when another instance took the arguments. Catches nothing: a failing step throws.
    static int Main(const std::vector<std::string>& args);

    // The per-user application data folder: the (possibly redirected) data root / "Tarnex" / "Ostrel".
    static std::filesystem::path AppDataFolder();

    using ContainerStep = std::function<void(PicoContainer& container)>;
    // Areas above the host register their services here from the executable's main, before Main runs; they
    // are registered before the host's own defaults, and the first registration of a type wins.
    static void AddServiceRegistration(ContainerStep registration);
    // Start-up steps of higher areas (the settings service's device id), run in order once the global
    // container and logging exist, before the window opens.
    static void AddStartupStep(ContainerStep step);
    using CanvasFactory = std::function<std::shared_ptr<UI::Control>(PicoContainer& container)>;
    // The document canvas of the main window, made by the renderer's area; without one the window shows
    // the canvas's empty place.
    static void SetCanvasFactory(CanvasFactory factory);
};

} // namespace Ostrel
