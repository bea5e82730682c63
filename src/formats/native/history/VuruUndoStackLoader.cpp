#include "formats/native/history/VuruUndoStackLoader.h"

#include <algorithm>

#include "app/logging/Logger.h"
#include "formats/native/history/VuruUndoIndex.h"
#include "formats/native/reading/VuruReader.h"
#include "formats/native/states/OperationRecords.h"
#include "model/DocumentLayer.h"
#include "model/ILayersCollection.h"
#include "model/LayersBag.h"
#include "model/PageLayer.h"
#include "platform/base/Exceptions.h"
#include "storage/io/SubReadStream.h"
#include "undo/IUndoDoc.h"
#include "undo/UndoService.h"

namespace Ostrel::Formats {

namespace {

constexpr const char* RestoreFeature = "Undo       ";

// The id of the first page of a document with the given id: the id's bytes, read as one little-endian number,
// plus one.
Guid Increment(const Guid& id) {
    auto bytes = id.ToByteArray();
    for (auto& byte : bytes)
        if (++byte != 0) break;
    return Guid::FromBytes(bytes);
}

// A stack entry that holds only its type: the operation is read back from the file when undo reaches it.
UndoBase::UndoOperationPtr Placeholder(UndoBase::OperationType type) {
    return std::make_shared<UndoBase::UndoOperation>(type);
}

} // namespace

VuruUndoStackLoader::VuruUndoStackLoader(UndoIndex& index, Undo::IUndoDoc& doc) : m_index(index), m_doc(doc) {}

UndoBase::UndoOperation VuruUndoStackLoader::ReadOperation(const std::shared_ptr<Storage::Stream>& undoStream,
                                                           const UndoIndexItem& item, Undo::IUndoDoc& doc) {
    if (!item.HasBytes()) throw FormatException("the operation was never written to the undo file");
    Storage::SubReadStream window(undoStream, item.Start, item.Length, false);
    VuruReader reader(window, std::dynamic_pointer_cast<Vaz::DocumentLayer>(doc.DocumentRoot().shared_from_this()));
    return ReadUndoOperation(reader);
}

UndoRestoreReport VuruUndoStackLoader::LoadStack(Storage::Stream& indexStream,
                                                 const std::shared_ptr<Storage::Stream>& undoStream) {
    LoadIndex(indexStream);
    UpdateFirstPageId();
    LoadOperations(undoStream);
    return m_report;
}

void VuruUndoStackLoader::LoadIndex(Storage::Stream& indexStream) {
    try {
        if (indexStream.Length() == 0) return;
        indexStream.SetPosition(0);
        m_index.CopyValuesFrom(VuruUndoIndexReader(indexStream).ReadIndex());
    } catch (const std::exception& e) {
        Logger::Log(e);
    }
}

void VuruUndoStackLoader::UpdateFirstPageId() {
    auto& root = m_doc.DocumentRoot();
    // An index without an id (never written by this program) leaves the document's id alone.
    if (m_index.DocumentId.IsEmpty() || root.Id() == m_index.DocumentId) return;
    root.SetId(m_index.DocumentId);
    auto first = Increment(m_index.DocumentId);
    auto pages = root.Pages();
    if (pages.size() != 1) return;
    auto& page = *pages.front();
    if (typeid(page) != typeid(Vaz::PageLayer) || page.Layers().Count() != 0) return;
    auto& bag = root.LayersBag();
    bag.Drop(page);
    page.SetId(first);
    bag.Add(page);
}

void VuruUndoStackLoader::LoadOperations(const std::shared_ptr<Storage::Stream>& undoStream) {
    if (m_index.Items.empty() || !undoStream || !undoStream->CanRead()) return;
    auto& root = m_doc.DocumentRoot();
    {
        auto busy = root.Loading().Block();
        if (RollbackFromSave(undoStream)) {
            FillEmptyOperations();
            DeserializeOperations(undoStream);
        }
    }
    root.SetIsBuilt(true);
}

bool VuruUndoStackLoader::RollbackFromSave(const std::shared_ptr<Storage::Stream>& undoStream) {
    const int count = static_cast<int>(m_index.Items.size());
    const int cur = m_index.CurrentPosition;
    const int rb = static_cast<int>(m_index.SaveRollback.size());
    const int end = m_index.SavePosition - rb;
    try {
        for (const auto& item : m_index.SaveRollback)
            m_doc.UndoService().Rollback(ReadOperation(undoStream, item, m_doc));
        // The saved file reflects the branch point (or the save itself without a branch): every operation
        // undone below it is taken back too, so that the document and the stack position agree.
        for (int i = std::min(rb > 0 ? end : m_index.SavePosition, count - 1); i > cur; --i)
            m_doc.UndoService().Rollback(ReadOperation(undoStream, m_index.Items[static_cast<std::size_t>(i)], m_doc));
    } catch (const std::exception& e) {
        Logger::Log(e, RestoreFeature);
        Logger::Log("the undo history could not be rolled back to its current operation (" + std::to_string(rb) +
                        " rollback entries)",
                    LogStatus::Fail, RestoreFeature);
        m_report.RollbackFailed = true;
        return false;
    }
    return true;
}

void VuruUndoStackLoader::FillEmptyOperations() {
    const int m =
        std::min(m_index.CurrentPosition, m_index.SavePosition - static_cast<int>(m_index.SaveRollback.size()));
    for (int i = 0; i <= m - 10; ++i)
        m_doc.UndoService().Restore(Placeholder(m_index.Items[static_cast<std::size_t>(i)].Type), false, true);
}

void VuruUndoStackLoader::DeserializeOperations(const std::shared_ptr<Storage::Stream>& undoStream) {
    if (undoStream->Length() == 0) return;
    const int cur = m_index.CurrentPosition;
    const int end = m_index.SavePosition - static_cast<int>(m_index.SaveRollback.size());
    const int m = std::min(cur, end);
    const int count = static_cast<int>(m_index.Items.size());
    for (int i = std::max(m - 9, 0); i < count; ++i) {
        const auto& item = m_index.Items[static_cast<std::size_t>(i)];
        const bool performed = i <= cur;
        UndoBase::UndoOperationPtr operation;
        try {
            operation = std::make_shared<UndoBase::UndoOperation>(ReadOperation(undoStream, item, m_doc));
        } catch (const std::exception& e) {
            // The entry stays on the stack as a placeholder, so that later positions keep their items.
            Logger::Log(e, RestoreFeature);
            ++m_report.FailedOperations;
            m_doc.UndoService().Restore(Placeholder(item.Type), false, performed);
            continue;
        }
        const bool apply = performed && i > end && !UndoBase::OperationTypeExtensions::IsIgnoreRestore(*operation);
        try {
            m_doc.UndoService().Restore(operation, apply, performed);
        } catch (const std::exception& e) {
            Logger::Log("error: " + UndoBase::OperationTypeExtensions::GetName(operation->Type) + " " + e.what(),
                        LogStatus::Fail, RestoreFeature);
            ++m_report.FailedOperations;
        }
        if (apply) UnloadOldOperationOnRestore();
    }
    if (m_report.FailedOperations > 0)
        Logger::Log(std::to_string(m_report.FailedOperations) + " undo operations could not be restored",
                    LogStatus::Fail, RestoreFeature);
}

void VuruUndoStackLoader::UnloadOldOperationOnRestore() {
    const auto& stack = m_doc.UndoService().Stack();
    if (m_index.CurrentPosition < 9 || stack.Count() < 11) return;
    stack.Operations()[static_cast<std::size_t>(stack.Count() - 11)]->Unload();
}

} // namespace Ostrel::Formats
