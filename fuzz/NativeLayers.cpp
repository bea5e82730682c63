// Fuzzes the layer records: reads a page's layer list from arbitrary bytes. Any input either reads or
// fails with the format's error, never crashes, loops or exhausts memory.
// Links: ostrel_formats (and what it depends on). Seeds: fuzz/corpus/native_layers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/native/reading/VuruReader.h"
#include "formats/native/records/LayerRecords.h"
#include "model/PageLayer.h"
#include "platform/base/Exceptions.h"
#include "storage/io/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Ostrel;
    auto page = std::make_shared<Vaz::PageLayer>(std::weak_ptr<Vaz::IDoc>());
    try {
        Storage::MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
        Formats::VuruReader reader(stream);
        if (!reader.Read() || reader.TokenType() != JsonTokenType::StartObject) return 0;
        while (reader.Read()) {
            auto name = reader.ReadNameValue();
            if (name == "layers")
                Formats::ReadNodeArray(reader, *page);
            else
                reader.SkipProperty();
        }
    } catch (const Exception&) {
    }
    return 0;
}
