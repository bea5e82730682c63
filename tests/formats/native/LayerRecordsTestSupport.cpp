#include "LayerRecordsTestSupport.h"

#include <array>
#include <vector>

#include "app/base/ShortGuid.h"

#include "formats/native/records/RecordParts.h"
#include "platform/json/JsonWriter.h"
#include "storage/io/MemoryStream.h"
#include "storage/json/Utf8JsonStreamReader.h"

namespace Ostrel::Formats::Testing {

Guid IdOf(std::uint8_t n) {
    std::array<std::uint8_t, 16> bytes{};
    bytes[0] = n;
    return Guid::FromBytes(bytes);
}

std::string Short(std::uint8_t n) { return ShortGuid::ToShortGuid(IdOf(n)); }

std::string WriteLayerList(const Vaz::Layer& parent) {
    JsonWriter json;
    RecordOut out(json);
    json.StartObject();
    Records::WriteLayers(out, "layers", parent);
    json.EndObject();
    return json.TakeString();
}

std::shared_ptr<Vaz::PageLayer> ReadLayerList(const std::string& text) {
    Storage::MemoryStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
    Storage::Utf8JsonStreamReader json(stream, 65536);
    RecordIn in(json, {});
    auto page = std::make_shared<Vaz::PageLayer>(std::weak_ptr<Vaz::IDoc>());
    in.Next();
    in.ReadObject([&](std::string_view name) {
        if (name == "layers")
            Records::ReadNodeArray(in, *page);
        else
            in.Skip();
    });
    return page;
}

} // namespace Ostrel::Formats::Testing
