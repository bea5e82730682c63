#include "storage/io/IOErrorException.h"

#include <cerrno>
#include <cstring>

namespace Ostrel::Storage {

IOErrorException::IOErrorException(const std::string& message, int errorCode, std::string path)
    : IOException(message), m_errorCode(errorCode), m_path(std::move(path)) {}

void IOErrorException::ThrowLast(const std::string& what, const std::string& path) {
    int code = errno;
    std::string message = what + " failed: " + std::strerror(code);
    if (!path.empty()) message += " (" + path + ")";
    throw IOErrorException(message, code, path);
}

bool IOExceptionExtensions::IsAccessDenied(const std::exception& error) {
    auto* io = dynamic_cast<const IOErrorException*>(&error);
    if (!io) return false;
    int code = io->ErrorCode();
    return code == EACCES || code == EPERM || code == EWOULDBLOCK || code == EROFS || code == ETXTBSY;
}

bool IOExceptionExtensions::IsDiskFull(const std::exception& error) {
    auto* io = dynamic_cast<const IOErrorException*>(&error);
    return io && (io->ErrorCode() == ENOSPC || io->ErrorCode() == EDQUOT);
}

} // namespace Ostrel::Storage
