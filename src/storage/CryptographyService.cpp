#include "storage/CryptographyService.h"

#include <openssl/evp.h>
#include <memory>
#include <vector>

#include "platform/base/Exceptions.h"
#include "storage/Base64.h"
#include "storage/io/Stream.h"

namespace Ostrel::Storage {

namespace {

struct DigestContext {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> Context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};

    explicit DigestContext(const EVP_MD* type) {
        if (!Context || EVP_DigestInit_ex(Context.get(), type, nullptr) != 1)
            throw InvalidOperationException("The hash cannot be started.");
    }
    void Update(const void* data, std::size_t size) {
        if (EVP_DigestUpdate(Context.get(), data, size) != 1) throw InvalidOperationException("Hashing failed.");
    }
    std::vector<std::uint8_t> Final() {
        std::vector<std::uint8_t> digest(EVP_MAX_MD_SIZE);
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(Context.get(), digest.data(), &size) != 1)
            throw InvalidOperationException("Hashing failed.");
        digest.resize(size);
        return digest;
    }
};

std::vector<std::uint8_t> Digest(const EVP_MD* type, Stream& stream) {
    if (!stream.CanRead()) throw ArgumentException("The stream cannot be read.", "stream");
    DigestContext context(type);
    std::vector<std::uint8_t> buffer(65536);
    for (;;) {
        std::size_t n = stream.Read(buffer);
        if (n == 0) break;
        context.Update(buffer.data(), n);
    }
    return context.Final();
}

std::string Hex(const std::vector<std::uint8_t>& digest) {
    static constexpr char s_digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (std::uint8_t b : digest) {
        text += s_digits[b >> 4];
        text += s_digits[b & 15];
    }
    return text;
}

} // namespace

std::string CryptographyService::GetSha1(std::span<const std::uint8_t> bytes) {
    DigestContext context(EVP_sha1());
    context.Update(bytes.data(), bytes.size());
    return Hex(context.Final());
}

std::string CryptographyService::GetSha1(Stream& stream) { return Hex(Digest(EVP_sha1(), stream)); }

std::string CryptographyService::GetMd5AsBase64(Stream& stream) { return Base64::Encode(Digest(EVP_md5(), stream)); }

} // namespace Ostrel::Storage
