#pragma once

#include <memory>
#include <typeinfo>

#include "platform/base/Exceptions.h"
#include "undo/base/IState.h"

namespace Ostrel::Vaz {
class Layer;
}

namespace Ostrel::Undo {

class IUndoDoc;

// Applies one kind of state record to the document.
class IStateHandler {
public:
    virtual ~IStateHandler() = default;
    virtual void ApplyState(const UndoBase::IState& state) = 0;
};

// The common part of the handlers: the document, and the refresh most of them end with.
class StateHandlerCore : public IStateHandler {
public:
    explicit StateHandlerCore(IUndoDoc& doc) : m_doc(doc) {}

    // Tells the components service that the layer changed (so instances of a changed component follow)
    // and asks for a redraw of the layer.
    static void AffectAndRefresh(Vaz::Layer& layer);

protected:
    IUndoDoc& Doc() const { return m_doc; }
    static void AffectAndRefreshRender(Vaz::Layer& layer) { AffectAndRefresh(layer); }

private:
    IUndoDoc& m_doc;
};

// The base of the handler of the record type T.
template <class T>
class StateHandlerBase : public StateHandlerCore {
public:
    using StateHandlerCore::StateHandlerCore;

    // InvalidCastException for a record of another type.
    void ApplyState(const UndoBase::IState& state) final {
        auto* record = dynamic_cast<const T*>(&state);
        if (!record) throw InvalidCastException(std::string("State is not a ") + typeid(T).name());
        ApplyState(*record);
    }

    virtual void ApplyState(const T& state) = 0;
};

} // namespace Ostrel::Undo
