#include "storage/stores/LegacyIndexRecords.h"

#include "LegacyIndex.pb.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Storage {

Guid LegacyIndexRecords::ReadGuid(std::string_view field) {
    if (field.size() < 17) throw FormatException("A GUID field holds fewer than 17 bytes.");
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<std::uint8_t>(field[static_cast<std::size_t>(i) + 1]);
    return Guid::FromBytes(bytes);
}

ChangeIndex LegacyIndexRecords::ParseChangeIndex(std::span<const std::uint8_t> bytes, const DateTime& now) {
    ProtoIndex::ChangeIndex message;
    if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw FormatException("The file is not a binary change index.");
    ChangeIndex index;
    for (const auto& source : message.items()) {
        if (!source.has_historypoint()) throw FormatException("A change has no history point.");
        HistoryPoint::Map points;
        for (const auto& pair : source.historypoint().userpoints()) {
            if (!points.emplace(ReadGuid(pair.key()), pair.value()).second)
                throw FormatException("A history point names a user twice.");
        }
        ChangeIndexItem item;
        item.HistoryPoint = HistoryPoint(std::move(points));
        item.UserId = ReadGuid(source.userid());
        item.Start = source.start();
        item.Length = source.length();
        std::int64_t ticks = source.createdat();
        if (ticks < 0 || ticks > DateTime::MaxTicks) throw FormatException("A change time is out of range.");
        item.CreatedAt = ticks == 0 ? now : DateTime(ticks, DateTimeKind::Unspecified);
        item.Format = ChangeIndexFormat::Sketch;
        index.Items.push_back(std::move(item));
    }
    return index;
}

LegacyUndoIndex LegacyIndexRecords::ParseUndoIndex(std::span<const std::uint8_t> bytes) {
    ProtoIndex::UndoIndex message;
    if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw FormatException("The file is not a binary undo index.");
    LegacyUndoIndex index;
    index.CurrentPosition = message.currentposition();
    index.SavePosition = message.saveposition();
    index.DocumentId = ReadGuid(message.documentid());
    index.TargetFilePath = message.targetfilepath();
    for (const auto& item : message.items()) index.Items.push_back({item.type(), item.start(), item.length()});
    for (const auto& item : message.saverollback())
        index.SaveRollback.push_back({item.type(), item.start(), item.length()});
    return index;
}

} // namespace Ostrel::Storage
