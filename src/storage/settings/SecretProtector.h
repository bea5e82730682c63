#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Storage {

// Keeps secrets (an access token in the settings) unreadable at rest for anyone but this user. Protect gives
// the stored form, a JSON string that names its scheme; Unprotect reverses it and refuses anything altered or
// made for another purpose. Thread-safe.
class ISecretProtector {
public:
    virtual ~ISecretProtector() = default;

    // The stored form of plain (a JSON string text), bound to purpose (the settings key).
    virtual std::string Protect(std::string_view plain, std::string_view purpose) = 0;
    // plain, or none when stored is not a protected form, or was altered, or was made for another purpose or
    // with another key.
    virtual std::optional<std::string> Unprotect(std::string_view stored, std::string_view purpose) = 0;

    // Whether stored is a protected form at all (an older version left plain text otherwise).
    static bool IsProtectedForm(std::string_view stored);
};

// What a key vault holds: nothing usable now (Unreachable), no key yet (Empty) or the key (Found).
enum class VaultStatus : std::uint8_t { Unreachable = 0, Empty = 1, Found = 2 };

struct VaultKey {
    VaultStatus Status = VaultStatus::Unreachable;
    std::vector<unsigned char> Key; // only when Found
};

// A home for the per-user key safer than a file of its own (the desktop's secret service). Thread-safe.
class ISecretKeyVault {
public:
    virtual ~ISecretKeyVault() = default;

    virtual VaultKey Load() = 0;
    // Keeps key in place of any earlier one; false when that failed.
    virtual bool Store(std::span<const unsigned char> key) = 0;
    // For the log.
    virtual std::string Name() const = 0;
};

// Where the key of a KeyFileSecretProtector came from.
enum class SecretKeySource : std::uint8_t { File = 0, Vault = 1 };

// AES-256-GCM with a random per-user key, made on first use. A fresh nonce per value; the purpose is the
// authenticated data.
//
// The key lives in the vault when one is given and reachable, else in a file of its own (0600, its folder 0700).
// A key found in the file while the vault is reachable and empty is moved into the vault (the file goes once the
// vault gives it back). When both hold a key and the two differ (the vault was out of reach for a while), values
// were written with each: the vault's key protects from then on, both unprotect, and the file stays. A key in a
// vault out of reach is not replaced: a file key serves meanwhile and the values written before stay as they are
// until the vault is back. So no source change loses a stored secret.
class KeyFileSecretProtector final : public ISecretProtector {
public:
    explicit KeyFileSecretProtector(std::filesystem::path keyFile, std::shared_ptr<ISecretKeyVault> vault = nullptr);
    ~KeyFileSecretProtector() override;

    // The key file below the per-user configuration folder.
    static std::filesystem::path DefaultKeyFile();

    std::string Protect(std::string_view plain, std::string_view purpose) override;
    std::optional<std::string> Unprotect(std::string_view stored, std::string_view purpose) override;

    // Where the key that protects comes from (finds or makes it first).
    SecretKeySource KeySource();

private:
    void EnsureKeys();
    std::optional<std::vector<unsigned char>> ReadKeyFile();
    void WriteKeyFile(const std::vector<unsigned char>& key);

    std::filesystem::path m_keyFile;
    std::shared_ptr<ISecretKeyVault> m_vault;
    std::mutex m_mutex;
    // The first protects; every one is tried to unprotect.
    std::vector<std::vector<unsigned char>> m_keys;
    SecretKeySource m_source = SecretKeySource::File;
};

} // namespace Ostrel::Storage
