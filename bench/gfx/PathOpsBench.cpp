// Boolean operations (and, from StrokeBench.cpp, stroke outlining) on the committed reference case
// families, beside the WebAssembly build's time for the same work (tests/data/paths/reference-timings.json,
// from tests/tools/time-reference.js).
// "speedup" is the reference time divided by ours: above 1 means faster than the reference. Each
// benchmark runs five times and reports the fastest run ("_min"), as the reference script does (the
// machine is shared, so the best of several runs is the figure that compares).
#include "gfx/PathOps.h"
#include "gfx/SKOpBuilder.h"
#include "gfx/SKPath.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace gfx;
namespace fs = std::filesystem;

namespace {

struct OpCase {
    SKPath a, b;
    SKPathOp op;
};

std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

SKPath ReadShape(const rapidjson::Value& v) {
    SKPath p = SKPath::ParseSvgPathData(v["d"].GetString()).value_or(SKPath());
    p.SetFillType(std::string(v["fill"].GetString()) == "evenodd" ? SKPathFillType::EvenOdd : SKPathFillType::Winding);
    return p;
}

SKPathOp OpNamed(const std::string& n) {
    return n == "union"        ? SKPathOp::Union
           : n == "difference" ? SKPathOp::Difference
           : n == "intersect"  ? SKPathOp::Intersect
                               : SKPathOp::Xor;
}

std::map<std::string, double> ReferenceMs(const fs::path& dir) {
    std::map<std::string, double> out;
    rapidjson::Document doc;
    doc.Parse(ReadText(dir / "reference-timings.json").c_str());
    if (doc.HasParseError() || !doc.IsObject()) return out;
    for (const auto& m : doc.GetObject()) out[m.name.GetString()] = m.value["ms"].GetDouble();
    return out;
}

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

benchmark::internal::Benchmark* Configure(benchmark::internal::Benchmark* b) {
    return b->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", Fastest);
}

void SetReference(benchmark::State& state, double refMs) {
    if (refMs <= 0) return;
    state.counters["ref_ms"] = refMs;
    state.counters["speedup"] = benchmark::Counter(refMs / 1000, benchmark::Counter::kIsIterationInvariantRate);
}

// The same spiral of circles as the reference script.
std::vector<SKPath> SpiralCircles() {
    std::vector<SKPath> circles;
    for (int i = 0; i < 200; ++i) {
        double a = i * 0.3, r = 4 + i * 0.9;
        SKPath p;
        p.AddCircle(static_cast<float>(200 + r * std::cos(a)), static_cast<float>(200 + r * std::sin(a)), 12);
        circles.push_back(p);
    }
    return circles;
}

} // namespace

void RegisterStrokeBenchmarks(const fs::path& dir, const std::map<std::string, double>& reference);

int main(int argc, char** argv) {
    const fs::path dir = fs::path(OSTREL_TEST_DATA) / "paths";
    auto reference = ReferenceMs(dir);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("ops-", 0) == 0 && e.path().extension() == ".json")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());

    for (const auto& file : files) {
        std::string family = file.stem().string();
        auto cases = std::make_shared<std::vector<OpCase>>();
        rapidjson::Document doc;
        doc.Parse(ReadText(file).c_str());
        if (doc.HasParseError() || !doc.IsArray()) continue;
        for (const auto& c : doc.GetArray())
            if (std::string(c["kind"].GetString()) == "op")
                cases->push_back({ReadShape(c["a"]), ReadShape(c["b"]), OpNamed(c["op"].GetString())});
        double refMs = reference.count(family) ? reference[family] : 0;
        Configure(benchmark::RegisterBenchmark(family.c_str(), [cases, refMs](benchmark::State& state) {
            SKPath result;
            for (auto _ : state)
                for (const OpCase& c : *cases) {
                    Op(c.a, c.b, c.op, result);
                    benchmark::DoNotOptimize(result);
                }
            state.counters["cases"] = static_cast<double>(cases->size());
            SetReference(state, refMs);
        }));
    }

    auto circles = std::make_shared<std::vector<SKPath>>(SpiralCircles());
    double builderRef = reference["chain-200-circles-builder"],
           sequentialRef = reference["chain-200-circles-sequential"];
    Configure(benchmark::RegisterBenchmark("chain-200-circles-builder", [circles, builderRef](benchmark::State& state) {
        for (auto _ : state) {
            SKOpBuilder builder;
            for (const SKPath& c : *circles) builder.Add(c, SKPathOp::Union);
            SKPath result;
            builder.Resolve(result);
            benchmark::DoNotOptimize(result);
        }
        SetReference(state, builderRef);
    }));
    Configure(
        benchmark::RegisterBenchmark("chain-200-circles-sequential", [circles, sequentialRef](benchmark::State& state) {
            for (auto _ : state) {
                SKPath acc;
                for (const SKPath& c : *circles) Op(acc, c, SKPathOp::Union, acc);
                benchmark::DoNotOptimize(acc);
            }
            SetReference(state, sequentialRef);
        }));

    RegisterStrokeBenchmarks(dir, reference);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
