// Saving and opening a generated document of 100,000 layers (10 pages of 10,000 rectangles) as a native
// package, and the open against RapidJSON parsing the same page records (decompressed, in memory) in one run:
// the "ratio" counter is the open's time over RapidJSON's, "peak_mb" the most memory the process held while
// opening over what it held before (the opened document included).
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/native/VuruDocumentData.h"
#include "formats/native/VuruEntryRecords.h"
#include "formats/native/VuruTestDocument.h" // tests/: the document of the package tests
#include "formats/native/reading/DudeVeviza.h"
#include "formats/native/writing/VuruDocumentSerializationService.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "model/LayerFlags.h"
#include "model/RectangleLayer.h"
#include "storage/content/IFileContentSource.h"
#include "storage/io/FileStream.h"
#include "storage/io/MemoryStream.h"

using namespace Ostrel;
using namespace Ostrel::Formats;
namespace fs = std::filesystem;

namespace {

constexpr int s_pages = 10;
constexpr int s_layersPerPage = 10000;

std::shared_ptr<Testing::VuruTestDocument> MakeDocument() {
    auto document = Testing::VuruTestDocument::Make();
    for (int p = 0; p < s_pages; ++p) {
        auto page = document->AddPage("Page " + std::to_string(p));
        for (int i = 0; i < s_layersPerPage; ++i) {
            auto layer = std::make_shared<Vaz::RectangleLayer>(std::weak_ptr<Vaz::IDoc>(document->root));
            layer->SetName("Layer " + std::to_string(i));
            layer->SetLayerFlag(Vaz::LayerFlags::IsNameFixed, true);
            layer->SetSize({120, 48});
            layer->SetPos(float(i % 100) * 130, float(i / 100) * 60);
            page->Layers().Add(layer);
        }
    }
    return document;
}

const fs::path& PackagePath() {
    static const fs::path path = [] {
        auto file = fs::temp_directory_path() / "ostrel-bench-100k.vuru";
        VuruDocumentSerializationService::IncludePreview = false;
        VuruDocumentSerializationService().Serialize(file, MakeDocument(), false).Get();
        return file;
    }();
    return path;
}

VuruDocumentData Open(const fs::path& path) {
    auto document = Testing::VuruTestDocument::Make();
    std::shared_ptr<Storage::Stream> stream =
        std::make_shared<Storage::FileStream>(path, Storage::FileMode::Open, Storage::FileAccess::Read);
    DudeVeviza loader(std::make_shared<Storage::VazFileSource>(path.string()), document);
    return loader.LoadVuruAsync(stream).Get();
}

// A field of /proc/self/status in MB ("VmRSS", "VmHWM"); 0 where there is no such file.
double StatusMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

// Starts a new peak of the resident set (VmHWM) from the current size.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The decompressed page records of the package.
std::vector<std::string> PageTexts(const fs::path& path) {
    auto file = std::make_shared<Storage::FileStream>(path, Storage::FileMode::Open, Storage::FileAccess::Read);
    ZipArchive archive(file, ZipArchiveMode::Read);
    std::vector<std::string> texts;
    for (const auto& entry : archive.Entries()) {
        if (!entry->FullName().starts_with("pages/")) continue;
        auto stream = entry->Open();
        std::string text(static_cast<std::size_t>(entry->Length()), '\0');
        stream->ReadAtMost(std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
        texts.push_back(std::move(text));
    }
    return texts;
}

void BM_SaveNativePackage(benchmark::State& state) {
    auto document = MakeDocument();
    VuruDocumentSerializationService::IncludePreview = false;
    auto path = fs::temp_directory_path() / "ostrel-bench-save.vuru";
    for (auto _ : state) VuruDocumentSerializationService().Serialize(path, document, false).Get();
    fs::remove(path);
}
BENCHMARK(BM_SaveNativePackage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenNativePackageAgainstRapidJson(benchmark::State& state) {
    const auto& path = PackagePath();
    const auto texts = PageTexts(path);
    double open = 0, rapid = 0, peak = 0;
    for (auto _ : state) {
        const double before = StatusMb("VmRSS");
        ResetPeakMemory();
        auto start = std::chrono::steady_clock::now();
        auto data = Open(path);
        benchmark::DoNotOptimize(data.Pages.size());
        auto middle = std::chrono::steady_clock::now();
        peak = std::max(peak, StatusMb("VmHWM") - before);
        for (const auto& text : texts) {
            rapidjson::Document json;
            json.Parse(text.c_str(), text.size());
            benchmark::DoNotOptimize(json.IsObject());
        }
        auto end = std::chrono::steady_clock::now();
        open += std::chrono::duration<double>(middle - start).count();
        rapid += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["open_ms"] = 1000 * open / double(state.iterations());
    state.counters["rapidjson_ms"] = 1000 * rapid / double(state.iterations());
    state.counters["ratio"] = rapid > 0 ? open / rapid : 0;
    state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_OpenNativePackageAgainstRapidJson)->Unit(benchmark::kMillisecond)->Iterations(3);

// One page record of 10,000 layers read on one thread, against RapidJSON parsing the same text: the reader's
// own cost, free of the worker pool, the zip layer and the machine's other load on the pool's threads.
void BM_ReadOnePageAgainstRapidJson(benchmark::State& state) {
    const auto texts = PageTexts(PackagePath());
    const std::string& text = texts.front();
    auto document = Testing::VuruTestDocument::Make();
    double read = 0, rapid = 0;
    for (auto _ : state) {
        Storage::MemoryStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
        auto start = std::chrono::steady_clock::now();
        auto page = VuruEntryRecords::ReadPage(stream, *document);
        auto middle = std::chrono::steady_clock::now();
        rapidjson::Document json;
        json.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(json.IsObject());
        auto end = std::chrono::steady_clock::now();
        read += std::chrono::duration<double>(middle - start).count();
        rapid += std::chrono::duration<double>(end - middle).count();
        benchmark::DoNotOptimize(page->Layers().Count());
    }
    state.counters["read_ms"] = 1000 * read / double(state.iterations());
    state.counters["rapidjson_ms"] = 1000 * rapid / double(state.iterations());
    state.counters["ratio"] = rapid > 0 ? read / rapid : 0;
}
BENCHMARK(BM_ReadOnePageAgainstRapidJson)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
