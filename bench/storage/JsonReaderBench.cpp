// The streaming JSON reader against RapidJSON's own reader over the same 100 MB document, in one run. The goal is
// at least half of RapidJSON's throughput.
#include <benchmark/benchmark.h>

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <string>

#include "storage/io/MemoryStream.h"
#include "storage/json/Utf8JsonStreamReader.h"

namespace {

// A document shaped like the editor's pages: layers with names, frames, styles and point lists, nested.
const std::string& Document() {
    static const std::string doc = [] {
        std::string out = "{\"pages\":[";
        std::size_t layer = 0;
        while (out.size() < 100u * 1024 * 1024) {
            if (layer) out += ',';
            out +=
                "{\"_class\":\"rectangle\",\"do_objectID\":\"0F8FAD5B-D9CB-469F-A165-70867728950E\",\"name\":\"Layer ";
            out += std::to_string(layer);
            out += " \\\"copy\\\" \\u00e9\",\"isVisible\":true,\"isLocked\":false,\"frame\":{\"x\":";
            out += std::to_string(layer % 1000) + ".25,\"y\":-" + std::to_string(layer % 777) +
                   ".5,\"width\":120,\"height\":48.125},\"style\":{\"fills\":[{\"color\":{\"red\":0.2,\"green\":0.4,"
                   "\"blue\":0.6,\"alpha\":1},\"isEnabled\":true}],\"borders\":[],\"opacity\":0.85},\"points\":[";
            for (int p = 0; p < 4; ++p) {
                if (p) out += ',';
                out += "{\"x\":" + std::to_string(p * 0.25) + ",\"y\":" + std::to_string(1 - p * 0.25) +
                       ",\"cornerRadius\":0,\"curveMode\":1,\"hasCurveFrom\":false}";
            }
            out += "],\"userInfo\":null}";
            ++layer;
        }
        out += "]}";
        return out;
    }();
    return doc;
}

void StreamingReader(benchmark::State& state) {
    const std::string& doc = Document();
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(doc.begin(), doc.end());
    std::size_t tokens = 0;
    for (auto _ : state) {
        auto stream = Ostrel::Storage::MemoryStream::ReadOnly(bytes);
        Ostrel::Storage::Utf8JsonStreamReader reader(*stream, 65536);
        tokens = 0;
        while (reader.Read()) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(doc.size()));
}

struct CountingHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CountingHandler> {
    std::size_t Tokens = 0;
    bool Default() {
        ++Tokens;
        return true;
    }
    bool String(const char*, rapidjson::SizeType, bool) { return Default(); }
    bool Key(const char*, rapidjson::SizeType, bool) { return Default(); }
    bool StartObject() { return Default(); }
    bool EndObject(rapidjson::SizeType) { return Default(); }
    bool StartArray() { return Default(); }
    bool EndArray(rapidjson::SizeType) { return Default(); }
};

void RapidJsonReader(benchmark::State& state) {
    const std::string& doc = Document();
    std::size_t tokens = 0;
    for (auto _ : state) {
        rapidjson::Reader reader;
        rapidjson::StringStream stream(doc.c_str());
        CountingHandler handler;
        if (reader.Parse(stream, handler).IsError()) state.SkipWithError("RapidJSON failed to parse");
        tokens = handler.Tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(doc.size()));
}

} // namespace

BENCHMARK(StreamingReader)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(RapidJsonReader)->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
