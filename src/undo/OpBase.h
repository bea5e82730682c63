#pragma once

#include <functional>
#include <memory>

namespace Ostrel::Undo {

class IUndoDoc;

// The common base of the operation commands: their access to the current document. The document tabs
// register where the current document comes from; the last document seen stays reachable while it lives.
class OpBase {
public:
    // The document of the current tab, else the last current one while it lives; InvalidOperationException
    // "Not in tab access" otherwise.
    static std::shared_ptr<IUndoDoc> Doc();
    // The current document or null; never throws.
    static std::shared_ptr<IUndoDoc> TryDoc();
    static bool IsViewOnly();
    static bool IsExportOnly();

    // Where the current document comes from (the tabs service); null forgets it.
    static void SetCurrentDocumentSource(std::function<std::shared_ptr<IUndoDoc>()> source);

protected:
    OpBase() = default;
    ~OpBase() = default;
};

} // namespace Ostrel::Undo
