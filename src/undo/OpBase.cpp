#include "undo/OpBase.h"

#include <mutex>

#include "platform/base/Exceptions.h"
#include "undo/IUndoDoc.h"

namespace Ostrel::Undo {

namespace {
std::mutex g_mutex;
std::function<std::shared_ptr<IUndoDoc>()> g_source;
std::weak_ptr<IUndoDoc> g_last;
} // namespace

void OpBase::SetCurrentDocumentSource(std::function<std::shared_ptr<IUndoDoc>()> source) {
    std::lock_guard lock(g_mutex);
    g_source = std::move(source);
    g_last.reset();
}

std::shared_ptr<IUndoDoc> OpBase::TryDoc() {
    std::function<std::shared_ptr<IUndoDoc>()> source;
    {
        std::lock_guard lock(g_mutex);
        source = g_source;
    }
    auto doc = source ? source() : nullptr;
    std::lock_guard lock(g_mutex);
    if (doc) {
        g_last = doc;
        return doc;
    }
    return g_last.lock();
}

std::shared_ptr<IUndoDoc> OpBase::Doc() {
    auto doc = TryDoc();
    if (!doc) throw InvalidOperationException("Not in tab access");
    return doc;
}

bool OpBase::IsViewOnly() {
    auto doc = TryDoc();
    return doc && doc->IsViewOnly();
}

bool OpBase::IsExportOnly() {
    auto doc = TryDoc();
    return doc && doc->IsExportOnly();
}

} // namespace Ostrel::Undo
