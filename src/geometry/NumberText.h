#pragma once

#include <string>

// Number texts of the geometry types (internal to the geometry area).
namespace Ostrel::Maths::NumberText {

// Shortest text that reads back to the same float, invariant ("0.5", "-2", "1e+20", "NaN", "Infinity").
std::string Invariant(float value);
std::string Invariant(double value);
// The same with the decimal separator of the current global C++ locale.
std::string CurrentCulture(float value);
std::string CurrentCulture(double value);

// Rounds to a number of decimals, ties to even, as round(v·10^digits)/10^digits.
double RoundDecimals(double value, int digits);
// The same in single precision.
float RoundDecimals(float value, int digits);

} // namespace Ostrel::Maths::NumberText
