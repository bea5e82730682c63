// Writes the seed corpus of every fuzz target into <folder>/<target>/, all made by the program's own
// writers and encoders or typed here. Run by scripts/fuzz.sh --seeds; the results are committed.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NativeLayerSeeds.h"
#include "NativeRecordSeeds.h"
#include "app/base/ShortGuid.h"
#include "app/localization/LocalizationIndex.h"
#include "geometry/MatrixJsonConverter.h"
#include "geometry/ThicknessJsonConverter.h"
#include "geometry/Vector2JsonConverter.h"
#include "gfx/SKBitmap.h"
#include "gfx/SKImage.h"
#include "gfx/SKPath.h"
#include "gfx/SKRoundRect.h"
#include "gfx/SKTypeface.h"
#include "gfx/SkottieAnimation.h"
#include "model/CdnLink.h"
#include "model/ExportOption.h"
#include "model/ExportPreset.h"
#include "model/Flow.h"
#include "platform/base/Guid.h"
#include "platform/json/JsonWriter.h"
#include "platform/os/SingleInstance.h"
#include "style/SkColorJsonConverter.h"

namespace fs = std::filesystem;
using namespace Ostrel;

namespace {

fs::path s_root;

void Write(const std::string& target, const std::string& name, const void* data, size_t size) {
    const fs::path folder = s_root / target;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
}
void Write(const std::string& target, const std::string& name, const std::string& text) {
    Write(target, name, text.data(), text.size());
}
void Write(const std::string& target, const std::string& name, const gfx::SKData::Ptr& data) {
    if (!data) {
        std::fprintf(stderr, "make_seeds: no data for %s/%s\n", target.c_str(), name.c_str());
        std::exit(1);
    }
    Write(target, name, data->Data(), data->Size());
}

// ---- Images: small pictures through every encoder.

gfx::SKImage::Ptr Picture(int w, int h, bool alpha, bool gray = false) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const uint8_t v = uint8_t((x * 255) / std::max(w - 1, 1));
            p[0] = v, p[1] = gray ? v : uint8_t((y * 255) / std::max(h - 1, 1)), p[2] = gray ? v : uint8_t(255 - v);
            p[3] = alpha ? uint8_t(255 - (y * 255) / std::max(h - 1, 1)) : 255;
        }
    return gfx::SKImage::FromPixels(gfx::SKImageInfo(w, h, gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Unpremul),
                                    px.data());
}

void Images() {
    using F = gfx::SKEncodedImageFormat;
    const auto rgba = Picture(16, 12, true), opaque = Picture(16, 12, false), gray = Picture(9, 7, false, true);
    Write("image_decode", "rgba.png", rgba->Encode());
    Write("image_decode", "opaque.png", opaque->Encode());
    Write("image_decode", "gray.png", gray->Encode());
    Write("image_decode", "photo.jpg", opaque->Encode(F::Jpeg, 85));
    Write("image_decode", "gray.jpg", gray->Encode(F::Jpeg, 60));
    Write("image_decode", "lossy.webp", rgba->EncodeWebp(75, false));
    Write("image_decode", "lossless.webp", rgba->EncodeWebp(50, true));
    Write("image_decode", "palette.gif", rgba->Encode(F::Gif, 100));
    Write("image_decode", "alpha.bmp", rgba->Encode(F::Bmp, 100));
    Write("image_decode", "opaque.bmp", opaque->Encode(F::Bmp, 100));
    Write("image_decode", "icon.ico", Picture(16, 16, true)->Encode(F::Ico, 100));
}

// ---- Typefaces: a small TrueType font with two glyphs, and a collection of two of them.

struct Bytes {
    std::vector<uint8_t> v;
    void U8(unsigned x) { v.push_back(uint8_t(x)); }
    void U16(unsigned x) { U8(x >> 8), U8(x); }
    void U32(uint32_t x) { U16(x >> 16), U16(x & 0xFFFF); }
    void Pad() {
        while (v.size() % 4) U8(0);
    }
};

std::vector<uint8_t> Font(uint32_t at) {
    struct Table {
        const char* tag;
        Bytes data;
    };
    std::vector<Table> tables;
    auto table = [&](const char* tag) -> Bytes& {
        tables.push_back({tag, {}});
        return tables.back().data;
    };
    // Glyphs: .notdef (empty), 'A' (a triangle), 'B' (a box with a curved side).
    Bytes glyf;
    std::vector<unsigned> loca{0};
    auto glyph = [&](std::vector<std::pair<int, int>> points, std::vector<uint8_t> onCurve) {
        int xMin = 1 << 20, yMin = 1 << 20, xMax = -xMin, yMax = -yMin;
        for (auto [x, y] : points)
            xMin = std::min(xMin, x), yMin = std::min(yMin, y), xMax = std::max(xMax, x), yMax = std::max(yMax, y);
        glyf.U16(1), glyf.U16(unsigned(xMin)), glyf.U16(unsigned(yMin)), glyf.U16(unsigned(xMax)),
            glyf.U16(unsigned(yMax));
        glyf.U16(unsigned(points.size() - 1)); // end point of the one contour
        glyf.U16(0);                           // no instructions
        for (uint8_t on : onCurve) glyf.U8(on);
        int last = 0;
        for (auto [x, y] : points) glyf.U16(unsigned(x - last)), last = x;
        last = 0;
        for (auto [x, y] : points) glyf.U16(unsigned(y - last)), last = y;
        while (glyf.v.size() % 2) glyf.U8(0);
        loca.push_back(unsigned(glyf.v.size()));
    };
    loca.push_back(0);
    glyph({{50, 0}, {300, 700}, {550, 0}}, {1, 1, 1});
    glyph({{80, 0}, {80, 700}, {450, 700}, {600, 350}, {450, 0}}, {1, 1, 1, 0, 1});

    Bytes& head = table("head");
    head.U32(0x00010000), head.U32(0x00010000), head.U32(0), head.U32(0x5F0F3CF5), head.U16(0x000B), head.U16(1000);
    for (int i = 0; i < 4; ++i) head.U32(0); // created, modified
    head.U16(0), head.U16(0), head.U16(600), head.U16(700), head.U16(0), head.U16(8), head.U16(2), head.U16(0),
        head.U16(0);
    Bytes& hhea = table("hhea");
    hhea.U32(0x00010000), hhea.U16(800), hhea.U16(uint16_t(-200)), hhea.U16(0), hhea.U16(650), hhea.U16(0), hhea.U16(0),
        hhea.U16(600), hhea.U16(1), hhea.U16(0), hhea.U16(0);
    for (int i = 0; i < 4; ++i) hhea.U16(0);
    hhea.U16(0), hhea.U16(3);
    Bytes& maxp = table("maxp");
    maxp.U32(0x00010000), maxp.U16(3), maxp.U16(5), maxp.U16(1);
    for (int i = 0; i < 10; ++i) maxp.U16(i == 3 ? 2 : 0);
    Bytes& hmtx = table("hmtx");
    for (unsigned advance : {500u, 600u, 650u}) hmtx.U16(advance), hmtx.U16(50);
    Bytes& loc = table("loca");
    for (unsigned offset : loca) loc.U16(offset / 2);
    table("glyf") = glyf;
    Bytes& cmap = table("cmap");
    cmap.U16(0), cmap.U16(1), cmap.U16(3), cmap.U16(1), cmap.U32(12);
    cmap.U16(4), cmap.U16(32), cmap.U16(0), cmap.U16(4), cmap.U16(4), cmap.U16(1), cmap.U16(0);
    cmap.U16(0x42), cmap.U16(0xFFFF), cmap.U16(0), cmap.U16(0x41), cmap.U16(0xFFFF);
    cmap.U16(uint16_t(1 - 0x41)), cmap.U16(1), cmap.U16(0), cmap.U16(0);
    Bytes& name = table("name");
    const std::string family = "Seed", style = "Regular";
    name.U16(0), name.U16(2), name.U16(6 + 2 * 12);
    name.U16(3), name.U16(1), name.U16(0x409), name.U16(1), name.U16(unsigned(family.size() * 2)), name.U16(0);
    name.U16(3), name.U16(1), name.U16(0x409), name.U16(2), name.U16(unsigned(style.size() * 2)),
        name.U16(unsigned(family.size() * 2));
    for (char c : family + style) name.U16(uint8_t(c));
    Bytes& post = table("post");
    post.U32(0x00030000), post.U32(0), post.U16(uint16_t(-100)), post.U16(50);
    for (int i = 0; i < 5; ++i) post.U32(0);

    std::sort(tables.begin(), tables.end(),
              [](const Table& a, const Table& b) { return std::string(a.tag) < std::string(b.tag); });
    Bytes font;
    const unsigned count = unsigned(tables.size());
    font.U32(0x00010000), font.U16(count), font.U16(128), font.U16(3), font.U16(count * 16 - 128);
    uint32_t offset = at + 12 + 16 * count;
    for (auto& t : tables) {
        t.data.Pad();
        uint32_t sum = 0;
        for (size_t i = 0; i < t.data.v.size(); i += 4)
            sum += uint32_t(t.data.v[i]) << 24 | uint32_t(t.data.v[i + 1]) << 16 | uint32_t(t.data.v[i + 2]) << 8 |
                   t.data.v[i + 3];
        for (int i = 0; i < 4; ++i) font.U8(uint8_t(t.tag[i]));
        font.U32(sum), font.U32(offset), font.U32(uint32_t(t.data.v.size()));
        offset += uint32_t(t.data.v.size());
    }
    for (auto& t : tables) font.v.insert(font.v.end(), t.data.v.begin(), t.data.v.end());
    return font.v;
}

void Typefaces() {
    const std::vector<uint8_t> font = Font(0);
    Write("typeface", "seed.ttf", font.data(), font.size());
    // A collection: its header, then one font whose table offsets count from the start of the file.
    Bytes ttc;
    ttc.U8('t'), ttc.U8('t'), ttc.U8('c'), ttc.U8('f'), ttc.U32(0x00010000), ttc.U32(2), ttc.U32(20), ttc.U32(20);
    const std::vector<uint8_t> inner = Font(20);
    ttc.v.insert(ttc.v.end(), inner.begin(), inner.end());
    Write("typeface", "seed.ttc", ttc.v.data(), ttc.v.size());
}

// ---- Lottie: shapes, strokes, gradients, repeaters, precompositions and masks.

std::string Animation(const std::string& layers, const std::string& assets = "[]") {
    return R"({"v":"5.7.4","fr":30,"ip":0,"op":30,"w":64,"h":48,"nm":"seed","ddd":0,"assets":)" + assets +
           R"(,"layers":[)" + layers + "]}";
}
std::string ShapeLayer(const std::string& shapes, const std::string& extra = "") {
    return R"({"ddd":0,"ind":1,"ty":4,"nm":"shape","ip":0,"op":30,"st":0,"sr":1,"ks":{"o":{"a":0,"k":100},)"
           R"("r":{"a":1,"k":[{"t":0,"s":[0],"e":[90],"i":{"x":[0.5],"y":[0.5]},"o":{"x":[0.5],"y":[0.5]}},{"t":29}]},)"
           R"("p":{"a":0,"k":[32,24,0]},"a":{"a":0,"k":[0,0,0]},"s":{"a":0,"k":[100,100,100]}},"shapes":)" +
           shapes + extra + "}";
}

void Lotties() {
    const std::string rect = R"({"ty":"rc","d":1,"s":{"a":0,"k":[20,14]},"p":{"a":0,"k":[0,0]},"r":{"a":0,"k":3}})";
    const std::string ellipse = R"({"ty":"el","d":1,"s":{"a":0,"k":[18,18]},"p":{"a":0,"k":[4,2]}})";
    const std::string star = R"({"ty":"sr","sy":1,"d":1,"pt":{"a":0,"k":5},"p":{"a":0,"k":[0,0]},"r":{"a":0,"k":0},)"
                             R"("ir":{"a":0,"k":6},"is":{"a":0,"k":0},"or":{"a":0,"k":14},"os":{"a":0,"k":0}})";
    const std::string path = R"({"ty":"sh","ks":{"a":0,"k":{"c":true,"v":[[-10,-8],[10,-8],[0,10]],)"
                             R"("i":[[0,0],[-4,0],[0,0]],"o":[[4,0],[0,0],[0,0]]}}})";
    const std::string fill = R"({"ty":"fl","c":{"a":0,"k":[0.2,0.5,0.9,1]},"o":{"a":0,"k":80},"r":1})";
    const std::string stroke = R"({"ty":"st","c":{"a":0,"k":[1,0.4,0,1]},"o":{"a":0,"k":100},"w":{"a":0,"k":2},)"
                               R"("lc":2,"lj":2,"ml":4,"d":[{"n":"d","v":{"a":0,"k":4}},{"n":"g","v":{"a":0,"k":2}},)"
                               R"({"n":"o","v":{"a":0,"k":0}}]})";
    const std::string gradient = R"({"ty":"gf","o":{"a":0,"k":100},"r":1,"s":{"a":0,"k":[-10,0]},)"
                                 R"("e":{"a":0,"k":[10,0]},"t":2,"h":{"a":0,"k":0},"a":{"a":0,"k":0},)"
                                 R"("g":{"p":3,"k":{"a":0,"k":[0,1,0,0,0.5,0,1,0,1,0,0,1]}}})";
    const std::string trim = R"({"ty":"tm","s":{"a":0,"k":10},"e":{"a":0,"k":80},"o":{"a":0,"k":0},"m":1})";
    const std::string repeater = R"({"ty":"rp","c":{"a":0,"k":4},"o":{"a":0,"k":0},"m":1,)"
                                 R"("tr":{"ty":"tr","p":{"a":0,"k":[6,0]},"a":{"a":0,"k":[0,0]},)"
                                 R"("s":{"a":0,"k":[90,90]},"r":{"a":0,"k":15},"so":{"a":0,"k":100},)"
                                 R"("eo":{"a":0,"k":40}}})";
    const std::string transform = R"({"ty":"tr","p":{"a":0,"k":[0,0]},"a":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,100]},)"
                                  R"("r":{"a":0,"k":0},"o":{"a":0,"k":100}})";
    auto group = [&](const std::string& items) { return R"([{"ty":"gr","it":[)" + items + "," + transform + "]}]"; };

    Write("lottie", "shapes.json", Animation(ShapeLayer(group(rect + "," + ellipse + "," + fill))));
    Write("lottie", "star-stroke.json", Animation(ShapeLayer(group(star + "," + stroke))));
    Write("lottie", "path-gradient-trim.json", Animation(ShapeLayer(group(path + "," + trim + "," + gradient))));
    Write("lottie", "repeater.json", Animation(ShapeLayer(group(rect + "," + fill + "," + repeater))));
    const std::string mask = R"(,"hasMask":true,"masksProperties":[{"mode":"a","inv":false,"o":{"a":0,"k":100},)"
                             R"("pt":{"a":0,"k":{"c":true,"v":[[-20,-20],[20,-20],[20,20],[-20,20]],)"
                             R"("i":[[0,0],[0,0],[0,0],[0,0]],"o":[[0,0],[0,0],[0,0],[0,0]]}}}])";
    Write("lottie", "mask.json", Animation(ShapeLayer(group(ellipse + "," + fill), mask)));
    const std::string precompLayer = R"({"ddd":0,"ind":1,"ty":0,"nm":"pre","refId":"comp","ip":0,"op":30,"st":0,)"
                                     R"("ks":{"o":{"a":0,"k":100},"p":{"a":0,"k":[0,0,0]},"a":{"a":0,"k":[0,0,0]},)"
                                     R"("s":{"a":0,"k":[100,100,100]},"r":{"a":0,"k":0}},"w":64,"h":48})";
    Write("lottie", "precomp.json",
          Animation(precompLayer, R"([{"id":"comp","layers":[)" + ShapeLayer(group(rect + "," + fill)) + "]}]"));
    Write("lottie", "solid.json",
          Animation(R"({"ddd":0,"ind":1,"ty":1,"sc":"#3366ff","sw":64,"sh":48,"ip":0,"op":30,"st":0,"ks":{}})"));
}

// ---- Text readers.

void SvgPaths() {
    gfx::SKPath shapes;
    shapes.AddRect(gfx::SKRect(1, 2, 30, 40));
    shapes.AddOval(gfx::SKRect(5, 5, 25, 15));
    shapes.AddRoundRect(gfx::SKRoundRect(gfx::SKRect(0, 0, 50, 20), 4, 6));
    shapes.MoveTo(0, 0);
    shapes.CubicTo(10, -5, 20, 25, 30, 0);
    Write("svg_path", "written.txt", shapes.ToSvgPathData());
    Write("svg_path", "absolute.txt", "M10 20 L30 40 H50 V60 C0 10 10 10 10 0 S20 -10 20 0 Q10 10 20 0 T40 0 Z");
    Write("svg_path", "relative.txt", "m10,20l30,40h-5v-5c0,10,10,10,10,0s10-10,10,0q5 5 10 0t10 0z m5 5 1 1");
    Write("svg_path", "arcs.txt", "M0 0A10 10 0 0 1 20 0a5 8 30 1 0 10 10A1e3 1e3 0 1 1 -5.5e-1 .5");
    Write("svg_path", "packed.txt", "M1.5e1-2.5.5.5a10 10 0 1020 0");
}

void ColorTexts() {
    Write("color_text", "rgb.txt", "#FF8800");
    Write("color_text", "rgba.txt", " #00ff0080 ");
    Write("color_text", "short.txt", "abc");
    Write("color_text", "short-alpha.txt", "##8abc");
    JsonWriter writer;
    writer.StartArray();
    SkColorJsonConverter::Write(writer, gfx::SKColor(0x12, 0x34, 0x56, 0x78));
    writer.EndArray();
    Write("color_text", "written.json", writer.TakeString());
}

// Seeds stay the same from one generation to the next.
Guid FixedGuid(uint8_t n) {
    return Guid::FromBytes(std::vector<uint8_t>{n, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb,
                                                0xcc, 0xdd, 0xee, 0xff});
}

void Guids() {
    const Guid id = FixedGuid(0);
    for (char format : {'D', 'N', 'B', 'P'})
        Write("guid_text", std::string("form-") + format + ".txt", id.ToString(format));
}

void GeometryJson() {
    auto written = [](auto write) {
        JsonWriter writer;
        write(writer);
        return writer.TakeString();
    };
    Write("geometry_json", "matrix.json", written([](JsonWriter& w) {
              Maths::MatrixJsonConverter::Write(w, Maths::Matrix(1.5f, 0, -3, 0.25f, 2, 1e-3f));
          }));
    Write("geometry_json", "thickness.json",
          written([](JsonWriter& w) { Maths::ThicknessJsonConverter::Write(w, Maths::Thickness(1, 2.5f, 3, 4)); }));
    Write("geometry_json", "uniform-thickness.json",
          written([](JsonWriter& w) { Maths::ThicknessJsonConverter::Write(w, Maths::Thickness(7)); }));
    Write("geometry_json", "vector.json",
          written([](JsonWriter& w) { Maths::Vector2JsonConverter::Write(w, Vector2(-0.5f, 3e7f)); }));
}

void LocalizationFiles() {
    JsonWriter plain, mixed;
    plain.StartArray(), mixed.StartArray();
    for (unsigned i = 0; i < LocalizationIndex::Count; ++i) {
        plain.String("t" + std::to_string(i));
        if (i % 7 == 3)
            mixed.Null();
        else
            mixed.String(i % 5 == 0 ? "Größe \"{0}\"\n\t\u00e9\u4e2d" : "Export {0} layers");
    }
    plain.EndArray(), mixed.EndArray();
    Write("localization_file", "texts.json", plain.TakeString());
    Write("localization_file", "mixed.json", mixed.TakeString());
}

void InstanceArguments() {
    Write("instance_arguments", "document.txt", SingleInstance::EncodeArguments({"/home/user/Design.ostrel"}));
    Write("instance_arguments", "flags.txt",
          SingleInstance::EncodeArguments({"-skipSingleInstance", "-randomAppData", "tarnex-ostrel://open?id=1"}));
    Write("instance_arguments", "escapes.txt",
          SingleInstance::EncodeArguments({"a \"quoted\"\\path\n", "\u00fc\u4e2d", ""}));
}

void ExportSettings() {
    using namespace Vaz;
    auto png = std::make_shared<ExportOption>();
    auto jpeg = std::make_shared<ExportOption>();
    jpeg->SetFormat("jpg");
    jpeg->SetName("@2x");
    jpeg->SetScale(2);
    jpeg->SetNaming(ExportNamingScheme::PrimaryPrefix);
    auto wide = std::make_shared<ExportOption>();
    wide->SetFormat("webp");
    wide->SetSize(512);
    wide->SetType(ExportVisibleScaleType::Width);
    Write("export_presets", "option.json", jpeg->ToJson());
    auto preset = std::make_shared<ExportPreset>(std::string("Icons"), ExportPreset::OptionList{png, jpeg, wide}, true);
    preset->SetId(FixedGuid(1));
    auto empty = std::make_shared<ExportPreset>(std::nullopt, ExportPreset::OptionList{}, false);
    empty->SetId(FixedGuid(2));
    Write("export_presets", "preset.json", preset->ToJson());
    Write("export_presets", "presets.json", ExportPreset::ListToJson({preset, empty}));
}

void CdnLinks() {
    using namespace Vaz;
    const auto day = std::chrono::local_days(std::chrono::year(2024) / 3 / 17);
    const std::vector<CdnLink> links = {
        CdnLink("https://cdn.example.com/a.png", CdnLink::LocalTime(day), FixedGuid(3)),
        CdnLink("https://cdn.example.com/b c.jpg", CdnLink::LocalTime(day + std::chrono::days(400)), FixedGuid(4)),
    };
    Write("cdn_links", "links.json", CdnLink::ListToJson(links));
    Write("cdn_links", "fraction-and-zone.json",
          R"([{"Link":"x","Date":"2023-12-31T23:59:59.1234567+02:00","Id":"00112233-4455-6677-8899-aabbccddeeff"}])");
}

void NativeRecords() {
    Fuzz::NativeRecordSeeds(
        [](const std::string& name, const std::string& bytes) { Write("native_records", name, bytes); });
}

void NativeLayers() {
    Fuzz::NativeLayerSeeds(
        [](const std::string& name, const std::string& bytes) { Write("native_layers", name, bytes); });
}

void FlowLinks() {
    Write("flow_links", "back.txt", "back");
    Write("flow_links", "automatic.txt", "Automatic");
    const Guid target = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    Write("flow_links", "short-id.txt", ShortGuid::ToShortGuid(target));
    Write("flow_links", "guid.txt", target.ToString());
}

// Seeds are worth most when the readers take them: every image, font and animation must load.
void CheckSeeds() {
    bool ok = true;
    for (const auto& entry : fs::directory_iterator(s_root / "image_decode")) {
        std::string error;
        if (gfx::SKBitmap::Decode(*gfx::SKData::Create(entry.path()), &error).IsNull())
            ok = false, std::fprintf(stderr, "make_seeds: %s: %s\n", entry.path().c_str(), error.c_str());
    }
    for (const auto& entry : fs::directory_iterator(s_root / "typeface")) {
        const auto bytes = gfx::SKData::Create(entry.path());
        const int faces = entry.path().extension() == ".ttc" ? 2 : 1;
        for (int index = 0; index < faces; ++index) {
            std::string error;
            auto typeface = gfx::SKTypeface::FromData(bytes, index, &error);
            if (!typeface || typeface->GetGlyph(U'B') != 2 || typeface->FamilyName() != "Seed")
                ok = false,
                std::fprintf(stderr, "make_seeds: %s (face %d): %s\n", entry.path().c_str(), index, error.c_str());
        }
    }
    for (const auto& entry : fs::directory_iterator(s_root / "lottie")) {
        std::string error;
        auto animation = gfx::SkottieAnimation::MakeFromFile(entry.path(), &error);
        if (!animation || animation->Render(8, 8).IsNull())
            ok = false, std::fprintf(stderr, "make_seeds: %s: %s\n", entry.path().c_str(), error.c_str());
    }
    if (!ok) std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <corpus folder>\n");
        return 2;
    }
    s_root = argv[1];
    Images();
    Typefaces();
    Lotties();
    SvgPaths();
    ColorTexts();
    Guids();
    GeometryJson();
    LocalizationFiles();
    InstanceArguments();
    ExportSettings();
    CdnLinks();
    NativeRecords();
    NativeLayers();
    FlowLinks();
    CheckSeeds();
    return 0;
}
