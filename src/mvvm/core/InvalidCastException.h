#pragma once

#include <string>

#include "platform/base/Exceptions.h"

namespace Ostrel {

// A value cannot be converted to the type asked for (a stored property value, a command parameter).
class InvalidCastException : public Exception {
public:
    explicit InvalidCastException(const std::string& message = "Specified cast is not valid.") : Exception(message) {}
};

} // namespace Ostrel
