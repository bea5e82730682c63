#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Reading of the fixed-length number arrays that store matrices and insets (internal to the geometry area).
namespace Ostrel::Maths::JsonFloatArray {

// Parses a JSON text that holds exactly one array of `count` numbers, each read as a single-precision
// value. Throws FormatException (naming `what`) for anything else: another JSON type, a string or null
// element, more or fewer elements, a number too large for single precision, malformed JSON.
std::vector<float> Read(std::string_view json, std::size_t count, std::string_view what);

} // namespace Ostrel::Maths::JsonFloatArray
