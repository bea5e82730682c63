// Text forms and arithmetic of the toolkit's small value types.
#include "platform/base/Exceptions.h"
#include "platform/ui/media/Color.h"
#include "platform/ui/media/CornerRadius.h"
#include "platform/ui/media/Matrix.h"
#include "platform/ui/media/Point.h"
#include "platform/ui/media/Rect.h"
#include "platform/ui/media/RelativePoint.h"
#include "platform/ui/media/Size.h"
#include "platform/ui/media/Thickness.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace Ostrel::UI {

namespace {

std::string PrimitiveNumber(double v) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

[[noreturn]] void ThrowBadPrimitive(std::string_view what, std::string_view text) {
    throw FormatException("Invalid " + std::string(what) + " string: '" + std::string(text) + "'.");
}

// Numbers separated by commas and/or blanks; each may end with '%' (reported through percent).
std::vector<double> PrimitiveNumbers(std::string_view text, std::string_view what,
                                     std::vector<bool>* percent = nullptr) {
    std::vector<double> values;
    size_t i = 0;
    auto isSeparator = [](char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r'; };
    bool expectValue = true;
    while (i < text.size()) {
        char c = text[i];
        if (isSeparator(c)) {
            if (c == ',') {
                if (expectValue) ThrowBadPrimitive(what, text);
                expectValue = true;
            }
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && !isSeparator(text[i])) ++i;
        std::string_view token = text.substr(start, i - start);
        bool isPercent = !token.empty() && token.back() == '%';
        if (isPercent) token.remove_suffix(1);
        if (!token.empty() && token.front() == '+') token.remove_prefix(1);
        double v = 0;
        auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), v);
        if (token.empty() || error != std::errc() || end != token.data() + token.size()) ThrowBadPrimitive(what, text);
        values.push_back(isPercent ? v / 100 : v);
        if (percent) percent->push_back(isPercent);
        expectValue = false;
    }
    if (expectValue && !values.empty()) ThrowBadPrimitive(what, text);
    return values;
}

struct NamedColor {
    const char* name;
    std::uint32_t argb;
};

// The standard colour names (CSS and the usual desktop toolkits), sorted for lookup ignoring case.
constexpr NamedColor kNamedColors[] = {
    {"AliceBlue", 0xFFF0F8FF},
    {"AntiqueWhite", 0xFFFAEBD7},
    {"Aqua", 0xFF00FFFF},
    {"Aquamarine", 0xFF7FFFD4},
    {"Azure", 0xFFF0FFFF},
    {"Beige", 0xFFF5F5DC},
    {"Bisque", 0xFFFFE4C4},
    {"Black", 0xFF000000},
    {"BlanchedAlmond", 0xFFFFEBCD},
    {"Blue", 0xFF0000FF},
    {"BlueViolet", 0xFF8A2BE2},
    {"Brown", 0xFFA52A2A},
    {"BurlyWood", 0xFFDEB887},
    {"CadetBlue", 0xFF5F9EA0},
    {"Chartreuse", 0xFF7FFF00},
    {"Chocolate", 0xFFD2691E},
    {"Coral", 0xFFFF7F50},
    {"CornflowerBlue", 0xFF6495ED},
    {"Cornsilk", 0xFFFFF8DC},
    {"Crimson", 0xFFDC143C},
    {"Cyan", 0xFF00FFFF},
    {"DarkBlue", 0xFF00008B},
    {"DarkCyan", 0xFF008B8B},
    {"DarkGoldenrod", 0xFFB8860B},
    {"DarkGray", 0xFFA9A9A9},
    {"DarkGreen", 0xFF006400},
    {"DarkGrey", 0xFFA9A9A9},
    {"DarkKhaki", 0xFFBDB76B},
    {"DarkMagenta", 0xFF8B008B},
    {"DarkOliveGreen", 0xFF556B2F},
    {"DarkOrange", 0xFFFF8C00},
    {"DarkOrchid", 0xFF9932CC},
    {"DarkRed", 0xFF8B0000},
    {"DarkSalmon", 0xFFE9967A},
    {"DarkSeaGreen", 0xFF8FBC8F},
    {"DarkSlateBlue", 0xFF483D8B},
    {"DarkSlateGray", 0xFF2F4F4F},
    {"DarkSlateGrey", 0xFF2F4F4F},
    {"DarkTurquoise", 0xFF00CED1},
    {"DarkViolet", 0xFF9400D3},
    {"DeepPink", 0xFFFF1493},
    {"DeepSkyBlue", 0xFF00BFFF},
    {"DimGray", 0xFF696969},
    {"DimGrey", 0xFF696969},
    {"DodgerBlue", 0xFF1E90FF},
    {"Firebrick", 0xFFB22222},
    {"FloralWhite", 0xFFFFFAF0},
    {"ForestGreen", 0xFF228B22},
    {"Fuchsia", 0xFFFF00FF},
    {"Gainsboro", 0xFFDCDCDC},
    {"GhostWhite", 0xFFF8F8FF},
    {"Gold", 0xFFFFD700},
    {"Goldenrod", 0xFFDAA520},
    {"Gray", 0xFF808080},
    {"Green", 0xFF008000},
    {"GreenYellow", 0xFFADFF2F},
    {"Grey", 0xFF808080},
    {"Honeydew", 0xFFF0FFF0},
    {"HotPink", 0xFFFF69B4},
    {"IndianRed", 0xFFCD5C5C},
    {"Indigo", 0xFF4B0082},
    {"Ivory", 0xFFFFFFF0},
    {"Khaki", 0xFFF0E68C},
    {"Lavender", 0xFFE6E6FA},
    {"LavenderBlush", 0xFFFFF0F5},
    {"LawnGreen", 0xFF7CFC00},
    {"LemonChiffon", 0xFFFFFACD},
    {"LightBlue", 0xFFADD8E6},
    {"LightCoral", 0xFFF08080},
    {"LightCyan", 0xFFE0FFFF},
    {"LightGoldenrodYellow", 0xFFFAFAD2},
    {"LightGray", 0xFFD3D3D3},
    {"LightGreen", 0xFF90EE90},
    {"LightGrey", 0xFFD3D3D3},
    {"LightPink", 0xFFFFB6C1},
    {"LightSalmon", 0xFFFFA07A},
    {"LightSeaGreen", 0xFF20B2AA},
    {"LightSkyBlue", 0xFF87CEFA},
    {"LightSlateGray", 0xFF778899},
    {"LightSlateGrey", 0xFF778899},
    {"LightSteelBlue", 0xFFB0C4DE},
    {"LightYellow", 0xFFFFFFE0},
    {"Lime", 0xFF00FF00},
    {"LimeGreen", 0xFF32CD32},
    {"Linen", 0xFFFAF0E6},
    {"Magenta", 0xFFFF00FF},
    {"Maroon", 0xFF800000},
    {"MediumAquamarine", 0xFF66CDAA},
    {"MediumBlue", 0xFF0000CD},
    {"MediumOrchid", 0xFFBA55D3},
    {"MediumPurple", 0xFF9370DB},
    {"MediumSeaGreen", 0xFF3CB371},
    {"MediumSlateBlue", 0xFF7B68EE},
    {"MediumSpringGreen", 0xFF00FA9A},
    {"MediumTurquoise", 0xFF48D1CC},
    {"MediumVioletRed", 0xFFC71585},
    {"MidnightBlue", 0xFF191970},
    {"MintCream", 0xFFF5FFFA},
    {"MistyRose", 0xFFFFE4E1},
    {"Moccasin", 0xFFFFE4B5},
    {"NavajoWhite", 0xFFFFDEAD},
    {"Navy", 0xFF000080},
    {"OldLace", 0xFFFDF5E6},
    {"Olive", 0xFF808000},
    {"OliveDrab", 0xFF6B8E23},
    {"Orange", 0xFFFFA500},
    {"OrangeRed", 0xFFFF4500},
    {"Orchid", 0xFFDA70D6},
    {"PaleGoldenrod", 0xFFEEE8AA},
    {"PaleGreen", 0xFF98FB98},
    {"PaleTurquoise", 0xFFAFEEEE},
    {"PaleVioletRed", 0xFFDB7093},
    {"PapayaWhip", 0xFFFFEFD5},
    {"PeachPuff", 0xFFFFDAB9},
    {"Peru", 0xFFCD853F},
    {"Pink", 0xFFFFC0CB},
    {"Plum", 0xFFDDA0DD},
    {"PowderBlue", 0xFFB0E0E6},
    {"Purple", 0xFF800080},
    {"Red", 0xFFFF0000},
    {"RosyBrown", 0xFFBC8F8F},
    {"RoyalBlue", 0xFF4169E1},
    {"SaddleBrown", 0xFF8B4513},
    {"Salmon", 0xFFFA8072},
    {"SandyBrown", 0xFFF4A460},
    {"SeaGreen", 0xFF2E8B57},
    {"SeaShell", 0xFFFFF5EE},
    {"Sienna", 0xFFA0522D},
    {"Silver", 0xFFC0C0C0},
    {"SkyBlue", 0xFF87CEEB},
    {"SlateBlue", 0xFF6A5ACD},
    {"SlateGray", 0xFF708090},
    {"SlateGrey", 0xFF708090},
    {"Snow", 0xFFFFFAFA},
    {"SpringGreen", 0xFF00FF7F},
    {"SteelBlue", 0xFF4682B4},
    {"Tan", 0xFFD2B48C},
    {"Teal", 0xFF008080},
    {"Thistle", 0xFFD8BFD8},
    {"Tomato", 0xFFFF6347},
    {"Transparent", 0x00FFFFFF},
    {"Turquoise", 0xFF40E0D0},
    {"Violet", 0xFFEE82EE},
    {"Wheat", 0xFFF5DEB3},
    {"White", 0xFFFFFFFF},
    {"WhiteSmoke", 0xFFF5F5F5},
    {"Yellow", 0xFFFFFF00},
    {"YellowGreen", 0xFF9ACD32},
};

bool SameNameIgnoringCase(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return i == a.size() && !b[i];
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view TrimPrimitive(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

} // namespace

// ---- Vector and Point

double Vector::Length() const { return std::sqrt(X * X + Y * Y); }

Vector Vector::Parse(std::string_view text) {
    auto v = PrimitiveNumbers(text, "Vector");
    if (v.size() != 2) ThrowBadPrimitive("Vector", text);
    return {v[0], v[1]};
}

std::string Vector::ToString() const { return PrimitiveNumber(X) + ", " + PrimitiveNumber(Y); }

Point Point::Parse(std::string_view text) {
    auto v = PrimitiveNumbers(text, "Point");
    if (v.size() != 2) ThrowBadPrimitive("Point", text);
    return {v[0], v[1]};
}

std::string Point::ToString() const { return PrimitiveNumber(X) + ", " + PrimitiveNumber(Y); }

// ---- Size

Size Size::Deflate(const Thickness& t) const {
    return {std::max(0.0, Width - t.Left - t.Right), std::max(0.0, Height - t.Top - t.Bottom)};
}

Size Size::Inflate(const Thickness& t) const { return {Width + t.Left + t.Right, Height + t.Top + t.Bottom}; }

Size Size::Constrain(Size c) const { return {std::min(Width, c.Width), std::min(Height, c.Height)}; }

Size Size::Parse(std::string_view text) {
    auto v = PrimitiveNumbers(text, "Size");
    if (v.size() != 2) ThrowBadPrimitive("Size", text);
    return {v[0], v[1]};
}

std::string Size::ToString() const { return PrimitiveNumber(Width) + ", " + PrimitiveNumber(Height); }

// ---- Thickness

Thickness Thickness::Parse(std::string_view text) {
    auto v = PrimitiveNumbers(text, "Thickness");
    switch (v.size()) {
        case 1: return Thickness(v[0]);
        case 2: return Thickness(v[0], v[1]);
        case 4: return Thickness(v[0], v[1], v[2], v[3]);
        default: ThrowBadPrimitive("Thickness", text);
    }
}

std::string Thickness::ToString() const {
    return PrimitiveNumber(Left) + "," + PrimitiveNumber(Top) + "," + PrimitiveNumber(Right) + "," +
           PrimitiveNumber(Bottom);
}

// ---- CornerRadius

CornerRadius CornerRadius::Parse(std::string_view text) {
    auto v = PrimitiveNumbers(text, "CornerRadius");
    switch (v.size()) {
        case 1: return CornerRadius(v[0]);
        case 2: return CornerRadius(v[0], v[1]);
        case 4: return CornerRadius(v[0], v[1], v[2], v[3]);
        default: ThrowBadPrimitive("CornerRadius", text);
    }
}

std::string CornerRadius::ToString() const {
    return PrimitiveNumber(TopLeft) + "," + PrimitiveNumber(TopRight) + "," + PrimitiveNumber(BottomRight) + "," +
           PrimitiveNumber(BottomLeft);
}

// ---- Rect

Rect Rect::FromPoints(Point a, Point b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
}

bool Rect::Intersects(const Rect& r) const {
    return r.X < Right() && X < r.Right() && r.Y < Bottom() && Y < r.Bottom();
}

Rect Rect::Intersect(const Rect& r) const {
    double left = std::max(X, r.X), top = std::max(Y, r.Y);
    double right = std::min(Right(), r.Right()), bottom = std::min(Bottom(), r.Bottom());
    if (right < left || bottom < top) return {};
    return {left, top, right - left, bottom - top};
}

Rect Rect::Union(const Rect& r) const {
    if (IsEmpty()) return r;
    if (r.IsEmpty()) return *this;
    double left = std::min(X, r.X), top = std::min(Y, r.Y);
    double right = std::max(Right(), r.Right()), bottom = std::max(Bottom(), r.Bottom());
    return {left, top, right - left, bottom - top};
}

Rect Rect::Deflate(const Thickness& t) const {
    return {X + t.Left, Y + t.Top, std::max(0.0, Width - t.Left - t.Right), std::max(0.0, Height - t.Top - t.Bottom)};
}

Rect Rect::Inflate(const Thickness& t) const {
    return {X - t.Left, Y - t.Top, Width + t.Left + t.Right, Height + t.Top + t.Bottom};
}

Rect Rect::TransformToAABB(const Matrix& m) const {
    Point corners[] = {m.Transform(TopLeft()), m.Transform({Right(), Y}), m.Transform(BottomRight()),
                       m.Transform({X, Bottom()})};
    double left = corners[0].X, right = left, top = corners[0].Y, bottom = top;
    for (const Point& p : corners) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    return {left, top, right - left, bottom - top};
}

Rect Rect::Parse(std::string_view text) {
    auto v = PrimitiveNumbers(text, "Rect");
    if (v.size() != 4) ThrowBadPrimitive("Rect", text);
    return {v[0], v[1], v[2], v[3]};
}

std::string Rect::ToString() const {
    return PrimitiveNumber(X) + ", " + PrimitiveNumber(Y) + ", " + PrimitiveNumber(Width) + ", " +
           PrimitiveNumber(Height);
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    int left = std::min(X, o.X), top = std::min(Y, o.Y);
    int right = std::max(Right(), o.Right()), bottom = std::max(Bottom(), o.Bottom());
    return {left, top, right - left, bottom - top};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    int left = std::max(X, o.X), top = std::max(Y, o.Y);
    int right = std::min(Right(), o.Right()), bottom = std::min(Bottom(), o.Bottom());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

PixelRect PixelRect::FromRectOutward(const Rect& r, double scale) {
    if (r.IsEmpty()) return {};
    auto clampInt = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    int left = clampInt(std::floor(r.X * scale)), top = clampInt(std::floor(r.Y * scale));
    int right = clampInt(std::ceil(r.Right() * scale)), bottom = clampInt(std::ceil(r.Bottom() * scale));
    return {left, top, right - left, bottom - top};
}

// ---- Matrix

Matrix Matrix::CreateRotation(double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

Matrix Matrix::CreateSkew(double xRadians, double yRadians) {
    return {1, std::tan(yRadians), std::tan(xRadians), 1, 0, 0};
}

std::optional<Matrix> Matrix::TryInvert() const {
    double d = Determinant();
    if (d == 0 || !std::isfinite(d)) return std::nullopt;
    double inv = 1 / d;
    return Matrix(M22 * inv, -M12 * inv, -M21 * inv, M11 * inv, (M21 * M32 - M22 * M31) * inv,
                  (M12 * M31 - M11 * M32) * inv);
}

Matrix Matrix::Invert() const {
    auto inverse = TryInvert();
    if (!inverse) throw InvalidOperationException("Transform is not invertible.");
    return *inverse;
}

Matrix Matrix::Parse(std::string_view text) {
    auto v = PrimitiveNumbers(text, "Matrix");
    if (v.size() != 6) ThrowBadPrimitive("Matrix", text);
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

std::string Matrix::ToString() const {
    return PrimitiveNumber(M11) + ", " + PrimitiveNumber(M12) + ", " + PrimitiveNumber(M21) + ", " +
           PrimitiveNumber(M22) + ", " + PrimitiveNumber(M31) + ", " + PrimitiveNumber(M32);
}

// ---- Color

std::optional<Color> Color::TryParse(std::string_view text) {
    text = TrimPrimitive(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        std::string_view hex = text.substr(1);
        std::uint32_t v = 0;
        for (char c : hex) {
            int d = HexDigitValue(c);
            if (d < 0) return std::nullopt;
            v = v << 4 | std::uint32_t(d);
        }
        auto expand = [](std::uint32_t nibble) { return std::uint8_t(nibble << 4 | nibble); };
        switch (hex.size()) {
            case 3: return Color(255, expand(v >> 8 & 15), expand(v >> 4 & 15), expand(v & 15));
            case 4: return Color(expand(v >> 12 & 15), expand(v >> 8 & 15), expand(v >> 4 & 15), expand(v & 15));
            case 6: return FromArgb(0xFF000000u | v);
            case 8: return FromArgb(v);
            default: return std::nullopt;
        }
    }
    for (const NamedColor& named : kNamedColors) {
        if (SameNameIgnoringCase(text, named.name)) return FromArgb(named.argb);
    }
    return std::nullopt;
}

Color Color::Parse(std::string_view text) {
    auto color = TryParse(text);
    if (!color) throw FormatException("Invalid color string: '" + std::string(text) + "'.");
    return *color;
}

std::string Color::ToString() const {
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (int shift = 28; shift >= 0; shift -= 4) text += digits[(ToUInt32() >> shift) & 15];
    return text;
}

// ---- RelativePoint and RelativeRect

Point RelativePoint::ToPixels(const Rect& bounds) const {
    if (Unit == RelativeUnit::Absolute) return Value;
    return {bounds.X + bounds.Width * Value.X, bounds.Y + bounds.Height * Value.Y};
}

RelativePoint RelativePoint::Parse(std::string_view text) {
    std::vector<bool> percent;
    auto v = PrimitiveNumbers(text, "RelativePoint", &percent);
    if (v.size() != 2 || percent[0] != percent[1]) ThrowBadPrimitive("RelativePoint", text);
    return {v[0], v[1], percent[0] ? RelativeUnit::Relative : RelativeUnit::Absolute};
}

std::string RelativePoint::ToString() const {
    if (Unit == RelativeUnit::Absolute) return Value.ToString();
    return PrimitiveNumber(Value.X * 100) + "%, " + PrimitiveNumber(Value.Y * 100) + "%";
}

Rect RelativeRect::ToPixels(const Rect& bounds) const {
    if (Unit == RelativeUnit::Absolute) return Value;
    return {bounds.X + bounds.Width * Value.X, bounds.Y + bounds.Height * Value.Y, bounds.Width * Value.Width,
            bounds.Height * Value.Height};
}

RelativeRect RelativeRect::Parse(std::string_view text) {
    std::vector<bool> percent;
    auto v = PrimitiveNumbers(text, "RelativeRect", &percent);
    if (v.size() != 4 || std::count(percent.begin(), percent.end(), percent[0]) != 4)
        ThrowBadPrimitive("RelativeRect", text);
    return {v[0], v[1], v[2], v[3], percent[0] ? RelativeUnit::Relative : RelativeUnit::Absolute};
}

std::string RelativeRect::ToString() const {
    if (Unit == RelativeUnit::Absolute) return Value.ToString();
    return PrimitiveNumber(Value.X * 100) + "%, " + PrimitiveNumber(Value.Y * 100) + "%, " +
           PrimitiveNumber(Value.Width * 100) + "%, " + PrimitiveNumber(Value.Height * 100) + "%";
}

} // namespace Ostrel::UI
