// Declarations of the MVVM foundation's types, for headers that only name them.
#pragma once

namespace Ostrel {

class ICommand;
class IDispatcher;
class INotifyCollectionChanged;
class INotifyPropertyChanged;
class IRelayCommand;
class IWeakAction;
class Messenger;
class ObservableObject;
class RelayCommandAsync;
class UiThreadDispatcher;
class ViewModelBase;
struct NotifyCollectionChangedEventArgs;
struct PropertyChangedEventArgs;
template <class TModel>
class ModelViewModelBase;
template <class... T>
class RelayCommand;
template <class... T>
class WeakAction;
template <class... Ts>
class WeakFunc;

} // namespace Ostrel
