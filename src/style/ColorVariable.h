#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/SKColor.h"
#include "platform/base/Event.h"
#include "platform/base/Guid.h"
#include "style/ColorVariableData.h"
#include "style/ColorVariableType.h"
#include "style/NameChangedEventArgs.h"

namespace Ostrel {

// A named colour of a document that fills, borders, shadows, text styles, backgrounds and overrides link
// to. Lives in std::shared_ptr; users follow it through ValueChanged and keep the Subscription for as long
// as they are linked, so a destroyed user is never called. Render-thread object: no locks.
class ColorVariable final {
public:
    // Stores the name unchanged (the separator rule applies only to later renames); raises nothing.
    ColorVariable(Guid id, std::string name, gfx::SKColor value, ColorVariableType type, std::int32_t version);
    static std::shared_ptr<ColorVariable> Create(Guid id, std::string name, gfx::SKColor value,
                                                 ColorVariableType type = ColorVariableType::Custom,
                                                 std::int32_t version = 0);
    static std::shared_ptr<ColorVariable> FromData(const ColorVariableData& data);

    ColorVariable(const ColorVariable&) = delete;
    ColorVariable& operator=(const ColorVariable&) = delete;

    const Guid& Id() const { return m_id; }
    void SetId(const Guid& id) { m_id = id; }

    const std::string& Name() const { return m_name; }
    // Without " / " in the text every "/" is stored as " / "; raises NameChanged (with the given text as
    // NewName) unless the text equals the previous name.
    void SetName(const std::string& name);

    gfx::SKColor Value() const { return m_value; }
    // Stores the colour and always raises ValueChanged, also for the same colour.
    void SetValue(gfx::SKColor value);

    ColorVariableType Type() const { return m_type; }
    void SetType(ColorVariableType type) { m_type = type; }
    std::int32_t Version() const { return m_version; }
    void SetVersion(std::int32_t version) { m_version = version; }
    bool IsDeleted() const { return m_isDeleted; }
    void SetIsDeleted(bool value) { m_isDeleted = value; }
    bool IsForeign() const { return m_isForeign; }
    void SetIsForeign(bool value) { m_isForeign = value; }

    // Raised with the variable after every SetValue.
    Event<ColorVariable&>& ValueChanged() { return m_valueChanged; }
    // Raised with the variable and the change after a rename.
    Event<ColorVariable&, const NameChangedEventArgs&>& NameChanged() { return m_nameChanged; }

    // Same Id, Value and Name; type, version, flags and subscribers are not compared.
    bool Equals(const ColorVariable& other) const;
    bool operator==(const ColorVariable& other) const { return Equals(other); }
    // Both none, or equal variables.
    static bool Same(const std::shared_ptr<ColorVariable>& a, const std::shared_ptr<ColorVariable>& b);

    // Points a user's `linked` at `next`: the old subscription ends, a new one calls `onChanged` on every
    // value change, and `color` takes the new variable's value. False (nothing changed) when `next` is
    // already linked. The subscription must be a member of the user, so it ends with it.
    template <class OnChanged>
    static bool Relink(std::shared_ptr<ColorVariable>& linked, Subscription& subscription,
                       std::shared_ptr<ColorVariable> next, gfx::SKColor& color, OnChanged onChanged) {
        if (next == linked) return false;
        subscription.Reset();
        linked = std::move(next);
        if (linked) {
            subscription = linked->ValueChanged().Subscribe(std::move(onChanged));
            color = linked->Value();
        }
        return true;
    }
    // The hash of Id alone (equal variables share an id).
    std::size_t GetHashCode() const { return m_id.Hash(); }

    // "Name #aarrggbb <ShortGuid>".
    std::string ToString() const;
    ColorVariableData ToData() const;

private:
    Guid m_id;
    std::string m_name;
    gfx::SKColor m_value;
    ColorVariableType m_type;
    std::int32_t m_version;
    bool m_isDeleted = false;
    bool m_isForeign = false;
    Event<ColorVariable&> m_valueChanged;
    Event<ColorVariable&, const NameChangedEventArgs&> m_nameChanged;
};

} // namespace Ostrel
