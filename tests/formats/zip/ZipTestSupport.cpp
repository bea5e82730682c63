#include "ZipTestSupport.h"

#include <array>
#include <cstdio>

#include "formats/zip/ZipArchiveEntry.h"

namespace Ostrel::Testing {

ZipBytes MakeZip(const std::vector<ZipEntrySpec>& entries) {
    auto stream = std::make_shared<Storage::MemoryStream>();
    {
        Formats::ZipArchive archive(stream, Formats::ZipArchiveMode::Create, true);
        for (const auto& item : entries) {
            auto entry = archive.CreateEntry(item.name, item.level);
            auto writer = entry->Open();
            writer->Write(item.content);
            writer->Dispose();
        }
        archive.Dispose();
    }
    return stream->ToArray();
}

std::unique_ptr<Formats::ZipArchive> ReadZip(const ZipBytes& bytes, Formats::ZipReadLimits limits) {
    auto stream = std::shared_ptr<Storage::MemoryStream>(Storage::MemoryStream::Fixed(bytes, false, true));
    return std::make_unique<Formats::ZipArchive>(stream, Formats::ZipArchiveMode::Read, false, limits);
}

std::string ReadStream(Storage::Stream& stream) {
    auto bytes = stream.ReadToEnd();
    return std::string(bytes.begin(), bytes.end());
}

std::string ReadEntry(Formats::ZipArchiveEntry& entry) {
    auto stream = entry.Open();
    return ReadStream(*stream);
}

std::uint32_t GetU32(const ZipBytes& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | (std::uint32_t(bytes[at + 1]) << 8) | (std::uint32_t(bytes[at + 2]) << 16) |
           (std::uint32_t(bytes[at + 3]) << 24);
}

void PutU16(ZipBytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(ZipBytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

ZipLayout LayoutOf(const ZipBytes& bytes) {
    ZipLayout layout;
    layout.end = bytes.size() - 22;
    std::size_t at = GetU32(bytes, layout.end + 16);
    std::size_t count = bytes[layout.end + 10] | (bytes[layout.end + 11] << 8);
    for (std::size_t i = 0; i < count; ++i) {
        layout.centralHeaders.push_back(at);
        std::size_t nameLength = bytes[at + 28] | (bytes[at + 29] << 8);
        at += 46 + nameLength;
    }
    return layout;
}

std::string PythonZipListing(const std::string& path) {
    std::string command =
        "/usr/bin/python3 -c \"import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "for i in z.infolist(): print(i.filename, i.compress_type, i.file_size)\n"
        "print('ok' if z.testzip() is None else 'bad')\" '" +
        path + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer;
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
        pclose(pipe);
    }
    return output;
}

} // namespace Ostrel::Testing
