// A decimal comma for number-formatting tests, without depending on installed system locales.
#pragma once

#include <locale>

namespace Ostrel::Testing {

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

} // namespace Ostrel::Testing
