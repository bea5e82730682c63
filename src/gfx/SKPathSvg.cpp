// SVG path data: reading and writing SKPath.
#include <charconv>
#include <cstring>

#include "gfx/SKPath.h"
#include "gfx/SKPathIterator.h"
#include "gfx/geom/Curves.h"

namespace gfx {

namespace {

void AppendScalar(std::string& out, float v) {
    // Eight significant digits: as much as a float carries.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 8);
    out.append(buf, r.ptr);
}

class SvgReader {
public:
    explicit SvgReader(std::string_view s) : m_s(s) {}

    bool AtEnd() const { return m_i >= m_s.size(); }
    char Peek() const { return m_s[m_i]; }
    void Advance() { ++m_i; }
    static bool IsWs(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
    static bool IsSep(char c) { return IsWs(c) || c == ','; }
    void SkipWs() {
        while (!AtEnd() && IsWs(Peek())) ++m_i;
    }
    void SkipSep() {
        while (!AtEnd() && IsSep(Peek())) ++m_i;
    }
    bool StartsNumber() const {
        if (AtEnd()) return false;
        char c = Peek();
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    }

    bool Scalar(float& v) {
        SkipSep();
        size_t start = m_i;
        size_t j = m_i;
        if (j < m_s.size() && (m_s[j] == '+' || m_s[j] == '-')) ++j;
        size_t digits = 0;
        while (j < m_s.size() && m_s[j] >= '0' && m_s[j] <= '9') ++j, ++digits;
        if (j < m_s.size() && m_s[j] == '.') {
            ++j;
            while (j < m_s.size() && m_s[j] >= '0' && m_s[j] <= '9') ++j, ++digits;
        }
        if (digits == 0) return false;
        if (j < m_s.size() && (m_s[j] == 'e' || m_s[j] == 'E')) {
            size_t k = j + 1;
            if (k < m_s.size() && (m_s[k] == '+' || m_s[k] == '-')) ++k;
            size_t expDigits = 0;
            while (k < m_s.size() && m_s[k] >= '0' && m_s[k] <= '9') ++k, ++expDigits;
            if (expDigits > 0) j = k;
        }
        std::string_view token = m_s.substr(start, j - start);
        if (!token.empty() && token[0] == '+') token.remove_prefix(1);
        auto r = std::from_chars(token.data(), token.data() + token.size(), v);
        if (r.ec != std::errc() || r.ptr != token.data() + token.size()) return false;
        m_i = j;
        return true;
    }

    bool Flag(bool& f) {
        SkipSep();
        if (AtEnd() || (Peek() != '0' && Peek() != '1')) return false;
        f = Peek() == '1';
        ++m_i;
        return true;
    }

    bool Points(SKPoint* pts, int count, bool relative, SKPoint c) {
        for (int k = 0; k < count; ++k) {
            if (!Scalar(pts[k].x) || !Scalar(pts[k].y)) return false;
            if (relative) pts[k] += c;
        }
        return true;
    }

private:
    std::string_view m_s;
    size_t m_i = 0;
};

} // namespace

std::string SKPath::ToSvgPathData() const {
    std::string out;
    auto command = [&](char cmd, const SKPoint* pts, int count) {
        out += cmd;
        for (int i = 0; i < count; ++i) {
            if (i > 0) out += ' ';
            AppendScalar(out, pts[i].x);
            out += ' ';
            AppendScalar(out, pts[i].y);
        }
    };
    Iterator it(*this, false);
    SKPoint pts[4];
    for (;;) {
        switch (it.Next(pts)) {
            case SKPathVerb::Move: command('M', pts, 1); break;
            case SKPathVerb::Line: command('L', pts + 1, 1); break;
            case SKPathVerb::Quad: command('Q', pts + 1, 2); break;
            case SKPathVerb::Conic: {
                geom::Conic conic(pts[0], pts[1], pts[2], it.ConicWeight());
                int pow2 = conic.ComputeQuadPow2(1.0f / 1024);
                std::vector<SKPoint> q(size_t(1 + 2 * (1 << pow2)));
                int quads = conic.ChopIntoQuadsPow2(q.data(), pow2);
                for (int i = 0; i < quads; ++i) command('Q', &q[size_t(i * 2 + 1)], 2);
                break;
            }
            case SKPathVerb::Cubic: command('C', pts + 1, 3); break;
            case SKPathVerb::Close: out += 'Z'; break;
            default: return out;
        }
    }
}

std::optional<SKPath> SKPath::ParseSvgPathData(std::string_view data) {
    SKPath path;
    SvgReader r(data);
    SKPoint first, c, lastc;
    SKPoint points[3];
    char op = '\0', previousOp = '\0';
    bool relative = false;
    for (;;) {
        r.SkipWs();
        if (r.AtEnd()) break;
        char ch = r.Peek();
        if (r.StartsNumber()) {
            if (op == '\0' || op == 'Z') return std::nullopt;
        } else if (SvgReader::IsSep(ch)) {
            r.SkipSep();
            if (r.AtEnd()) break;
            if (!r.StartsNumber()) continue;
            if (op == '\0' || op == 'Z') return std::nullopt;
        } else {
            op = ch;
            relative = false;
            if (op >= 'a' && op <= 'z') {
                op = char(op - 'a' + 'A');
                relative = true;
            }
            r.Advance();
            r.SkipSep();
        }
        switch (op) {
            case 'M':
                if (!r.Points(points, 1, relative, c)) return std::nullopt;
                path.MoveTo(points[0]);
                previousOp = '\0';
                op = 'L';
                c = points[0];
                break;
            case 'L':
                if (!r.Points(points, 1, relative, c)) return std::nullopt;
                path.LineTo(points[0]);
                c = points[0];
                break;
            case 'H': {
                float x;
                if (!r.Scalar(x)) return std::nullopt;
                if (relative) x += c.x;
                path.LineTo(x, c.y);
                c.x = x;
                break;
            }
            case 'V': {
                float y;
                if (!r.Scalar(y)) return std::nullopt;
                if (relative) y += c.y;
                path.LineTo(c.x, y);
                c.y = y;
                break;
            }
            case 'C':
            case 'S':
                if (op == 'C') {
                    if (!r.Points(points, 3, relative, c)) return std::nullopt;
                } else {
                    if (!r.Points(points + 1, 2, relative, c)) return std::nullopt;
                    points[0] = c;
                    // The first control point mirrors the previous curve's second one.
                    if (previousOp == 'C' || previousOp == 'S') points[0] = c * 2 - lastc;
                }
                path.CubicTo(points[0], points[1], points[2]);
                lastc = points[1];
                c = points[2];
                break;
            case 'Q':
            case 'T':
                if (op == 'Q') {
                    if (!r.Points(points, 2, relative, c)) return std::nullopt;
                } else {
                    if (!r.Points(points + 1, 1, relative, c)) return std::nullopt;
                    points[0] = c;
                    if (previousOp == 'Q' || previousOp == 'T') points[0] = c * 2 - lastc;
                }
                path.QuadTo(points[0], points[1]);
                lastc = points[0];
                c = points[1];
                break;
            case 'A': {
                SKPoint radii;
                float angle;
                bool largeArc, sweep;
                if (!r.Points(&radii, 1, false, c) || !r.Scalar(angle) || !r.Flag(largeArc) || !r.Flag(sweep) ||
                    !r.Points(points, 1, relative, c))
                    return std::nullopt;
                path.ArcTo(radii.x, radii.y, angle, largeArc ? SKPathArcSize::Large : SKPathArcSize::Small,
                           sweep ? SKPathDirection::Clockwise : SKPathDirection::CounterClockwise, points[0].x,
                           points[0].y);
                c = points[0];
                break;
            }
            case 'Z':
                path.Close();
                c = first;
                break;
            default: return std::nullopt;
        }
        if (previousOp == '\0') first = c;
        previousOp = op;
    }
    // Relative steps can carry a point past the float range: such data is as malformed as a number
    // beyond it, and could not be written back.
    if (!path.IsFinite()) return std::nullopt;
    return path;
}

} // namespace gfx
