#include "formats/native/history/VuruUndoIndex.h"

#include <limits>

#include "formats/native/reading/VuruReader.h"
#include "formats/native/writing/VuruWriter.h"
#include "platform/base/Exceptions.h"
#include "storage/io/MemoryStream.h"

namespace Ostrel::Formats {

namespace {

void WriteItems(VuruWriter& w, EncodedName name, const std::vector<UndoIndexItem>& items) {
    w.StartArray(name);
    for (const auto& item : items) {
        w.StartArray();
        w.WriteInt(EncodedName::Empty, static_cast<std::int16_t>(item.Type));
        w.WriteInt(EncodedName::Empty, item.Start);
        w.WriteInt(EncodedName::Empty, item.Length);
        w.EndArray();
    }
    w.EndArray();
}

void ReadItems(VuruReader& r, std::vector<UndoIndexItem>& items) {
    r.ExpectStartArray();
    while (r.ArrayRead()) {
        if (items.size() >= VuruUndoIndexReader::MaxItems) throw FormatException("undo index holds too many items");
        r.ExpectStartArray();
        UndoIndexItem item;
        int count = 0;
        while (r.ArrayRead()) {
            if (count == 0) {
                auto type = r.GetInt32();
                if (type < std::numeric_limits<std::int16_t>::min() || type > std::numeric_limits<std::int16_t>::max())
                    throw FormatException("undo index item type is not a 16-bit integer");
                item.Type = static_cast<UndoBase::OperationType>(static_cast<std::uint16_t>(type));
            } else if (count == 1) {
                item.Start = r.GetInt64();
            } else if (count == 2) {
                item.Length = r.GetInt32();
            } else {
                throw FormatException("undo index item holds more than three numbers");
            }
            ++count;
        }
        if (count != 3) throw FormatException("undo index item holds fewer than three numbers");
        if (item.Start < 0 || item.Length < 0) throw FormatException("undo index item has a negative offset or length");
        items.push_back(item);
    }
}

} // namespace

std::string VuruUndoIndexWriter::ToJson(const UndoIndex& index) {
    Storage::MemoryStream stream;
    {
        VuruWriter w(stream);
        w.StartObject();
        w.WriteInt(EncodedName::Pos, index.CurrentPosition);
        w.WriteInt(EncodedName::Save, index.SavePosition);
        w.WriteId(EncodedName::Id, index.DocumentId);
        if (index.TargetFilePath) w.WriteString(EncodedName::Target, *index.TargetFilePath);
        if (!index.Items.empty()) WriteItems(w, EncodedName::Values, index.Items);
        if (!index.SaveRollback.empty()) WriteItems(w, EncodedName::Back, index.SaveRollback);
        w.EndObject();
    }
    auto bytes = stream.ToArray();
    return std::string(bytes.begin(), bytes.end());
}

void VuruUndoIndexWriter::WriteUndoIndex(Storage::Stream& stream, const UndoIndex& index) {
    auto text = ToJson(index);
    stream.Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

UndoIndex VuruUndoIndexReader::ReadIndex() {
    UndoIndex index;
    VuruReader r(m_stream);
    r.StreamReader().Read();
    r.ExpectStartObject();
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (name == "pos")
            index.CurrentPosition = r.GetInt32();
        else if (name == "save")
            index.SavePosition = r.GetInt32();
        else if (name == "id")
            index.DocumentId = r.ReadGuid();
        else if (name == "target")
            index.TargetFilePath = r.GetNullableString();
        else if (name == "values")
            ReadItems(r, index.Items);
        else if (name == "back")
            ReadItems(r, index.SaveRollback);
        else
            r.SkipProperty();
    }
    auto count = static_cast<std::int64_t>(index.Items.size());
    // A fresh index read back has position 0 and no items.
    if (index.CurrentPosition < -1 || index.CurrentPosition >= std::max<std::int64_t>(count, 1))
        throw FormatException("undo index position is outside its items");
    return index;
}

} // namespace Ostrel::Formats
