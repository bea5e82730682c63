#include "gfx/PathOps.h"

#include "gfx/SKPath.h"
#include "gfx/pathops/BooleanEngine.h"
#include "gfx/pathops/PathConversion.h"

namespace gfx {

static_assert(static_cast<int>(SKPathOp::ReverseDifference) == static_cast<int>(pathops::OpKind::ReverseDifference));

bool Op(const SKPath& one, const SKPath& other, SKPathOp op, SKPath& result) {
    using namespace pathops;
    OpShape a = PathConversion::ToShape(one), b = PathConversion::ToShape(other), out;
    if (!BooleanEngine::Run(a, &b, static_cast<OpKind>(op), out)) return false;
    result = PathConversion::ToPath(out);
    return true;
}

bool Simplify(const SKPath& path, SKPath& result) {
    using namespace pathops;
    OpShape a = PathConversion::ToShape(path), out;
    if (!BooleanEngine::Run(a, nullptr, OpKind::Union, out)) return false;
    result = PathConversion::ToPath(out);
    return true;
}

bool SKPath::Op(const SKPath& other, SKPathOp op, SKPath& result) const { return gfx::Op(*this, other, op, result); }

bool SKPath::Simplify(SKPath& result) const { return gfx::Simplify(*this, result); }

} // namespace gfx
