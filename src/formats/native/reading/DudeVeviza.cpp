#include "formats/native/reading/DudeVeviza.h"

#include <algorithm>
#include <istream>
#include <unordered_set>

#include "app/container/IoC.h"
#include "app/logging/Logger.h"
#include "app/threading/Blocker.h"
#include "fonts/IDocumentFontsService.h"
#include "fonts/IFontSourceEntry.h"
#include "fonts/IFontTextLayer.h"
#include "fonts/IFontsService.h"
#include "formats/native/IVuruDocument.h"
#include "formats/native/VuruEntryRecords.h"
#include "formats/native/reading/VuruFileImageStorage.h"
#include "formats/native/reading/VuruMemoryImageStorage.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "model/ILayersCollection.h"
#include "model/PageLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ForeignComponent.h"
#include "platform/base/WorkerPool.h"
#include "render/imaging/IImageCacheService.h"
#include "storage/content/IFileContentSource.h"
#include "storage/io/FileStream.h"
#include "style/SharedStyle.h"

namespace Ostrel::Formats {

namespace {

constexpr const char* s_loadTag = "Document   ";

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(prefix[i]);
        if (std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

std::string_view FileNameOf(std::string_view fullName) {
    auto slash = fullName.find_last_of("/\\");
    return slash == std::string_view::npos ? fullName : fullName.substr(slash + 1);
}

// An entry stream as the std::istream that the fonts service reads.
class EntryStreamBuffer final : public std::streambuf {
public:
    explicit EntryStreamBuffer(std::unique_ptr<Storage::Stream> stream) : m_stream(std::move(stream)) {}
    ~EntryStreamBuffer() override { m_stream->Dispose(); }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        auto count = m_stream->Read(std::span(reinterpret_cast<std::uint8_t*>(m_buffer), sizeof(m_buffer)));
        if (count == 0) return traits_type::eof();
        setg(m_buffer, m_buffer, m_buffer + count);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::unique_ptr<Storage::Stream> m_stream;
    char m_buffer[65536];
};

class EntryIStream final : public std::istream {
public:
    explicit EntryIStream(std::unique_ptr<Storage::Stream> stream)
        : std::istream(nullptr), m_buffer(std::move(stream)) {
        rdbuf(&m_buffer);
        exceptions(std::ios::badbit);
    }

private:
    EntryStreamBuffer m_buffer;
};

class ZipFontSourceEntry final : public Fonts::IFontSourceEntry {
public:
    explicit ZipFontSourceEntry(std::shared_ptr<ZipArchiveEntry> entry) : m_entry(std::move(entry)) {}
    std::string FullName() const override { return m_entry->FullName(); }
    std::uint64_t Length() const override { return static_cast<std::uint64_t>(m_entry->Length()); }
    std::unique_ptr<std::istream> OpenWithStreamCopy() override {
        return std::make_unique<EntryIStream>(m_entry->OpenWithStreamCopy());
    }

private:
    std::shared_ptr<ZipArchiveEntry> m_entry;
};

// Opens the entry here (the archive's stream is read for its local header) and parses it on the pool.
// A task started by start(), or the failure start() threw as a faulted task: the loader awaits every task it
// started before it ends, also when starting a later one fails, so that none outlives the document.
template <class Start>
auto Started(Start start) -> decltype(start()) {
    try {
        return start();
    } catch (...) {
        return decltype(start())::FromException(std::current_exception());
    }
}

template <class T, class Parse>
Task<T> ParseEntry(const std::shared_ptr<ZipArchiveEntry>& entry, Parse parse) {
    std::shared_ptr<Storage::Stream> stream;
    try {
        stream = entry->OpenWithStreamCopy();
    } catch (...) {
        return Task<T>::FromException(std::current_exception());
    }
    return RunAsync(WorkerPool::Shared(), [stream, parse = std::move(parse)]() -> T {
        struct Closer {
            Storage::Stream& stream;
            ~Closer() { stream.Dispose(); }
        } closer{*stream};
        return parse(*stream);
    });
}

// The application's font catalogue; none before the service container is set up (tools, tests).
std::shared_ptr<Fonts::IFontsService> ApplicationFonts() {
    try {
        return IoC::TryGet<Fonts::IFontsService>();
    } catch (const InvalidOperationException&) {
        return nullptr;
    }
}

template <class T>
Task<T> Ready(T value) {
    return Task<T>::FromResult(std::move(value));
}

void CollectTextLayers(Vaz::Layer& layer, std::vector<std::shared_ptr<Fonts::IFontTextLayer>>& out) {
    for (const auto& child : layer.Layers()) {
        if (auto text = std::dynamic_pointer_cast<Fonts::IFontTextLayer>(child)) out.push_back(std::move(text));
        CollectTextLayers(*child, out);
    }
}

// The image storage of the package: read from the file by tokens, or from memory when the package has no
// file behind it.
std::shared_ptr<Rendering::IImageStorage> MakeImageStorage(ZipArchive& archive, const std::string& path) {
    if (dynamic_cast<Storage::FileStream*>(archive.ArchiveStream().get()))
        return std::make_shared<VuruFileImageStorage>(archive, path);
    return std::make_shared<VuruMemoryImageStorage>(archive, path);
}

} // namespace

DudeVeviza::DudeVeviza(std::shared_ptr<Storage::IFileContentSource> source, std::shared_ptr<IVuruDocument> document,
                       StatusCallback status)
    : m_source(std::move(source)), m_document(std::move(document)), m_status(std::move(status)) {}

void DudeVeviza::Report(RozaRedareRarivu status) {
    if (m_status) m_status(status);
}

bool DudeVeviza::IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::vector<std::shared_ptr<ZipArchiveEntry>> DudeVeviza::SelectRecordEntries(const ZipArchive& archive,
                                                                              std::string_view prefix) {
    std::vector<std::shared_ptr<ZipArchiveEntry>> candidates;
    for (const auto& entry : archive.Entries()) {
        std::string_view name = entry->FullName();
        if (name.starts_with(prefix) && name.ends_with(".json")) candidates.push_back(entry);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->Length() > b->Length(); });
    std::vector<std::shared_ptr<ZipArchiveEntry>> selected;
    std::unordered_set<std::string_view> seen;
    for (const auto& entry : candidates)
        if (seen.insert(FileNameOf(entry->FullName())).second) selected.push_back(entry);
    return selected;
}

std::vector<std::shared_ptr<ZipArchiveEntry>> DudeVeviza::SelectFolderEntries(const ZipArchive& archive,
                                                                              std::string_view folder,
                                                                              std::int64_t maxLength) {
    std::vector<std::shared_ptr<ZipArchiveEntry>> selected;
    for (const auto& entry : archive.Entries()) {
        const auto& name = entry->FullName();
        if (!StartsWithIgnoreCase(name, folder)) continue;
        if (!IsPlainFileName(std::string_view(name).substr(folder.size()))) {
            Logger::Log(
                "Skipped the package entry \"" + name + "\": not a file name directly under " + std::string(folder),
                LogStatus::Fail, s_loadTag, 2);
            continue;
        }
        if (entry->Length() > maxLength) {
            Logger::Log("Skipped the package entry \"" + name + "\": it declares " + std::to_string(entry->Length()) +
                            " bytes, more than " + std::to_string(maxLength),
                        LogStatus::Fail, s_loadTag, 2);
            continue;
        }
        selected.push_back(entry);
    }
    return selected;
}

Task<VuruDocumentData> DudeVeviza::LoadVuruAsync(std::shared_ptr<Storage::Stream> stream) {
    Report(RozaRedareRarivu::Unzipping);
    auto archive = std::make_shared<ZipArchive>(std::move(stream), ZipArchiveMode::Read, true);
    auto load = LoadDocumentAsync(archive, false);
    co_return co_await load;
}

Task<VuruDocumentData> DudeVeviza::LoadCloudVersionAsync() {
    Report(RozaRedareRarivu::Unzipping);
    std::shared_ptr<Storage::Stream> stream = m_source->GetContentStream();
    struct Closer {
        Storage::Stream& stream;
        ~Closer() { stream.Dispose(); }
    } closer{*stream};
    auto archive = std::make_shared<ZipArchive>(stream, ZipArchiveMode::Read, true);
    auto load = LoadDocumentAsync(archive, true);
    co_return co_await load;
}

Task<VuruDocumentData> DudeVeviza::LoadDocumentAsync(std::shared_ptr<ZipArchive> archive, bool cloudVersion) {
    auto document = m_document;
    auto block = document->LayoutBlocker().Block();

    document->ImageCache()->AddStorage(MakeImageStorage(*archive, m_source ? m_source->Path() : std::string()));

    // Tasks are named before they are awaited: the compiler mishandles temporaries in an awaited expression.
    if (auto fonts = ApplicationFonts()) {
        auto loading = fonts->LoadingTask();
        co_await loading;
    }

    Task<> fontsTask = Task<>::CompletedTask();
    Task<> workspacesTask = Task<>::CompletedTask();
    if (!cloudVersion) {
        std::vector<std::shared_ptr<Fonts::IFontSourceEntry>> fontEntries;
        for (auto& entry : SelectFolderEntries(*archive, "fonts/", std::int64_t(256) << 20))
            fontEntries.push_back(std::make_shared<ZipFontSourceEntry>(std::move(entry)));
        fontsTask = Started([&] { return document->FontsService().FillSourceFontsAsync(std::move(fontEntries)); });
        workspacesTask = Started([&] {
            return document->FillSourceWorkspacesAsync(SelectFolderEntries(*archive, "workspace/", MaxWorkspaceLength));
        });
    }

    Report(RozaRedareRarivu::Parsing);

    std::vector<Task<std::shared_ptr<Vaz::PageLayer>>> pageTasks;
    for (const auto& entry : SelectRecordEntries(*archive, "pages/"))
        pageTasks.push_back(ParseEntry<std::shared_ptr<Vaz::PageLayer>>(
            entry, [document](Storage::Stream& s) { return VuruEntryRecords::ReadPage(s, *document); }));
    std::vector<Task<std::shared_ptr<VuruDocumentLibData>>> libraryTasks;
    for (const auto& entry : SelectRecordEntries(*archive, "shared/"))
        libraryTasks.push_back(ParseEntry<std::shared_ptr<VuruDocumentLibData>>(
            entry, [document](Storage::Stream& s) { return VuruEntryRecords::ReadLibrary(s, *document); }));

    Task<VuruDocumentData> documentTask = [&] {
        auto entry = archive->GetEntry("document.json");
        if (!entry) return Ready(VuruDocumentData{});
        return ParseEntry<VuruDocumentData>(
            entry, [document](Storage::Stream& s) { return VuruEntryRecords::ReadDocument(s, *document); });
    }();
    using LibraryList = std::vector<std::shared_ptr<VuruDocumentLibData>>;
    Task<LibraryList> legacyTask = [&] {
        auto entry = archive->GetEntry("shared.json");
        if (!entry) return Ready(LibraryList{});
        return ParseEntry<LibraryList>(
            entry, [document](Storage::Stream& s) { return VuruEntryRecords::ReadShared(s, *document); });
    }();
    Task<VuruDocumentMetadata> metaTask = [&] {
        auto entry = archive->GetEntry("meta.json");
        if (!entry) return Ready(VuruDocumentMetadata{});
        // A damaged meta record never stops a load: it only says who wrote the package.
        return ParseEntry<VuruDocumentMetadata>(entry, [](Storage::Stream& s) {
            try {
                return VuruEntryRecords::ReadMeta(s);
            } catch (const std::exception& e) {
                Logger::Log(e);
                return VuruDocumentMetadata{};
            }
        });
    }();

    // Every task is awaited, so none outlives the load; the first failure in this order is the load's.
    std::exception_ptr failure;
    auto note = [&failure] {
        if (!failure) failure = std::current_exception();
    };
    std::vector<std::shared_ptr<Vaz::PageLayer>> pages;
    for (auto& task : pageTasks) {
        try {
            pages.push_back(co_await task);
        } catch (...) {
            note();
        }
    }
    LibraryList libraries;
    for (auto& task : libraryTasks) {
        try {
            libraries.push_back(co_await task);
        } catch (...) {
            note();
        }
    }
    VuruDocumentData data;
    try {
        data = co_await documentTask;
    } catch (...) {
        note();
    }
    VuruDocumentMetadata metadata;
    try {
        metadata = co_await metaTask;
    } catch (...) {
        note();
    }
    LibraryList legacy;
    try {
        legacy = co_await legacyTask;
    } catch (...) {
        note();
    }
    try {
        co_await fontsTask;
    } catch (...) {
        note();
    }
    try {
        co_await workspacesTask;
    } catch (...) {
        note();
    }
    if (failure) std::rethrow_exception(failure);

    data.Metadata = std::move(metadata);
    data.Libraries = std::move(legacy);
    data.Libraries.insert(data.Libraries.end(), libraries.begin(), libraries.end());
    auto position = [&data](const std::shared_ptr<Vaz::PageLayer>& page) -> std::ptrdiff_t {
        auto found = std::find(data.PageIds.begin(), data.PageIds.end(), page->Id());
        return found == data.PageIds.end() ? -1 : found - data.PageIds.begin();
    };
    std::stable_sort(pages.begin(), pages.end(),
                     [&](const auto& a, const auto& b) { return position(a) < position(b); });
    data.Pages = std::move(pages);

    auto& fonts = document->FontsService();
    auto fontsInfo = fonts.LoadFontsInfoAsync(data.FontFaces);
    co_await fontsInfo;
    if (!cloudVersion && !fonts.EmbeddedFonts().empty()) {
        std::vector<std::shared_ptr<TextStyle>> styles, libraryStyles;
        for (const auto& style : data.SharedStyles)
            if (style->TextStyle()) styles.push_back(style->TextStyle());
        std::vector<std::shared_ptr<Fonts::IFontTextLayer>> pageLayers, libraryLayers;
        for (const auto& library : data.Libraries) {
            for (const auto& foreign : library->Styles)
                if (foreign->Style && foreign->Style->TextStyle()) libraryStyles.push_back(foreign->Style->TextStyle());
        }
        for (const auto& page : data.Pages) CollectTextLayers(*page, pageLayers);
        for (const auto& library : data.Libraries)
            for (const auto& component : library->Components) CollectTextLayers(*component->Component(), libraryLayers);
        auto apply = fonts.ApplyEmbeddedFonts(styles, libraryStyles, pageLayers, libraryLayers);
        co_await apply;
    }

    Report(RozaRedareRarivu::Finish);
    co_return data;
}

} // namespace Ostrel::Formats
