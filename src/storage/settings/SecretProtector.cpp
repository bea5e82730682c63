#include "storage/settings/SecretProtector.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include "app/logging/Logger.h"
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

constexpr const char* s_secretFeature = "Settings   ";

std::vector<unsigned char> NewSecretKey() {
    std::vector<unsigned char> key(s_keySize);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        throw InvalidOperationException("No random bytes for a secret key.");
    return key;
}

// The plain text of nonce + cipher text + tag under key, or none when it does not authenticate.
std::optional<std::string> DecryptWith(const std::vector<unsigned char>& key, std::vector<std::uint8_t>& bytes,
                                       std::string_view purpose) {
    std::size_t textSize = bytes.size() - s_nonceSize - s_tagSize;
    std::string plain(textSize, '\0');
    CipherContext c;
    int length = 0;
    unsigned char* tag = bytes.data() + s_nonceSize + textSize;
    bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(s_nonceSize), nullptr) == 1 &&
              EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key.data(), bytes.data()) == 1 &&
              EVP_DecryptUpdate(c.ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(purpose.data()),
                                static_cast<int>(purpose.size())) == 1 &&
              EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(plain.data()), &length,
                                bytes.data() + s_nonceSize, static_cast<int>(textSize)) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(s_tagSize), tag) == 1 &&
              EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(plain.data()) + length, &length) == 1;
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

} // namespace

bool ISecretProtector::IsProtectedForm(std::string_view stored) {
    return stored.starts_with(s_prefix) && stored.size() > s_prefix.size() && stored.back() == '"';
}

KeyFileSecretProtector::KeyFileSecretProtector(std::filesystem::path keyFile, std::shared_ptr<ISecretKeyVault> vault)
    : m_keyFile(std::move(keyFile)), m_vault(std::move(vault)) {}

KeyFileSecretProtector::~KeyFileSecretProtector() {
    for (auto& key : m_keys) OPENSSL_cleanse(key.data(), key.size());
}

std::filesystem::path KeyFileSecretProtector::DefaultKeyFile() {
    return AppFolders::ConfigRoot() / "Tarnex" / "Ostrel" / "secret.key";
}

std::optional<std::vector<unsigned char>> KeyFileSecretProtector::ReadKeyFile() {
    std::error_code ec;
    if (!std::filesystem::exists(m_keyFile, ec)) return std::nullopt;
    auto bytes = FileSystem::ReadAllBytes(m_keyFile);
    std::vector<unsigned char> key(bytes.begin(), bytes.end());
    OPENSSL_cleanse(bytes.data(), bytes.size());
    if (key.size() != s_keySize)
        throw InvalidOperationException("The secret key file is damaged: " + m_keyFile.string());
    return key;
}

void KeyFileSecretProtector::WriteKeyFile(const std::vector<unsigned char>& key) {
    std::error_code ec;
    std::filesystem::create_directories(m_keyFile.parent_path(), ec);
    ::chmod(m_keyFile.parent_path().c_str(), 0700);
    FileSystem::WriteAllBytesAtomically(m_keyFile, std::span<const std::uint8_t>(key.data(), key.size()), 0600);
}

void KeyFileSecretProtector::EnsureKeys() {
    if (!m_keys.empty()) return;
    std::optional<std::vector<unsigned char>> fileKey = ReadKeyFile();
    auto load = [this] {
        VaultKey found = m_vault->Load();
        if (found.Status == VaultStatus::Found && found.Key.size() != s_keySize) {
            // Not a key of ours: left alone, and the file serves.
            Logger::Log(m_vault->Name() + " holds a secret key of the wrong size", LogStatus::Fail, s_secretFeature);
            return VaultKey{};
        }
        return found;
    };
    VaultKey kept = m_vault ? load() : VaultKey{};
    if (kept.Status == VaultStatus::Empty) {
        // The vault takes the file's key (or a new one); it counts as kept there once the vault gives it back.
        std::vector<unsigned char> key = fileKey ? *fileKey : NewSecretKey();
        kept = m_vault->Store(key) ? load() : VaultKey{};
        if (kept.Status != VaultStatus::Found && !fileKey) {
            WriteKeyFile(key);
            fileKey = std::move(key);
        }
        if (kept.Status != VaultStatus::Found) kept = {};
    }
    if (kept.Status == VaultStatus::Found) {
        m_keys.push_back(std::move(kept.Key));
        m_source = SecretKeySource::Vault;
        if (fileKey && *fileKey == m_keys.front()) {
            std::error_code ec;
            std::filesystem::remove(m_keyFile, ec);
            Logger::Log("The secret key is kept in " + m_vault->Name() + "; its file is removed", LogStatus::Info,
                        s_secretFeature);
        } else if (fileKey) {
            // Values were written with either key while the vault was out of reach: both keep reading.
            m_keys.push_back(std::move(*fileKey));
            Logger::Log("The secret key is kept in " + m_vault->Name() + "; an older key file is kept for reading",
                        LogStatus::Info, s_secretFeature);
        }
        return;
    }
    if (!fileKey) {
        fileKey = NewSecretKey();
        WriteKeyFile(*fileKey);
    }
    m_keys.push_back(std::move(*fileKey));
    m_source = SecretKeySource::File;
    if (m_vault)
        Logger::Log("The secret key is kept in its file: " + m_vault->Name() + " is out of reach", LogStatus::Info,
                    s_secretFeature);
}

SecretKeySource KeyFileSecretProtector::KeySource() {
    std::lock_guard lock(m_mutex);
    EnsureKeys();
    return m_source;
}

std::string KeyFileSecretProtector::Protect(std::string_view plain, std::string_view purpose) {
    std::lock_guard lock(m_mutex);
    EnsureKeys();
    const auto& key = m_keys.front();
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
    EnsureKeys();
    for (const auto& key : m_keys)
        if (auto plain = DecryptWith(key, *bytes, purpose)) return plain;
    return std::nullopt;
}

} // namespace Ostrel::Storage
