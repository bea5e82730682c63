#pragma once
#include <any>
#include <string>
#include <string_view>

#include "storage/json/JsonTypeInfo.h"

namespace Ostrel::Storage {

// What the stores need of a settings key without knowing its value type. Keys register their names when they
// are made: only a registered name ever maps to a settings file.
class SettingBase {
public:
    virtual ~SettingBase() = default;
    SettingBase(const SettingBase&) = delete;
    SettingBase& operator=(const SettingBase&) = delete;

    // The key, also the name of the setting's file.
    const std::string& Name() const { return m_name; }
    bool IsRoaming() const { return m_isRoaming; }
    // A secret: kept encrypted at rest.
    bool IsProtected() const { return m_isProtected; }
    const std::string& ToString() const { return m_name; }

    virtual std::any DefaultAny() const = 0;
    // Whether value holds this key's value type.
    virtual bool Holds(const std::any& value) const = 0;
    virtual std::string SerializeAny(const std::any& value) const = 0;
    virtual std::any DeserializeAny(std::string_view json) const = 0;

    // Whether a key of this name was declared.
    static bool IsKnownKey(std::string_view name);
    // The key declared under name, or null.
    static const SettingBase* Find(std::string_view name);

protected:
    // InvalidOperationException for a name that is not a plain file name (letters, digits, '.', '_', '-', not
    // starting with '.') or that another key already uses.
    SettingBase(std::string name, bool isRoaming, bool isProtected);

private:
    std::string m_name;
    bool m_isRoaming;
    bool m_isProtected;
};

// A settings key: its name, its storage class (roaming or local), its default and its JSON contract. Made once,
// as a static member of a key class, and immutable.
template <class T>
class Setting final : public SettingBase {
public:
    Setting(std::string name, bool isRoaming, T defaultValue, const JsonTypeInfo<T>& typeInfo, bool isProtected = false)
        : SettingBase(std::move(name), isRoaming, isProtected),
          m_default(std::move(defaultValue)),
          m_typeInfo(typeInfo) {}

    const T& DefaultValue() const { return m_default; }
    const JsonTypeInfo<T>& TypeInfo() const { return m_typeInfo; }

    std::any DefaultAny() const override { return m_default; }
    bool Holds(const std::any& value) const override { return std::any_cast<T>(&value) != nullptr; }
    std::string SerializeAny(const std::any& value) const override {
        return m_typeInfo.Serialize(std::any_cast<const T&>(value));
    }
    std::any DeserializeAny(std::string_view json) const override { return m_typeInfo.Deserialize(json); }

private:
    T m_default;
    const JsonTypeInfo<T>& m_typeInfo;
};

} // namespace Ostrel::Storage
