#include "formats/native/writing/VuruDocumentSerializationService.h"

#include <unordered_set>

#include "app/base/ShortGuid.h"
#include "app/logging/Logger.h"
#include "fonts/IDocumentFontsService.h"
#include "formats/native/IVuruDocument.h"
#include "formats/native/VuruEntryRecords.h"
#include "formats/native/reading/DudeVeviza.h"
#include "formats/native/writing/VuruPackageFile.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "model/DocumentLayer.h"
#include "model/ILayersCollection.h"
#include "model/PageLayer.h"
#include "model/components/ForeignComponent.h"
#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/CachedImageWriter.h"
#include "render/imaging/SkiaImageExtensions.h"
#include "storage/PathsHelper.h"
#include "storage/io/FileStream.h"
#include "storage/io/MemoryStream.h"
#include "storage/stores/HistoryPoint.h"
#include "style/ColorVariable.h"
#include "style/SharedStyle.h"

namespace Ostrel::Formats {

std::atomic<bool> VuruDocumentSerializationService::IncludePreview{true};
std::atomic<bool> VuruDocumentSerializationService::ForceWebp{false};
std::atomic<bool> VuruDocumentSerializationService::LooseQualityOnConversionToWebp{false};

namespace {

constexpr const char* s_saveTag = "Save       ";

void LogStep(const std::string& step, LogStatus status = LogStatus::Norm) { Logger::Log(step, status, s_saveTag, 2); }

// Creates the entry, hands its stream to write, and closes the stream on every path.
template <class Write>
void WriteEntry(ZipArchive& archive, const std::string& name, CompressionLevel level, Write write) {
    auto entry = archive.CreateEntry(name, level);
    auto stream = entry->Open();
    try {
        write(*stream);
    } catch (...) {
        try {
            stream->Dispose();
        } catch (...) {
            // The write's own error is the one to report.
        }
        throw;
    }
    stream->Dispose();
}

void CopyStream(Storage::Stream& from, Storage::Stream& to) {
    std::vector<std::uint8_t> buffer(65536);
    for (;;) {
        auto count = from.Read(buffer);
        if (count == 0) break;
        to.Write(std::span<const std::uint8_t>(buffer.data(), count));
    }
}

std::string PageEntryName(const Guid& id) { return "pages/" + ShortGuid::ToShortGuid(id) + ".json"; }

void FillPagesZipEntries(ZipArchive& archive, Vaz::DocumentLayer& root, VuruEntryRecords::UsedImages& used,
                         const CancellationToken& cancellation) {
    for (const auto& page : root.Pages()) {
        if (cancellation.IsCancellationRequested()) return;
        WriteEntry(archive, PageEntryName(page->Id()), CompressionLevel::Optimal,
                   [&](Storage::Stream& s) { VuruEntryRecords::WritePage(s, *page, used); });
    }
}

void FillSharedLibsEntries(ZipArchive& archive, const VuruDocumentData& data, VuruEntryRecords::UsedImages& used,
                           const CancellationToken& cancellation) {
    for (const auto& library : data.Libraries) {
        if (cancellation.IsCancellationRequested()) return;
        WriteEntry(archive, "shared/" + ShortGuid::ToShortGuid(library->Library->Id) + ".json",
                   CompressionLevel::Optimal,
                   [&](Storage::Stream& s) { VuruEntryRecords::WriteSharedLibrary(s, *library, used); });
    }
}

void WriteImagesToArchive(ZipArchive& archive, const VuruEntryRecords::UsedImages& used,
                          const CancellationToken& cancellation) {
    for (const auto& image : used) {
        if (cancellation.IsCancellationRequested()) return;
        auto picture = image->Image();
        if (!picture) continue;
        if (VuruDocumentSerializationService::ForceWebp &&
            image->Format() != Rendering::CachedImageOutputFormat::WEBP) {
            const int quality = VuruDocumentSerializationService::LooseQualityOnConversionToWebp ? 90 : 100;
            auto encoded = picture->EncodeWebp(quality, false);
            if (!encoded || encoded->Size() == 0)
                throw IOException("The image " + image->Hash() + " cannot be encoded as WebP.");
            WriteEntry(archive, "images/" + image->Hash() + ".webp", CompressionLevel::NoCompression,
                       [&](Storage::Stream& s) { s.Write(encoded->AsSpan()); });
            continue;
        }
        // Written to memory first: an image whose bytes no source holds gets no (empty) entry.
        Storage::MemoryStream bytes;
        if (!Rendering::CachedImageWriter::WriteImageAsync(image, bytes, cancellation).Get() || bytes.Length() == 0) {
            Logger::Log("The image " + image->OutputFileName() + " has no bytes to store", LogStatus::Fail, s_saveTag,
                        2);
            continue;
        }
        bytes.SetPosition(0);
        WriteEntry(archive, "images/" + image->OutputFileName(), CompressionLevel::NoCompression,
                   [&](Storage::Stream& s) { CopyStream(bytes, s); });
    }
}

void WriteFontsToArchive(ZipArchive& archive, Fonts::IDocumentFontsService& fonts,
                         const CancellationToken& cancellation) {
    if (cancellation.IsCancellationRequested()) return;
    for (const auto& face : fonts.EmbeddedFonts()) {
        if (cancellation.IsCancellationRequested()) return;
        const auto& name = face->DataPath();
        if (name.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        if (!name.starts_with("fonts/") || !DudeVeviza::IsPlainFileName(std::string_view(name).substr(6))) {
            Logger::Log("The embedded font entry \"" + name + "\" is not a file name under fonts/: not stored",
                        LogStatus::Fail, s_saveTag, 2);
            continue;
        }
        auto bytes = fonts.GetFontBytes(face->FileName()); // a font without bytes ends the write
        // An empty entry would make every save fail its check: the font is left out instead.
        if (!bytes || bytes->Size() == 0) {
            Logger::Log("The embedded font " + face->FileName() + " has no bytes: not stored", LogStatus::Fail,
                        s_saveTag, 2);
            continue;
        }
        WriteEntry(archive, name, CompressionLevel::Optimal, [&](Storage::Stream& s) { s.Write(bytes->AsSpan()); });
    }
}

void WriteWorkspacesToArchive(ZipArchive& archive, IVuruDocument& document, const CancellationToken& cancellation) {
    static constexpr std::uint8_t s_preamble[] = {0xEF, 0xBB, 0xBF};
    for (const auto& [name, text] : document.Workspaces()) {
        if (cancellation.IsCancellationRequested()) return;
        if (name.size() <= 10 || !DudeVeviza::IsPlainFileName(std::string_view(name).substr(10))) {
            Logger::Log("The workspace entry \"" + name + "\" is not a file name under workspace/: not stored",
                        LogStatus::Fail, s_saveTag, 2);
            continue;
        }
        const std::string_view content = text; // clang 14 cannot capture a structured binding
        WriteEntry(archive, name, CompressionLevel::Optimal, [&](Storage::Stream& s) {
            s.Write(std::span<const std::uint8_t>(s_preamble));
            s.Write(std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
        });
    }
}

void FillMetaZipEntry(ZipArchive& archive) {
    WriteEntry(archive, "meta.json", CompressionLevel::Optimal,
               [](Storage::Stream& s) { VuruEntryRecords::WriteMeta(s); });
}

void FillPreview(ZipArchive& archive, const std::shared_ptr<IVuruDocument>& document) {
    try {
        auto preview = VuruDocumentSerializationService::GetPreviewSnapshotStream(document).Get();
        if (!preview) return;
        WriteEntry(archive, "preview.webp", CompressionLevel::NoCompression,
                   [&](Storage::Stream& s) { CopyStream(*preview, s); });
    } catch (const std::exception& e) {
        Logger::Log(e, s_saveTag, 2);
    }
}

void FillHistoryPoint(ZipArchive& archive, const Storage::HistoryPoint& point) {
    JsonWriter w;
    w.StartObject();
    w.PropertyName("UserPoints").StartObject();
    for (const auto& [user, counter] : point.UserPoints()) w.PropertyName(user.ToString()).Int(counter);
    w.EndObject();
    w.EndObject();
    const auto& text = w.Str();
    WriteEntry(archive, "historyPoint.json", CompressionLevel::Optimal, [&](Storage::Stream& s) {
        s.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    });
}

// The pages, the document entry and the shared libraries, which every package holds, in that order; false
// once the save is cancelled.
bool FillContentEntries(ZipArchive& archive, const std::shared_ptr<IVuruDocument>& document, bool newId,
                        VuruEntryRecords::UsedImages& used, const CancellationToken& cancellation) {
    auto root = document->Root();
    LogStep("FillPagesZipEntries");
    FillPagesZipEntries(archive, *root, used, cancellation);
    if (cancellation.IsCancellationRequested()) return false;
    auto data = VuruDocumentSerializationService::SceneToDocument(document, newId).Get();
    if (cancellation.IsCancellationRequested()) return false;
    LogStep("FillDocumentZipEntry");
    WriteEntry(archive, "document.json", CompressionLevel::Optimal,
               [&](Storage::Stream& s) { VuruEntryRecords::WriteDocument(s, data, *root, used); });
    if (cancellation.IsCancellationRequested()) return false;
    LogStep("FillSharedLibsEntries");
    FillSharedLibsEntries(archive, data, used, cancellation);
    return !cancellation.IsCancellationRequested();
}

} // namespace

Task<VuruDocumentData> VuruDocumentSerializationService::SceneToDocument(std::shared_ptr<IVuruDocument> document,
                                                                         bool newId) {
    VuruDocumentData data;
    auto root = document->Root();
    data.Id = newId ? Guid::NewGuid() : root->Id();
    data.ColorSpace = root->ColorSpace();
    data.FromFigma = document->FromFigma();
    if (auto selected = document->SelectedPage()) data.CurrentPageIndex = selected->Index();
    // Tasks are named before they are awaited: the compiler mishandles temporaries in an awaited expression.
    auto libraries = document->CollectUsedLibrariesAsync();
    data.Libraries = co_await libraries;
    for (auto& style : document->SharedStyles())
        if (!style->IsForeign()) data.SharedStyles.push_back(std::move(style));
    data.FontFaces = document->FontsService().EmbeddedFonts();
    data.ColorAssets = document->ColorAssets();
    data.GradientAssets = document->GradientAssets();
    std::unordered_set<Guid> foreign;
    for (const auto& variable : document->ForeignVariables())
        if (variable->Variable) foreign.insert(variable->Variable->Id());
    for (auto& variable : document->ColorVariables())
        if (!foreign.contains(variable->Id())) data.ColorVariables.push_back(std::move(variable));
    data.Images = document->Images();
    co_return data;
}

Task<std::unique_ptr<Storage::Stream>> VuruDocumentSerializationService::GetPreviewSnapshotStream(
    std::shared_ptr<IVuruDocument> document) {
    auto page = document->SelectedPage();
    if (!page) {
        auto pages = document->Root()->Pages();
        if (pages.empty()) co_return nullptr;
        page = pages.front();
    }
    std::vector<std::shared_ptr<Vaz::Layer>> layers;
    for (const auto& layer : page->Layers()) layers.push_back(layer);
    auto rendering = document->SnapshotAsync(std::move(layers), 4, 1024);
    auto snapshot = co_await rendering;
    if (!snapshot) co_return nullptr;
    co_return Rendering::SkiaImageExtensions::ToOptimizedWebpStream(snapshot);
}

void VuruDocumentSerializationService::SerializeInternal(ZipArchive& archive,
                                                         const std::shared_ptr<IVuruDocument>& document, bool newId,
                                                         const CancellationToken& cancellation) {
    LogStep("Saving vuru to zip stream", LogStatus::Info);
    VuruEntryRecords::UsedImages used;
    if (!FillContentEntries(archive, document, newId, used, cancellation)) return;
    LogStep("WriteImagesToArchive");
    WriteImagesToArchive(archive, used, cancellation);
    if (cancellation.IsCancellationRequested()) return;
    LogStep("WriteFontsToArchive");
    WriteFontsToArchive(archive, document->FontsService(), cancellation);
    if (cancellation.IsCancellationRequested()) return;
    LogStep("WriteWorkspacesToArchive");
    WriteWorkspacesToArchive(archive, *document, cancellation);
    if (cancellation.IsCancellationRequested()) return;
    LogStep("FillMetaZipEntry");
    FillMetaZipEntry(archive);
    if (!cancellation.IsCancellationRequested() && IncludePreview) {
        LogStep("FillPreview");
        FillPreview(archive, document);
    }
    if (cancellation.IsCancellationRequested()) return;
    LogStep("Sketch file saved to stream", LogStatus::Done);
}

void VuruDocumentSerializationService::SerializeCloudVersionInternal(ZipArchive& archive,
                                                                     const Storage::HistoryPoint& historyPoint,
                                                                     const std::shared_ptr<IVuruDocument>& document,
                                                                     const CancellationToken& cancellation) {
    LogStep("Saving cloud version to zip stream", LogStatus::Info);
    VuruEntryRecords::UsedImages used; // filled by the records; a version carries no images
    LogStep("FillHistoryPoint");
    FillHistoryPoint(archive, historyPoint);
    if (cancellation.IsCancellationRequested()) return;
    if (!FillContentEntries(archive, document, false, used, cancellation)) return;
    LogStep("FillMetaZipEntry");
    FillMetaZipEntry(archive);
}

Task<> VuruDocumentSerializationService::Serialize(std::filesystem::path path, std::shared_ptr<IVuruDocument> document,
                                                   bool newId, CancellationToken cancellation) {
    VuruPackageFile::WriteEntries write = [document, newId](ZipArchive& archive, const CancellationToken& token) {
        SerializeInternal(archive, document, newId, token);
    };
    auto save = VuruPackageFile::SaveAsync(std::move(path), LocalAttempts, std::move(write), cancellation);
    co_await save;
}

Task<> VuruDocumentSerializationService::SerializeCloudVersion(std::filesystem::path path,
                                                               Storage::HistoryPoint historyPoint,
                                                               std::shared_ptr<IVuruDocument> document,
                                                               CancellationToken cancellation) {
    VuruPackageFile::WriteEntries write = [document, historyPoint](ZipArchive& archive,
                                                                   const CancellationToken& token) {
        SerializeCloudVersionInternal(archive, historyPoint, document, token);
    };
    auto save = VuruPackageFile::SaveAsync(std::move(path), CloudVersionAttempts, std::move(write), cancellation);
    co_await save;
    if (cancellation.IsCancellationRequested()) co_return;
    LogStep("SavePreview");
    auto preview = SavePreview(document);
    co_await preview;
    LogStep("Cloud version file saved to stream", LogStatus::Done);
}

Task<> VuruDocumentSerializationService::SavePreview(std::shared_ptr<IVuruDocument> document) {
    try {
        auto making = GetPreviewSnapshotStream(document);
        auto preview = co_await making;
        if (!preview) co_return;
        auto path = Storage::PathsHelper::DocumentPreviewsDirectoryPath() /
                    (ShortGuid::ToShortGuid(document->Root()->Id()) + ".webp");
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint8_t> buffer(65536);
        for (;;) {
            auto count = preview->Read(buffer);
            if (count == 0) break;
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
        }
        Storage::FileSystem::WriteAllBytesAtomically(path, bytes, 0644);
    } catch (const std::exception& e) {
        Logger::Log(e, s_saveTag, 2);
    }
}

} // namespace Ostrel::Formats
