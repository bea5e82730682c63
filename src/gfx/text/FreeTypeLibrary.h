// The process's FreeType library. Private to gfx.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gfx::text {

// FreeType allows faces to be used on different threads but not to be created or destroyed concurrently
// on one library: hold Lock() around FT_New_*_Face and FT_Done_Face.
class FreeTypeLibrary {
public:
    static FT_Library Get();
    static std::mutex& Lock();
};

// Closes a face under the library's lock.
struct FaceCloser {
    void operator()(FT_Face face) const noexcept;
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// Opens face index of size bytes at data (kept alive by the caller while the face lives), or of a font
// file; null with *error set (when given) on failure. Takes the library's lock.
FacePtr OpenFace(const uint8_t* data, size_t size, FT_Long index, FT_Error* error = nullptr);
FacePtr OpenFace(const std::filesystem::path& path, FT_Long index, FT_Error* error = nullptr);

} // namespace gfx::text
