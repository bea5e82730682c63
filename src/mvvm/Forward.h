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
template <class T>
class ObservableCollection;
template <class T>
class ReadonlyObservableCollectionBase;
template <class TModel, class TViewModel, class TCollection>
class ModelToViewModelCollection;
template <class TModel, class TViewModel, class TCollection>
class DraggableModelToViewModelCollection;
template <class TModel, class TChild, class TChildViewModel>
class ModelWithChildsViewModelBase;
template <class TModel, class TChild, class TChildViewModel>
class ModelWithSortedChildsViewModelBase;
template <class TViewModel, class TCollection>
class SortedObservableCollection;
class IList;
class ModelToViewModelCollectionExtensions;
class ObservableCollectionExtensions;
template <class... T>
class RelayCommand;
template <class... T>
class WeakAction;
template <class... Ts>
class WeakFunc;

} // namespace Ostrel
