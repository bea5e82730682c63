#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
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

// AES-256-GCM with a random per-user key kept in a file of its own (0600, its folder 0700), made on first use.
// A fresh nonce per value; the purpose is the authenticated data.
class KeyFileSecretProtector final : public ISecretProtector {
public:
    explicit KeyFileSecretProtector(std::filesystem::path keyFile);

    // The key file below the per-user configuration folder.
    static std::filesystem::path DefaultKeyFile();

    std::string Protect(std::string_view plain, std::string_view purpose) override;
    std::optional<std::string> Unprotect(std::string_view stored, std::string_view purpose) override;

private:
    const std::vector<unsigned char>& Key();

    std::filesystem::path m_keyFile;
    std::mutex m_mutex;
    std::vector<unsigned char> m_key;
};

} // namespace Ostrel::Storage
