#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/MissingFontFace.h"
#include "platform/base/Event.h"

namespace Ostrel::Fonts {

// The fonts a document uses that no provider has: one placeholder face per missing name. Per document;
// every member is safe from any thread at once.
class IMissingFontsService {
public:
    virtual ~IMissingFontsService() = default;

    // The placeholder of the name, made (and the name listed as missing) on the first call; concurrent
    // calls for one name get the same face. Raises MissingFontsChanged when the name is new.
    virtual std::shared_ptr<MissingFontFace> GetOrCreateMissingFace(std::string_view name) = 0;
    // Removes the names from the missing list, then raises MissingFontsChanged once.
    virtual void RemoveMissingFonts(std::span<const std::string> names) = 0;
    // The missing faces in the order they were first asked for.
    virtual std::vector<std::shared_ptr<MissingFontFace>> MissingFonts() const = 0;
    virtual bool HasMissingFonts() const = 0;
    // Raised on the thread that changed the list.
    virtual Event<>& MissingFontsChanged() = 0;
};

} // namespace Ostrel::Fonts
