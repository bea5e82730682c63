#include "ScenePlayer.h"

#include <rapidjson/document.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "gfx/SKCanvas.h"
#include "gfx/SKColorFilter.h"
#include "gfx/SKImage.h"
#include "gfx/SKImageFilter.h"
#include "gfx/SKMaskFilter.h"
#include "gfx/SKPathEffect.h"
#include "gfx/SKShader.h"
#include "gfx/SKSurface.h"

using namespace gfx;
using Value = rapidjson::Value;

namespace ScenePlayer {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("scene: " + what); }

const Value& Member(const Value& v, const char* name) {
    auto it = v.FindMember(name);
    if (it == v.MemberEnd()) Fail(std::string("missing ") + name);
    return it->value;
}
const Value* Optional(const Value& v, const char* name) {
    auto it = v.FindMember(name);
    return it == v.MemberEnd() ? nullptr : &it->value;
}
float Num(const Value& v, const char* name) { return Member(v, name).GetFloat(); }
float Num(const Value& v, const char* name, float fallback) {
    const Value* m = Optional(v, name);
    return m ? m->GetFloat() : fallback;
}
std::string Str(const Value& v, const char* name, const char* fallback) {
    const Value* m = Optional(v, name);
    return m ? m->GetString() : fallback;
}
bool Bool(const Value& v, const char* name, bool fallback) {
    const Value* m = Optional(v, name);
    return m ? m->GetBool() : fallback;
}
SKColor Color(const Value& v) { return SKColor::Parse(v.GetString()); }
SKColor Color(const Value& v, const char* name, const char* fallback) { return SKColor::Parse(Str(v, name, fallback)); }
SKPoint Point(const Value& v) { return {v[0].GetFloat(), v[1].GetFloat()}; }
SKRect Rect(const Value& v) { return {v[0].GetFloat(), v[1].GetFloat(), v[2].GetFloat(), v[3].GetFloat()}; }
SKMatrix Matrix(const Value* v) {
    if (!v) return SKMatrix();
    float m[9];
    for (int i = 0; i < 9; ++i) m[i] = (*v)[i].GetFloat();
    return {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]};
}

SKBlendMode Mode(const std::string& name) {
    for (int i = 0; i < SKBlendModeCount; ++i)
        if (name == SKBlendModeName(SKBlendMode(i))) return SKBlendMode(i);
    Fail("blend mode " + name);
}

SKShaderTileMode Tile(const std::string& name) {
    if (name == "clamp") return SKShaderTileMode::Clamp;
    if (name == "repeat") return SKShaderTileMode::Repeat;
    if (name == "mirror") return SKShaderTileMode::Mirror;
    if (name == "decal") return SKShaderTileMode::Decal;
    Fail("tile mode " + name);
}

SKFilterQuality Quality(const std::string& name) {
    if (name == "none") return SKFilterQuality::None;
    if (name == "low") return SKFilterQuality::Low;
    if (name == "medium") return SKFilterQuality::Medium;
    return SKFilterQuality::High;
}

// The generated images the reference script makes the same way.
SKImage::Ptr Image(const Value& desc) {
    int w = Member(desc, "width").GetInt(), h = Member(desc, "height").GetInt();
    std::vector<SKColor> colors;
    for (const Value& c : Member(desc, "colors").GetArray()) colors.push_back(Color(c));
    std::string kind = Str(desc, "kind", "checker");
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t rgba[4];
            if (kind == "checker") {
                int cell = Member(desc, "cell").GetInt();
                SKColor c = colors[size_t((x / cell + y / cell) % 2)];
                rgba[0] = c.Red(), rgba[1] = c.Green(), rgba[2] = c.Blue(), rgba[3] = c.Alpha();
            } else {
                double t = w > 1 ? double(x) / (w - 1) : 0;
                SKColor a = colors[0], b = colors[1];
                auto mix = [&](uint8_t p, uint8_t q) { return uint8_t(std::lround(p + (double(q) - p) * t)); };
                rgba[0] = mix(a.Red(), b.Red()), rgba[1] = mix(a.Green(), b.Green()), rgba[2] = mix(a.Blue(), b.Blue()),
                rgba[3] = mix(a.Alpha(), b.Alpha());
            }
            std::copy(rgba, rgba + 4, px.begin() + (ptrdiff_t(y) * w + x) * 4);
        }
    return SKImage::FromPixels(SKImageInfo(w, h, SKColorType::Rgba8888, SKAlphaType::Unpremul), px.data());
}

SKShader::Ptr Shader(const Value& s) {
    std::string type = Str(s, "type", "");
    std::vector<SKColor> colors;
    std::vector<float> positions;
    if (const Value* c = Optional(s, "colors"))
        for (const Value& v : c->GetArray()) colors.push_back(Color(v));
    if (const Value* p = Optional(s, "positions"))
        for (const Value& v : p->GetArray()) positions.push_back(v.GetFloat());
    SKShaderTileMode tile = Tile(Str(s, "tile", "clamp"));
    SKMatrix local = Matrix(Optional(s, "matrix"));
    SKShader::Ptr shader;
    if (type == "color")
        shader = SKShader::CreateColor(Color(Member(s, "color")));
    else if (type == "linear")
        shader = SKShader::CreateLinearGradient(Point(Member(s, "p0")), Point(Member(s, "p1")), colors, positions, tile,
                                                local);
    else if (type == "radial")
        shader = SKShader::CreateRadialGradient(Point(Member(s, "center")), Num(s, "radius"), colors, positions, tile,
                                                local);
    else if (type == "conical")
        shader = SKShader::CreateTwoPointConicalGradient(Point(Member(s, "p0")), Num(s, "r0"), Point(Member(s, "p1")),
                                                         Num(s, "r1"), colors, positions, tile, local);
    else if (type == "sweep")
        shader = SKShader::CreateSweepGradient(Point(Member(s, "center")), colors, positions, tile, Num(s, "start", 0),
                                               Num(s, "end", 360), local);
    else if (type == "image")
        shader = SKShader::CreateImage(Image(Member(s, "image")), Tile(Str(s, "tileX", "clamp")),
                                       Tile(Str(s, "tileY", "clamp")), local);
    if (!shader) Fail("shader " + type);
    return shader;
}

SKColorFilter::Ptr ColorFilter(const Value& f) {
    std::string type = Str(f, "type", "");
    if (type == "blend") return SKColorFilter::CreateBlendMode(Color(Member(f, "color")), Mode(Str(f, "mode", "")));
    if (type == "matrix") {
        std::vector<float> m;
        for (const Value& v : Member(f, "matrix").GetArray()) m.push_back(v.GetFloat());
        return SKColorFilter::CreateColorMatrix(m);
    }
    if (type == "luma") return SKColorFilter::CreateLumaColor();
    if (type == "compose")
        return SKColorFilter::CreateCompose(ColorFilter(Member(f, "outer")), ColorFilter(Member(f, "inner")));
    Fail("color filter " + type);
}

SKImageFilter::Ptr ImageFilter(const Value* f) {
    if (!f) return nullptr;
    std::string type = Str(*f, "type", "");
    SKImageFilter::Ptr input = ImageFilter(Optional(*f, "input"));
    if (type == "blur")
        return SKImageFilter::CreateBlur(Num(*f, "sigmaX"), Num(*f, "sigmaY"), Tile(Str(*f, "tile", "decal")), input);
    if (type == "dropShadow") {
        auto make = Bool(*f, "only", false) ? &SKImageFilter::CreateDropShadowOnly : &SKImageFilter::CreateDropShadow;
        return make(Num(*f, "dx"), Num(*f, "dy"), Num(*f, "sigmaX"), Num(*f, "sigmaY"), Color(Member(*f, "color")),
                    input, nullptr);
    }
    if (type == "colorFilter") return SKImageFilter::CreateColorFilter(ColorFilter(Member(*f, "filter")), input);
    if (type == "offset") return SKImageFilter::CreateOffset(Num(*f, "dx"), Num(*f, "dy"), input);
    if (type == "compose")
        return SKImageFilter::CreateCompose(ImageFilter(Optional(*f, "outer")), ImageFilter(Optional(*f, "inner")));
    Fail("image filter " + type);
}

SKPaint Paint(const Value* p) {
    SKPaint paint;
    if (!p) return paint;
    paint.SetColor(Color(*p, "color", "#FF000000"));
    paint.SetIsAntialias(Bool(*p, "antialias", false));
    std::string style = Str(*p, "style", "fill");
    paint.SetStyle(style == "stroke" ? SKPaintStyle::Stroke
                                     : (style == "strokeAndFill" ? SKPaintStyle::StrokeAndFill : SKPaintStyle::Fill));
    paint.SetStrokeWidth(Num(*p, "strokeWidth", 0));
    std::string cap = Str(*p, "cap", "butt"), join = Str(*p, "join", "miter");
    paint.SetStrokeCap(cap == "round" ? SKStrokeCap::Round
                                      : (cap == "square" ? SKStrokeCap::Square : SKStrokeCap::Butt));
    paint.SetStrokeJoin(join == "round" ? SKStrokeJoin::Round
                                        : (join == "bevel" ? SKStrokeJoin::Bevel : SKStrokeJoin::Miter));
    paint.SetStrokeMiter(Num(*p, "miter", 4));
    paint.SetBlendMode(Mode(Str(*p, "blendMode", "SrcOver")));
    paint.SetFilterQuality(Quality(Str(*p, "filterQuality", "none")));
    if (const Value* s = Optional(*p, "shader")) paint.SetShader(Shader(*s));
    if (const Value* c = Optional(*p, "colorFilter")) paint.SetColorFilter(ColorFilter(*c));
    paint.SetImageFilter(ImageFilter(Optional(*p, "imageFilter")));
    if (const Value* m = Optional(*p, "maskFilter")) {
        std::string s = Str(*m, "style", "normal");
        SKBlurStyle bs = s == "solid" ? SKBlurStyle::Solid
                                      : (s == "outer" ? SKBlurStyle::Outer
                                                      : (s == "inner" ? SKBlurStyle::Inner : SKBlurStyle::Normal));
        paint.SetMaskFilter(SKMaskFilter::CreateBlur(bs, Num(*m, "sigma")));
    }
    if (const Value* d = Optional(*p, "dash")) {
        std::vector<float> intervals;
        for (const Value& v : Member(*d, "intervals").GetArray()) intervals.push_back(v.GetFloat());
        paint.SetPathEffect(SKPathEffect::CreateDash(intervals, Num(*d, "phase", 0)));
    }
    return paint;
}

SKPath PathOf(const Value& op) {
    auto path = SKPath::ParseSvgPathData(Member(op, "path").GetString());
    if (!path) Fail(std::string("path ") + Member(op, "path").GetString());
    std::string ft = Str(op, "fillType", "winding");
    path->SetFillType(ft == "evenOdd" ? SKPathFillType::EvenOdd : SKPathFillType::Winding);
    return *path;
}

SKClipOperation ClipOp(const Value& op) {
    return Str(op, "clipOp", "intersect") == "difference" ? SKClipOperation::Difference : SKClipOperation::Intersect;
}

void Run(const Value& op, SKCanvas& c) {
    std::string name = Str(op, "op", "");
    const Value* paintValue = Optional(op, "paint");
    SKPaint paint = Paint(paintValue);
    if (name == "clear")
        c.Clear(Color(Member(op, "color")));
    else if (name == "save")
        c.Save();
    else if (name == "saveLayer") {
        const Value* b = Optional(op, "bounds");
        SKRect bounds = b ? Rect(*b) : SKRect();
        c.SaveLayer(b ? &bounds : nullptr, paintValue ? &paint : nullptr);
    } else if (name == "restore")
        c.Restore();
    else if (name == "translate")
        c.Translate(Num(op, "dx"), Num(op, "dy"));
    else if (name == "scale")
        c.Scale(Num(op, "sx"), Num(op, "sy"));
    else if (name == "rotate")
        c.RotateDegrees(Num(op, "degrees"), Num(op, "px", 0), Num(op, "py", 0));
    else if (name == "skew")
        c.Skew(Num(op, "sx"), Num(op, "sy"));
    else if (name == "concat")
        c.Concat(Matrix(&Member(op, "matrix")));
    else if (name == "clipRect")
        c.ClipRect(Rect(Member(op, "rect")), ClipOp(op), Bool(op, "antialias", false));
    else if (name == "clipRRect")
        c.ClipRoundRect(SKRoundRect(Rect(Member(op, "rect")), Num(op, "rx"), Num(op, "ry")), ClipOp(op),
                        Bool(op, "antialias", false));
    else if (name == "clipPath")
        c.ClipPath(PathOf(op), ClipOp(op), Bool(op, "antialias", false));
    else if (name == "drawColor")
        c.DrawColor(Color(Member(op, "color")), Mode(Str(op, "mode", "SrcOver")));
    else if (name == "drawPaint")
        c.DrawPaint(paint);
    else if (name == "drawRect")
        c.DrawRect(Rect(Member(op, "rect")), paint);
    else if (name == "drawRRect")
        c.DrawRoundRect(SKRoundRect(Rect(Member(op, "rect")), Num(op, "rx"), Num(op, "ry")), paint);
    else if (name == "drawOval")
        c.DrawOval(Rect(Member(op, "rect")), paint);
    else if (name == "drawCircle")
        c.DrawCircle(Num(op, "cx"), Num(op, "cy"), Num(op, "r"), paint);
    else if (name == "drawLine")
        c.DrawLine(Num(op, "x0"), Num(op, "y0"), Num(op, "x1"), Num(op, "y1"), paint);
    else if (name == "drawPoints") {
        std::string mode = Str(op, "mode", "points");
        std::vector<SKPoint> points;
        for (const Value& v : Member(op, "points").GetArray()) points.push_back(Point(v));
        c.DrawPoints(
            mode == "lines" ? SKPointMode::Lines : (mode == "polygon" ? SKPointMode::Polygon : SKPointMode::Points),
            points, paint);
    } else if (name == "drawPath")
        c.DrawPath(PathOf(op), paint);
    else if (name == "drawImage") {
        SKImage::Ptr image = Image(Member(op, "image"));
        const Value* src = Optional(op, "src");
        SKRect s = src ? Rect(*src) : SKRect::Create(float(image->Width()), float(image->Height()));
        // The scenes' default is the strict constraint, the one the reference script's call uses.
        SKSrcRectConstraint constraint =
            Str(op, "constraint", "strict") == "fast" ? SKSrcRectConstraint::Fast : SKSrcRectConstraint::Strict;
        c.DrawImage(image, s, Rect(Member(op, "dst")), paintValue ? &paint : nullptr, constraint);
    } else
        Fail("unknown op " + name);
}

} // namespace

Scene Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    if (doc.Parse(text.str().c_str()).HasParseError() || !doc.IsObject()) Fail("not JSON: " + path);
    Scene scene;
    scene.width = Member(doc, "width").GetInt();
    scene.height = Member(doc, "height").GetInt();
    scene.kind = Str(doc, "kind", "geometry");
    scene.json = text.str();
    return scene;
}

void Play(const Scene& scene, SKCanvas& canvas) {
    rapidjson::Document doc;
    doc.Parse(scene.json.c_str());
    for (const Value& op : Member(doc, "ops").GetArray()) Run(op, canvas);
}

SKImage::Ptr Render(const Scene& scene) {
    auto surface = SKSurface::Create(SKImageInfo(scene.width, scene.height));
    if (!surface) Fail("no surface");
    Play(scene, *surface->Canvas());
    return surface->Snapshot();
}

} // namespace ScenePlayer
