#include "gfx/SKTextBlobBuilder.h"

#include <stdexcept>

namespace gfx {

SKTextBlobBuilder::Pending& SKTextBlobBuilder::Add(const SKFont& font, int count, SKTextBlobPositioning positioning) {
    if (count < 0) throw std::invalid_argument("count must not be negative");
    Pending& run = m_runs.emplace_back(Pending{font, positioning, {}, {}, {}, {}});
    run.glyphs.resize(size_t(count));
    return run;
}

SKRunBuffer SKTextBlobBuilder::AllocateRun(const SKFont& font, int count, float x, float y) {
    Pending& run = Add(font, count, SKTextBlobPositioning::Default);
    run.origin = {x, y};
    return {run.glyphs};
}

SKHorizontalRunBuffer SKTextBlobBuilder::AllocateHorizontalRun(const SKFont& font, int count, float y) {
    Pending& run = Add(font, count, SKTextBlobPositioning::Horizontal);
    run.origin = {0, y};
    run.xs.resize(size_t(count));
    return {run.glyphs, run.xs};
}

SKPositionedRunBuffer SKTextBlobBuilder::AllocatePositionedRun(const SKFont& font, int count) {
    Pending& run = Add(font, count, SKTextBlobPositioning::Full);
    run.points.resize(size_t(count));
    return {run.glyphs, run.points};
}

SKTextBlob::Ptr SKTextBlobBuilder::Build() {
    std::vector<SKTextBlob::Run> runs;
    for (Pending& p : m_runs) {
        if (p.glyphs.empty()) continue;
        SKTextBlob::Run run{p.font, p.positioning, std::move(p.glyphs), {}};
        switch (p.positioning) {
            case SKTextBlobPositioning::Default:
                run.positions = run.font.GetGlyphPositions(run.glyphs, p.origin);
                break;
            case SKTextBlobPositioning::Horizontal:
                run.positions.reserve(p.xs.size());
                for (float x : p.xs) run.positions.push_back({x, p.origin.y});
                break;
            case SKTextBlobPositioning::Full: run.positions = std::move(p.points); break;
        }
        runs.push_back(std::move(run));
    }
    m_runs.clear();
    if (runs.empty()) return nullptr;
    return std::make_shared<SKTextBlob>(std::move(runs));
}

} // namespace gfx
