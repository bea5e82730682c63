#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace Ostrel::Storage {

class Stream;

// The hashes used for cache keys and upload checks. Stateless; thread-safe.
class ICryptographyService {
public:
    virtual ~ICryptographyService() = default;

    // SHA-1 as 40 lower-case hexadecimal digits.
    virtual std::string GetSha1(std::span<const std::uint8_t> bytes) = 0;
    // The same of the bytes from the stream's position to its end (left at its end). ArgumentException for a
    // stream that cannot read.
    virtual std::string GetSha1(Stream& stream) = 0;
    // MD5 of the bytes from the stream's position to its end, in padded standard Base64 (24 characters).
    virtual std::string GetMd5AsBase64(Stream& stream) = 0;
};

class CryptographyService final : public ICryptographyService {
public:
    std::string GetSha1(std::span<const std::uint8_t> bytes) override;
    std::string GetSha1(Stream& stream) override;
    std::string GetMd5AsBase64(Stream& stream) override;
};

} // namespace Ostrel::Storage
