#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "mvvm/core/IDispatcher.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"

namespace Ostrel {

// Base of every view model: change notification by property name, delivered on the UI thread.
//
// The three process-wide fields (Dispatcher, UiThread, ErrorLogger) are set by the application at
// start-up, before any view model exists. A notification raised on another thread is reported through
// ErrorLogger and re-posted to the UI thread through Dispatcher.
//
// View models live in std::shared_ptr; a notification re-posted from another thread keeps its object
// alive until it has run.
class ObservableObject : public INotifyPropertyChanged, public std::enable_shared_from_this<ObservableObject> {
public:
    using ErrorLoggerFunction = std::function<void(const std::string&)>;

    ObservableObject();
    ObservableObject(const ObservableObject&) = delete;
    ObservableObject& operator=(const ObservableObject&) = delete;
    ~ObservableObject() override;

    // Subscribing and unsubscribing are safe from any thread.
    PropertyChangedEvent& PropertyChanged() override { return m_propertyChanged; }

    // Notifies the subscribers that the named property changed, on the UI thread: at once when called
    // there (nothing is built without subscribers), otherwise reported and re-posted.
    void RaisePropertyChanged(std::string_view propertyName);

    // Calls the subscribers at once on the calling thread, without the thread test.
    void RaisePropertyChanged(const PropertyChangedEventArgs& args);

    // Ends the view model's life: derived view models drop the subscriptions they made.
    virtual void CleanUp();

    // Text form, for logs and debugging.
    virtual std::string ToString() const;

    static std::shared_ptr<IDispatcher> Dispatcher();
    static void SetDispatcher(std::shared_ptr<IDispatcher> dispatcher);

    // The UI thread; until set, the thread that first used the class.
    static std::thread::id UiThread();
    static void SetUiThread(std::thread::id thread);

    // Receives the report of a notification raised on a wrong thread (and of errors dropped by weak
    // delegates). Empty until set.
    static ErrorLoggerFunction ErrorLogger();
    static void SetErrorLogger(ErrorLoggerFunction logger);

private:
    PropertyChangedEvent m_propertyChanged;
};

} // namespace Ostrel
