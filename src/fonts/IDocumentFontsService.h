#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/EmbeddedFontFace.h"
#include "fonts/FontFamily.h"
#include "fonts/IFontProvider.h"
#include "fonts/IFontSourceEntry.h"
#include "fonts/IFontTextLayer.h"
#include "fonts/IFontsDocument.h"
#include "gfx/SKData.h"
#include "platform/base/Task.h"

namespace Ostrel {
class TextStyle;
}

namespace Ostrel::Fonts {

// The fonts a document carries: the bytes of its font files (by file name) and the embedded faces made
// from them. It is the font provider of those faces; the tab registers it with the font catalogue first
// and unregisters it when the tab closes. Every member is safe from any thread unless it says otherwise.
//
// Embedded face keys are the fonts' PostScript names (a font registered directly keeps the key it was
// given, which is also its family name). Font files are kept under their file name, the SHA-1 of the
// bytes in hexadecimal plus the font's extension; the package entry of a file is "fonts/" + file name.
class IDocumentFontsService : public IFontProvider {
public:
    // The document's embedded faces, in order (empty when it embeds none).
    virtual std::vector<std::shared_ptr<EmbeddedFontFace>> EmbeddedFonts() const = 0;
    // The families of the embedded faces.
    virtual std::vector<FontFamily::Ptr> GetFamilies() const = 0;
    // The first embedded face whose key is name; false when none.
    virtual bool TryGetFontFace(std::string_view name, std::shared_ptr<EmbeddedFontFace>& face) const = 0;

    // The bytes of a font file by file name ("abc.ttf") or package entry name ("fonts/abc.ttf");
    // KeyNotFoundException for a name the service does not hold.
    virtual gfx::SKData::Ptr GetFontBytes(std::string_view name) const = 0;
    virtual gfx::SKData::Ptr TryGetFontBytes(std::string_view name) const = 0;

    // Reads each package entry (opened here, on the calling thread, read on the worker pool) into the
    // font bytes under its name. Completes when all are read (at once for none); faults with the first
    // failure (an entry that cannot be opened or read, or one larger than 256 MiB).
    virtual Task<> FillSourceFontsAsync(std::vector<std::shared_ptr<IFontSourceEntry>> entries) = 0;
    // Loads the faces that the descriptions name (a document record's font references) from the font
    // bytes, on the worker pool, and adds them to the embedded faces grouped by family. A description
    // whose bytes are missing or are not a font is logged and skipped; it stays a missing font.
    virtual Task<> LoadFontsInfoAsync(std::vector<std::shared_ptr<EmbeddedFontFace>> faces) = 0;
    // In the given text styles and in the styles of the given text layers, replaces each missing face
    // whose name is an embedded face's key by that face, and refreshes each text layer in which a face
    // was replaced. On the thread that owns the document; completes before it returns.
    virtual Task<> ApplyEmbeddedFonts(const std::vector<std::shared_ptr<TextStyle>>& textStyles,
                                      const std::vector<std::shared_ptr<TextStyle>>& libraryTextStyles,
                                      const std::vector<std::shared_ptr<IFontTextLayer>>& pageTextLayers,
                                      const std::vector<std::shared_ptr<IFontTextLayer>>& libraryTextLayers) = 0;
    // Registers a font file under key (its family name and face key). False, with the reason logged,
    // when the bytes are not a font.
    virtual bool LoadFontDirectly(const std::string& key, gfx::SKData::Ptr bytes) = 0;

    // The families of the faces the document's text uses (text layers, their runs, its shared styles),
    // each holding only its used faces; missing faces are left out. On the thread that owns the document.
    virtual std::vector<FontFamily::Ptr> GetUsedEmbeddableFonts() = 0;
    // Makes the given families (with their faces) the document's whole set of embedded fonts: the former
    // set is cleared, each face's font file is stored and registered as an embedded face. Faults, leaving
    // the former set, when a face's font file cannot be read.
    virtual Task<> EmbedFonts(std::vector<FontFamily::Ptr> families) = 0;
};

} // namespace Ostrel::Fonts
