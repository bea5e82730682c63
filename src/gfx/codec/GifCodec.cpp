// GIF through giflib: the first frame on a transparent canvas of the logical screen's size, and an encoder
// that reduces colours to one 256-entry palette (exact when the picture has few colours, median cut
// otherwise), with one index for transparency.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>

#include "gfx/codec/Codec.h"

namespace gfx::codec {

namespace {

struct MemoryReader {
    std::span<const uint8_t> data;
    size_t pos = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* r = static_cast<MemoryReader*>(gif->UserData);
    const size_t n = std::min(size_t(std::max(length, 0)), r->data.size() - r->pos);
    std::memcpy(buffer, r->data.data() + r->pos, n);
    r->pos += n;
    return int(n);
}

int WriteToVector(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    try {
        out->insert(out->end(), bytes, bytes + length);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return length;
}

struct ReadGuard {
    GifFileType* gif;
    ~ReadGuard() {
        int error = 0;
        if (gif) DGifCloseFile(gif, &error);
    }
};

[[noreturn]] void Fail(GifFileType* gif) {
    const char* text = GifErrorString(gif->Error);
    throw CodecError(std::string("GIF: ") + (text ? text : "the data is corrupt"));
}

} // namespace

Decoded DecodeGif(std::span<const uint8_t> data, bool bgra) {
    MemoryReader reader{data};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (!gif) {
        const char* text = GifErrorString(error);
        throw CodecError(std::string("GIF: ") + (text ? text : "not a GIF file"));
    }
    ReadGuard guard{gif};
    int transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) Fail(gif);
        if (type == TERMINATE_RECORD_TYPE) throw CodecError("GIF: the file holds no image");
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) Fail(gif);
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) transparent = (ext[1] & 1) ? ext[4] : -1;
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) Fail(gif);
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) Fail(gif);
        const GifImageDesc& d = gif->Image;
        CheckDecodeSize(d.Width, d.Height, "GIF");
        // LZW codes of at least 9 bits each stand for at most 4096 pixels.
        CheckPlausibleSize(uint64_t(d.Width) * uint64_t(d.Height), reader.data.size() - reader.pos, 4096, d.Width,
                           d.Height, "GIF");
        int width = gif->SWidth, height = gif->SHeight;
        if (width <= 0 || height <= 0) width = d.Left + d.Width, height = d.Top + d.Height;
        CheckDecodeSize(width, height, "GIF");
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map) throw CodecError("GIF: the image has no colour table");

        Decoded out;
        AllocatePixels(out, width, height, bgra ? SKColorType::Bgra8888 : SKColorType::Rgba8888);
        std::vector<GifPixelType> line(size_t(d.Width));
        auto putLine = [&](int row) {
            const int y = d.Top + row;
            if (y < 0 || y >= height) return;
            uint8_t* dst = out.pixels.data() + size_t(y) * size_t(width) * 4;
            for (int i = 0; i < d.Width; ++i) {
                const int x = d.Left + i, index = line[size_t(i)];
                if (x >= width || index == transparent || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                uint8_t* p = dst + size_t(x) * 4;
                p[0] = bgra ? c.Blue : c.Red, p[1] = c.Green, p[2] = bgra ? c.Red : c.Blue, p[3] = 255;
            }
        };
        if (d.Interlace) {
            static constexpr int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int row = start[pass]; row < d.Height; row += step[pass]) {
                    if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) Fail(gif);
                    putLine(row);
                }
        } else {
            for (int row = 0; row < d.Height; ++row) {
                if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) Fail(gif);
                putLine(row);
            }
        }
        return out;
    }
}

namespace {

struct Palette {
    std::vector<std::array<uint8_t, 3>> colors;
    std::vector<uint8_t> indices; // one per pixel
    int transparentIndex = -1;
};

struct Box {
    int lo[3], hi[3]; // inclusive bounds in 5-bit space
    uint64_t count;
};

// Median cut over a 5-bit-per-channel histogram: split the most populous box along its longest side.
std::vector<std::array<uint8_t, 3>> MedianCut(const std::vector<uint32_t>& hist, int maxColors) {
    auto index = [](int r, int g, int b) { return (r << 10) | (g << 5) | b; };
    auto shrink = [&](Box& box) {
        int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
        box.count = 0;
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b)
                    if (uint32_t n = hist[size_t(index(r, g, b))]) {
                        box.count += n;
                        const int v[3] = {r, g, b};
                        for (int c = 0; c < 3; ++c) lo[c] = std::min(lo[c], v[c]), hi[c] = std::max(hi[c], v[c]);
                    }
        if (box.count) std::copy_n(lo, 3, box.lo), std::copy_n(hi, 3, box.hi);
    };
    std::vector<Box> boxes{{{0, 0, 0}, {31, 31, 31}, 0}};
    shrink(boxes[0]);
    while (int(boxes.size()) < maxColors) {
        int best = -1;
        for (int i = 0; i < int(boxes.size()); ++i) {
            const Box& b = boxes[size_t(i)];
            const bool splittable = b.hi[0] > b.lo[0] || b.hi[1] > b.lo[1] || b.hi[2] > b.lo[2];
            if (splittable && (best < 0 || b.count > boxes[size_t(best)].count)) best = i;
        }
        if (best < 0) break;
        Box box = boxes[size_t(best)];
        int axis = 0;
        for (int c = 1; c < 3; ++c)
            if (box.hi[c] - box.lo[c] > box.hi[axis] - box.lo[axis]) axis = c;
        // Find the plane where half of the pixels lie below.
        std::vector<uint64_t> plane(32, 0);
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                    const int v[3] = {r, g, b};
                    plane[size_t(v[axis])] += hist[size_t(index(r, g, b))];
                }
        uint64_t acc = 0;
        int cut = box.lo[axis];
        for (int v = box.lo[axis]; v < box.hi[axis]; ++v) {
            acc += plane[size_t(v)];
            cut = v;
            if (acc * 2 >= box.count) break;
        }
        Box a = box, b = box;
        a.hi[axis] = cut;
        b.lo[axis] = cut + 1;
        shrink(a);
        shrink(b);
        boxes[size_t(best)] = a;
        if (b.count) boxes.push_back(b);
    }
    std::vector<std::array<uint8_t, 3>> colors;
    for (const Box& box : boxes) {
        uint64_t sum[3] = {0, 0, 0}, n = 0;
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b)
                    if (uint32_t k = hist[size_t(index(r, g, b))]) {
                        n += k;
                        sum[0] += uint64_t(r) * k, sum[1] += uint64_t(g) * k, sum[2] += uint64_t(b) * k;
                    }
        if (!n) continue;
        std::array<uint8_t, 3> c;
        for (int i = 0; i < 3; ++i) {
            const double v = double(sum[i]) / double(n); // 5-bit level
            c[size_t(i)] = uint8_t(std::clamp(std::lround(v * 255.0 / 31.0), 0L, 255L));
        }
        colors.push_back(c);
    }
    return colors;
}

Palette Quantize(const SKPixmap& src) {
    const int w = src.Width(), h = src.Height();
    Palette pal;
    pal.indices.resize(size_t(w) * size_t(h));
    std::vector<uint8_t> row(size_t(w) * 4);
    bool anyTransparent = false;
    // Pass 1: exact colours while there are few of them.
    std::unordered_map<uint32_t, uint8_t> exact;
    bool fits = true;
    for (int y = 0; y < h; ++y) {
        ReadRowStraightRgba(src, y, row.data());
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = row.data() + x * 4;
            if (p[3] < 128) {
                anyTransparent = true;
                continue;
            }
            if (!fits) continue;
            const uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            if (!exact.count(key)) {
                if (exact.size() >= 255)
                    fits = false;
                else
                    exact.emplace(key, uint8_t(exact.size()));
            }
        }
    }
    if (fits) {
        pal.colors.resize(exact.size());
        for (auto [key, i] : exact) pal.colors[i] = {uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key)};
    } else {
        std::vector<uint32_t> hist(32768, 0);
        for (int y = 0; y < h; ++y) {
            ReadRowStraightRgba(src, y, row.data());
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = row.data() + x * 4;
                if (p[3] >= 128) hist[size_t((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3))]++;
            }
        }
        pal.colors = MedianCut(hist, 255);
    }
    if (anyTransparent) {
        pal.transparentIndex = int(pal.colors.size());
        pal.colors.push_back({0, 0, 0});
    }
    const int opaqueColors = int(pal.colors.size()) - (anyTransparent ? 1 : 0);
    std::vector<int16_t> nearest(fits ? 0 : 32768, -1);
    auto closest = [&](int r, int g, int b) {
        int best = 0, bestDist = 1 << 30;
        for (int i = 0; i < opaqueColors; ++i) {
            const auto& c = pal.colors[size_t(i)];
            const int dr = r - c[0], dg = g - c[1], db = b - c[2];
            const int dist = dr * dr * 3 + dg * dg * 4 + db * db * 2;
            if (dist < bestDist) best = i, bestDist = dist;
        }
        return best;
    };
    for (int y = 0; y < h; ++y) {
        ReadRowStraightRgba(src, y, row.data());
        uint8_t* out = pal.indices.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = row.data() + x * 4;
            if (p[3] < 128) {
                out[x] = uint8_t(pal.transparentIndex);
            } else if (fits) {
                out[x] = exact[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]];
            } else {
                const size_t bin = size_t((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
                if (nearest[bin] < 0) nearest[bin] = int16_t(closest(p[0], p[1], p[2]));
                out[x] = uint8_t(nearest[bin]);
            }
        }
    }
    return pal;
}

} // namespace

std::vector<uint8_t> EncodeGif(const SKPixmap& src) {
    if (src.Width() > 65535 || src.Height() > 65535) return {};
    const Palette pal = Quantize(src);
    int mapSize = 2;
    while (mapSize < int(pal.colors.size())) mapSize *= 2;
    std::vector<GifColorType> colors(size_t(mapSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < pal.colors.size(); ++i) colors[i] = {pal.colors[i][0], pal.colors[i][1], pal.colors[i][2]};

    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
    if (!gif) return {};
    ColorMapObject* map = GifMakeMapObject(mapSize, colors.data());
    bool ok = map != nullptr;
    if (ok) {
        EGifSetGifVersion(gif, true);
        ok = EGifPutScreenDesc(gif, src.Width(), src.Height(), 8, 0, map) != GIF_ERROR;
    }
    if (ok && pal.transparentIndex >= 0) {
        const uint8_t control[4] = {0x01, 0, 0, uint8_t(pal.transparentIndex)}; // transparency flag, no delay
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) != GIF_ERROR;
    }
    if (ok) ok = EGifPutImageDesc(gif, 0, 0, src.Width(), src.Height(), false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < src.Height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(pal.indices.data() + size_t(y) * size_t(src.Width())),
                         src.Width()) != GIF_ERROR;
    if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
    GifFreeMapObject(map);
    if (!ok) return {};
    return out;
}

} // namespace gfx::codec
