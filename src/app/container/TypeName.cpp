#include "app/container/TypeName.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace Ostrel {

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}

std::string ShortTypeName(std::type_index type) {
    std::string full = Demangle(type.name());
    // Cut after the last "::" that is not inside template arguments or the anonymous namespace's parentheses.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

} // namespace Ostrel
