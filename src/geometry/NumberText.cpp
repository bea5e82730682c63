#include "geometry/NumberText.h"

#include <charconv>
#include <cmath>
#include <locale>

namespace Ostrel::Maths::NumberText {

namespace {

template <typename T>
std::string Shortest(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Localize(std::string text) {
    const auto& punct = std::use_facet<std::numpunct<char>>(std::locale());
    char separator = punct.decimal_point();
    if (separator != '.') {
        for (char& c : text)
            if (c == '.') c = separator;
    }
    return text;
}

} // namespace

std::string Invariant(float value) { return Shortest(value); }
std::string Invariant(double value) { return Shortest(value); }
std::string CurrentCulture(float value) { return Localize(Shortest(value)); }
std::string CurrentCulture(double value) { return Localize(Shortest(value)); }

double RoundDecimals(double value, int digits) {
    double scale = std::pow(10.0, digits);
    return std::nearbyint(value * scale) / scale;
}

float RoundDecimals(float value, int digits) {
    float scale = static_cast<float>(std::pow(10.0, digits));
    return std::nearbyint(value * scale) / scale;
}

} // namespace Ostrel::Maths::NumberText
