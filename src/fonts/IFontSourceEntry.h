#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace Ostrel::Fonts {

// A font file inside a document package (a zip entry of the "fonts/" folder), as the package reader
// hands it over.
class IFontSourceEntry {
public:
    virtual ~IFontSourceEntry() = default;

    // The entry's full name ("fonts/abc.ttf").
    virtual std::string FullName() const = 0;
    // The uncompressed length the package declares.
    virtual std::uint64_t Length() const = 0;
    // A stream of the entry's bytes that does not share the archive's position (opened on the calling
    // thread, read on another). Throws when the entry cannot be opened.
    virtual std::unique_ptr<std::istream> OpenWithStreamCopy() = 0;
};

} // namespace Ostrel::Fonts
