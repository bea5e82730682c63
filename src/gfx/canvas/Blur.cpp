#include "gfx/canvas/Blur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gfx::canvas {

namespace {

bool BlursAtAll(float sigma) { return sigma > 0.03f; }

float ClampSigma(float sigma) { return std::min(sigma, MaxBlurSigma); }

// One axis of a blur: a Gaussian kernel (small sigmas) or three box passes.
struct BlurKernel {
    bool gauss = false;
    std::vector<float> weights; // gauss: taps from -radius to +radius
    int radius = 0;
    // Box passes: (reach before, reach after) of each box.
    std::vector<std::pair<int, int>> boxes;

    bool Empty() const { return !gauss && boxes.empty(); }
    int Reach() const {
        if (gauss) return radius;
        int r = 0;
        for (auto [before, after] : boxes) r += std::max(before, after);
        return r;
    }
};

BlurKernel MakeBlurKernel(float sigma) {
    BlurKernel k;
    if (!BlursAtAll(sigma)) return k;
    sigma = ClampSigma(sigma);
    if (sigma < 2) {
        k.gauss = true;
        k.radius = int(std::ceil(3 * sigma));
        float sum = 0;
        for (int i = -k.radius; i <= k.radius; ++i) {
            float w = std::exp(-float(i * i) / (2 * sigma * sigma));
            k.weights.push_back(w);
            sum += w;
        }
        for (float& w : k.weights) w /= sum;
        return k;
    }
    // Box width d from sigma; an even width is used twice, off centre by half a pixel each way, and
    // followed by one box of d + 1 centred on the pixel.
    int d = int(std::floor(sigma * 3 * std::sqrt(2 * 3.14159265f) / 4 + 0.5f));
    if (d % 2 == 1) {
        int r = d / 2;
        k.boxes = {{r, r}, {r, r}, {r, r}};
    } else {
        int h = d / 2;
        k.boxes = {{h, h - 1}, {h - 1, h}, {h, h}};
    }
    return k;
}

uint8_t RoundChannel(float v) { return uint8_t(std::min(255.0f, v + 0.5f)); }

// Box averages in fixed point: (sum × BoxScale(width) + half) >> 24 stays within 32 bits for any sum
// of width bytes.
uint32_t BoxScale(int width) { return uint32_t(std::lround(16777216.0 / width)); }
constexpr uint32_t BoxHalf = 1u << 23;

// Sixteen bytes at a time, in the compiler's portable vectors.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Sums16 = uint32_t __attribute__((vector_size(64)));
using Bytes4 = uint8_t __attribute__((vector_size(4)));
using Sums4 = uint32_t __attribute__((vector_size(16)));

template <typename V>
[[gnu::always_inline]] inline V LoadVector(const uint8_t* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename V>
[[gnu::always_inline]] inline void StoreVector(uint8_t* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

// The low byte of each sum (each at most 255). The compiler's own narrowing goes byte by byte through
// memory on plain x86-64; two packing steps do it in registers.
[[gnu::always_inline]] inline Bytes16 LowBytes(Sums16 v) {
#if defined(__SSE2__)
    __m128i q[4];
    std::memcpy(q, &v, sizeof v);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
    Bytes16 out;
    std::memcpy(&out, &packed, sizeof out);
    return out;
#else
    return __builtin_convertvector(v, Bytes16);
#endif
}

[[gnu::always_inline]] inline Bytes4 LowBytes(Sums4 v) {
#if defined(__SSE2__)
    __m128i q;
    std::memcpy(&q, &v, sizeof v);
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(q, q), q));
    Bytes4 out;
    std::memcpy(&out, &packed, sizeof out);
    return out;
#else
    return __builtin_convertvector(v, Bytes4);
#endif
}

// Memory the passes reuse from call to call on one thread (a blur per frame need not fault in fresh
// pages each time); given back when a very large blur leaves more than is worth keeping.
struct BlurScratch {
    std::vector<uint8_t> rows, stores[2];
    static constexpr size_t Keep = size_t(64) << 20;

    void Trim() {
        for (auto* v : {&rows, &stores[0], &stores[1]})
            if (v->capacity() > Keep) std::vector<uint8_t>().swap(*v);
    }
};

BlurScratch& Scratch() {
    static thread_local BlurScratch scratch;
    return scratch;
}

// ---- Lines: pixels as bytes, four channels each, with `pad` transparent pixels on both sides so that
// the passes read beyond the ends without checks.

class BlurLine {
public:
    BlurLine(int length, int pad)
        : m_length(length), m_pad(pad), m_a(size_t(length + 2 * pad) * 4, 0), m_b(m_a.size(), 0) {}
    // The line's pixels, read and written in place (the passes swap buffers: ask again after Run).
    uint8_t* Data() { return m_a.data() + size_t(m_pad) * 4; }
    int Length() const { return m_length; }

    void Run(const BlurKernel& k) {
        if (k.gauss) {
            Gauss(k);
            return;
        }
        for (auto [before, after] : k.boxes) {
            Box(before, after);
            std::swap(m_a, m_b);
        }
    }

private:
    void Box(int before, int after) {
        const uint8_t* in = m_a.data() + size_t(m_pad) * 4;
        uint8_t* out = m_b.data() + size_t(m_pad) * 4;
        const uint32_t scale = BoxScale(before + after + 1);
        Sums4 sum{};
        for (int j = -before; j <= after; ++j)
            sum += __builtin_convertvector(LoadVector<Bytes4>(in + ptrdiff_t(j) * 4), Sums4);
        for (int i = 0; i < m_length; ++i) {
            StoreVector(out + ptrdiff_t(i) * 4, LowBytes((sum * scale + BoxHalf) >> 24));
            sum += __builtin_convertvector(LoadVector<Bytes4>(in + ptrdiff_t(i + after + 1) * 4), Sums4);
            sum -= __builtin_convertvector(LoadVector<Bytes4>(in + ptrdiff_t(i - before) * 4), Sums4);
        }
    }

    void Gauss(const BlurKernel& k) {
        const uint8_t* in = m_a.data() + size_t(m_pad) * 4;
        uint8_t* out = m_b.data() + size_t(m_pad) * 4;
        for (int i = 0; i < m_length; ++i) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = -k.radius; j <= k.radius; ++j) {
                const uint8_t* p = in + ptrdiff_t(i + j) * 4;
                const float w = k.weights[size_t(j + k.radius)];
                for (int c = 0; c < 4; ++c) acc[c] += w * float(p[c]);
            }
            for (int c = 0; c < 4; ++c) out[i * 4 + c] = RoundChannel(acc[c]);
        }
        std::swap(m_a, m_b);
    }

    int m_length;
    int m_pad;
    std::vector<uint8_t> m_a, m_b;
};

// ---- Columns: whole rows at once, each pass sliding down the rows with one sum per byte of a row.

class BlurColumns {
public:
    // rows: the input rows (null: transparent), `bytes` long each.
    BlurColumns(std::vector<const uint8_t*> rows, size_t bytes) : m_rows(std::move(rows)), m_bytes(bytes) {}

    // Blurs and writes rows first .. first + out.size() - 1 of the result to out.
    void Run(const BlurKernel& k, int first, const std::vector<uint8_t*>& out) {
        const int count = int(out.size());
        if (k.gauss) {
            Gauss(k, first, out);
        } else if (k.boxes.empty()) {
            for (int i = 0; i < count; ++i) {
                const uint8_t* row = m_rows[size_t(first + i)];
                row ? std::memcpy(out[size_t(i)], row, m_bytes) : std::memset(out[size_t(i)], 0, m_bytes);
            }
        } else {
            // Every pass but the last over all rows into a store; the last only where asked.
            const size_t n = m_rows.size();
            std::vector<uint8_t*> all(n);
            for (size_t pass = 0; pass + 1 < k.boxes.size(); ++pass) {
                std::vector<uint8_t>& store = Scratch().stores[pass % 2];
                if (store.size() < n * m_bytes) store.resize(n * m_bytes);
                for (size_t i = 0; i < n; ++i) all[i] = store.data() + i * m_bytes;
                Box(k.boxes[pass].first, k.boxes[pass].second, 0, all);
                m_rows.assign(all.begin(), all.end());
            }
            Box(k.boxes.back().first, k.boxes.back().second, first, out);
        }
    }

private:
    const uint8_t* Row(int i) const { return i < 0 || i >= int(m_rows.size()) ? nullptr : m_rows[size_t(i)]; }

    void Box(int before, int after, int first, const std::vector<uint8_t*>& out) {
        const size_t chunks = m_bytes / 16, tail = chunks * 16;
        // The sums as plain words, read and written unaligned: a container of vector types would not keep
        // their alignment.
        std::vector<uint32_t> sums(chunks * 16, 0);
        auto sum = [&](size_t c) { return LoadVector<Sums16>(reinterpret_cast<const uint8_t*>(&sums[c * 16])); };
        auto setSum = [&](size_t c, Sums16 v) { StoreVector(reinterpret_cast<uint8_t*>(&sums[c * 16]), v); };
        std::vector<uint32_t> tailSum(m_bytes - tail, 0);
        const uint32_t scale = BoxScale(before + after + 1);
        auto add = [&](const uint8_t* r, int sign) {
            if (!r) return;
            for (size_t c = 0; c < chunks; ++c) {
                Sums16 v = __builtin_convertvector(LoadVector<Bytes16>(r + c * 16), Sums16);
                setSum(c, sign > 0 ? sum(c) + v : sum(c) - v);
            }
            for (size_t b = tail; b < m_bytes; ++b) tailSum[b - tail] += sign > 0 ? r[b] : -uint32_t(r[b]);
        };
        for (int j = first - before; j <= first + after; ++j) add(Row(j), 1);
        for (size_t i = 0; i < out.size(); ++i) {
            uint8_t* dst = out[i];
            for (size_t c = 0; c < chunks; ++c) StoreVector(dst + c * 16, LowBytes((sum(c) * scale + BoxHalf) >> 24));
            for (size_t b = tail; b < m_bytes; ++b) dst[b] = uint8_t((tailSum[b - tail] * scale + BoxHalf) >> 24);
            add(Row(first + int(i) + after + 1), 1);
            add(Row(first + int(i) - before), -1);
        }
    }

    void Gauss(const BlurKernel& k, int first, const std::vector<uint8_t*>& out) {
        std::vector<float> acc(m_bytes);
        for (size_t i = 0; i < out.size(); ++i) {
            std::fill(acc.begin(), acc.end(), 0.0f);
            for (int j = -k.radius; j <= k.radius; ++j) {
                const uint8_t* r = Row(first + int(i) + j);
                if (!r) continue;
                const float w = k.weights[size_t(j + k.radius)];
                for (size_t b = 0; b < m_bytes; ++b) acc[b] += w * float(r[b]);
            }
            for (size_t b = 0; b < m_bytes; ++b) out[i][b] = RoundChannel(acc[b]);
        }
    }

    std::vector<const uint8_t*> m_rows;
    size_t m_bytes;
};

// Fills count pixels of line, for positions first.. of the row src spanning [left, left + width),
// tiled by mode.
void FillTiledRow(uint32_t* line, int first, int count, const uint32_t* src, int left, int width,
                  SKShaderTileMode mode) {
    for (int i = 0; i < count;) {
        int x = first + i - left;
        if (x >= 0 && x < width) {
            // The stretch inside the row in one copy.
            int run = std::min(count - i, width - x);
            std::memcpy(line + i, src + x, size_t(run) * 4);
            i += run;
            continue;
        }
        int t = TileIndex(x, width, mode);
        line[i++] = t < 0 ? 0 : src[t];
    }
}

// The standard normal distribution's integral up to x.
double NormalIntegral(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

} // namespace

int BlurReach(float sigma) { return MakeBlurKernel(sigma).Reach(); }

int BlurExtent(float sigma) {
    return BlursAtAll(sigma) ? std::min(int(std::ceil(3 * ClampSigma(sigma))), MaxFilterReach) : 0;
}

PixelBuffer Blur(const PixelBuffer& src, float sigmaX, float sigmaY, SKShaderTileMode tile, const SKRectI& limit) {
    const BlurKernel kx = MakeBlurKernel(sigmaX), ky = MakeBlurKernel(sigmaY);
    if (src.Empty() || (kx.Empty() && ky.Empty())) return src;
    const bool decal = tile == SKShaderTileMode::Decal;
    const int rx = kx.Reach(), ry = ky.Reach();
    const int ex = decal ? rx : BlurExtent(sigmaX), ey = decal ? ry : BlurExtent(sigmaY);
    const SKRectI outRect = IntersectRects(OutsetRect(src.rect, ex, ey), limit);
    if (RectEmpty(outRect)) return PixelBuffer();
    const int outW = outRect.right - outRect.left, outH = outRect.bottom - outRect.top;

    // The input row each row of the column passes reads (tiled up and down; -1: transparent), as far as
    // the kernel reaches beyond the output.
    std::vector<int> sources(size_t(outH + 2 * ry));
    std::vector<char> needed(size_t(src.Height()), 0);
    for (size_t i = 0; i < sources.size(); ++i) {
        sources[i] = TileIndex(outRect.top - ry + int(i) - src.rect.top, src.Height(), tile);
        if (sources[i] >= 0) needed[size_t(sources[i])] = 1;
    }
    // Rows: each needed input row, tiled sideways and blurred, over the output's columns.
    const size_t rowBytes = size_t(outW) * 4;
    std::vector<uint8_t>& rows = Scratch().rows;
    if (rows.size() < size_t(src.Height()) * rowBytes) rows.resize(size_t(src.Height()) * rowBytes);
    {
        BlurLine line(outW + 2 * rx, rx + 1);
        for (int y = 0; y < src.Height(); ++y) {
            if (!needed[size_t(y)]) continue;
            FillTiledRow(reinterpret_cast<uint32_t*>(line.Data()), outRect.left - rx, line.Length(),
                         src.Row(src.rect.top + y), src.rect.left, src.Width(), tile);
            if (!kx.Empty()) line.Run(kx);
            std::memcpy(rows.data() + size_t(y) * rowBytes, line.Data() + size_t(rx) * 4, rowBytes);
        }
    }
    // Columns, straight into the result.
    std::vector<const uint8_t*> table(sources.size());
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = sources[i] < 0 ? nullptr : rows.data() + size_t(sources[i]) * rowBytes;
    PixelBuffer out = PixelBuffer::Uninitialised(outRect);
    std::vector<uint8_t*> outRows(static_cast<size_t>(outH));
    for (int y = 0; y < outH; ++y) outRows[size_t(y)] = reinterpret_cast<uint8_t*>(out.Row(outRect.top + y));
    BlurColumns(std::move(table), rowBytes).Run(ky, ry, outRows);
    Scratch().Trim();
    return out;
}

PixelBuffer GaussianRectCoverage(const SKRectI& rect, float sigma, const SKRectI& area) {
    PixelBuffer out(area);
    if (out.Empty()) return out;
    sigma = ClampSigma(sigma);
    // Share of a pixel centre's Gaussian that falls between the two edges, per axis.
    auto profile = [sigma](int from, int to, int low, int high) {
        std::vector<float> p(size_t(to - from));
        for (int i = from; i < to; ++i) {
            double c = double(i) + 0.5;
            p[size_t(i - from)] = float(NormalIntegral((c - low) / sigma) - NormalIntegral((c - high) / sigma));
        }
        return p;
    };
    std::vector<float> px = profile(area.left, area.right, rect.left, rect.right);
    std::vector<float> py = profile(area.top, area.bottom, rect.top, rect.bottom);
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = out.Row(y);
        const float fy = py[size_t(y - area.top)] * 255.0f;
        for (int x = area.left; x < area.right; ++x)
            row[x - area.left] = uint32_t(RoundChannel(px[size_t(x - area.left)] * fy)) << 24;
    }
    return out;
}

bool BlursRectAnalytically(const SKRectI& rect, float sigma) {
    if (!BlursAtAll(sigma)) return false;
    const int least = 2 * BlurExtent(sigma) + 3;
    return rect.right - rect.left >= least && rect.bottom - rect.top >= least;
}

} // namespace gfx::canvas
