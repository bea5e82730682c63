// Reference cases for boolean operations and stroke outlines (tests/data/paths/, see its README).
#include "gfx/PathOps.h"
#include "gfx/SKPath.h"
#include "gfx/pathops/PathConversion.h"
#include "gfx/pathops/ScanConverter.h"

#if __has_include("gfx/SKPaint.h") && __has_include("gfx/SKPathEffect.h")
#include "gfx/SKPaint.h"
#include "gfx/SKPathEffect.h"
#define OSTREL_HAS_STROKER 1
#endif

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace gfx;
namespace fs = std::filesystem;

namespace {

constexpr int kGrid = 1024;             // cells along the longer side of the common bounds
constexpr double kAllowedShare = 0.005; // of the expected shape's cells, beyond the border allowance

struct CaseFile {
    std::string file;
    rapidjson::Document doc;
};

std::vector<CaseFile>& Files() {
    static std::vector<CaseFile> files = [] {
        std::vector<fs::path> paths;
        auto collect = [&](const fs::path& dir) {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(dir, ec))
                if (e.path().extension() == ".json") paths.push_back(e.path());
        };
        collect(fs::path(OSTREL_TEST_DATA) / "paths");
        if (const char* extra = std::getenv("GFX_PATH_CASES")) collect(extra);
        std::sort(paths.begin(), paths.end());
        std::vector<CaseFile> out;
        for (const auto& p : paths) {
            std::ifstream in(p);
            std::stringstream text;
            text << in.rdbuf();
            CaseFile f{p.filename().string(), {}};
            f.doc.Parse(text.str().c_str());
            if (f.doc.HasParseError())
                ADD_FAILURE() << p << ": not valid JSON";
            else if (f.doc.IsArray())
                out.push_back(std::move(f)); // other JSON (timings) is not a case file
        }
        return out;
    }();
    return files;
}

struct Result {
    std::string file, name;
    bool ok;
    SKPath path;
};

std::vector<Result>& Results() {
    static std::vector<Result> results;
    return results;
}

void WriteResults() {
    const char* target = std::getenv("GFX_PATH_RESULTS");
    if (!target) return;
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.StartArray();
    for (const Result& r : Results()) {
        w.StartObject();
        w.Key("name");
        w.String(r.name.c_str());
        w.Key("file");
        w.String(r.file.c_str());
        w.Key("d");
        if (r.ok)
            w.String(r.path.ToSvgPathData().c_str());
        else
            w.Null();
        w.Key("fill");
        w.String(IsEvenOdd(r.path.FillType()) ? "evenodd" : "winding");
        w.EndObject();
    }
    w.EndArray();
    std::ofstream(target) << buffer.GetString() << '\n';
}

bool ReadShape(const rapidjson::Value& v, SKPath& out) {
    if (!v.IsObject() || !v.HasMember("d") || !v["d"].IsString()) return false;
    auto parsed = SKPath::ParseSvgPathData(v["d"].GetString());
    if (!parsed) return false;
    out = *parsed;
    bool evenOdd = v.HasMember("fill") && std::string(v["fill"].GetString()) == "evenodd";
    out.SetFillType(evenOdd ? SKPathFillType::EvenOdd : SKPathFillType::Winding);
    return true;
}

// Fills cells (w x h, reused between calls) and returns how many are set.
long Raster(const SKPath& p, double scale, double dx, double dy, int w, int h, std::vector<uint8_t>& cells) {
    cells.assign(static_cast<size_t>(w) * h, 0);
    long count = 0;
    auto shape = pathops::PathConversion::ToShape(p);
    for (const auto& row : pathops::ScanConverter::Convert(shape, 0, 0, w, h, scale, dx, dy))
        for (int y = row.top; y < row.bottom; ++y)
            for (size_t i = 0; i < row.xs.size(); i += 2) {
                std::fill(cells.begin() + y * w + row.xs[i], cells.begin() + y * w + row.xs[i + 1], 1);
                count += row.xs[i + 1] - row.xs[i];
            }
    return count;
}

// Empty string when actual covers the same cells as expected, within the allowance; else why not.
std::string CompareArea(const SKPath& expected, const SKPath& actual) {
    SKRect a = expected.Bounds(), b = actual.Bounds();
    bool ea = expected.PointCount() == 0, eb = actual.PointCount() == 0;
    if (ea && eb) return {};
    SKRect u = ea   ? b
               : eb ? a
                    : SKRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                             std::max(a.bottom, b.bottom));
    double extent = std::max<double>(u.right - u.left, u.bottom - u.top);
    if (!(extent > 0)) extent = 1;
    double scale = kGrid / extent;
    int w = std::max(1, static_cast<int>(std::ceil((u.right - u.left) * scale))) + 2;
    int h = std::max(1, static_cast<int>(std::ceil((u.bottom - u.top) * scale))) + 2;
    double dx = 1 - u.left * scale, dy = 1 - u.top * scale;
    static std::vector<uint8_t> re, ra;
    long cells = Raster(expected, scale, dx, dy, w, h, re);
    Raster(actual, scale, dx, dy, w, h, ra);
    long differ = 0;
    for (int y = 0; y < h; ++y) {
        if (std::equal(re.begin() + y * w, re.begin() + (y + 1) * w, ra.begin() + y * w)) continue;
        for (int x = 0; x < w; ++x) {
            uint8_t v = re[y * w + x];
            if (v == ra[y * w + x]) continue;
            // A cell next to the expected shape's edge may go either way.
            bool border = false;
            for (int j = std::max(0, y - 1); j <= std::min(h - 1, y + 1) && !border; ++j)
                for (int i = std::max(0, x - 1); i <= std::min(w - 1, x + 1); ++i)
                    if (re[j * w + i] != v) {
                        border = true;
                        break;
                    }
            differ += !border;
        }
    }
    if (differ <= cells * kAllowedShare) return {};
    return std::to_string(differ) + " of " + std::to_string(cells) + " cells differ";
}

struct Tally {
    int passed = 0, failed = 0, skipped = 0;
    std::vector<std::string> failures;
};

void Check(Tally& t, const std::string& label, const rapidjson::Value& expect, bool ok, const SKPath& actual) {
    std::string why;
    if (expect.IsNull()) {
        why = {}; // the reference failed; any answer (or a failure) is acceptable
    } else if (!ok) {
        why = "operation failed";
    } else {
        SKPath e;
        if (!ReadShape(expect, e))
            why = "unreadable expected shape";
        else
            why = CompareArea(e, actual);
    }
    if (why.empty())
        ++t.passed;
    else {
        ++t.failed;
        t.failures.push_back(label + ": " + why);
    }
}

void Report(const char* kind, const Tally& t) {
    std::cout << kind << " cases: " << t.passed << " passed, " << t.failed << " failed";
    if (t.skipped) std::cout << ", " << t.skipped << " skipped";
    std::cout << '\n';
    for (const auto& f : t.failures) ADD_FAILURE() << f;
}

SKPathOp OpNamed(const std::string& name) {
    if (name == "union") return SKPathOp::Union;
    if (name == "difference") return SKPathOp::Difference;
    if (name == "intersect") return SKPathOp::Intersect;
    if (name == "xor") return SKPathOp::Xor;
    return SKPathOp::ReverseDifference;
}

#ifdef OSTREL_HAS_STROKER
bool Stroke(const rapidjson::Value& c, const SKPath& src, SKPath& out) {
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
    return paint.GetFillPath(src, out);
}
#endif

} // namespace

TEST(PathCasesTest, BooleanOperationsMatchReference) {
    Tally t;
    for (const CaseFile& f : Files()) {
        for (const auto& c : f.doc.GetArray()) {
            if (std::string(c["kind"].GetString()) != "op") continue;
            std::string label = f.file + "/" + c["name"].GetString();
            SKPath a, b, result;
            if (!ReadShape(c["a"], a) || !ReadShape(c["b"], b)) {
                ++t.failed;
                t.failures.push_back(label + ": unreadable operand");
                continue;
            }
            bool ok = Op(a, b, OpNamed(c["op"].GetString()), result);
            Results().push_back({f.file, c["name"].GetString(), ok, result});
            Check(t, label, c["expect"], ok, result);
        }
    }
    WriteResults();
    Report("op", t);
    EXPECT_GT(t.passed, 0);
}

TEST(PathCasesTest, StrokeOutlinesMatchReference) {
    Tally t;
    for (const CaseFile& f : Files()) {
        for (const auto& c : f.doc.GetArray()) {
            if (std::string(c["kind"].GetString()) != "stroke") continue;
#ifdef OSTREL_HAS_STROKER
            std::string label = f.file + "/" + c["name"].GetString();
            SKPath src, result;
            if (!ReadShape(c["path"], src)) {
                ++t.failed;
                t.failures.push_back(label + ": unreadable path");
                continue;
            }
            bool ok = Stroke(c, src, result);
            Results().push_back({f.file, c["name"].GetString(), ok, result});
            Check(t, label, c["expect"], ok, result);
#else
            ++t.skipped;
#endif
        }
    }
    WriteResults();
    Report("stroke", t);
    if (t.skipped) GTEST_SKIP() << t.skipped << " stroke cases skipped: no stroker in this build";
}
