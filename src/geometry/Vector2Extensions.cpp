#include "geometry/Vector2Extensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "geometry/NumberText.h"
#include "platform/base/AsciiText.h"

namespace Ostrel::Maths {

std::optional<Vector2> Vector2Extensions::LineIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    Vector2 r = b - a;
    Vector2 s = d - c;
    float den = r.X * s.Y - r.Y * s.X;
    if (!(std::fabs(den) > 1e-10f)) return std::nullopt;
    float ua = (s.X * (a.Y - c.Y) - s.Y * (a.X - c.X)) / den;
    float ub = (r.X * (a.Y - c.Y) - r.Y * (a.X - c.X)) / den;
    if (-1e-10f < ua && ua < 1 && -1e-10f < ub && ub < 1) return a + r * std::clamp(ua, 0.0f, 1.0f);
    return std::nullopt;
}

bool Vector2Extensions::VectorWithLineIntersect(Vector2& result, Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    result = Vector2();
    Vector2 r = b - a;
    Vector2 s = d - c;
    float den = r.X * s.Y - r.Y * s.X;
    float u = ((c.X - a.X) * r.Y - (c.Y - a.Y) * r.X) / den;
    if (std::fabs(den) < 1.4e-45f) return false;
    if (u < 0 || u > 1) return false;
    float t = ((c.X - a.X) * s.Y - (c.Y - a.Y) * s.X) / den;
    Vector2 point = a + r * t;
    auto round = [](float v) { return std::fabs(v) < 1e8f ? NumberText::RoundDecimals(v, 2) : v; };
    result = Vector2(round(point.X), round(point.Y));
    return true;
}

Vector2 Vector2Extensions::Avg(std::span<const Vector2> points) {
    if (points.empty()) return {};
    if (points.size() == 1) return points[0];
    Vector2 sum;
    for (Vector2 p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

Vector2 Vector2Extensions::NearestPointOnLine(Vector2 a, Vector2 b, Vector2 p) {
    if (std::fabs(a.X - b.X) < 0.0001f && std::fabs(a.X - p.X) < 0.0001f) return p;
    if (std::fabs(a.Y - b.Y) < 0.0001f && std::fabs(a.Y - p.Y) < 0.0001f) return p;
    Vector2 n = Normalize(b - a);
    return a + n * Vector2::Dot(p - a, n);
}

Vector2 Vector2Extensions::CheckEdgeValues(bool withEnd, Vector2 a, Vector2 b, Vector2 p) {
    if (std::isnan(a.X) || std::isnan(a.Y) || std::isnan(b.X) || std::isnan(b.Y)) return p;
    // The segment's direction by quadrant: +1 where the coordinate grows from a to b.
    float sx;
    float sy;
    if (b.X >= a.X && b.Y >= a.Y) {
        sx = 1;
        sy = 1;
    } else if (b.X > a.X) {
        sx = 1;
        sy = -1;
    } else {
        sx = -1;
        sy = b.Y >= a.Y ? 1 : -1;
    }
    bool beyondEnd = sx * p.X >= sx * b.X && sy * p.Y >= sy * b.Y;
    bool beforeStart = sx * p.X <= sx * a.X && sy * p.Y <= sy * a.Y;
    if (withEnd && beyondEnd) return b;
    if (beforeStart) return a;
    return p;
}

Vector2 Vector2Extensions::NearestPointOnFiniteLine(bool withEnd, Vector2 a, Vector2 b, Vector2 p) {
    Vector2 held = CheckEdgeValues(withEnd, a, b, p);
    if (!(held == p)) return held;
    Vector2 n = Normalize(b - a);
    Vector2 projected = a + n * Vector2::Dot(p - a, n);
    return CheckEdgeValues(withEnd, a, b, projected);
}

bool Vector2Extensions::AlmostEquals(Vector2 u, Vector2 v) {
    return std::fabs(u.X - v.X) < 1 && std::fabs(u.Y - v.Y) < 1;
}

Vector2 Vector2Extensions::Normalize(Vector2 v) {
    float length = v.Length();
    if (!(length >= 1e-10f)) return {};
    return v / length;
}

Vector2 Vector2Extensions::Normalize(Vector2 v, float length) {
    float current = v.Length();
    if (!(current > 1e-5f)) return {};
    return v * (length / current);
}

Vector2 Vector2Extensions::PointProjection(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 ab = b - a;
    return a + ab * (Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab));
}

Vector2 Vector2Extensions::GetPointByDistance(Vector2 a, Vector2 b, float distance) {
    Vector2 ab = b - a;
    return a + ab * (distance / ab.Length());
}

std::string Vector2Extensions::VectorToString(Vector2 v) {
    return NumberText::Invariant(v.X) + "," + NumberText::Invariant(v.Y);
}

namespace {

bool StripPrefix(std::string_view& s, std::string_view prefix) {
    if (s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

bool StripSuffix(std::string_view& s, std::string_view suffix) {
    if (s.size() < suffix.size() || s.substr(s.size() - suffix.size()) != suffix) return false;
    s.remove_suffix(suffix.size());
    return true;
}

// A number in the invariant form, allowing surrounding blanks, a leading or trailing sign, parentheses for a
// negative value, the generic currency sign and an exponent. Nothing on failure.
std::optional<float> ParseInvariantFloat(std::string_view text) {
    std::string_view s = TrimAsciiSpace(text);
    constexpr std::string_view currency = "\u00A4";
    bool negative = false;
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = TrimAsciiSpace(s.substr(1, s.size() - 2));
    }
    if (StripPrefix(s, currency) || StripSuffix(s, currency)) s = TrimAsciiSpace(s);
    bool signSeen = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        signSeen = true;
        negative ^= s.front() == '-';
        s = TrimAsciiSpace(s.substr(1));
    } else if (!s.empty() && (s.back() == '-' || s.back() == '+')) {
        signSeen = true;
        negative ^= s.back() == '-';
        s = TrimAsciiSpace(s.substr(0, s.size() - 1));
    }
    if (!signSeen && (StripPrefix(s, currency) || StripSuffix(s, currency))) s = TrimAsciiSpace(s);
    if (s.empty()) return std::nullopt;
    float value;
    if (s == "NaN") {
        value = std::numeric_limits<float>::quiet_NaN();
    } else if (s == "Infinity" || s == "\u221E") {
        value = std::numeric_limits<float>::infinity();
    } else {
        if (s.front() == '-' || s.front() == '+') return std::nullopt; // a second sign
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ptr != s.data() + s.size()) return std::nullopt;
        if (ec == std::errc::result_out_of_range) {
            double wide = 0;
            auto [wptr, wec] = std::from_chars(s.data(), s.data() + s.size(), wide);
            value = (wec == std::errc() && std::fabs(wide) < 1) ? 0.0f : std::numeric_limits<float>::infinity();
        } else if (ec != std::errc()) {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

} // namespace

Vector2 Vector2Extensions::ToVector2(std::string_view text) {
    if (text.empty()) return {};
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return {};
    return {ParseInvariantFloat(text.substr(0, comma)).value_or(0.0f),
            ParseInvariantFloat(text.substr(comma + 1)).value_or(0.0f)};
}

Vector2 Vector2Extensions::GetPosOnCenteredSquare(float width, float height, Vector2 position, Vector2 centre) {
    if (width > height) return {centre.X + (position.X - centre.X) * (height / width), position.Y};
    if (height > width) return {position.X, centre.Y + (position.Y - centre.Y) * (width / height)};
    return position;
}

} // namespace Ostrel::Maths
