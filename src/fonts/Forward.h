// Forward declarations of the font catalogue's types.
#pragma once

namespace Ostrel::Fonts {

class DefaultFont;
class DocumentFontsService;
class EmbeddedFontFace;
class EmbeddedFontFamily;
class FontFace;
class FontFamily;
class FontsService;
class GlyphTypeface;
class GoogleFontFace;
class GoogleFontFamily;
class IDocumentFontsService;
class IFontFamilyItem;
class IFontProvider;
class IFontsService;
class IMissingFontsService;
class MissingFontFace;
class MissingFontsService;
class SystemFontFace;
class SystemFontsProvider;
struct FontMetrics;

} // namespace Ostrel::Fonts
