#pragma once
#include <string>

#include "platform/base/Exceptions.h"

namespace Ostrel::Storage {

// A failed file-system call: the operating system's error number (errno) and the path it concerned.
class IOErrorException : public IOException {
public:
    IOErrorException(const std::string& message, int errorCode, std::string path = {});

    int ErrorCode() const { return m_errorCode; }
    const std::string& Path() const { return m_path; }

    // Throws for the calling thread's errno, naming what failed and the path.
    [[noreturn]] static void ThrowLast(const std::string& what, const std::string& path);

private:
    int m_errorCode;
    std::string m_path;
};

// Tests that tell two kinds of I/O failure apart from the rest.
class IOExceptionExtensions {
public:
    IOExceptionExtensions() = delete;

    // No right to the file, or the file is held by another process (a lock that cannot be taken).
    static bool IsAccessDenied(const std::exception& error);
    // No space left on the device, or the user's disk quota is used up.
    static bool IsDiskFull(const std::exception& error);
};

} // namespace Ostrel::Storage
