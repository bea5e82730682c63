#pragma once

#include <unordered_map>

#include "platform/base/Exceptions.h"
#include "text/FormattingBufferHelper.h"

namespace Ostrel::Text {

// A one-to-one map that is looked up both ways (isolate initiators and their PDIs).
template <class K, class V>
class BidiDictionary {
public:
    // Throws ArgumentException when the key or the value is already present.
    void Add(const K& key, const V& value) {
        if (m_keyToValue.contains(key)) throw ArgumentException("An item with the same key has already been added.");
        if (m_valueToKey.contains(value))
            throw ArgumentException("An item with the same value has already been added.");
        m_keyToValue.emplace(key, value);
        m_valueToKey.emplace(value, key);
    }
    bool TryGetValue(const K& key, V& value) const {
        auto it = m_keyToValue.find(key);
        if (it == m_keyToValue.end()) return false;
        value = it->second;
        return true;
    }
    bool TryGetKey(const V& value, K& key) const {
        auto it = m_valueToKey.find(value);
        if (it == m_valueToKey.end()) return false;
        key = it->second;
        return true;
    }
    std::size_t Count() const { return m_keyToValue.size(); }
    void ClearThenResetIfTooLarge() {
        FormattingBufferHelper::ClearThenResetIfTooLarge(m_keyToValue);
        FormattingBufferHelper::ClearThenResetIfTooLarge(m_valueToKey);
    }

private:
    std::unordered_map<K, V> m_keyToValue;
    std::unordered_map<V, K> m_valueToKey;
};

} // namespace Ostrel::Text
