#include "storage/settings/Setting.h"

#include <map>
#include <mutex>

#include "platform/base/Exceptions.h"

namespace Ostrel::Storage {

namespace {

std::mutex s_keysMutex;
std::map<std::string, const SettingBase*, std::less<>>& Keys() {
    static std::map<std::string, const SettingBase*, std::less<>> keys;
    return keys;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

} // namespace

SettingBase::SettingBase(std::string name, bool isRoaming, bool isProtected)
    : m_name(std::move(name)), m_isRoaming(isRoaming), m_isProtected(isProtected) {
    if (!IsPlainFileName(m_name))
        throw InvalidOperationException("A settings key must be a plain file name: " + m_name);
    std::lock_guard lock(s_keysMutex);
    if (!Keys().emplace(m_name, this).second)
        throw InvalidOperationException("Two settings keys share the name " + m_name);
}

bool SettingBase::IsKnownKey(std::string_view name) { return Find(name) != nullptr; }

const SettingBase* SettingBase::Find(std::string_view name) {
    std::lock_guard lock(s_keysMutex);
    auto found = Keys().find(name);
    return found == Keys().end() ? nullptr : found->second;
}

} // namespace Ostrel::Storage
