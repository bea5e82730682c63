#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "fonts/FontEnums.h"
#include "fonts/FontFace.h"
#include "fonts/FontFamily.h"
#include "platform/base/Event.h"
#include "platform/base/Task.h"

namespace Ostrel::Fonts {

// A source of font families for the catalogue (system fonts, the program's UI family, the web-font
// catalogue, a document's embedded fonts). Every member is safe to call from any thread.
class IFontProvider {
public:
    virtual ~IFontProvider() = default;

    virtual FontProviderType ProviderType() const = 0;
    // Completes when the provider's current list has loaded; never faults (a failed load is logged and
    // leaves the list as it was). A reload replaces it.
    virtual Task<> LoadingTask() const = 0;
    // The families in the provider's order (a snapshot).
    virtual std::vector<FontFamily::Ptr> Families() const = 0;
    // The family of that name, compared without regard to ASCII case; null when none.
    virtual FontFamily::Ptr FindFamily(std::string_view name) const = 0;
    // The face of that key: the exact key, else the key without regard to ASCII case, else the regular
    // face of a family of that name. Null when the provider does not know the name.
    virtual FontFace::Ptr FindFace(std::string_view key) const = 0;

    // Raised, on the thread that changed it, when the family list changes.
    virtual Event<>& FamiliesChanged() = 0;
    // Raised when a face's data becomes available or changes (a downloaded web face).
    virtual Event<const FontFace::Ptr&>& FaceChanged() = 0;
};

} // namespace Ostrel::Fonts
