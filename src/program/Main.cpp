#include "app/entry/OstrelProgram.h"
#include "render/pipe/RenderRows.h"
#include "settings/SettingsRows.h"
#include "storage/StorageRows.h"
#include "text/UiTextEngine.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Areas above the application host add their composition-root rows and registrations here, before Main.
    Ostrel::Rendering::AddRenderRegistrations();
    Ostrel::Storage::AddStorageRegistrations();
    Ostrel::Settings::AddSettingsRegistrations();
    // Views measure and draw their text with the document's text engine.
    Ostrel::Text::UiTextEngine::Register();
    // A failure before the UI loop runs ends the process with its message and a non-zero code.
    try {
        return Ostrel::OstrelProgram::Main(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Unhandled exception: %s\n", e.what());
        return 1;
    }
}
