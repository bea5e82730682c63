#include "mvvm/core/ObservableObject.h"

#include <execinfo.h>
#include <atomic>
#include <typeinfo>

#include <cxxabi.h>

#include "platform/base/Exceptions.h"

namespace Ostrel {

namespace {

std::atomic<std::thread::id>& UiThreadSlot() {
    // The thread that first uses the class, until the application names the UI thread.
    static std::atomic<std::thread::id> thread{std::this_thread::get_id()};
    return thread;
}

std::atomic<std::shared_ptr<IDispatcher>>& DispatcherSlot() {
    static std::atomic<std::shared_ptr<IDispatcher>> dispatcher;
    return dispatcher;
}

std::atomic<std::shared_ptr<const ObservableObject::ErrorLoggerFunction>>& ErrorLoggerSlot() {
    static std::atomic<std::shared_ptr<const ObservableObject::ErrorLoggerFunction>> logger;
    return logger;
}

std::string Demangle(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && demangled ? demangled : name;
    std::free(demangled);
    return text;
}

// The current call stack, one frame a line, innermost first.
std::string StackText() {
    void* frames[64];
    int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    for (int i = 1; i < count; ++i) { // skip this function
        text += "\n   at ";
        text += symbols ? symbols[i] : "?";
    }
    std::free(symbols);
    return text;
}

} // namespace

ObservableObject::ObservableObject() { UiThreadSlot(); }

ObservableObject::~ObservableObject() = default;

void ObservableObject::RaisePropertyChanged(std::string_view propertyName) {
    if (std::this_thread::get_id() == UiThread()) {
        if (m_propertyChanged.HandlerCount() > 0)
            RaisePropertyChanged(PropertyChangedEventArgs(std::string(propertyName)));
        return;
    }

    if (auto logger = ErrorLogger()) logger("Error invoke from ui thread:" + StackText());

    auto dispatcher = Dispatcher();
    if (!dispatcher) throw InvalidOperationException("ObservableObject.Dispatcher is not set.");
    std::string name(propertyName);
    // The queued notification keeps its object alive until it has run, so it is not lost.
    if (auto self = weak_from_this().lock()) {
        dispatcher->Run([self = std::move(self), name] { self->RaisePropertyChanged(name); });
        return;
    }
    // Not owned by a shared_ptr: the caller keeps it alive until the UI thread has run the notification.
    dispatcher->Run([this, name] { RaisePropertyChanged(name); });
}

void ObservableObject::RaisePropertyChanged(const PropertyChangedEventArgs& args) {
    m_propertyChanged.Raise(*this, args);
}

void ObservableObject::CleanUp() {}

std::string ObservableObject::ToString() const { return Demangle(typeid(*this).name()); }

std::shared_ptr<IDispatcher> ObservableObject::Dispatcher() { return DispatcherSlot().load(); }

void ObservableObject::SetDispatcher(std::shared_ptr<IDispatcher> dispatcher) {
    DispatcherSlot().store(std::move(dispatcher));
}

std::thread::id ObservableObject::UiThread() { return UiThreadSlot().load(); }

void ObservableObject::SetUiThread(std::thread::id thread) { UiThreadSlot().store(thread); }

ObservableObject::ErrorLoggerFunction ObservableObject::ErrorLogger() {
    auto logger = ErrorLoggerSlot().load();
    return logger ? *logger : ErrorLoggerFunction();
}

void ObservableObject::SetErrorLogger(ErrorLoggerFunction logger) {
    ErrorLoggerSlot().store(logger ? std::make_shared<const ErrorLoggerFunction>(std::move(logger)) : nullptr);
}

} // namespace Ostrel
