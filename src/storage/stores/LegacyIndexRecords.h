#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Guid.h"
#include "storage/stores/IndexRecords.h"

namespace Ostrel::Storage {

// The undo index as the older binary form holds it, for the undo history's own reader.
struct LegacyUndoIndex {
    struct Item {
        std::int32_t Type = 0;
        std::int64_t Start = 0;
        std::int32_t Length = 0;
    };
    std::int32_t CurrentPosition = 0;
    std::int32_t SavePosition = 0;
    Guid DocumentId;
    std::string TargetFilePath;
    std::vector<Item> Items;
    std::vector<Item> SaveRollback;
};

// Reads the binary (Protocol Buffers) form in which older versions wrote the change and undo indexes. Any
// fault (bytes that are not such a message, a GUID field shorter than 17 bytes, an item without a history
// point, a user named twice, a time out of range) fails the whole read with FormatException.
class LegacyIndexRecords {
public:
    LegacyIndexRecords() = delete;

    // Items in order; times of 0 become `now`; every item's format is Sketch.
    static ChangeIndex ParseChangeIndex(std::span<const std::uint8_t> bytes, const DateTime& now);
    static LegacyUndoIndex ParseUndoIndex(std::span<const std::uint8_t> bytes);
    // A GUID field: byte 0 is skipped, bytes 1 to 16 are the GUID in its in-memory order, the rest is ignored.
    static Guid ReadGuid(std::string_view field);
};

} // namespace Ostrel::Storage
