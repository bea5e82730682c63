#include "fonts/FontsRows.h"

#include "app/container/GeneratedTypeFactory.h"
#include "fonts/FontsService.h"
#include "fonts/MissingFontsService.h"

namespace Ostrel::Fonts {

void AddFontsRows(GeneratedTypeFactory& factory) {
    factory.Row<FontsService>(
        [](PicoContainer& container) { return std::make_shared<FontsService>(container.TryGet<IFontSettings>()); });
    factory.Row<MissingFontsService>();
}

} // namespace Ostrel::Fonts
