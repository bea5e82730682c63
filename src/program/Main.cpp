#include "app/entry/OstrelProgram.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Areas above app add their composition-root rows here (GeneratedTypeFactory::AddRowSource)
    // as they are built.
    // A failure before the UI loop runs ends the process with its message and a non-zero code.
    try {
        return Ostrel::OstrelProgram::Main(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Unhandled exception: %s\n", e.what());
        return 1;
    }
}
