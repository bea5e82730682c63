#include "gfx/text/FreeTypeLibrary.h"

#include <stdexcept>

namespace gfx::text {

// Both live until the process ends, never destroyed: typefaces held by other static objects may be
// released after this file's statics would have been.
FT_Library FreeTypeLibrary::Get() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType could not be initialised");
        return lib;
    }();
    return library;
}

std::mutex& FreeTypeLibrary::Lock() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

} // namespace gfx::text
