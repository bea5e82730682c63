#include "storage/settings/DesktopSecretVault.h"

#include <libsecret/secret.h>
#include <sys/stat.h>
#include <cstdlib>
#include <memory>

#include "app/logging/Logger.h"

namespace Ostrel::Storage {

namespace {

constexpr const char* s_vaultFeature = "Settings   ";

const SecretSchema* KeySchema() {
    static const SecretSchema s_schema = [] {
        SecretSchema schema{};
        schema.name = "com.tarnex.Ostrel.SecretKey";
        schema.flags = SECRET_SCHEMA_NONE;
        schema.attributes[0] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return schema;
    }();
    return &s_schema;
}

// Whether a session bus is named at all: without one GLib would try to start a bus of its own.
bool SessionBusNamed() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

struct ErrorHolder {
    GError* Error = nullptr;
    ~ErrorHolder() { g_clear_error(&Error); }
    std::string Message() const { return Error && Error->message ? Error->message : "unknown error"; }
};

struct ObjectDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct HashDeleter {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct ValueDeleter {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};

using ServicePtr = std::unique_ptr<SecretService, ObjectDeleter>;
using AttributesPtr = std::unique_ptr<GHashTable, HashDeleter>;
using ValuePtr = std::unique_ptr<SecretValue, ValueDeleter>;

void LogUnreachable(const std::string& what, const std::string& reason) {
    Logger::Log("The desktop's secret service " + what + ": " + reason, LogStatus::Info, s_vaultFeature);
}

// A connection of our own (not the process-wide one) with a session for secrets; none when out of reach.
ServicePtr OpenService() {
    if (!SessionBusNamed()) {
        LogUnreachable("is out of reach", "no session bus");
        return nullptr;
    }
    ErrorHolder error;
    ServicePtr service(
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &error.Error));
    if (!service) LogUnreachable("is out of reach", error.Message());
    return service;
}

AttributesPtr Attributes(const std::string& purpose) {
    return AttributesPtr(secret_attributes_build(KeySchema(), "purpose", purpose.c_str(), nullptr));
}

} // namespace

DesktopSecretVault::DesktopSecretVault(std::string purpose) : m_purpose(std::move(purpose)) {}

VaultKey DesktopSecretVault::Load() {
    ServicePtr service = OpenService();
    if (!service) return {};
    ErrorHolder error;
    AttributesPtr attributes = Attributes(m_purpose);
    // Unlocks a locked keyring through the service's own prompt; a refused or impossible prompt is an error.
    ValuePtr value(secret_service_lookup_sync(service.get(), KeySchema(), attributes.get(), nullptr, &error.Error));
    if (error.Error) {
        LogUnreachable("does not give the key", error.Message());
        return {};
    }
    if (!value) return {.Status = VaultStatus::Empty, .Key = {}};
    gsize length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(secret_value_get(value.get(), &length));
    if (!bytes || length == 0) {
        LogUnreachable("holds an unusable key", "empty");
        return {};
    }
    return {.Status = VaultStatus::Found, .Key = std::vector<unsigned char>(bytes, bytes + length)};
}

bool DesktopSecretVault::Store(std::span<const unsigned char> key) {
    ServicePtr service = OpenService();
    if (!service) return false;
    ErrorHolder error;
    AttributesPtr attributes = Attributes(m_purpose);
    ValuePtr value(secret_value_new(reinterpret_cast<const gchar*>(key.data()), static_cast<gssize>(key.size()),
                                    "application/octet-stream"));
    bool stored = secret_service_store_sync(service.get(), KeySchema(), attributes.get(), SECRET_COLLECTION_DEFAULT,
                                            "Ostrel settings key", value.get(), nullptr, &error.Error);
    if (!stored) LogUnreachable("does not keep the key", error.Message());
    return stored;
}

} // namespace Ostrel::Storage
