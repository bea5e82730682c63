// A document whose undo history lives in a folder of the test: one page with one rectangle of a fixed id that
// the operations move, and the stand-in for the document's saved file (the rectangle's position at the last
// save).
#pragma once
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>

#include "formats/native/history/ReveZiduRuvizAdirazurav.h"
#include "undo/LayerStates.h"
#include "undo/UndoTestSupport.h"

namespace Ostrel::Formats::Testing {

inline const Guid kHistoryDocumentId = Guid::Parse("5f0c3a1e-7d2b-4c9a-8e61-0b1d2c3e4f50");
inline const Guid kMovedLayerId = Guid::Parse("9a8b7c6d-5e4f-4a3b-9c2d-1e0f00112233");

class HistoryDocument {
public:
    // A document as opened from its saved file in folder (x 0 when there is none), with its history serializer.
    explicit HistoryDocument(const std::filesystem::path& folder) : m_folder(folder) {
        doc = Undo::Testing::UndoTestDocument::Make();
        doc->SetId(kHistoryDocumentId);
        auto page = doc->NewPage();
        rect = doc->Rect("Moved", SavedX(), 0, 10, 10);
        rect->SetId(kMovedLayerId);
        page->Layers().Add(rect);
        history = std::make_unique<ReveZiduRuvizAdirazurav>(
            *doc, [folder](const Guid& id) { return folder / id.ToString(); });
    }
    ~HistoryDocument() { history.reset(); }

    // Moves the rectangle to x as one undoable operation.
    void Move(float x) {
        auto op = std::make_shared<UndoBase::UndoOperation>(UndoBase::OperationType::TransformLayers);
        op->Start.push_back(std::make_shared<const Undo::RenderMatrixState>(rect->Id(), rect->GetRenderTransform()));
        rect->SetPos(x, 0);
        op->Final.push_back(std::make_shared<const Undo::RenderMatrixState>(rect->Id(), rect->GetRenderTransform()));
        op->IsPerformed = true;
        Undo().Push(op);
    }
    // Opens the history, as a document does: a document without one starts it with its initial operation,
    // which its new or saved state reflects.
    void Open() {
        history->Load();
        if (Count() == 0) Undo().Push(std::make_shared<UndoBase::UndoOperation>(UndoBase::OperationType::Initialize));
    }
    // Saves the document (its rectangle's position), then records the save point.
    void Save() {
        auto temporary = m_folder / "saved.txt.tmp";
        {
            std::ofstream out(temporary, std::ios::trunc);
            out << X();
        }
        std::filesystem::rename(temporary, m_folder / "saved.txt");
        history->SavePoint();
    }
    float SavedX() const {
        std::ifstream in(m_folder / "saved.txt");
        float x = 0;
        if (in) in >> x;
        return x;
    }
    float X() const { return rect->PosX(); }
    Undo::UndoService& Undo() { return doc->UndoService(); }
    int Position() { return Undo().Stack().Position(); }
    int Count() { return Undo().Stack().Count(); }
    std::filesystem::path Folder() const { return m_folder / kHistoryDocumentId.ToString(); }

    std::shared_ptr<Undo::Testing::UndoTestDocument> doc;
    std::shared_ptr<Vaz::RectangleLayer> rect;
    std::unique_ptr<ReveZiduRuvizAdirazurav> history;

private:
    std::filesystem::path m_folder;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            path = base / ("ostrel-history-" + std::to_string(::getpid()) + "-" + std::to_string(i));
            if (std::filesystem::create_directory(path)) break;
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace Ostrel::Formats::Testing
