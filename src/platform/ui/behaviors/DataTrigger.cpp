#include "platform/ui/behaviors/DataTrigger.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/media/Brush.h"
#include "platform/ui/media/Thickness.h"

#include <charconv>

namespace Ostrel::UI {

// ---- Set

const StyledProperty<std::string> Set::PropertyProperty{"Property", Owner<Set>};
const StyledProperty<Value> Set::TargetProperty{"Target", Owner<Set>};
const StyledProperty<Value> Set::ValueProperty{"Value", Owner<Set>};
const StyledProperty<Value> Set::WhenProperty{"When", Owner<Set>};

OSTREL_UI_OBJECT_IMPL(Set) {
    PropertyRegistry::Register(PropertyProperty, TargetProperty, ValueProperty, WhenProperty);
    auto reevaluate = [](UIObject& sender, const UIPropertyChangedEventArgs&) {
        auto& action = static_cast<Set&>(sender);
        if (action.m_owner) DataTrigger::OnValueChanged(action.m_owner);
    };
    for (const Property* p :
         {static_cast<const Property*>(&WhenProperty), static_cast<const Property*>(&ValueProperty),
          static_cast<const Property*>(&TargetProperty), static_cast<const Property*>(&PropertyProperty)})
        p->AddClassHandler(StaticType(), reevaluate);
}

namespace {
// The short type name of a value for messages ("null" for none).
std::string TriggerTypeName(const Value& value) {
    const Type* type = value.DynamicType();
    return type ? type->Name() : std::string("null");
}
} // namespace

bool Set::Execute(UIObject* sender) {
    Value targetValue = GetValue(TargetProperty);
    std::shared_ptr<UIObject> held;
    UIObject* target = sender;
    if (targetValue.HasValue()) {
        held = targetValue.GetObject<UIObject>();
        if (!held) return false; // not a UI object
        target = held.get();
    }
    if (!target) return false;
    std::string name = GetValue(PropertyProperty);
    if (name.empty() && m_owner) name = m_owner->GetValue(DataTrigger::PropertyProperty);
    if (name.empty()) return false;
    if (!m_resolved) m_resolved = PropertyNavigator::GetProperty(target, name);
    if (!m_resolved || m_resolved->IsReadOnly()) return false;
    Value value = GetValue(ValueProperty);
    auto assignmentError = [&] {
        const std::string typeName = m_resolved->PropertyType().Name();
        return ArgumentException("Cannot assign value of type " + TriggerTypeName(value) + " to property " + name +
                                 " of type " + typeName + ". The " + name +
                                 " property can be assigned only values of type " + typeName + ".");
    };
    try {
        target->SetValue(*m_resolved, TypeConverterHelper::CastValue(value, m_resolved->PropertyType()));
    } catch (const FormatException&) {
        throw assignmentError();
    } catch (const ArgumentException&) {
        throw assignmentError();
    }
    return true;
}

// ---- Actions

void SetCollection::Add(std::shared_ptr<Set> action) {
    if (m_walking) throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    m_items.push_back(action);
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs::Added(std::any(action), int(m_items.size()) - 1));
}

void SetCollection::RemoveAt(std::size_t index) {
    if (m_walking) throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    auto old = m_items.at(index);
    m_items.erase(m_items.begin() + std::ptrdiff_t(index));
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs::Removed(std::any(old), int(index)));
}

// ---- DataTrigger

const StyledProperty<Value> DataTrigger::BindingProperty{"Binding", Owner<DataTrigger>};
const StyledProperty<Value> DataTrigger::DefaultProperty{"Default", Owner<DataTrigger>};
const StyledProperty<std::string> DataTrigger::PropertyProperty{"Property", Owner<DataTrigger>};

OSTREL_UI_OBJECT_IMPL(DataTrigger) {
    PropertyRegistry::Register(BindingProperty, DefaultProperty, PropertyProperty);
    auto evaluate = [](UIObject& sender, const UIPropertyChangedEventArgs&) { OnValueChanged(&sender); };
    BindingProperty.AddClassHandler(StaticType(), evaluate);
    DefaultProperty.AddClassHandler(StaticType(), evaluate);
    PropertyProperty.AddClassHandler(StaticType(), evaluate);
}

DataTrigger::DataTrigger() {
    m_actionsChanged = m_actions->CollectionChanged().Subscribe(
        [this](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) { OnValueChanged(this); });
}

void DataTrigger::OnAttached() { OnValueChanged(this); }

void DataTrigger::OnValueChanged(UIObject* object) {
    auto* trigger = dynamic_cast<DataTrigger*>(object);
    if (!trigger) return;
    UIObject* control = trigger->AssociatedObject();
    if (!control) return;
    Value binding = trigger->GetValue(BindingProperty);
    SetCollection& actions = *trigger->m_actions;
    if (!binding.HasValue() || actions.Count() == 0) return;
    bool assigned = false;
    {
        ++actions.m_walking;
        struct Done {
            int& walking;
            ~Done() { --walking; }
        } done{actions.m_walking};
        for (const auto& action : actions) {
            action->m_owner = trigger;
            Value when = action->GetValue(Set::WhenProperty);
            if (BindingValueComparer::Compare(binding, when)) {
                if (action->Execute(control)) assigned = true;
                // An action that matched but could not assign changes nothing; the default may apply.
            }
        }
    }
    if (assigned) return;
    std::string name = trigger->GetValue(PropertyProperty);
    Value fallback = trigger->GetValue(DefaultProperty);
    if (name.empty() || !fallback.HasValue()) return;
    const UI::Property* property = PropertyNavigator::GetProperty(control, name);
    if (!property) return;
    control->SetValue(*property, TypeConverterHelper::CastValue(fallback, property->PropertyType()));
}

// ---- Comparison and conversion

namespace {

bool TriggerComparable(const Type* type) {
    if (!type) return false;
    switch (type->GetKind()) {
        case Type::Kind::Boolean:
        case Type::Kind::Integer:
        case Type::Kind::Floating:
        case Type::Kind::Enum:
        case Type::Kind::String: return true;
        default: return type == &Type::Of<char>();
    }
}

std::string_view TriggerTrim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

} // namespace

bool BindingValueComparer::Compare(const Value& left, const Value& right) {
    Value r = right;
    if (left.HasValue() && right.HasValue()) {
        std::string text = right.ToString();
        r = TypeConverterHelper::Convert(text, left.GetType());
    }
    if (TriggerComparable(left.GetType()) && TriggerComparable(r.GetType())) return EvaluateComparable(left, r);
    return left.Equals(r);
}

bool BindingValueComparer::EvaluateComparable(const Value& left, const Value& right) {
    Value converted;
    try {
        converted = TypeConverterHelper::CastValue(right, *left.GetType());
    } catch (const FormatException&) {
        return false;
    } catch (const InvalidCastException&) {
        return false;
    }
    if (!converted.HasValue()) return false;
    if (left.Is<double>() && converted.Is<double>()) return left.Get<double>() == converted.Get<double>();
    return left.Equals(converted);
}

Value TypeConverterHelper::Convert(std::string_view text, const Type* type) {
    if (!type) throw ArgumentNullException("destinationType");
    if (type == &Type::Of<std::string>()) return Value(std::string(text));
    if (type == &Type::Of<char>()) return Value(text.empty() ? char(0) : text.front());
    if (type == &Type::Of<bool>()) {
        std::string lower(TriggerTrim(text));
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "true") return Value(true);
        if (lower == "false") return Value(false);
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
    }
    if (type == &Type::Of<std::int32_t>()) {
        std::string_view t = TriggerTrim(text);
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        std::int32_t result = 0;
        auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), result);
        if (error == std::errc::result_out_of_range)
            throw OverflowException("Value was either too large or too small for an Int32.");
        if (error != std::errc() || end != t.data() + t.size() || t.empty()) throw FormatException();
        return Value(result);
    }
    if (type == &Type::Of<double>()) {
        std::string digits;
        for (char c : TriggerTrim(text)) {
            if (c != ',') digits += c;
        }
        char* end = nullptr;
        double result = std::strtod(digits.c_str(), &end);
        if (digits.empty() || end != digits.c_str() + digits.size()) throw FormatException();
        return Value(result);
    }
    if (type->IsEnum()) return type->Parse(text);
    return Value(); // an unsupported type
}

Value TypeConverterHelper::CastValue(const Value& value, const Type& type) {
    if (!value.HasValue()) {
        if (type.IsValueType()) throw NullReferenceException(type.FullName());
        return Value();
    }
    if (type.IsInstanceOfType(value)) return value;
    const std::string* text = value.TryGet<std::string>();
    if (&type == &Type::Of<Thickness>() && text) return Value(Thickness::Parse(*text));
    if (&type == &Type::Of<IBrushPtr>() && text) return Value(IBrushPtr(SolidColorBrush::Parse(*text)));
    std::string form = value.ToString();
    if (type.IsEnum()) return type.Parse(form);
    return Convert(form, &type);
}

// ---- Property names

const UI::Property* PropertyNavigator::GetProperty(const UIObject* target, std::string_view name) {
    if (name.find('.') != std::string_view::npos) return FindAttachedProperty(target, name);
    return target ? PropertyRegistry::FindRegistered(*target, name) : nullptr;
}

const UI::Property* PropertyNavigator::FindAttachedProperty(const UIObject* target, std::string_view name) {
    static constexpr std::string_view direct[] = {"Grid.Row",
                                                  "Grid.Column",
                                                  "Grid.RowSpan",
                                                  "Grid.ColumnSpan",
                                                  "ToolTip.Tip",
                                                  "ToolTip.Placement",
                                                  "ToolTip.HorizontalOffset"};
    for (std::string_view d : direct) {
        if (name == d) return PropertyRegistry::FindByFullName(name);
    }
    if (!target) return nullptr;
    std::string_view t = TriggerTrim(name);
    while (!t.empty() && (t.front() == '(' || t.front() == ')')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == '(' || t.back() == ')')) t.remove_suffix(1);
    size_t dot = t.find('.');
    if (dot == std::string_view::npos || t.find('.', dot + 1) != std::string_view::npos) return nullptr;
    if (t.substr(0, dot) != target->GetType().Name()) return nullptr;
    for (const UI::Property* p : PropertyRegistry::GetRegisteredAttached(target->GetType())) {
        if (p->Name() == t.substr(dot + 1)) return p;
    }
    return nullptr;
}

} // namespace Ostrel::UI
