#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel {

// Name parts of slash-named items ("Buttons / Primary / Hover").
class SlashNameParts {
public:
    SlashNameParts() = delete;

    // Split at every "/", each piece trimmed of white space (Unicode blanks included); empty pieces dropped.
    // Case is kept; " / " and "/" separate alike.
    static std::vector<std::string> GetSlashNameParts(std::string_view name);
    // Ordinal comparison ignoring ASCII case.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // The parts with the part at index replaced by text (unchanged), joined by " / ".
    // ArgumentOutOfRangeException when index is not below the number of parts.
    static std::string ReplacePart(std::string_view name, const std::string& text, int index);
    // The stored form of a user-typed name: a name that already holds " / " is kept as it is, otherwise
    // every "/" becomes " / ".
    static std::string SpacedSlashes(const std::string& name);
};

} // namespace Ostrel
