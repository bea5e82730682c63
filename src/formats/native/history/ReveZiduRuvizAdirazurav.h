#pragma once
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "formats/native/history/UndoIndex.h"
#include "formats/native/history/VuruUndoStackLoader.h"
#include "platform/base/Event.h"
#include "undo/base/UndoOperation.h"

namespace Ostrel::Storage {
class FileStream;
}
namespace Ostrel::Undo {
class IUndoDoc;
}

namespace Ostrel::Formats {

// Keeps one document's undo history on disk, in its data folder: "undo.json", a JSON array to which every pushed
// operation is appended in place, and "undoIndex.json", where each operation lies, which one the document is at
// and which one its saved file reflects. With the two files a document comes back after a restart or a crash
// with its whole undo stack; they double as its autosave.
//
// Operation events are handled on the thread that steps the undo stack (the render thread), one after another:
// an append reaches the operating system before the push event returns. The index file is rewritten whole, on a
// thread of its own, through a temporary file renamed over it: unforced writes wait 200 ms and give way to a
// newer request. Only the ten operations below the current one keep their states in memory; older ones are
// read back from "undo.json" when undo comes near them.
class ReveZiduRuvizAdirazurav {
public:
    // dataFolder: the document data folder of a document id (created when missing).
    ReveZiduRuvizAdirazurav(Undo::IUndoDoc& doc, std::function<std::filesystem::path(const Guid&)> dataFolder);
    ~ReveZiduRuvizAdirazurav();
    ReveZiduRuvizAdirazurav(const ReveZiduRuvizAdirazurav&) = delete;
    ReveZiduRuvizAdirazurav& operator=(const ReveZiduRuvizAdirazurav&) = delete;

    // Opens both files and restores the stored history into the document and its undo stack.
    UndoRestoreReport Load();
    // The current operation is the one the saved file reflects.
    void SavePoint();
    void SetTargetPath(std::optional<std::string> path);
    // Ends the history and removes its files (and the data folder when it is empty).
    void Delete();
    // Closes and deletes both files.
    void Clear();
    // Ends the subscriptions and closes both files, which stay on disk for the next start.
    void Dispose();

    // Writes any waiting index write now and returns once the index file holds every change made so far.
    void FlushIndex();
    // A copy of the index as it stands.
    UndoIndex Index() const;
    std::filesystem::path UndoFilePath() const;
    std::filesystem::path IndexFilePath() const;

    // Index write attempts before a failing one gives up.
    static constexpr int IndexWriteAttempts = 3;
    static constexpr std::chrono::milliseconds IndexWriteDelay{200};

private:
    void Initialize();
    void CloseFiles();
    void OnOperation(const UndoBase::UndoableOperationInvokeEventArgs& args);
    void Trim();
    // Appends the operation; false (logged, file restored) when it could not be written whole.
    bool Append(const UndoBase::UndoOperation& operation, UndoIndexItem& item);
    void CutUndoFile(std::int64_t length);
    void Unload(int stackIndex);
    void Reload(int stackIndex);
    void RequestIndexWrite(bool forced);
    void IndexLoop();
    void WriteIndexNow();

    Undo::IUndoDoc& m_doc;
    std::function<std::filesystem::path(const Guid&)> m_dataFolder;
    std::filesystem::path m_folder;
    std::shared_ptr<Storage::FileStream> m_undo;
    Subscription m_operationToken;
    Subscription m_idToken;
    bool m_deleted = false;
    bool m_disposed = false;
    bool m_loading = false;

    // The index, shared with the index thread.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    UndoIndex m_index;
    std::filesystem::path m_indexPath;
    std::uint64_t m_requested = 0;
    std::uint64_t m_written = 0;
    bool m_forced = false;
    std::chrono::steady_clock::time_point m_due;
    bool m_stop = false;
    std::thread m_indexThread;
};

} // namespace Ostrel::Formats
