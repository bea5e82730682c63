// Hand-written Protocol Buffers wire bytes for the legacy index tests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Guid.h"

namespace Ostrel::Testing {

class ProtoWire {
public:
    ProtoWire& Varint(int field, std::uint64_t value) {
        Key(field, 0);
        Raw(value);
        return *this;
    }
    ProtoWire& Bytes(int field, const std::string& bytes) {
        Key(field, 2);
        Raw(bytes.size());
        m_out += bytes;
        return *this;
    }
    ProtoWire& Message(int field, const ProtoWire& inner) { return Bytes(field, inner.m_out); }
    const std::string& Str() const { return m_out; }

    // A GUID field: one leading byte, then the 16 bytes in their in-memory order.
    static std::string GuidField(const Guid& guid, char lead = 0x42) {
        auto bytes = guid.ToByteArray();
        std::string field;
        field.reserve(17);
        field.push_back(lead);
        for (auto b : bytes) field.push_back(static_cast<char>(b));
        return field;
    }

private:
    void Key(int field, int type) { Raw(static_cast<std::uint64_t>(field) << 3 | static_cast<std::uint64_t>(type)); }
    void Raw(std::uint64_t v) {
        while (v >= 0x80) {
            m_out += static_cast<char>((v & 0x7F) | 0x80);
            v >>= 7;
        }
        m_out += static_cast<char>(v);
    }

    std::string m_out;
};

} // namespace Ostrel::Testing
