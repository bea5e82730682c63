#include "SampleDocument.h"
#include "app/container/PicoContainer.h"
#include "app/entry/OstrelProgram.h"
#include "render/canvas/RenderService.h"
#include "render/imaging/ImagingRows.h"
#include "render/pipe/RenderRows.h"
#include "render/snapshot/SnapshotRows.h"
#include "settings/SettingsRows.h"
#include "storage/StorageRows.h"
#include "text/UiTextEngine.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Areas above the application host add their composition-root rows and registrations here, before Main.
    Ostrel::Rendering::AddRenderRegistrations();
    Ostrel::Rendering::AddImagingRegistrations();
    Ostrel::Rendering::AddSnapshotRegistrations();
    Ostrel::Storage::AddStorageRegistrations();
    Ostrel::Settings::AddSettingsRegistrations();
    // Views measure and draw their text with the document's text engine.
    Ostrel::Text::UiTextEngine::Register();
    // Until documents are read from files, this start shows a document built in memory.
    if (auto it = std::find(args.begin(), args.end(), "-sampleDocument"); it != args.end()) {
        args.erase(it);
        Ostrel::OstrelProgram::AddStartupStep([](Ostrel::PicoContainer& container) {
            if (auto service = container.TryGet<Ostrel::Rendering::RenderService>())
                service->SetDocument(Ostrel::BuildSampleDocument());
        });
    }
    // A failure before the UI loop runs ends the process with its message and a non-zero code.
    try {
        return Ostrel::OstrelProgram::Main(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Unhandled exception: %s\n", e.what());
        return 1;
    }
}
