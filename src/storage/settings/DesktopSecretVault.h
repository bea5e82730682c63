#pragma once
#include <span>
#include <string>

#include "storage/settings/SecretProtector.h"

namespace Ostrel::Storage {

// The desktop's secret service (the freedesktop Secret Service on the session bus: a keyring the user's login
// unlocks) as the home of the per-user key. Talks to it only when a session bus is named (its address in the
// environment or the user's runtime bus socket), so that no bus is ever started for it. Any failure, a locked
// keyring that cannot be unlocked included, reads as unreachable; its reason goes to the log, the key never.
class DesktopSecretVault final : public ISecretKeyVault {
public:
    // The item's attributes: the vault holds one key per purpose (the settings key is "settings").
    explicit DesktopSecretVault(std::string purpose = "settings");

    VaultKey Load() override;
    bool Store(std::span<const unsigned char> key) override;
    std::string Name() const override { return "the desktop's secret service"; }

private:
    std::string m_purpose;
};

} // namespace Ostrel::Storage
