#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "gfx/SKFont.h"
#include "gfx/SKPoint.h"
#include "gfx/SKTextBlob.h"

namespace gfx {

// Writable storage of one allocated run. The spans stay valid until the builder's next Build().
struct SKRunBuffer {
    std::span<uint16_t> glyphs;
};
struct SKHorizontalRunBuffer {
    std::span<uint16_t> glyphs;
    std::span<float> positions; // x of each glyph
};
struct SKPositionedRunBuffer {
    std::span<uint16_t> glyphs;
    std::span<SKPoint> positions;
};

// Collects runs of glyphs and builds an immutable SKTextBlob. Allocate a run, fill its spans, repeat,
// then Build(). Not thread-safe.
class SKTextBlobBuilder {
public:
    // Glyphs set from (x, y) by the font's advances (computed at Build).
    SKRunBuffer AllocateRun(const SKFont& font, int count, float x, float y);
    // Glyphs on the baseline y, each at its own x.
    SKHorizontalRunBuffer AllocateHorizontalRun(const SKFont& font, int count, float y);
    // Glyphs each at its own point.
    SKPositionedRunBuffer AllocatePositionedRun(const SKFont& font, int count);

    // The blob of the runs allocated so far (runs of no glyphs are dropped); null when there is no glyph.
    // The builder is empty afterwards.
    SKTextBlob::Ptr Build();

private:
    struct Pending {
        SKFont font;
        SKTextBlobPositioning positioning;
        SKPoint origin;
        std::vector<uint16_t> glyphs;
        std::vector<float> xs;
        std::vector<SKPoint> points;
    };
    Pending& Add(const SKFont& font, int count, SKTextBlobPositioning positioning);

    std::deque<Pending> m_runs;
};

} // namespace gfx
