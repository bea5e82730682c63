// Fuzzes the undo history readers: undo operation objects with their state lists, cloud change objects and the
// history index. Any input either reads or fails with one of the program's exceptions (an unknown or refused
// state kind, a list beyond its limits, wrong kinds, malformed JSON), never crashes; what was read is written
// again, as the history and the collaboration engine would.
// Links: ostrel_formats (and what it depends on). Seeds: fuzz/corpus/undo_history; the first byte chooses the
// reader ('0' operation, '1' cloud change, '2' index, by its value modulo 3).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/native/history/VuruUndoIndex.h"
#include "formats/native/reading/VuruReader.h"
#include "formats/native/states/OperationRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "platform/base/Exceptions.h"
#include "storage/io/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Ostrel;
    using namespace Ostrel::Formats;
    if (size == 0) return 0;
    const auto kind = data[0] % 3;
    try {
        Storage::MemoryStream stream(std::vector<std::uint8_t>(data + 1, data + size));
        Storage::MemoryStream out;
        if (kind == 2) {
            auto index = VuruUndoIndexReader(stream).ReadIndex();
            VuruUndoIndexWriter::WriteUndoIndex(out, index);
            return 0;
        }
        VuruReader reader(stream);
        VuruWriter writer(out);
        if (kind == 0)
            WriteUndoOperation(writer, ReadUndoOperation(reader));
        else
            WriteCloudChange(writer, ReadCloudChange(reader));
        writer.Dispose();
    } catch (const Exception&) {
    }
    return 0;
}
