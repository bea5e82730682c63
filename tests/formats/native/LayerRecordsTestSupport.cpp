#include "LayerRecordsTestSupport.h"

#include <array>
#include <vector>

#include "VuruTestSupport.h"
#include "app/base/ShortGuid.h"
#include "formats/native/records/LayerRecords.h"

namespace Ostrel::Formats::Testing {

Guid IdOf(std::uint8_t n) {
    std::array<std::uint8_t, 16> bytes{};
    bytes[0] = n;
    return Guid::FromBytes(bytes);
}

std::string Short(std::uint8_t n) { return ShortGuid::ToShortGuid(IdOf(n)); }

std::string WriteLayerList(const Vaz::Layer& parent) {
    return Ostrel::Testing::Written([&](VuruWriter& w) {
        w.StartObject();
        WriteLayers(w, EncodedName::Layers, parent);
        w.EndObject();
    });
}

std::shared_ptr<Vaz::PageLayer> ReadLayerList(const std::string& text, std::shared_ptr<IVariableResolver> variables) {
    Ostrel::Testing::JsonText json(text);
    VuruReader& reader = json.Reader();
    reader.SetVariables(variables ? std::move(variables) : std::make_shared<Ostrel::Testing::TestVariables>());
    auto page = std::make_shared<Vaz::PageLayer>(std::weak_ptr<Vaz::IDoc>());
    reader.ExpectStartObject();
    while (reader.Read()) {
        if (reader.ReadNameValue() == "layers")
            ReadNodeArray(reader, *page);
        else
            reader.SkipProperty();
    }
    return page;
}

} // namespace Ostrel::Formats::Testing
