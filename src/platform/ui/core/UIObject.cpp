#include "platform/ui/core/UIObject.h"

#include "platform/base/Exceptions.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <variant>

namespace Ostrel::UI {

// ---- Property run-time data

namespace Detail {

struct PropertyRuntime {
    Value defaultValue;
    // Default overrides by type, in registration order.
    std::vector<std::pair<const Type*, Value>> defaults;
    std::vector<std::pair<const Type*, Property::ChangedHandler>> classHandlers;
    std::vector<const Type*> affectsMeasure, affectsArrange, affectsRender;
};

} // namespace Detail

namespace {

std::mutex& PropertyRuntimeMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

bool PropertyAppliesTo(const std::vector<const Type*>& types, const Type& type) {
    for (const Type* t : types) {
        if (t->IsAssignableFrom(type)) return true;
    }
    return false;
}

struct PropertyRegistryData {
    std::mutex mutex;
    // Owner type -> properties registered by it (or added as owner), in order.
    std::unordered_map<const Type*, std::vector<const Property*>> byOwner;
    std::unordered_map<const Type*, std::vector<const Property*>> attachedByOwner;
    std::vector<const Property*> inherited;
    std::vector<const Property*> all;
};

PropertyRegistryData& GetPropertyRegistry() {
    static PropertyRegistryData* registry = new PropertyRegistryData(); // lives for the process, as the properties do
    return *registry;
}

void AddUniqueProperty(std::vector<const Property*>& list, const Property* property) {
    if (std::find(list.begin(), list.end(), property) == list.end()) list.push_back(property);
}

} // namespace

std::string Property::FullName() const { return OwnerType().Name() + "." + std::string(m_name); }

Detail::PropertyRuntime& Property::Runtime() const {
    auto* runtime = m_runtime.load(std::memory_order_acquire);
    if (runtime) return *runtime;
    // The default is made outside the lock: making it may describe other classes and register their
    // properties (a default brush is a UI object).
    auto fresh = std::make_unique<Detail::PropertyRuntime>();
    fresh->defaultValue = MakeDefaultValue();
    std::lock_guard lock(PropertyRuntimeMutex());
    runtime = m_runtime.load(std::memory_order_relaxed);
    if (!runtime) {
        runtime = fresh.release(); // lives for the process, as the property does
        m_runtime.store(runtime, std::memory_order_release);
    }
    return *runtime;
}

const Value& Property::GetDefaultValue() const { return Runtime().defaultValue; }

const Value& Property::GetDefaultValue(const Type& type) const {
    const auto& runtime = Runtime();
    if (runtime.defaults.empty()) return runtime.defaultValue;
    // The override of the nearest type in type's chain.
    for (const Type* t = &type; t; t = t->BaseType()) {
        for (auto it = runtime.defaults.rbegin(); it != runtime.defaults.rend(); ++it) {
            if (it->first == t) return it->second;
        }
    }
    return runtime.defaultValue;
}

void Property::OverrideDefaultValue(const Type& forType, Value value) const {
    if (!value.IsNull() && !PropertyType().IsInstanceOfType(value))
        throw ArgumentException("Invalid default value for property '" + FullName() + "'.", "value");
    Runtime().defaults.emplace_back(&forType, std::move(value));
}

Value Property::Coerce(UIObject&, const Value& value) const { return value; }

void Property::AddClassHandler(const Type& forType, ChangedHandler handler) const {
    Runtime().classHandlers.emplace_back(&forType, std::move(handler));
}

void Property::RaiseClassHandlers(UIObject& sender, const UIPropertyChangedEventArgs& change) const {
    auto* runtime = m_runtime.load(std::memory_order_acquire);
    if (!runtime || runtime->classHandlers.empty()) return;
    const Type& type = sender.GetType();
    // Handlers added while raising are not called by this change.
    size_t count = runtime->classHandlers.size();
    for (size_t i = 0; i < count; ++i) {
        auto& [forType, handler] = runtime->classHandlers[i];
        if (forType->IsAssignableFrom(type)) {
            auto copy = handler;
            copy(sender, change);
        }
    }
}

void Property::AddOwner(const Type& owner) const {
    auto& registry = GetPropertyRegistry();
    std::lock_guard lock(registry.mutex);
    AddUniqueProperty(registry.byOwner[&owner], this);
}

void Property::AffectsMeasure(const Type& forType) const { Runtime().affectsMeasure.push_back(&forType); }
void Property::AffectsArrange(const Type& forType) const { Runtime().affectsArrange.push_back(&forType); }
void Property::AffectsRender(const Type& forType) const { Runtime().affectsRender.push_back(&forType); }

bool Property::AffectsMeasureOf(const Type& type) const {
    auto* runtime = m_runtime.load(std::memory_order_acquire);
    return runtime && PropertyAppliesTo(runtime->affectsMeasure, type);
}
bool Property::AffectsArrangeOf(const Type& type) const {
    auto* runtime = m_runtime.load(std::memory_order_acquire);
    return runtime && PropertyAppliesTo(runtime->affectsArrange, type);
}
bool Property::AffectsRenderOf(const Type& type) const {
    auto* runtime = m_runtime.load(std::memory_order_acquire);
    return runtime && PropertyAppliesTo(runtime->affectsRender, type);
}

Value Property::GetDirect(const UIObject&) const {
    throw InvalidOperationException("'" + FullName() + "' is not a direct property.");
}

void Property::SetDirect(UIObject&, const Value&) const {
    throw InvalidOperationException("'" + FullName() + "' is not a direct property.");
}

namespace Detail {

void ThrowReadOnly(const Property& property) {
    throw InvalidOperationException("Property '" + property.FullName() + "' is readonly.");
}

void ThrowNotOwner(const Property& property, const UIObject& object) {
    throw ArgumentException("Property '" + property.FullName() + "' is not registered on '" + object.GetType().Name() +
                            "'.");
}

} // namespace Detail

// ---- Registry

void PropertyRegistry::Register(const Property& property) {
    property.Runtime();
    auto& registry = GetPropertyRegistry();
    std::lock_guard lock(registry.mutex);
    const Type* owner = &property.OwnerType();
    AddUniqueProperty(property.IsAttached() ? registry.attachedByOwner[owner] : registry.byOwner[owner], &property);
    if (property.Inherits()) AddUniqueProperty(registry.inherited, &property);
    AddUniqueProperty(registry.all, &property);
}

const Property* PropertyRegistry::FindRegistered(const Type& type, std::string_view name) {
    if (name.find('.') != std::string_view::npos) return FindByFullName(name);
    auto& registry = GetPropertyRegistry();
    std::lock_guard lock(registry.mutex);
    for (const Type* t = &type; t; t = t->BaseType()) {
        auto it = registry.byOwner.find(t);
        if (it == registry.byOwner.end()) continue;
        for (const Property* p : it->second) {
            if (p->Name() == name) return p;
        }
    }
    return nullptr;
}

const Property* PropertyRegistry::FindRegistered(const UIObject& object, std::string_view name) {
    return FindRegistered(object.GetType(), name);
}

const Property* PropertyRegistry::FindByFullName(std::string_view fullName) {
    size_t dot = fullName.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    std::string_view ownerName = fullName.substr(0, dot);
    std::string_view name = fullName.substr(dot + 1);
    auto& registry = GetPropertyRegistry();
    std::lock_guard lock(registry.mutex);
    for (const Property* p : registry.all) {
        if (p->Name() == name && p->OwnerType().Name() == ownerName) return p;
    }
    // Added owners ("TemplatedControl.Foreground" for an attached property of another owner).
    for (auto& [owner, list] : registry.byOwner) {
        if (owner->Name() != ownerName) continue;
        for (const Property* p : list) {
            if (p->Name() == name) return p;
        }
    }
    return nullptr;
}

std::vector<const Property*> PropertyRegistry::GetRegistered(const Type& type) {
    auto& registry = GetPropertyRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<const Property*> result;
    for (const Type* t = &type; t; t = t->BaseType()) {
        auto it = registry.byOwner.find(t);
        if (it == registry.byOwner.end()) continue;
        for (const Property* p : it->second) AddUniqueProperty(result, p);
    }
    return result;
}

std::vector<const Property*> PropertyRegistry::GetRegisteredAttached(const Type& type) {
    auto& registry = GetPropertyRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<const Property*> result;
    for (const Type* t = &type; t; t = t->BaseType()) {
        auto it = registry.attachedByOwner.find(t);
        if (it == registry.attachedByOwner.end()) continue;
        for (const Property* p : it->second) AddUniqueProperty(result, p);
    }
    return result;
}

std::vector<const Property*> PropertyRegistry::GetInherited() {
    auto& registry = GetPropertyRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.inherited;
}

// ---- Frames

void ValueFrame::SetIsActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    if (m_owner) m_owner->OnFrameChanged(*this, nullptr);
}

void ValueFrame::SetValue(const Property& property, Value value) {
    for (auto& [p, v] : m_values) {
        if (p == &property) {
            if (v.Equals(value)) return;
            v = std::move(value);
            if (m_owner) m_owner->OnFrameChanged(*this, &property);
            return;
        }
    }
    m_values.emplace_back(&property, std::move(value));
    if (m_owner) m_owner->OnFrameChanged(*this, &property);
}

const Value* ValueFrame::TryGetValue(const Property& property) const {
    for (auto& [p, v] : m_values) {
        if (p == &property) return &v;
    }
    return nullptr;
}

// ---- UIObject

namespace {

// One source's value of a property: its priority, when it was added (later wins within a priority), and the
// frame it belongs to (null for a value set directly).
struct ValueSource {
    BindingPriority priority;
    std::uint32_t order;
    Value value;
    ValueFrame* frame;
};

// Sources sorted by priority (highest first), then the latest first; one source (the usual case) is kept
// without an allocation of its own.
class SourceList {
public:
    std::size_t size() const {
        if (auto* many = std::get_if<std::vector<ValueSource>>(&m_items)) return many->size();
        return std::holds_alternative<ValueSource>(m_items) ? 1 : 0;
    }
    bool empty() const { return size() == 0; }
    ValueSource* begin() {
        if (auto* one = std::get_if<ValueSource>(&m_items)) return one;
        if (auto* many = std::get_if<std::vector<ValueSource>>(&m_items)) return many->data();
        return nullptr;
    }
    ValueSource* end() { return begin() + size(); }
    const ValueSource* begin() const { return const_cast<SourceList*>(this)->begin(); }
    const ValueSource* end() const { return const_cast<SourceList*>(this)->end(); }

    void Add(ValueSource source) {
        if (std::holds_alternative<std::monostate>(m_items)) {
            m_items = std::move(source);
            return;
        }
        if (auto* one = std::get_if<ValueSource>(&m_items)) {
            std::vector<ValueSource> many;
            many.reserve(2);
            many.push_back(std::move(*one));
            m_items = std::move(many);
        }
        auto& many = std::get<std::vector<ValueSource>>(m_items);
        auto at = std::find_if(many.begin(), many.end(), [&](const ValueSource& s) {
            return s.priority > source.priority || (s.priority == source.priority && s.order < source.order);
        });
        many.insert(at, std::move(source));
    }
    template <class Pred>
    bool RemoveIf(Pred pred) {
        if (auto* one = std::get_if<ValueSource>(&m_items)) {
            if (!pred(*one)) return false;
            m_items = std::monostate{};
            return true;
        }
        if (auto* many = std::get_if<std::vector<ValueSource>>(&m_items)) {
            auto size = many->size();
            std::erase_if(*many, pred);
            if (many->empty()) m_items = std::monostate{};
            return many->size() != size;
        }
        return false;
    }

private:
    std::variant<std::monostate, ValueSource, std::vector<ValueSource>> m_items;
};

} // namespace

struct UIObject::Entry {
    const Property* property;
    SourceList sources;
    // The effective source's priority (Unset when none gives a value) and its place in sources; a coerced
    // value different from the source's own is kept aside.
    BindingPriority effectivePriority = BindingPriority::Unset;
    std::uint8_t effectiveIndex = 0;
    std::unique_ptr<Value> coerced;

    const Value& Effective() const { return coerced ? *coerced : sources.begin()[effectiveIndex].value; }
};

struct UIObject::Extra {
    std::vector<std::shared_ptr<ValueFrame>> frames;
    std::unique_ptr<PropertyChangedEvent> propertyChanged;
    std::unique_ptr<Event<const Property&>> localValueSetUnderAnimation;
};

namespace {
std::atomic<std::uint32_t> g_sourceOrder{0};

const std::vector<std::shared_ptr<ValueFrame>>& NoValueFrames() {
    static const std::vector<std::shared_ptr<ValueFrame>> none;
    return none;
}
} // namespace

const Type& UIObject::StaticType() {
    static Type* const record = Type::MakeClass<UIObject>("UIObject", nullptr);
    return *record;
}

namespace {

std::uint32_t CurrentThreadNumber() {
    static std::atomic<std::uint32_t> next{0};
    thread_local std::uint32_t number = ++next;
    return number;
}

} // namespace

UIObject::UIObject() : m_thread(CurrentThreadNumber()) {}

bool UIObject::CheckAccess() const { return CurrentThreadNumber() == m_thread; }

UIObject::~UIObject() {
    if (m_inheritanceParent) {
        auto& siblings = m_inheritanceParent->m_inheritanceChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (UIObject* child : m_inheritanceChildren) child->m_inheritanceParent = nullptr;
    if (m_extra) {
        for (auto& frame : m_extra->frames) frame->m_owner = nullptr;
    }
}

void UIObject::VerifyAccess() const {
    if (!CheckAccess())
        throw InvalidOperationException(
            "The calling thread cannot access this object because a different thread owns it.");
}

UIObject::Entry* UIObject::FindEntry(const Property& property) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), &property,
                               [](const Entry& e, const Property* p) { return e.property < p; });
    return it != m_entries.end() && it->property == &property ? &*it : nullptr;
}

const UIObject::Entry* UIObject::FindEntry(const Property& property) const {
    return const_cast<UIObject*>(this)->FindEntry(property);
}

UIObject::Entry& UIObject::GetOrAddEntry(const Property& property) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), &property,
                               [](const Entry& e, const Property* p) { return e.property < p; });
    if (it != m_entries.end() && it->property == &property) return *it;
    it = m_entries.insert(it, Entry{&property, {}, BindingPriority::Unset, 0, nullptr});
    return *it;
}

Value UIObject::InheritedOrDefault(const Property& property) const {
    if (property.Inherits() && m_inheritanceParent) return m_inheritanceParent->GetValue(property);
    return property.GetDefaultValue(GetType());
}

Value UIObject::GetValue(const Property& property) const {
    if (property.IsDirect()) return property.GetDirect(*this);
    if (const Entry* entry = FindEntry(property); entry && entry->effectivePriority != BindingPriority::Unset)
        return entry->Effective();
    return InheritedOrDefault(property);
}

bool UIObject::IsSet(const Property& property) const {
    if (property.IsDirect()) return true;
    const Entry* entry = FindEntry(property);
    return entry && entry->effectivePriority != BindingPriority::Unset;
}

BindingPriority UIObject::GetValuePriority(const Property& property) const {
    if (property.IsDirect()) return BindingPriority::LocalValue;
    if (const Entry* entry = FindEntry(property); entry && entry->effectivePriority != BindingPriority::Unset)
        return entry->effectivePriority;
    if (property.Inherits() && m_inheritanceParent) {
        // Inherited only when some ancestor has a value of its own.
        for (const UIObject* a = m_inheritanceParent; a; a = a->m_inheritanceParent) {
            if (a->IsSet(property)) return BindingPriority::Inherited;
        }
    }
    return BindingPriority::Unset;
}

Value UIObject::GetValueAtPriority(const Property& property, BindingPriority priority) const {
    if (const Entry* entry = FindEntry(property)) {
        for (const ValueSource& s : entry->sources) {
            if (s.priority == priority && !s.frame) return s.value;
        }
    }
    return Value::Unset();
}

void UIObject::SetValue(const Property& property, const Value& value, BindingPriority priority) {
    VerifyAccess();
    if (value.IsDoNothing()) return;
    if (property.IsDirect()) {
        property.SetDirect(*this, value);
        return;
    }
    if (property.IsReadOnly()) Detail::ThrowReadOnly(property);
    if (priority == BindingPriority::Unset || priority == BindingPriority::Inherited)
        throw ArgumentOutOfRangeException("priority");
    if (!value.IsUnset() && !property.PropertyType().IsInstanceOfType(value)) {
        const Type* type = value.GetType();
        throw ArgumentException("Invalid value for Property '" + property.FullName() + "': '" + value.ToString() +
                                "' (" + (type ? type->FullName() : std::string("null")) + ")");
    }
    Value oldValue = GetValue(property);
    const bool underAnimation = priority == BindingPriority::LocalValue && !value.IsUnset() && m_extra &&
                                m_extra->localValueSetUnderAnimation &&
                                GetValuePriority(property) == BindingPriority::Animation;
    Entry* entry = FindEntry(property);
    auto direct = [priority](const ValueSource& s) { return s.priority == priority && !s.frame; };
    if (value.IsUnset()) {
        if (!entry || !entry->sources.RemoveIf(direct)) return;
    } else {
        if (!entry) entry = &GetOrAddEntry(property);
        ValueSource* existing = std::find_if(entry->sources.begin(), entry->sources.end(), direct);
        if (existing != entry->sources.end() &&
            (priority == BindingPriority::LocalValue || priority == BindingPriority::Animation)) {
            // One local value: it keeps its place.
            existing->value = value;
        } else {
            // A later value of a shared priority ranks after the frames added meanwhile.
            if (existing != entry->sources.end()) entry->sources.RemoveIf(direct);
            entry->sources.Add(ValueSource{priority, ++g_sourceOrder, value, nullptr});
        }
    }
    Reevaluate(property, oldValue);
    if (underAnimation) m_extra->localValueSetUnderAnimation->Raise(property);
}

void UIObject::CoerceValue(const Property& property) {
    if (!property.HasCoercion() || property.IsDirect()) return;
    Value oldValue = GetValue(property);
    Reevaluate(property, oldValue);
}

void UIObject::Reevaluate(const Property& property, const Value& oldValue) {
    Entry* entry = FindEntry(property);
    Value newValue;
    BindingPriority priority = BindingPriority::Unset;
    if (entry) {
        entry->coerced.reset();
        entry->effectivePriority = BindingPriority::Unset;
        std::uint8_t index = 0;
        for (const ValueSource& s : entry->sources) {
            if (!s.value.IsUnset() && (!s.frame || s.frame->IsActive())) {
                priority = s.priority;
                entry->effectivePriority = priority;
                entry->effectiveIndex = index;
                if (property.HasCoercion()) {
                    Value coerced = property.Coerce(*this, s.value);
                    if (!coerced.Equals(s.value)) entry->coerced = std::make_unique<Value>(std::move(coerced));
                }
                newValue = entry->Effective();
                break;
            }
            ++index;
        }
        if (priority == BindingPriority::Unset && entry->sources.empty()) {
            m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
            entry = nullptr;
        }
    }
    if (priority == BindingPriority::Unset) {
        newValue = InheritedOrDefault(property);
        priority = GetValuePriority(property);
    }
    if (newValue.Equals(oldValue)) return;
    RaisePropertyChanged(property, oldValue, newValue, priority);
    if (property.Inherits()) {
        auto children = m_inheritanceChildren;
        for (UIObject* child : children) child->InheritedValueChanged(property, oldValue, newValue);
    }
}

void UIObject::InheritedValueChanged(const Property& property, const Value& oldValue, const Value& newValue) {
    if (IsSet(property)) return;
    RaisePropertyChanged(property, oldValue, newValue, BindingPriority::Inherited);
    auto children = m_inheritanceChildren;
    for (UIObject* child : children) child->InheritedValueChanged(property, oldValue, newValue);
}

void UIObject::SetInheritanceParent(UIObject* parent) {
    if (parent == m_inheritanceParent) return;
    // The values inheriting properties had before, for those this object takes from its parent.
    struct Before {
        const Property* property;
        Value value;
    };
    std::vector<Before> before;
    for (const Property* p : PropertyRegistry::GetInherited()) {
        if (!IsSet(*p)) before.push_back({p, GetValue(*p)});
    }
    if (m_inheritanceParent) {
        auto& siblings = m_inheritanceParent->m_inheritanceChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_inheritanceParent = parent;
    if (parent) parent->m_inheritanceChildren.push_back(this);
    for (auto& [p, oldValue] : before) {
        Value newValue = GetValue(*p);
        if (newValue.Equals(oldValue)) continue;
        RaisePropertyChanged(*p, oldValue, newValue, parent ? BindingPriority::Inherited : BindingPriority::Unset);
        auto children = m_inheritanceChildren;
        for (UIObject* child : children) child->InheritedValueChanged(*p, oldValue, newValue);
    }
}

void UIObject::RaisePropertyChanged(const Property& property, const Value& oldValue, const Value& newValue,
                                    BindingPriority priority) {
    UIPropertyChangedEventArgs change{*this, property, oldValue, newValue, priority};
    OnPropertyChanged(change);
    property.RaiseClassHandlers(*this, change);
    if (m_extra && m_extra->propertyChanged) m_extra->propertyChanged->Raise(change);
}

void UIObject::OnPropertyChanged(const UIPropertyChangedEventArgs&) {}

PropertyChangedEvent& UIObject::PropertyChanged() {
    if (!m_extra) m_extra = std::make_unique<Extra>();
    if (!m_extra->propertyChanged) m_extra->propertyChanged = std::make_unique<PropertyChangedEvent>();
    return *m_extra->propertyChanged;
}

Event<const Property&>& UIObject::LocalValueSetUnderAnimation() {
    if (!m_extra) m_extra = std::make_unique<Extra>();
    if (!m_extra->localValueSetUnderAnimation)
        m_extra->localValueSetUnderAnimation = std::make_unique<Event<const Property&>>();
    return *m_extra->localValueSetUnderAnimation;
}

const std::vector<std::shared_ptr<ValueFrame>>& UIObject::ValueFrames() const {
    return m_extra ? m_extra->frames : NoValueFrames();
}

std::uint32_t UIObject::ReserveFrameOrders(std::uint32_t count) { return g_sourceOrder.fetch_add(count) + 1; }

void UIObject::AddValueFrame(std::shared_ptr<ValueFrame> frame) { AddValueFrame(std::move(frame), 0); }

void UIObject::AddValueFrame(std::shared_ptr<ValueFrame> frame, std::uint32_t order) {
    VerifyAccess();
    if (!frame) throw ArgumentNullException("frame");
    if (frame->m_owner) throw InvalidOperationException("The value frame already belongs to an object.");
    if (!m_extra) m_extra = std::make_unique<Extra>();
    frame->m_owner = this;
    frame->m_order = order ? order : ++g_sourceOrder;
    m_extra->frames.push_back(frame);
    for (auto& [property, value] : frame->m_values) {
        Value oldValue = GetValue(*property);
        GetOrAddEntry(*property).sources.Add(ValueSource{frame->m_priority, frame->m_order, value, frame.get()});
        Reevaluate(*property, oldValue);
    }
}

void UIObject::RemoveValueFrame(const std::shared_ptr<ValueFrame>& frame) {
    VerifyAccess();
    if (!frame || frame->m_owner != this) return;
    auto& frames = m_extra->frames;
    frames.erase(std::remove(frames.begin(), frames.end(), frame), frames.end());
    frame->m_owner = nullptr;
    for (auto& [property, value] : frame->m_values) {
        Entry* entry = FindEntry(*property);
        if (!entry) continue;
        Value oldValue = GetValue(*property);
        entry->sources.RemoveIf([&](const ValueSource& s) { return s.frame == frame.get(); });
        Reevaluate(*property, oldValue);
    }
}

void UIObject::OnFrameChanged(ValueFrame& frame, const Property* onlyProperty) {
    for (auto& [property, value] : frame.m_values) {
        if (onlyProperty && property != onlyProperty) continue;
        Value oldValue = GetValue(*property);
        Entry& entry = GetOrAddEntry(*property);
        ValueSource* it = std::find_if(entry.sources.begin(), entry.sources.end(),
                                       [&](const ValueSource& s) { return s.frame == &frame; });
        if (it == entry.sources.end()) {
            entry.sources.Add(ValueSource{frame.m_priority, frame.m_order, value, &frame});
        } else {
            it->value = value;
        }
        Reevaluate(*property, oldValue);
    }
}

} // namespace Ostrel::UI
