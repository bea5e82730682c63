#pragma once

#include <string>

#include "platform/base/Exceptions.h"

namespace Ostrel::Formats {

// Data that does not have the form it must have: a damaged or hostile archive, an entry whose data does not
// match what its directory declares.
class InvalidDataException : public Exception {
public:
    explicit InvalidDataException(const std::string& message = "Found invalid data while decoding.")
        : Exception(message) {}
};

} // namespace Ostrel::Formats
