#pragma once
#include <string>

#include "formats/native/history/UndoIndex.h"

namespace Ostrel::Storage {
class Stream;
}

namespace Ostrel::Formats {

// Writes and reads "undoIndex.json":
// {"pos":N,"save":N,"id":"<22>","target":"path","values":[[type,start,length],...],"back":[[...],...]}
// "target" only with a path, "values" and "back" only when not empty.
class VuruUndoIndexWriter {
public:
    VuruUndoIndexWriter() = delete;
    // The index object as text.
    static std::string ToJson(const UndoIndex& index);
    // Writes the index object at the stream's position.
    static void WriteUndoIndex(Storage::Stream& stream, const UndoIndex& index);
};

class VuruUndoIndexReader {
public:
    // Reads from the stream's position; the stream stays the caller's.
    explicit VuruUndoIndexReader(Storage::Stream& stream) : m_stream(stream) {}
    // The index object, starting from a fresh UndoIndex (positions 0). Unknown properties are skipped. An item
    // that is not three integers of their sizes, a negative offset or length, or a position outside -1..count
    // throws FormatException; malformed JSON throws the JSON reader's error. At most MaxItems items per list.
    UndoIndex ReadIndex();

    static constexpr std::size_t MaxItems = 10'000'000;

private:
    Storage::Stream& m_stream;
};

} // namespace Ostrel::Formats
