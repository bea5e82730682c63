#include "storage/settings/SecretProtector.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include "platform/base/Exceptions.h"
#include "platform/os/AppFolders.h"
#include "storage/Base64.h"
#include "storage/io/FileStream.h"

namespace Ostrel::Storage {

namespace {

constexpr std::string_view s_prefix = "\"ostrel-protected:v1:";
constexpr std::size_t s_keySize = 32;
constexpr std::size_t s_nonceSize = 12;
constexpr std::size_t s_tagSize = 16;

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

} // namespace

bool ISecretProtector::IsProtectedForm(std::string_view stored) {
    return stored.starts_with(s_prefix) && stored.size() > s_prefix.size() && stored.back() == '"';
}

KeyFileSecretProtector::KeyFileSecretProtector(std::filesystem::path keyFile) : m_keyFile(std::move(keyFile)) {}

std::filesystem::path KeyFileSecretProtector::DefaultKeyFile() {
    return AppFolders::ConfigRoot() / "Tarnex" / "Ostrel" / "secret.key";
}

const std::vector<unsigned char>& KeyFileSecretProtector::Key() {
    if (!m_key.empty()) return m_key;
    std::error_code ec;
    if (std::filesystem::exists(m_keyFile, ec)) {
        auto bytes = FileSystem::ReadAllBytes(m_keyFile);
        if (bytes.size() != s_keySize)
            throw InvalidOperationException("The secret key file is damaged: " + m_keyFile.string());
        m_key.assign(bytes.begin(), bytes.end());
        return m_key;
    }
    std::filesystem::create_directories(m_keyFile.parent_path(), ec);
    ::chmod(m_keyFile.parent_path().c_str(), 0700);
    std::vector<unsigned char> key(s_keySize);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        throw InvalidOperationException("No random bytes for a secret key.");
    FileSystem::WriteAllBytesAtomically(m_keyFile, std::span<const std::uint8_t>(key.data(), key.size()), 0600);
    m_key = std::move(key);
    return m_key;
}

std::string KeyFileSecretProtector::Protect(std::string_view plain, std::string_view purpose) {
    std::lock_guard lock(m_mutex);
    const auto& key = Key();
    std::vector<std::uint8_t> out(s_nonceSize + plain.size() + s_tagSize);
    if (RAND_bytes(out.data(), static_cast<int>(s_nonceSize)) != 1)
        throw InvalidOperationException("No random bytes for a nonce.");
    CipherContext c;
    int length = 0;
    bool ok =
        c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(s_nonceSize), nullptr) == 1 &&
        EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key.data(), out.data()) == 1 &&
        EVP_EncryptUpdate(c.ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(purpose.data()),
                          static_cast<int>(purpose.size())) == 1 &&
        EVP_EncryptUpdate(c.ctx, out.data() + s_nonceSize, &length,
                          reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(c.ctx, out.data() + s_nonceSize + length, &length) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(s_tagSize),
                            out.data() + s_nonceSize + plain.size()) == 1;
    if (!ok) throw InvalidOperationException("Encrypting a secret failed.");
    return std::string(s_prefix) + Base64::Encode(out) + "\"";
}

std::optional<std::string> KeyFileSecretProtector::Unprotect(std::string_view stored, std::string_view purpose) {
    if (!IsProtectedForm(stored)) return std::nullopt;
    auto bytes = Base64::Decode(stored.substr(s_prefix.size(), stored.size() - s_prefix.size() - 1));
    if (!bytes || bytes->size() < s_nonceSize + s_tagSize) return std::nullopt;
    std::lock_guard lock(m_mutex);
    const auto& key = Key();
    std::size_t textSize = bytes->size() - s_nonceSize - s_tagSize;
    std::string plain(textSize, '\0');
    CipherContext c;
    int length = 0;
    unsigned char* tag = bytes->data() + s_nonceSize + textSize;
    bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(s_nonceSize), nullptr) == 1 &&
              EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key.data(), bytes->data()) == 1 &&
              EVP_DecryptUpdate(c.ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(purpose.data()),
                                static_cast<int>(purpose.size())) == 1 &&
              EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(plain.data()), &length,
                                bytes->data() + s_nonceSize, static_cast<int>(textSize)) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(s_tagSize), tag) == 1 &&
              EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(plain.data()) + length, &length) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

} // namespace Ostrel::Storage
