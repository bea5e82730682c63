// A service that cannot be resolved or built. The message is the requested type's short name
// (without namespace), e.g. "ISettingsService", and nothing else.
#pragma once

#include "platform/base/Exceptions.h"

namespace Ostrel {

class IoCException : public Exception {
public:
    explicit IoCException(const std::string& shortTypeName) : Exception(shortTypeName) {}
};

} // namespace Ostrel
