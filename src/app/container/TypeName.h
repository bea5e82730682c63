#pragma once

#include <string>
#include <typeindex>

namespace Ostrel {

// The type's name without its namespaces or enclosing classes: "Ostrel::Model::ISettingsService" gives
// "ISettingsService"; template arguments are kept as written ("Box<Ostrel::Layer>" stays whole).
std::string ShortTypeName(std::type_index type);

// The readable form of a compiler type name; the name itself when it cannot be demangled.
std::string Demangle(const char* name);

} // namespace Ostrel
