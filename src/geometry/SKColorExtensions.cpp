#include "geometry/SKColorExtensions.h"
#include "platform/base/Hex.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "geometry/NumberText.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Maths {

namespace {

void AppendHex(std::string& out, uint8_t v, bool lower = false) {
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    out += digits[v >> 4];
    out += digits[v & 15];
}

// Alpha as a fraction with two decimals (ties to even), invariant.
std::string AlphaText(uint8_t alpha) {
    float fraction = static_cast<float>(alpha) / 255.0f;
    return NumberText::Invariant(NumberText::RoundDecimals(static_cast<double>(fraction), 2));
}

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

std::string SKColorExtensions::ToHexString(gfx::SKColor c, bool includeAlpha, bool withHash, bool alphaFirst) {
    std::string out = withHash ? "#" : "";
    bool alpha = includeAlpha && c.Alpha() != 255;
    if (alpha && alphaFirst) AppendHex(out, c.Alpha());
    AppendHex(out, c.Red());
    AppendHex(out, c.Green());
    AppendHex(out, c.Blue());
    if (alpha && !alphaFirst) AppendHex(out, c.Alpha());
    return out;
}

std::string SKColorExtensions::ToHexVal(gfx::SKColor c) { return ToHexString(c, true, false, true); }

bool SKColorExtensions::FromHexString(std::string_view text, gfx::SKColor& color) {
    color = gfx::SKColor();
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return false;
    std::string s(text);
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (s.front() == '#') s.erase(0, 1);
    int digits[8];
    if (s.size() > 8) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        digits[i] = HexDigitValue(s[i]);
        if (digits[i] < 0) return false;
    }
    auto doubled = [&](int i) { return static_cast<uint8_t>(digits[i] * 17); };
    auto pair = [&](int i) { return static_cast<uint8_t>(digits[i] * 16 + digits[i + 1]); };
    switch (s.size()) {
        case 1: color = gfx::SKColor(doubled(0), doubled(0), doubled(0)); return true;
        case 2: color = gfx::SKColor(pair(0), pair(0), pair(0)); return true;
        case 3: color = gfx::SKColor(doubled(0), doubled(1), doubled(2)); return true;
        case 4: color = gfx::SKColor(doubled(0), doubled(1), doubled(2), doubled(3)); return true;
        case 6: color = gfx::SKColor(pair(0), pair(2), pair(4)); return true;
        case 8: color = gfx::SKColor(pair(0), pair(2), pair(4), pair(6)); return true;
        default: return false;
    }
}

std::string SKColorExtensions::ToCssString(gfx::SKColor c) {
    if (c.Alpha() != 255) {
        return "rgba(" + std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," + std::to_string(c.Blue()) +
               "," + AlphaText(c.Alpha()) + ")";
    }
    std::string out = "#";
    AppendHex(out, c.Red(), true);
    AppendHex(out, c.Green(), true);
    AppendHex(out, c.Blue(), true);
    return out;
}

std::string SKColorExtensions::ToRgbaString(gfx::SKColor c) {
    return std::to_string(c.Red()) + ", " + std::to_string(c.Green()) + ", " + std::to_string(c.Blue()) + ", " +
           AlphaText(c.Alpha());
}

namespace {

std::string ThreePartText(double hue, double second, double third) {
    using NumberText::CurrentCulture;
    using NumberText::RoundDecimals;
    return CurrentCulture(std::nearbyint(hue)) + ", " + CurrentCulture(RoundDecimals(second * 100, 1)) + "%, " +
           CurrentCulture(RoundDecimals(third * 100, 1)) + "%";
}

} // namespace

std::string SKColorExtensions::ToHslString(gfx::SKColor c) {
    HslColor hsl = ConvertRgbToHsl(c.Red(), c.Green(), c.Blue());
    return ThreePartText(hsl.Hue, hsl.Saturation, hsl.Lightness);
}

std::string SKColorExtensions::ToHsvString(gfx::SKColor c) {
    HsvColor hsv = ConvertRgbToHsv(c.Red(), c.Green(), c.Blue());
    return ThreePartText(hsv.Hue, hsv.Saturation, hsv.Value);
}

std::string SKColorExtensions::FormatColorString(std::string_view text, bool keepAlpha) {
    if (text.empty()) return std::string(text);
    std::size_t start = text.find_first_not_of('#');
    std::string_view rest = start == std::string_view::npos ? std::string_view() : text.substr(start);
    if (!keepAlpha && rest.size() == 8) rest.remove_prefix(2);
    return std::string(rest);
}

HsvColor SKColorExtensions::ConvertRgbToHsv(uint8_t r, uint8_t g, uint8_t b) {
    int max = std::max({r, g, b});
    int min = std::min({r, g, b});
    double hue = 0;
    if (max != min) {
        double d = max - min;
        if (r == max)
            hue = (g - b) / d;
        else if (g == max)
            hue = (b - r) / d + 2;
        else
            hue = (r - g) / d + 4;
        hue *= 60;
        if (hue < 0) hue += 360;
    }
    double saturation = max == 0 ? 0 : 1 - static_cast<double>(min) / max;
    return {hue, saturation, max / 255.0};
}

RgbBytes SKColorExtensions::ConvertHsvToRgb(double hue, double saturation, double value) {
    double s = std::clamp(saturation, 0.0, 1.0);
    double v = std::clamp(value, 0.0, 1.0);
    double sectorStart = std::isfinite(hue) ? std::floor(hue / 60) : 0;
    double f = std::isfinite(hue) ? hue / 60 - sectorStart : 0;
    int sector = static_cast<int>(std::fmod(sectorStart, 6.0)); // keeps the sign, as a remainder does
    auto channel = [](double x) {
        double rounded = std::nearbyint(x);
        return static_cast<uint8_t>(rounded >= 0 ? std::min(rounded, 255.0) : 0.0);
    };
    uint8_t V = channel(v * 255);
    uint8_t P = channel(v * 255 * (1 - s));
    uint8_t Q = channel((1 - f * s) * v * 255);
    uint8_t T = channel((1 - (1 - f) * s) * v * 255);
    switch (sector) {
        case 0: return {V, T, P};
        case 1: return {Q, V, P};
        case 2: return {P, V, T};
        case 3: return {P, Q, V};
        case 4: return {T, P, V};
        default: return {V, P, Q};
    }
}

HslColor SKColorExtensions::ConvertRgbToHsl(uint8_t red, uint8_t green, uint8_t blue) {
    double r = red / 255.0;
    double g = green / 255.0;
    double b = blue / 255.0;
    double max = std::max({r, g, b});
    double min = std::min({r, g, b});
    double d = max - min;
    double l = (max + min) * 0.5;
    if (d == 0) return {0, 0, l};
    double s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
    double dr = ((max - r) / 6 + d / 2) / d;
    double dg = ((max - g) / 6 + d / 2) / d;
    double db = ((max - b) / 6 + d / 2) / d;
    constexpr double oneThird = static_cast<double>(1.0f / 3.0f);
    constexpr double twoThirds = static_cast<double>(2.0f / 3.0f);
    double h;
    if (r == max)
        h = db - dg;
    else if (g == max)
        h = oneThird + dr - db;
    else
        h = twoThirds + dg - dr;
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    return {h * 360, s, l};
}

RgbBytes SKColorExtensions::ConvertHslToRgb(double hue, double saturation, double lightness) {
    // Out-of-range saturation or lightness would drive the channels past 0..255; clamp them instead.
    double s = std::clamp(saturation, 0.0, 1.0);
    double l = std::clamp(lightness, 0.0, 1.0);
    double v = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    double r = l;
    double g = l;
    double b = l;
    if (v > 0) {
        double m = 2 * l - v;
        double sv = (v - m) / v;
        double h6 = hue / 360 * 6;
        double sextant = std::trunc(h6);
        double f = h6 - sextant;
        double k = v * sv * f;
        double mid1 = m + k;
        double mid2 = v - k;
        switch (std::isfinite(sextant) ? static_cast<int>(std::clamp(sextant, -1.0, 6.0)) : -1) {
            case 0:
                r = v;
                g = mid1;
                b = m;
                break;
            case 1:
                r = mid2;
                g = v;
                b = m;
                break;
            case 2:
                r = m;
                g = v;
                b = mid1;
                break;
            case 3:
                r = m;
                g = mid2;
                b = v;
                break;
            case 4:
                r = mid1;
                g = m;
                b = v;
                break;
            case 5:
                r = v;
                g = m;
                b = mid2;
                break;
            default: break; // (l, l, l)
        }
    }
    auto channel = [](double x) {
        double rounded = std::nearbyint(x * 255);
        if (!(rounded >= 0 && rounded <= 255))
            throw ArgumentOutOfRangeException("hue", "The colour channel lies outside 0..255.");
        return static_cast<uint8_t>(rounded);
    };
    return {channel(r), channel(g), channel(b)};
}

} // namespace Ostrel::Maths
