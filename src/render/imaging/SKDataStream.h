#pragma once

#include "gfx/SKData.h"
#include "storage/io/Stream.h"

namespace Ostrel::Rendering {

// A read-only, seekable stream over encoded bytes; disposing it releases the bytes.
class SKDataStream final : public Storage::Stream {
public:
    explicit SKDataStream(gfx::SKData::Ptr data);

    bool CanRead() const override { return m_data != nullptr; }
    bool CanWrite() const override { return false; }
    bool CanSeek() const override { return m_data != nullptr; }
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;
    std::int64_t Seek(std::int64_t offset, Storage::SeekOrigin origin) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Dispose() override { m_data.reset(); }

    // The bytes; null once disposed.
    const gfx::SKData::Ptr& Data() const { return m_data; }

private:
    const gfx::SKData& Bytes() const;

    gfx::SKData::Ptr m_data;
    std::size_t m_position = 0;
};

} // namespace Ostrel::Rendering
