// Stroke outlining of the committed stroke cases (tests/data/paths/strokes.json), beside the WebAssembly
// build's time for the same work: dash, stroke, and for stroke-and-fill the union with the source.
// Cases fall into families by the kind of path stroked, by the same rule as tests/tools/time-reference.js.
// Registered from PathOpsBench.cpp's main, after the boolean families.
#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"
#include "gfx/SKPathEffect.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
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

struct StrokeCase {
    SKPath path;
    SKPaint paint;
};

std::string StrokeFamily(const std::string& name) {
    if (name.rfind("closed-", 0) == 0) return "strokes-closed";
    for (const char* curve : {"cubic-", "s-curve-", "quad-"})
        if (name.rfind(curve, 0) == 0) return "strokes-curves";
    return "strokes-lines";
}

SKPaint PaintFor(const rapidjson::Value& c) {
    SKPaint paint;
    std::string style = c["style"].GetString(), cap = c["cap"].GetString(), join = c["join"].GetString();
    paint.SetStyle(style == "strokeandfill" ? SKPaintStyle::StrokeAndFill : SKPaintStyle::Stroke);
    paint.SetStrokeWidth(c["width"].GetFloat());
    paint.SetStrokeCap(cap == "round" ? SKStrokeCap::Round : cap == "square" ? SKStrokeCap::Square : SKStrokeCap::Butt);
    paint.SetStrokeJoin(join == "round"   ? SKStrokeJoin::Round
                        : join == "bevel" ? SKStrokeJoin::Bevel
                                          : SKStrokeJoin::Miter);
    paint.SetStrokeMiter(c["miter"].GetFloat());
    if (c.HasMember("dash") && c["dash"].IsArray()) {
        std::vector<float> intervals;
        for (const auto& v : c["dash"].GetArray()) intervals.push_back(v.GetFloat());
        paint.SetPathEffect(SKPathEffect::CreateDash(intervals, 0));
    }
    return paint;
}

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

} // namespace

void RegisterStrokeBenchmarks(const fs::path& dir, const std::map<std::string, double>& reference) {
    std::ifstream in(dir / "strokes.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    if (doc.HasParseError() || !doc.IsArray()) return;

    std::map<std::string, std::shared_ptr<std::vector<StrokeCase>>> families;
    for (const auto& c : doc.GetArray()) {
        if (std::string(c["kind"].GetString()) != "stroke") continue;
        SKPath path = SKPath::ParseSvgPathData(c["path"]["d"].GetString()).value_or(SKPath());
        path.SetFillType(std::string(c["path"]["fill"].GetString()) == "evenodd" ? SKPathFillType::EvenOdd
                                                                                 : SKPathFillType::Winding);
        auto& family = families[StrokeFamily(c["name"].GetString())];
        if (!family) family = std::make_shared<std::vector<StrokeCase>>();
        family->push_back({path, PaintFor(c)});
    }
    for (const auto& [name, cases] : families) {
        auto found = reference.find(name);
        double refMs = found != reference.end() ? found->second : 0;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [cases = cases, refMs](benchmark::State& state) {
                                         SKPath result;
                                         for (auto _ : state)
                                             for (const StrokeCase& c : *cases) {
                                                 c.paint.GetFillPath(c.path, result);
                                                 benchmark::DoNotOptimize(result);
                                             }
                                         state.counters["cases"] = static_cast<double>(cases->size());
                                         if (refMs > 0) {
                                             state.counters["ref_ms"] = refMs;
                                             state.counters["speedup"] = benchmark::Counter(
                                                 refMs / 1000, benchmark::Counter::kIsIterationInvariantRate);
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->ComputeStatistics("min", Fastest);
    }
}
