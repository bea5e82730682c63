#pragma once
#include <memory>

#include "formats/native/history/UndoIndex.h"
#include "undo/base/UndoOperation.h"

namespace Ostrel::Storage {
class Stream;
}
namespace Ostrel::Undo {
class IUndoDoc;
}

namespace Ostrel::Formats {

// What a restore could not do, for the warning the caller shows.
struct UndoRestoreReport {
    // The rollback from the saved file failed: nothing was added to the stack.
    bool RollbackFailed = false;
    // Operations that could not be read (each kept as a placeholder of its type) or not re-applied.
    int FailedOperations = 0;
};

// Restores a document's stored undo history: brings the document, as loaded from its saved file, to the
// history's current operation and rebuilds the undo stack with one entry per index item, so that stack
// positions and index items stay aligned. The ten operations below the save point or the current one and
// everything after them are read in full; older ones are placeholders of their type, read back on undo.
class VuruUndoStackLoader {
public:
    VuruUndoStackLoader(UndoIndex& index, Undo::IUndoDoc& doc);

    // Reads the index from indexStream (empty: keeps the index handed over), gives the document the index's id,
    // rolls back from the save and restores the operations from undoStream. Errors are logged and reported,
    // never thrown.
    UndoRestoreReport LoadStack(Storage::Stream& indexStream, const std::shared_ptr<Storage::Stream>& undoStream);

    // One operation from the undo file: the window of the item's bytes. Throws on a read error, and
    // FormatException for an item without bytes.
    static UndoBase::UndoOperation ReadOperation(const std::shared_ptr<Storage::Stream>& undoStream,
                                                 const UndoIndexItem& item, Undo::IUndoDoc& doc);

private:
    void LoadIndex(Storage::Stream& indexStream);
    void UpdateFirstPageId();
    void LoadOperations(const std::shared_ptr<Storage::Stream>& undoStream);
    bool RollbackFromSave(const std::shared_ptr<Storage::Stream>& undoStream);
    void FillEmptyOperations();
    void DeserializeOperations(const std::shared_ptr<Storage::Stream>& undoStream);
    void UnloadOldOperationOnRestore();

    UndoIndex& m_index;
    Undo::IUndoDoc& m_doc;
    UndoRestoreReport m_report;
};

} // namespace Ostrel::Formats
