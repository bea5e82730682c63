// Fuzzes the readers of the local stores' index files: the blob index and the change index as JSON, and the
// older binary change and undo indexes. Any input either reads or fails with an exception; nothing crashes.
// Links: ostrel_storage (with libprotobuf, and what it depends on). Seeds: fuzz/corpus/store_index.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "storage/stores/IndexRecords.h"
#include "storage/stores/LegacyIndexRecords.h"

using namespace Ostrel;
using namespace Ostrel::Storage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto index = StorageJsonContext::BlobIndexInfo().Deserialize(text);
        (void)StorageJsonContext::BlobIndexInfo().Serialize(index);
    } catch (const std::exception&) {
    }
    try {
        auto index = StorageJsonContext::ChangeIndexInfo().Deserialize(text);
        for (const auto& item : index.Items) (void)item.ToString();
    } catch (const std::exception&) {
    }
    std::span<const std::uint8_t> bytes(data, size);
    try {
        (void)LegacyIndexRecords::ParseChangeIndex(bytes, DateTime::UtcNow());
    } catch (const std::exception&) {
    }
    try {
        (void)LegacyIndexRecords::ParseUndoIndex(bytes);
    } catch (const std::exception&) {
    }
    return 0;
}
