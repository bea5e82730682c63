#include "gfx/SKData.h"

#include <cstring>
#include <fstream>

namespace gfx {

SKData::Ptr SKData::CreateCopy(const void* bytes, size_t length) {
    std::vector<uint8_t> copy(length);
    if (length) std::memcpy(copy.data(), bytes, length);
    return std::make_shared<SKData>(std::move(copy));
}

SKData::Ptr SKData::Create(std::vector<uint8_t>&& bytes) { return std::make_shared<SKData>(std::move(bytes)); }

SKData::Ptr SKData::Create(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const auto end = in.tellg();
    if (end < 0) return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(end));
    in.seekg(0);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return nullptr;
    return Create(std::move(bytes));
}

SKData::Ptr SKData::Empty() {
    static const Ptr empty = std::make_shared<SKData>(std::vector<uint8_t>{});
    return empty;
}

} // namespace gfx
