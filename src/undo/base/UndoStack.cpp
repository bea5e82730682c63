#include "undo/base/UndoStack.h"

namespace Ostrel::UndoBase {

bool UndoStack::CanUndo() const {
    return !m_operations.empty() && m_position >= 0 && m_position < Count() &&
           m_operations[static_cast<std::size_t>(m_position)]->Type != OperationType::Initialize;
}

UndoOperationPtr UndoStack::Undo() {
    auto operation = PeekUndo();
    --m_position;
    return operation;
}

UndoOperationPtr UndoStack::Redo() {
    ++m_position;
    return PeekUndo();
}

UndoOperationPtr UndoStack::PeekUndo() const {
    if (m_position < 0 || m_position >= Count()) return nullptr;
    return m_operations[static_cast<std::size_t>(m_position)];
}

UndoOperationPtr UndoStack::PeekRedo() const {
    if (m_position + 1 < 0 || m_position + 1 >= Count()) return nullptr;
    return m_operations[static_cast<std::size_t>(m_position + 1)];
}

void UndoStack::Push(UndoOperationPtr operation, bool setCurrent) {
    if (setCurrent) {
        while (m_position < Count() - 1) m_operations.pop_back();
        m_operations.push_back(std::move(operation));
        m_position = Count() - 1;
    } else {
        m_operations.push_back(std::move(operation));
    }
}

void UndoStack::Clear() {
    m_operations.clear();
    m_position = -1;
}

} // namespace Ostrel::UndoBase
