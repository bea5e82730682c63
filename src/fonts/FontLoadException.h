#pragma once

#include <string>

#include "platform/base/Exceptions.h"

namespace Ostrel::Fonts {

// A font that cannot be used: a file that is missing, damaged or not a font, or a face that no
// provider can load. The message names the font and the reason.
class FontLoadException : public Exception {
public:
    explicit FontLoadException(const std::string& message) : Exception(message) {}
};

} // namespace Ostrel::Fonts
