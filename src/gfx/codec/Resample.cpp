#include "gfx/codec/Resample.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "gfx/codec/PixelConvert.h"

namespace gfx::codec {

namespace {

// Mitchell-Netravali with B = C = 1/3: smooth, little ringing.
float Mitchell(float x) {
    constexpr float B = 1.0f / 3, C = 1.0f / 3;
    x = std::fabs(x);
    if (x < 1) return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6;
    if (x < 2)
        return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x + (8 * B + 24 * C)) / 6;
    return 0;
}

float Triangle(float x) {
    x = std::fabs(x);
    return x < 1 ? 1 - x : 0;
}

// For each destination index: the first source index, the number of taps and their weights (summing to 1).
struct Weights {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<float> w;
};

Weights BuildWeights(int srcLen, int dstLen, SKFilterQuality quality) {
    const bool cubic = quality == SKFilterQuality::High;
    const float radius = cubic ? 2.0f : 1.0f;
    const float scale = float(srcLen) / float(dstLen);
    const float widen = quality == SKFilterQuality::Low ? 1.0f : std::max(scale, 1.0f);
    const float support = radius * widen;
    Weights out;
    out.first.resize(size_t(dstLen));
    out.count.resize(size_t(dstLen));
    out.offset.resize(size_t(dstLen));
    std::vector<float> taps;
    for (int i = 0; i < dstLen; ++i) {
        const float center = (float(i) + 0.5f) * scale;
        const int lo = int(std::floor(center - support - 0.5f));
        const int hi = int(std::ceil(center + support - 0.5f));
        const int first = std::clamp(lo, 0, srcLen - 1);
        const int last = std::clamp(hi, 0, srcLen - 1);
        taps.assign(size_t(last - first + 1), 0.0f);
        float sum = 0;
        for (int j = lo; j <= hi; ++j) {
            const float x = (float(j) + 0.5f - center) / widen;
            const float k = cubic ? Mitchell(x) : Triangle(x);
            if (k == 0) continue;
            taps[size_t(std::clamp(j, 0, srcLen - 1) - first)] += k;
            sum += k;
        }
        if (sum == 0) { // a point between taps of a narrow kernel: take the nearest pixel
            taps.assign(taps.size(), 0.0f);
            taps[size_t(std::clamp(int(center), first, last) - first)] = 1;
            sum = 1;
        }
        out.first[size_t(i)] = first;
        out.count[size_t(i)] = int(taps.size());
        out.offset[size_t(i)] = int(out.w.size());
        for (float t : taps) out.w.push_back(t / sum);
    }
    return out;
}

void ScaleNearest(const SKPixmap& src, uint8_t* dst, size_t dstRowBytes, int dw, int dh) {
    const int bpp = src.BytesPerPixel();
    std::vector<int> xs(static_cast<size_t>(dw));
    for (int x = 0; x < dw; ++x)
        xs[size_t(x)] = std::min(int((int64_t(x) * 2 + 1) * src.Width() / (int64_t(dw) * 2)), src.Width() - 1);
    for (int y = 0; y < dh; ++y) {
        const int sy = std::min(int((int64_t(y) * 2 + 1) * src.Height() / (int64_t(dh) * 2)), src.Height() - 1);
        const uint8_t* row = src.Row(sy);
        uint8_t* out = dst + size_t(y) * dstRowBytes;
        for (int x = 0; x < dw; ++x)
            std::copy_n(row + size_t(xs[size_t(x)]) * size_t(bpp), bpp, out + size_t(x) * size_t(bpp));
    }
}

void ScaleFiltered(const SKPixmap& src, uint8_t* dst, size_t dstRowBytes, int dw, int dh, SKFilterQuality quality) {
    const int ch = src.BytesPerPixel();
    const int sw = src.Width(), sh = src.Height();
    const Weights wx = BuildWeights(sw, dw, quality);
    const Weights wy = BuildWeights(sh, dh, quality);
    // Horizontal pass over only the source rows that the vertical pass reads.
    std::vector<float> tmp(size_t(dw) * size_t(sh) * size_t(ch));
    const int rowFirst = wy.first.front();
    const int rowLast = wy.first.back() + wy.count.back() - 1;
    for (int y = rowFirst; y <= rowLast; ++y) {
        const uint8_t* row = src.Row(y);
        float* out = tmp.data() + size_t(y) * size_t(dw) * size_t(ch);
        for (int x = 0; x < dw; ++x) {
            const float* w = wx.w.data() + wx.offset[size_t(x)];
            const uint8_t* p = row + size_t(wx.first[size_t(x)]) * size_t(ch);
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0, n = wx.count[size_t(x)]; k < n; ++k, p += ch)
                for (int c = 0; c < ch; ++c) acc[c] += w[k] * float(p[c]);
            for (int c = 0; c < ch; ++c) out[size_t(x) * size_t(ch) + size_t(c)] = acc[c];
        }
    }
    const size_t tmpRow = size_t(dw) * size_t(ch);
    std::vector<float> acc(tmpRow);
    for (int y = 0; y < dh; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        const float* w = wy.w.data() + wy.offset[size_t(y)];
        for (int k = 0, n = wy.count[size_t(y)]; k < n; ++k) {
            const float* in = tmp.data() + size_t(wy.first[size_t(y)] + k) * tmpRow;
            for (size_t i = 0; i < tmpRow; ++i) acc[i] += w[k] * in[i];
        }
        uint8_t* out = dst + size_t(y) * dstRowBytes;
        for (size_t i = 0; i < tmpRow; ++i) out[i] = uint8_t(std::clamp(std::lround(acc[i]), 0L, 255L));
        if (ch == 4) // cubic overshoot must not leave colour above alpha
            for (int x = 0; x < dw; ++x) {
                uint8_t* p = out + size_t(x) * 4;
                p[0] = std::min(p[0], p[3]), p[1] = std::min(p[1], p[3]), p[2] = std::min(p[2], p[3]);
            }
    }
}

} // namespace

bool Scale(const SKPixmap& src, const SKPixmap& dst, SKFilterQuality quality) {
    try {
        // Work in the destination's colour type, premultiplied.
        const SKColorType type = dst.ColorType();
        const SKAlphaType workAlpha = SKColorTypeBytesPerPixel(type) == 4 ? SKAlphaType::Premul : dst.AlphaType();
        SKPixmap work = src;
        std::vector<uint8_t> converted;
        if (src.ColorType() != type || IsPremulForm(src.AlphaType()) != IsPremulForm(workAlpha)) {
            const SKImageInfo info = src.Info().WithColorType(type).WithAlphaType(workAlpha);
            converted.resize(info.BytesSize());
            src.ReadPixels(info, converted.data(), info.RowBytes());
            work = SKPixmap(info, converted.data(), info.RowBytes());
        }
        const bool direct = IsPremulForm(dst.AlphaType()) == IsPremulForm(workAlpha);
        std::vector<uint8_t> staged;
        uint8_t* out = static_cast<uint8_t*>(dst.GetWritablePixels());
        size_t outRowBytes = dst.RowBytes();
        if (!direct) {
            staged.resize(dst.Info().RowBytes() * size_t(dst.Height()));
            out = staged.data();
            outRowBytes = dst.Info().RowBytes();
        }
        if (quality == SKFilterQuality::None || (work.Width() == dst.Width() && work.Height() == dst.Height()))
            ScaleNearest(work, out, outRowBytes, dst.Width(), dst.Height());
        else
            ScaleFiltered(work, out, outRowBytes, dst.Width(), dst.Height(), quality);
        if (!direct) {
            const SKPixmap stagedMap(dst.Info().WithAlphaType(workAlpha), staged.data(), outRowBytes);
            stagedMap.ReadPixels(dst);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace gfx::codec
