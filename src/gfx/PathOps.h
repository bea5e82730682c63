// Boolean operations on paths.
#pragma once

#include <cstdint>

namespace gfx {

class SKPath;

// Which parts of two paths a boolean operation keeps ("one" is the path the operation is called
// on, "other" the argument).
enum class SKPathOp : uint8_t {
    Difference,        // one minus other
    Intersect,         // where both fill
    Union,             // where either fills
    Xor,               // where exactly one fills
    ReverseDifference, // other minus one
};

// Combines one and other, each read with its own fill type (inverse fill types included), into
// result: non-overlapping closed contours with fill type EvenOdd (InverseEvenOdd when the result
// covers the plane's outside). Curves stay curves: a kept piece of a segment is that piece of the
// same segment. result may be one or other.
// Returns false, leaving result unchanged, when a path holds a non-finite point.
// Cost: about linear in the flattened size of the inputs plus their crossings.
bool Op(const SKPath& one, const SKPath& other, SKPathOp op, SKPath& result);

// The area path fills under its fill type, as non-overlapping contours (as Op). Returns false,
// leaving result unchanged, when the path holds a non-finite point.
bool Simplify(const SKPath& path, SKPath& result);

} // namespace gfx
