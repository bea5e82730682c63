#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel {

// Number, size and extension texts for the UI, and the repair of start-up arguments.
class StringUtils {
public:
    // 1500 -> "1.5K", 2500000 -> "2.5KK"; counts up to 1000 are written as they are.
    static std::string ToKNotation(int32_t count);

    // 0 or less -> "0B", below 1024 -> "512 B", else one decimal and a unit: "1.5 KB", "1 MB".
    static std::string GetBytesReadable(int64_t byteCount);

    // The lower-case extension (with its dot) of a path or address when it is one of the known
    // image and document extensions, else the fallback. A query string after '?' is ignored.
    static std::string GetExtension(const std::string* path, std::string_view fallback);
    static std::string GetExtension(std::string_view path, std::string_view fallback);

    // Rejoins paths and addresses that the shell split at blanks.
    static std::vector<std::string> CombineStartupArgs(const std::vector<std::string>& arguments);

    // The extensions GetExtension accepts.
    static const std::vector<std::string>& KnownExtensions();
};

} // namespace Ostrel
