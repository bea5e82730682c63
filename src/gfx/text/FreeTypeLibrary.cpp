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

void FaceCloser::operator()(FT_Face face) const noexcept {
    std::lock_guard lock(FreeTypeLibrary::Lock());
    FT_Done_Face(face);
}

namespace {

FacePtr Opened(FT_Error err, FT_Face face, FT_Error* error) {
    if (error) *error = err;
    return FacePtr(err == 0 ? face : nullptr);
}

} // namespace

FacePtr OpenFace(const uint8_t* data, size_t size, FT_Long index, FT_Error* error) {
    FT_Face face = nullptr;
    FT_Error err;
    {
        std::lock_guard lock(FreeTypeLibrary::Lock());
        err = FT_New_Memory_Face(FreeTypeLibrary::Get(), data, FT_Long(size), index, &face);
    }
    return Opened(err, face, error);
}

FacePtr OpenFace(const std::filesystem::path& path, FT_Long index, FT_Error* error) {
    FT_Face face = nullptr;
    FT_Error err;
    {
        std::lock_guard lock(FreeTypeLibrary::Lock());
        err = FT_New_Face(FreeTypeLibrary::Get(), path.c_str(), index, &face);
    }
    return Opened(err, face, error);
}

} // namespace gfx::text
