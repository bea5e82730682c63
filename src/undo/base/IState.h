#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

namespace Ostrel::UndoBase {

// A state record: an immutable snapshot of one property family of one layer or of the document, applied
// again by exactly one handler, chosen by the record's exact type.
class IState {
public:
    virtual ~IState() = default;
    // Value equality over the fields (layer copies and lists held by pointer compare by identity).
    virtual bool Equals(const IState& other) const = 0;
};

// A post action: tells the editor what to do once the data states of an operation were applied.
class IUndoAction : public IState {};

// A record whose fields compare with the struct's own operator==.
template <class T, class Base = IState>
class StateRecord : public Base {
public:
    bool Equals(const IState& other) const override {
        auto* same = dynamic_cast<const T*>(&other);
        return same && typeid(other) == typeid(T) && *static_cast<const T*>(this) == *same;
    }
    // Lets the records default their operator== over their own fields.
    bool operator==(const StateRecord&) const { return true; }
};

using StatePtr = std::shared_ptr<const IState>;
using StateList = std::vector<StatePtr>;

// Null equals null; records compare by their value equality.
struct StateComparer {
    bool operator()(const StatePtr& a, const StatePtr& b) const {
        if (!a || !b) return !a && !b;
        return a->Equals(*b);
    }
};

} // namespace Ostrel::UndoBase
