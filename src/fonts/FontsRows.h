#pragma once

namespace Ostrel {
class GeneratedTypeFactory;
}

namespace Ostrel::Fonts {

// Rows of the font catalogue's injectable classes for the composition root: FontsService (over the
// container's IFontSettings when one is registered, else in-memory defaults) and MissingFontsService.
// The per-document DocumentFontsService is made by the document root, which knows its document.
// Start-up passes this to GeneratedTypeFactory::AddRowSource.
void AddFontsRows(GeneratedTypeFactory& factory);

} // namespace Ostrel::Fonts
