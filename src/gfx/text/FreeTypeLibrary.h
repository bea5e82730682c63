// The process's FreeType library. Private to gfx.
#pragma once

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

} // namespace gfx::text
