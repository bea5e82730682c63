#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/native/reading/VuruReader.h"
#include "formats/native/writing/VuruWriter.h"
#include "storage/io/MemoryStream.h"
#include "style/ColorVariable.h"

namespace Ostrel::Testing {

// The text that write produces through a VuruWriter on a memory stream.
inline std::string Written(const std::function<void(Formats::VuruWriter&)>& write, bool indented = false) {
    Storage::MemoryStream stream;
    {
        Formats::VuruWriter writer(stream, indented);
        write(writer);
    }
    auto bytes = stream.ToArray();
    return std::string(bytes.begin(), bytes.end());
}

// A VuruReader over a JSON text, standing on its first token.
class JsonText {
public:
    explicit JsonText(std::string_view json)
        : m_stream(std::vector<std::uint8_t>(json.begin(), json.end())), m_reader(m_stream) {
        m_reader.StreamReader().Read();
    }
    Formats::VuruReader& Reader() { return m_reader; }
    // Moves onto the value of the first property of the top-level object.
    Formats::VuruReader& AtFirstValue() {
        m_reader.Read();
        m_reader.ReadNameValue();
        return m_reader;
    }

private:
    Storage::MemoryStream m_stream;
    Formats::VuruReader m_reader;
};

// A document's colour variables by id, with placeholders for ids it does not hold.
class TestVariables final : public Formats::IVariableResolver {
public:
    std::shared_ptr<ColorVariable> Add(const std::string& name, gfx::SKColor color) {
        auto variable = ColorVariable::Create(Guid::NewGuid(), name, color);
        Variables[variable->Id()] = variable;
        return variable;
    }
    std::shared_ptr<ColorVariable> TryGetOrMakeDead(const Guid& id, gfx::SKColor color) override {
        if (id.IsEmpty()) return nullptr;
        auto& variable = Variables[id];
        if (!variable) {
            variable = ColorVariable::Create(id, "", color);
            variable->SetIsDeleted(true);
        }
        return variable;
    }
    std::map<Guid, std::shared_ptr<ColorVariable>> Variables;
};

} // namespace Ostrel::Testing
