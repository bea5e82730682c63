#pragma once

#include <vector>

#include "undo/base/UndoOperation.h"

namespace Ostrel::UndoBase {

// The pushed operations, oldest first, and the index of the last one that is done (-1 when none is).
class UndoStack {
public:
    // Not empty, a done operation, and that operation is not the document's Initialize step.
    bool CanUndo() const;
    bool CanRedo() const { return m_position < Count() - 1; }
    // The operation at the position, then moves back. Test CanUndo first.
    UndoOperationPtr Undo();
    // Moves forward, then the operation there. Test CanRedo first.
    UndoOperationPtr Redo();
    UndoOperationPtr PeekUndo() const;
    UndoOperationPtr PeekRedo() const;
    // setCurrent drops the redo tail, appends and makes the operation current; otherwise it only appends
    // (the redo part of a stored history).
    void Push(UndoOperationPtr operation, bool setCurrent);
    // Moves the position by delta without looking at the operations (takes back a move whose states
    // failed to apply).
    void MovePosition(int delta) { m_position += delta; }
    void Clear();

    int Position() const { return m_position; }
    int Count() const { return static_cast<int>(m_operations.size()); }
    const std::vector<UndoOperationPtr>& Operations() const { return m_operations; }

private:
    std::vector<UndoOperationPtr> m_operations;
    int m_position = -1;
};

} // namespace Ostrel::UndoBase
