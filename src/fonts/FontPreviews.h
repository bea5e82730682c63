#pragma once

#include <filesystem>
#include <string>

namespace Ostrel::Fonts {

class FontFamily;

// Previews of families for font lists: the family's name drawn in the family's regular face as SVG path
// data, kept as one small file per family in the previews folder so later runs read instead of render.
class FontPreviews {
public:
    // The folder previews are kept in; empty (the default until set) keeps them in memory only.
    // Process-wide; thread-safe.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();

    // The font size previews are drawn at.
    static constexpr float PreviewSize = 16;

    // The cached preview of the family, else renders it (and stores it when a folder is set). Blocking.
    // FontLoadException when the family has no face that loads.
    static std::string LoadOrRender(const FontFamily& family);
    // The preview of a family rendered now: the name's glyphs in the regular face, shaped one glyph per
    // code point, baseline at the face's ascent.
    static std::string Render(const FontFamily& family);
    // The file a family's preview is kept in: the name with unsafe characters replaced, plus a hash of the
    // exact name so that different names never share a file.
    static std::filesystem::path FileFor(const std::filesystem::path& folder, const std::string& familyName);
};

} // namespace Ostrel::Fonts
