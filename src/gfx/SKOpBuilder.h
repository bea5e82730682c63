#pragma once

#include "gfx/PathOps.h"
#include "gfx/SKPath.h"

#include <utility>
#include <vector>

namespace gfx {

// Collects paths with the boolean operation that joins each to everything added before it, and
// resolves them into one path. The shape is that of the operations applied one by one, starting
// from an empty path; runs of unions are resolved in one pass. Not synchronised: one thread at a time.
class SKOpBuilder {
public:
    void Add(const SKPath& path, SKPathOp op);

    // The combined path, as Op gives it. Returns false, leaving result unchanged, when a path holds a
    // non-finite point. The builder is empty afterwards either way.
    bool Resolve(SKPath& result);

private:
    std::vector<std::pair<SKPath, SKPathOp>> m_operands;
};

} // namespace gfx
