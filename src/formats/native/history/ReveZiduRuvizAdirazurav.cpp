#include "formats/native/history/ReveZiduRuvizAdirazurav.h"

#include <algorithm>
#include <limits>

#include "app/logging/Logger.h"
#include "formats/native/history/VuruUndoIndex.h"
#include "formats/native/states/OperationRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "model/DocumentLayer.h"
#include "platform/base/Exceptions.h"
#include "storage/io/FileStream.h"
#include "storage/io/MemoryStream.h"
#include "undo/IUndoDoc.h"
#include "undo/UndoService.h"

namespace Ostrel::Formats {

namespace {

constexpr const char* HistoryFeature = "Undo       ";
constexpr const char* UndoFileName = "undo.json";
constexpr const char* IndexFileName = "undoIndex.json";

void WriteBytes(Storage::Stream& stream, std::string_view text) {
    stream.Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace

ReveZiduRuvizAdirazurav::ReveZiduRuvizAdirazurav(Undo::IUndoDoc& doc,
                                                 std::function<std::filesystem::path(const Guid&)> dataFolder)
    : m_doc(doc), m_dataFolder(std::move(dataFolder)), m_index(UndoIndex::GetDefaultIndex()) {
    m_operationToken = doc.UndoService().OperationInvoked().Subscribe(
        [this](const UndoBase::UndoableOperationInvokeEventArgs& args) { OnOperation(args); });
    m_idToken = doc.DocumentRoot().IdChanged().Subscribe([this](Vaz::DocumentLayer& root) {
        {
            std::lock_guard lock(m_mutex);
            m_index.DocumentId = root.Id();
        }
        // A restore that gives the document its history's id keeps reading the files it opened.
        if (m_undo && !m_loading) Initialize();
    });
    m_indexThread = std::thread([this] { IndexLoop(); });
}

ReveZiduRuvizAdirazurav::~ReveZiduRuvizAdirazurav() {
    Dispose();
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_indexThread.joinable()) m_indexThread.join();
}

std::filesystem::path ReveZiduRuvizAdirazurav::UndoFilePath() const { return m_folder / UndoFileName; }

std::filesystem::path ReveZiduRuvizAdirazurav::IndexFilePath() const { return m_folder / IndexFileName; }

UndoIndex ReveZiduRuvizAdirazurav::Index() const {
    std::lock_guard lock(m_mutex);
    return m_index;
}

void ReveZiduRuvizAdirazurav::Initialize() {
    auto id = m_doc.DocumentRoot().Id();
    auto folder = m_dataFolder(id);
    if (m_undo && m_undo->Path() == folder / UndoFileName) return;
    FlushIndex();
    CloseFiles();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    m_folder = folder;
    // A process that died while replacing the index leaves its temporary file behind.
    Storage::FileSystem::RemoveLeftTemporaries(folder / IndexFileName, std::chrono::seconds(0));
    m_undo = std::make_shared<Storage::FileStream>(folder / UndoFileName, Storage::FileMode::OpenOrCreate,
                                                   Storage::FileAccess::ReadWrite);
    std::lock_guard lock(m_mutex);
    m_index.DocumentId = id;
    m_indexPath = folder / IndexFileName;
}

void ReveZiduRuvizAdirazurav::CloseFiles() {
    if (m_undo) m_undo->Dispose();
    m_undo.reset();
    std::lock_guard lock(m_mutex);
    m_indexPath.clear();
}

UndoRestoreReport ReveZiduRuvizAdirazurav::Load() {
    Initialize();
    UndoIndex index = Index();
    std::vector<std::uint8_t> stored;
    try {
        if (std::filesystem::exists(IndexFilePath())) stored = Storage::FileSystem::ReadAllBytes(IndexFilePath());
    } catch (const std::exception& e) {
        Logger::Log(e);
    }
    Storage::MemoryStream indexStream(std::move(stored));
    m_loading = true;
    UndoRestoreReport report;
    try {
        report = VuruUndoStackLoader(index, m_doc).LoadStack(indexStream, m_undo);
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    std::lock_guard lock(m_mutex);
    m_index = index;
    m_index.DocumentId = m_doc.DocumentRoot().Id();
    return report;
}

void ReveZiduRuvizAdirazurav::OnOperation(const UndoBase::UndoableOperationInvokeEventArgs& args) {
    if (m_deleted || m_disposed || !args.Operation) return;
    try {
        if (!m_undo) Initialize();
        const int pos = m_doc.UndoService().Stack().Position();
        switch (args.EventType) {
            case UndoBase::OperationEventType::Undo:
            case UndoBase::OperationEventType::Redo: {
                std::lock_guard lock(m_mutex);
                m_index.CurrentPosition = pos;
                break;
            }
            case UndoBase::OperationEventType::Push: {
                bool atEnd;
                {
                    std::lock_guard lock(m_mutex);
                    atEnd = m_index.AtEnd();
                }
                if (!atEnd) Trim();
                UndoIndexItem item{args.Operation->Type, 0, 0};
                Append(*args.Operation, item);
                // The item joins the index only once its bytes are in the file.
                std::lock_guard lock(m_mutex);
                m_index.Items.push_back(item);
                m_index.CurrentPosition = pos;
                break;
            }
            default: throw ArgumentOutOfRangeException("EventType", "unexpected operation event");
        }
        RequestIndexWrite(false);
        if (args.EventType == UndoBase::OperationEventType::Undo)
            Reload(pos - 5);
        else
            Unload(pos - 10);
    } catch (const std::exception& e) {
        Logger::Log(e, HistoryFeature);
    }
}

void ReveZiduRuvizAdirazurav::Trim() {
    std::optional<std::int64_t> cut;
    {
        std::lock_guard lock(m_mutex);
        const int cur = m_index.CurrentPosition;
        const int save = m_index.SavePosition;
        const int rb = static_cast<int>(m_index.SaveRollback.size());
        const int tail = static_cast<int>(m_index.Items.size()) - cur - 1;
        if (tail <= 0) return;
        if (cur < save - rb) {
            // The saved file reflects an undone operation: remember how to get back from it to the branch.
            for (int i = std::min(save - rb, static_cast<int>(m_index.Items.size()) - 1); i > cur; --i)
                m_index.SaveRollback.push_back(m_index.Items[static_cast<std::size_t>(i)]);
            m_index.Items.resize(static_cast<std::size_t>(cur + 1));
        } else {
            m_index.Items.resize(static_cast<std::size_t>(std::max(cur + 1, 0)));
            if (!m_index.Items.empty()) {
                // Never below an operation that the save rollback still reads.
                std::int64_t keep = 0;
                for (const auto& item : m_index.Items) keep = std::max(keep, item.End());
                for (const auto& item : m_index.SaveRollback) keep = std::max(keep, item.End());
                cut = keep + 1;
            }
        }
    }
    if (cut) {
        // The index on disk must stop naming the dropped operations before their bytes go.
        RequestIndexWrite(true);
        FlushIndex();
        CutUndoFile(*cut);
    }
}

void ReveZiduRuvizAdirazurav::CutUndoFile(std::int64_t length) {
    if (length < m_undo->Length()) m_undo->SetLength(length);
}

bool ReveZiduRuvizAdirazurav::Append(const UndoBase::UndoOperation& operation, UndoIndexItem& item) {
    if (m_deleted) return false;
    const std::int64_t before = m_undo->Length();
    try {
        if (before == 0) {
            m_undo->SetPosition(0);
            WriteBytes(*m_undo, "[");
        } else {
            m_undo->SetPosition(before - 1);
            WriteBytes(*m_undo, ",\n");
        }
        item.Start = m_undo->Position();
        {
            VuruWriter writer(*m_undo);
            WriteUndoOperation(writer, operation);
            writer.Dispose();
        }
        const auto length = m_undo->Position() - item.Start;
        if (length > std::numeric_limits<std::int32_t>::max()) throw IOException("undo operation is too large");
        item.Length = static_cast<std::int32_t>(length);
        WriteBytes(*m_undo, "]");
        m_undo->Flush();
        return true;
    } catch (const std::exception& e) {
        Logger::Log("push operation failed: " + UndoBase::OperationTypeExtensions::GetName(operation.Type),
                    LogStatus::Fail, HistoryFeature);
        Logger::Log(e, HistoryFeature);
        // Nothing of a partial object stays: the file gets its old bytes back, the item names no bytes.
        item.Start = 0;
        item.Length = 0;
        try {
            m_undo->SetLength(before);
            if (before > 0) {
                m_undo->SetPosition(before - 1);
                WriteBytes(*m_undo, "]");
            }
        } catch (const std::exception& restore) {
            Logger::Log(restore, HistoryFeature);
        }
        return false;
    }
}

void ReveZiduRuvizAdirazurav::Unload(int stackIndex) {
    if (stackIndex < 0) return;
    const auto& operations = m_doc.UndoService().Stack().Operations();
    if (stackIndex < static_cast<int>(operations.size())) operations[static_cast<std::size_t>(stackIndex)]->Unload();
}

void ReveZiduRuvizAdirazurav::Reload(int stackIndex) {
    if (stackIndex < 0 || !m_undo) return;
    const auto& operations = m_doc.UndoService().Stack().Operations();
    if (stackIndex >= static_cast<int>(operations.size())) return;
    auto& operation = *operations[static_cast<std::size_t>(stackIndex)];
    if (!operation.Start.empty() || !operation.Final.empty()) return;
    UndoIndexItem item;
    {
        std::lock_guard lock(m_mutex);
        if (stackIndex >= static_cast<int>(m_index.Items.size())) return;
        item = m_index.Items[static_cast<std::size_t>(stackIndex)];
    }
    try {
        operation.Load(VuruUndoStackLoader::ReadOperation(m_undo, item, m_doc));
    } catch (const std::exception& e) {
        Logger::Log(e);
    }
}

void ReveZiduRuvizAdirazurav::SavePoint() {
    {
        std::lock_guard lock(m_mutex);
        m_index.SavePosition = m_index.CurrentPosition;
        m_index.SaveRollback.clear();
    }
    RequestIndexWrite(true);
}

void ReveZiduRuvizAdirazurav::SetTargetPath(std::optional<std::string> path) {
    {
        std::lock_guard lock(m_mutex);
        if (m_index.TargetFilePath == path) return;
        m_index.TargetFilePath = std::move(path);
    }
    RequestIndexWrite(true);
}

void ReveZiduRuvizAdirazurav::Delete() {
    Dispose();
    {
        std::lock_guard lock(m_mutex);
        m_deleted = true;
    }
    Clear();
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove(m_folder, ignored);
}

void ReveZiduRuvizAdirazurav::Clear() {
    FlushIndex();
    auto folder = m_folder.empty() ? m_dataFolder(m_doc.DocumentRoot().Id()) : m_folder;
    CloseFiles();
    std::error_code ignored;
    std::filesystem::remove(folder / IndexFileName, ignored);
    std::filesystem::remove(folder / UndoFileName, ignored);
    std::lock_guard lock(m_mutex);
    auto id = m_index.DocumentId;
    auto path = m_index.TargetFilePath;
    m_index = UndoIndex::GetDefaultIndex();
    m_index.DocumentId = id;
    m_index.TargetFilePath = path;
}

void ReveZiduRuvizAdirazurav::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    m_operationToken.Reset();
    m_idToken.Reset();
    FlushIndex();
    CloseFiles();
}

void ReveZiduRuvizAdirazurav::RequestIndexWrite(bool forced) {
    {
        std::lock_guard lock(m_mutex);
        ++m_requested;
        // A newer request replaces a waiting one; a forced one is written at once.
        m_forced = m_forced || forced;
        m_due = std::chrono::steady_clock::now() + (m_forced ? std::chrono::milliseconds(0) : IndexWriteDelay);
    }
    m_changed.notify_all();
}

void ReveZiduRuvizAdirazurav::FlushIndex() {
    std::unique_lock lock(m_mutex);
    if (m_written == m_requested) return;
    m_forced = true;
    m_due = std::chrono::steady_clock::now();
    m_changed.notify_all();
    const auto target = m_requested;
    m_changed.wait(lock, [&] { return m_written >= target || m_stop; });
}

void ReveZiduRuvizAdirazurav::IndexLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stop || m_written != m_requested; });
        if (m_stop) return;
        if (!m_forced && std::chrono::steady_clock::now() < m_due) {
            m_changed.wait_until(lock, m_due);
            continue;
        }
        const auto target = m_requested;
        m_forced = false;
        lock.unlock();
        WriteIndexNow();
        lock.lock();
        m_written = std::max(m_written, target);
        m_changed.notify_all();
    }
}

void ReveZiduRuvizAdirazurav::WriteIndexNow() {
    UndoIndex index;
    std::filesystem::path path;
    {
        std::lock_guard lock(m_mutex);
        if (m_deleted || m_indexPath.empty() || m_index.Items.empty()) return;
        if (m_index.Items.size() == 1 && m_index.Items.front().Type == UndoBase::OperationType::Initialize) return;
        index = m_index;
        path = m_indexPath;
    }
    auto text = VuruUndoIndexWriter::ToJson(index);
    for (int attempt = 1;; ++attempt) {
        try {
            // A crash leaves the old index or the new one, never a part of either.
            Storage::FileSystem::WriteAllTextAtomically(path, text);
            return;
        } catch (const std::exception& e) {
            if (attempt == IndexWriteAttempts) {
                Logger::Log(e, HistoryFeature);
                return;
            }
        }
    }
}

} // namespace Ostrel::Formats
