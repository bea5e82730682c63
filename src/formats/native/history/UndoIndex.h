#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Guid.h"
#include "undo/base/OperationType.h"

namespace Ostrel::Formats {

// Where one operation lies in "undo.json": its type, the offset of its "{" and its byte count up to its "}".
struct UndoIndexItem {
    UndoBase::OperationType Type = UndoBase::OperationType::Unknown;
    std::int64_t Start = 0;
    std::int32_t Length = 0;

    // An item whose append failed holds no bytes; a restore makes it a placeholder.
    bool HasBytes() const { return Length > 0; }
    std::int64_t End() const { return Start + Length; }
    bool operator==(const UndoIndexItem&) const = default;
};

// "undoIndex.json": the operations of a document's history in stack order, the one the document is at, the one
// its saved file reflects, and the operations to undo from the saved file back to where the history branched.
struct UndoIndex {
    // -1 when no operation is applied.
    std::int32_t CurrentPosition = 0;
    std::int32_t SavePosition = 0;
    Guid DocumentId;
    std::optional<std::string> TargetFilePath;
    std::vector<UndoIndexItem> Items;
    std::vector<UndoIndexItem> SaveRollback;

    // A fresh history: no operation applied.
    static UndoIndex GetDefaultIndex() {
        UndoIndex index;
        index.CurrentPosition = -1;
        return index;
    }
    bool AtEnd() const { return static_cast<std::int64_t>(Items.size()) == std::int64_t{CurrentPosition} + 1; }
    void CopyValuesFrom(const UndoIndex& other) { *this = other; }
    bool operator==(const UndoIndex&) const = default;
};

} // namespace Ostrel::Formats
