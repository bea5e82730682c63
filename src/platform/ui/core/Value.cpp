#include "platform/ui/core/Value.h"

namespace Ostrel::UI {

Value Value::FromAny(std::any value) {
    if (!value.has_value()) return Value();
    Value result;
    result.m_type = Type::FromStored(value.type());
    // Objects hold std::shared_ptr<X>; an empty one stands for null.
    if (result.m_type && result.m_type->Operations().IsNull && result.m_type->Operations().IsNull(value))
        return Value();
    result.m_any = std::move(value);
    result.m_kind = Kind::Typed;
    return result;
}

const Type* Value::DynamicType() const {
    if (m_type && m_type->IsObject() && m_type->Operations().DynamicType) {
        if (const Type* dynamic = m_type->Operations().DynamicType(m_any)) return dynamic;
    }
    return m_type;
}

std::string Value::ToString() const {
    switch (m_kind) {
        case Kind::Null: return {};
        case Kind::Unset: return "(unset)";
        case Kind::DoNothing: return "(do nothing)";
        case Kind::Typed: break;
    }
    if (m_type && m_type->Operations().ToText) return m_type->Operations().ToText(m_any);
    return Detail::ShortName(m_any.type());
}

bool Value::Equals(const Value& other) const {
    if (m_kind != other.m_kind) return false;
    if (m_kind != Kind::Typed) return true;
    if (m_type != other.m_type) return false;
    if (m_type && m_type->Operations().Equals) return m_type->Operations().Equals(m_any, other.m_any);
    return false;
}

} // namespace Ostrel::UI
