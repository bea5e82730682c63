#include "fonts/FontFolders.h"

#include "app/entry/OstrelProgram.h"

namespace Ostrel::Fonts {

FontFolders FontFolders::Default() {
    const auto root = OstrelProgram::AppDataFolder();
    return {root / "Fonts", root / "Fonts" / "Previews", root / "Cache"};
}

} // namespace Ostrel::Fonts
