// Fuzzes the native format's style and text style records through the record reader: any input either reads
// or fails with one of the program's exceptions (wrong kinds, malformed JSON), never crashes; what was read is
// written again, as a save would.
// Links: ostrel_formats (and what it depends on). Seeds: fuzz/corpus/native_records (made by the writers);
// the first byte chooses the record.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "formats/native/reading/VuruReader.h"
#include "formats/native/records/StyleRecords.h"
#include "formats/native/records/TextStyleRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "platform/base/Exceptions.h"
#include "storage/io/MemoryStream.h"
#include "style/ColorVariable.h"
#include "style/ImageFilters.h"
#include "style/InlineStyle.h"
#include "style/TextStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazGradient.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

using namespace Ostrel;
using namespace Ostrel::Formats;

namespace {

class Variables final : public IVariableResolver {
public:
    std::shared_ptr<ColorVariable> TryGetOrMakeDead(const Guid& id, gfx::SKColor color) override {
        if (id.IsEmpty()) return nullptr;
        auto& variable = m_variables[id];
        if (!variable) {
            variable = ColorVariable::Create(id, "", color);
            variable->SetIsDeleted(true);
        }
        return variable;
    }

private:
    std::map<Guid, std::shared_ptr<ColorVariable>> m_variables;
};

template <typename Write>
void WriteBack(Write&& write) {
    Storage::MemoryStream out;
    VuruWriter writer(out);
    write(writer);
    writer.Dispose();
}

void ReadOne(std::uint8_t kind, VuruReader& r) {
    switch (kind % 8) {
        case 0: {
            auto style = std::make_shared<VazStyle>();
            ReadStyle(r, *style);
            WriteBack([&](VuruWriter& w) { WriteStyle(w, EncodedName::Empty, *style); });
            break;
        }
        case 1: {
            VazFill fill;
            ReadFill(r, fill);
            WriteBack([&](VuruWriter& w) { WriteFill(w, EncodedName::Empty, fill); });
            break;
        }
        case 2: {
            std::vector<std::shared_ptr<VazBorder>> borders;
            ReadVazBorders(r, borders);
            WriteBack([&](VuruWriter& w) { WriteBorders(w, EncodedName::Empty, borders); });
            break;
        }
        case 3: {
            std::vector<std::shared_ptr<VazShadowEffect>> shadows;
            ReadVazShadows(r, shadows);
            WriteBack([&](VuruWriter& w) { WriteShadows(w, EncodedName::Empty, shadows); });
            break;
        }
        case 4: {
            VazGradient gradient;
            ReadGradient(r, gradient);
            WriteBack([&](VuruWriter& w) { WriteGradient(w, EncodedName::Empty, gradient); });
            break;
        }
        case 5: {
            VazBlurEffect blur;
            ImageFilters filters;
            if (r.TokenType() == JsonTokenType::StartArray) {
                r.ArrayRead();
                ReadBlur(r, blur);
                r.ArrayRead();
                ReadImageFilters(r, filters);
            } else {
                ReadBlur(r, blur);
            }
            WriteBack([&](VuruWriter& w) {
                w.StartArray();
                WriteBlur(w, EncodedName::Empty, blur);
                WriteImageFilters(w, EncodedName::Empty, filters);
                w.EndArray();
            });
            break;
        }
        case 6: {
            auto style = std::make_shared<TextStyle>();
            ReadTextStyle(r, *style);
            WriteBack([&](VuruWriter& w) { WriteTextStyle(w, EncodedName::Empty, style.get()); });
            break;
        }
        default: {
            std::vector<std::shared_ptr<InlineStyle>> inlines;
            ReadInlines(r, nullptr, inlines);
            WriteBack([&](VuruWriter& w) {
                w.StartObject();
                WriteInlines(w, inlines);
                w.EndObject();
            });
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t kind = data[0];
    try {
        Storage::MemoryStream stream(std::vector<std::uint8_t>(data + 1, data + size));
        VuruReader reader(stream);
        reader.SetVariables(std::make_shared<Variables>());
        if (!reader.StreamReader().Read()) return 0;
        ReadOne(kind, reader);
    } catch (const Ostrel::Exception&) {
    }
    return 0;
}
