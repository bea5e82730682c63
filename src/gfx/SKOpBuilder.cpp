#include "gfx/SKOpBuilder.h"

#include "gfx/pathops/BooleanEngine.h"
#include "gfx/pathops/PathConversion.h"

namespace gfx {

using namespace pathops;

void SKOpBuilder::Add(const SKPath& path, SKPathOp op) { m_operands.emplace_back(path, op); }

namespace {

// The union of several shapes in one sweep: each is simplified, which orients every contour with its
// inside on the same side, so that their concatenation under the non-zero rule is the union.
bool UnionAll(const std::vector<OpShape>& shapes, OpShape& out) {
    OpShape all;
    all.fill = OpFill::Winding;
    for (const OpShape& s : shapes) {
        OpShape simple;
        if (!BooleanEngine::Run(s, nullptr, OpKind::Union, simple)) return false;
        for (auto& c : simple.contours) all.contours.push_back(std::move(c));
    }
    return BooleanEngine::Run(all, nullptr, OpKind::Union, out);
}

} // namespace

bool SKOpBuilder::Resolve(SKPath& result) {
    auto operands = std::move(m_operands);
    m_operands.clear();
    OpShape acc;
    acc.fill = OpFill::EvenOdd;
    size_t i = 0;
    while (i < operands.size()) {
        size_t j = i;
        std::vector<OpShape> run;
        while (j < operands.size() && operands[j].second == SKPathOp::Union) {
            run.push_back(PathConversion::ToShape(operands[j].first));
            if (run.back().inverse) break;
            ++j;
        }
        if (j - i >= 2 && !acc.inverse) {
            run.resize(j - i);
            run.push_back(std::move(acc));
            if (!UnionAll(run, acc)) return false;
            i = j;
            continue;
        }
        OpShape next = PathConversion::ToShape(operands[i].first), out;
        if (!BooleanEngine::Run(acc, &next, static_cast<OpKind>(operands[i].second), out)) return false;
        acc = std::move(out);
        ++i;
    }
    result = PathConversion::ToPath(acc);
    return true;
}

} // namespace gfx
