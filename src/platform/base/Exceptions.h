// The exception types used across the code base. Operations throw at the point of failure; callers catch
// at operation boundaries and log.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel {

// Base of all of our exceptions. what() and Message() return the message text.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message = "An error occurred.") : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

class InvalidOperationException : public Exception {
public:
    explicit InvalidOperationException(
        const std::string& message = "Operation is not valid due to the current state of the object.")
        : Exception(message) {}
};

class ArgumentException : public Exception {
public:
    explicit ArgumentException(const std::string& message = "Value does not fall within the expected range.",
                               std::string paramName = {})
        : Exception(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          m_paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return m_paramName; }

private:
    std::string m_paramName;
};

// Takes the parameter's name, as its counterpart elsewhere does.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName = {}, const std::string& message = "Value cannot be null.")
        : ArgumentException(message, std::move(paramName)) {}
};

// Takes the parameter's name, as its counterpart elsewhere does.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(
        std::string paramName = {},
        const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message, std::move(paramName)) {}
};

class FormatException : public Exception {
public:
    explicit FormatException(const std::string& message = "Input string was not in a correct format.")
        : Exception(message) {}
};

class NotSupportedException : public Exception {
public:
    explicit NotSupportedException(const std::string& message = "Specified method is not supported.")
        : Exception(message) {}
};

class NotImplementedException : public Exception {
public:
    explicit NotImplementedException(const std::string& message = "The method or operation is not implemented.")
        : Exception(message) {}
};

class OperationCanceledException : public Exception {
public:
    explicit OperationCanceledException(const std::string& message = "The operation was canceled.")
        : Exception(message) {}
};

class TaskCanceledException : public OperationCanceledException {
public:
    explicit TaskCanceledException(const std::string& message = "A task was canceled.")
        : OperationCanceledException(message) {}
};

class TimeoutException : public Exception {
public:
    explicit TimeoutException(const std::string& message = "The operation has timed out.") : Exception(message) {}
};

// Takes the disposed object's name, as its counterpart elsewhere does.
class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(std::string objectName = {},
                                     const std::string& message = "Cannot access a disposed object.")
        : InvalidOperationException(objectName.empty() ? message : message + " Object name: '" + objectName + "'."),
          m_objectName(std::move(objectName)) {}
    const std::string& ObjectName() const { return m_objectName; }

private:
    std::string m_objectName;
};

class IOException : public Exception {
public:
    explicit IOException(const std::string& message = "I/O error occurred.") : Exception(message) {}
};

class FileNotFoundException : public IOException {
public:
    explicit FileNotFoundException(const std::string& message = "Unable to find the specified file.",
                                   std::string fileName = {})
        : IOException(message), m_fileName(std::move(fileName)) {}
    const std::string& FileName() const { return m_fileName; }

private:
    std::string m_fileName;
};

// A value cannot be converted to the type asked for (a stored property value, a command parameter).
class InvalidCastException : public Exception {
public:
    explicit InvalidCastException(const std::string& message = "Specified cast is not valid.") : Exception(message) {}
};

// A value does not fit the type it is converted to.
class OverflowException : public Exception {
public:
    explicit OverflowException(const std::string& message = "Arithmetic operation resulted in an overflow.")
        : Exception(message) {}
};

// A missing value where one is required (a null converted to a value type; the message names the type).
class NullReferenceException : public Exception {
public:
    explicit NullReferenceException(
        const std::string& message = "Object reference not set to an instance of an object.")
        : Exception(message) {}
};

class KeyNotFoundException : public Exception {
public:
    explicit KeyNotFoundException(const std::string& message = "The given key was not present in the dictionary.")
        : Exception(message) {}
};

// Several failures at once (callbacks of one cancellation, tasks of one WhenAll). The message is the first
// inner exception's.
class AggregateException : public Exception {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner)
        : Exception(FirstMessage(inner)), m_inner(std::move(inner)) {}
    const std::vector<std::exception_ptr>& InnerExceptions() const { return m_inner; }

private:
    static std::string FirstMessage(const std::vector<std::exception_ptr>& inner) {
        if (!inner.empty() && inner.front()) {
            try {
                std::rethrow_exception(inner.front());
            } catch (const std::exception& e) {
                return std::string("One or more errors occurred. (") + e.what() + ")";
            } catch (...) {
            }
        }
        return "One or more errors occurred.";
    }
    std::vector<std::exception_ptr> m_inner;
};

} // namespace Ostrel
