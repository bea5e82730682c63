#pragma once

#include <string>
#include <string_view>

namespace Ostrel::Rendering {

// Small text rules shared by the image cache and its storages.
class ImageNames {
public:
    ImageNames() = delete;

    // The prefix of every image key.
    static constexpr std::string_view KeyPrefix = "images/";

    // The last part of a path or key after '/' or '\' (documents were written where both separate folders),
    // without its extension (from the last '.' of that part on): "images/a.b.png" gives "a.b", "images/.png"
    // gives "".
    static std::string_view FileNameWithoutExtension(std::string_view path);
    // The last part of a path or key after '/' or '\'.
    static std::string_view FileName(std::string_view path);
    // The extension of the last part, with its dot; empty when it has none.
    static std::string_view Extension(std::string_view path);

    static bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);
    static bool EndsWithIgnoreAsciiCase(std::string_view text, std::string_view suffix);
    static bool ContainsIgnoreAsciiCase(std::string_view text, std::string_view part);
    static std::string ToLowerAscii(std::string_view text);

    // A name that can stand as a file name in an image folder: not empty, not "." or "..", and without '/',
    // '\', "..", NUL, line feed or carriage return. Names from documents and downloads are checked with this
    // before they reach the file system.
    static bool IsSafeFileName(std::string_view name);
};

// "^[a-fA-F0-9]{40}$": exactly 40 hexadecimal digits of either case, and, as "$" allows, one final line feed.
// Tells whether an image name read from a document has the form of a content hash.
class Sha1Regex {
public:
    Sha1Regex() = delete;
    static bool IsMatch(std::string_view text);
};

} // namespace Ostrel::Rendering
