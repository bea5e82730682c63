#include "platform/ui/data/Binding.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/contracts/IList.h"
#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"
#include "platform/ui/core/UiLog.h"
#include "platform/ui/styling/Selector.h"
#include "platform/ui/styling/Style.h"
#include "platform/ui/tree/StyledElement.h"

namespace Ostrel::UI {

// ---- Path

namespace {

PathStep MakeStep(PathStep::Kind kind) {
    PathStep step;
    step.StepKind = kind;
    return step;
}

} // namespace

Path::Path(std::initializer_list<const PropertyInfo*> properties) {
    for (const PropertyInfo* info : properties) Property(*info);
}

Path& Path::Property(const PropertyInfo& info) {
    PathStep step;
    step.StepKind = PathStep::Kind::Property;
    step.Info = &info;
    m_steps.push_back(std::move(step));
    return *this;
}

Path& Path::Property(const UI::Property& property) {
    PathStep step;
    step.StepKind = PathStep::Kind::UiProperty;
    step.UiProperty = &property;
    m_steps.push_back(std::move(step));
    return *this;
}

Path& Path::Not() {
    m_steps.push_back(MakeStep(PathStep::Kind::Not));
    return *this;
}

Path& Path::Self() {
    m_steps.push_back(MakeStep(PathStep::Kind::Self));
    return *this;
}

Path& Path::ElementName(std::string name) {
    PathStep step = MakeStep(PathStep::Kind::ElementName);
    step.Name = std::move(name);
    m_steps.push_back(std::move(step));
    return *this;
}

Path& Path::Ancestor(const Type& type, int level) {
    PathStep step = MakeStep(PathStep::Kind::Ancestor);
    step.AncestorType = &type;
    step.Level = std::max(1, level);
    m_steps.push_back(std::move(step));
    return *this;
}

Path& Path::TemplatedParent() {
    m_steps.push_back(MakeStep(PathStep::Kind::TemplatedParent));
    return *this;
}

Path& Path::Indexer(int index) {
    PathStep step = MakeStep(PathStep::Kind::Indexer);
    step.Info = &IndexerItem;
    step.Index = index;
    m_steps.push_back(std::move(step));
    return *this;
}

std::string Path::ToString() const {
    std::string text;
    for (const auto& step : m_steps) {
        std::string name;
        switch (step.StepKind) {
            case PathStep::Kind::Property: name = step.Info->Name; break;
            case PathStep::Kind::UiProperty: name = std::string(step.UiProperty->Name()); break;
            case PathStep::Kind::Not: text = "!" + text; continue;
            case PathStep::Kind::Self: name = "$self"; break;
            case PathStep::Kind::ElementName: name = "#" + step.Name; break;
            case PathStep::Kind::Ancestor: name = "$parent[" + step.AncestorType->Name() + "]"; break;
            case PathStep::Kind::TemplatedParent: name = "$templatedParent"; break;
            case PathStep::Kind::Indexer: name = "[" + std::to_string(step.Index) + "]"; break;
        }
        if (!text.empty() && step.StepKind != PathStep::Kind::Indexer) text += ".";
        text += name;
    }
    return text;
}

// ---- Conversion to the target's type

namespace Detail {

bool ConvertForTarget(const Value& value, const Type& type, Value& result) {
    if (value.IsUnset() || value.IsDoNothing()) {
        result = value;
        return true;
    }
    if (type.IsInstanceOfType(value)) {
        result = value;
        return true;
    }
    if (!value.HasValue()) return false;
    const Type* from = value.GetType();
    if (!from || from->IsObject() || !type.CanParse() || type.IsObject()) return false;
    try {
        result = type.Parse(value.ToString());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Detail

// ---- Binding links

namespace {

bool IndexTouched(const NotifyCollectionChangedEventArgs& e, int index) {
    auto covers = [index](int start, std::size_t count) {
        return start >= 0 && index >= start && index < start + int(count);
    };
    switch (e.Action) {
        case NotifyCollectionChangedAction::Add: return e.NewStartingIndex < 0 || e.NewStartingIndex <= index;
        case NotifyCollectionChangedAction::Remove: return e.OldStartingIndex < 0 || e.OldStartingIndex <= index;
        case NotifyCollectionChangedAction::Replace: return covers(e.NewStartingIndex, e.NewItems.size());
        case NotifyCollectionChangedAction::Move:
            return covers(e.NewStartingIndex, e.NewItems.size()) || covers(e.OldStartingIndex, e.OldItems.size());
        case NotifyCollectionChangedAction::Reset: return true;
    }
    return true;
}

class BindingLink final : public IMarkupLink {
public:
    BindingLink(const Binding& binding, StyledElement& target, const Property* property, IMarkupValue::Sink sink)
        : m_binding(binding), m_target(&target), m_property(property), m_sink(std::move(sink)) {
        m_mode = binding.Mode();
        if (m_mode == BindingMode::Default) m_mode = property ? property->DefaultBindingMode() : BindingMode::OneWay;
        const auto& steps = binding.Path().Steps();
        bool fromElement = !steps.empty() && steps.front().StepKind != PathStep::Kind::Property &&
                           steps.front().StepKind != PathStep::Kind::Indexer &&
                           steps.front().StepKind != PathStep::Kind::Not;
        if (!binding.HasSource() && !fromElement)
            m_dataContext = target.DataContextChanged().Subscribe([this] { Evaluate(); });
        if (fromElement)
            m_attached =
                target.AttachedToLogicalTree().Subscribe([this](const LogicalTreeAttachmentEventArgs&) { Evaluate(); });
        if (property && (m_mode == BindingMode::TwoWay || m_mode == BindingMode::OneWayToSource)) {
            m_targetChanged = target.PropertyChanged().Subscribe([this](const UIPropertyChangedEventArgs& e) {
                if (&e.Property == m_property && !m_publishing && e.Priority != BindingPriority::Animation)
                    WriteBack(e.NewValue);
            });
        }
        Evaluate();
        if (m_mode == BindingMode::OneWayToSource && property) WriteBack(target.GetValue(*property));
    }

    void Evaluate() {
        m_watch.clear();
        m_writeSource = nullptr;
        m_writeInfo = nullptr;
        m_writeProperty = nullptr;
        Value current;
        bool broken = false;
        const auto& steps = m_binding.Path().Steps();
        if (m_binding.HasSource()) {
            current = m_binding.ReadSource();
            broken = !current.HasValue(); // the source has gone
        } else if (!steps.empty() && (steps.front().StepKind == PathStep::Kind::Property ||
                                      steps.front().StepKind == PathStep::Kind::Indexer ||
                                      steps.front().StepKind == PathStep::Kind::Not)) {
            current = m_target->DataContext();
        } else if (steps.empty()) {
            current = m_target->DataContext();
        }
        for (size_t i = 0; i < steps.size() && !broken; ++i) {
            const PathStep& step = steps[i];
            bool last = i + 1 == steps.size();
            switch (step.StepKind) {
                case PathStep::Kind::Self: current = Value(m_target->SharedFrom<StyledElement>()); break;
                case PathStep::Kind::ElementName: {
                    StyledElement* found = m_target->FindName(step.Name);
                    if (!found) {
                        broken = true;
                        break;
                    }
                    current = Value(found->SharedFrom<StyledElement>());
                    break;
                }
                case PathStep::Kind::Ancestor: {
                    int seen = 0;
                    const StyledElement* found = nullptr;
                    for (const StyledElement* a = Detail::StyleParent(*m_target); a; a = Detail::StyleParent(*a)) {
                        if (step.AncestorType->IsAssignableFrom(a->GetType()) && ++seen == step.Level) {
                            found = a;
                            break;
                        }
                    }
                    if (!found) {
                        broken = true;
                        break;
                    }
                    current = Value(const_cast<StyledElement*>(found)->SharedFrom<StyledElement>());
                    break;
                }
                case PathStep::Kind::TemplatedParent: {
                    StyledElement* owner = m_target->TemplatedParent();
                    if (!owner) {
                        broken = true;
                        break;
                    }
                    current = Value(owner->SharedFrom<StyledElement>());
                    break;
                }
                case PathStep::Kind::Property: {
                    if (!current.HasValue()) {
                        broken = true;
                        break;
                    }
                    const PropertyInfo* info = step.Info;
                    if (auto notifier = current.GetObject<INotifyPropertyChanged>()) {
                        m_watch.push_back(notifier->PropertyChanged().Subscribe(
                            [this, info](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) {
                                // Only the exact name or the empty name re-reads.
                                if (e.PropertyName.empty() || e.PropertyName == info->Name) Reevaluate();
                            }));
                        if (last) {
                            std::weak_ptr<INotifyPropertyChanged> weak = notifier;
                            m_writeSource = [weak]() -> Value {
                                auto alive = weak.lock();
                                return alive ? Value(std::move(alive)) : Value();
                            };
                        }
                    } else if (last) {
                        m_writeSource = [current]() { return current; };
                    }
                    if (last) m_writeInfo = info;
                    current = info->Get(current);
                    break;
                }
                case PathStep::Kind::UiProperty: {
                    auto object = current.GetObject<UIObject>();
                    if (!object) {
                        broken = true;
                        break;
                    }
                    const Property* property = step.UiProperty;
                    m_watch.push_back(
                        object->PropertyChanged().Subscribe([this, property](const UIPropertyChangedEventArgs& e) {
                            if (&e.Property == property) Reevaluate();
                        }));
                    if (last) {
                        std::weak_ptr<UIObject> weak = object;
                        m_writeSource = [weak]() -> Value {
                            auto alive = weak.lock();
                            return alive ? Value(std::move(alive)) : Value();
                        };
                        m_writeProperty = property;
                    }
                    current = object->GetValue(*property);
                    break;
                }
                case PathStep::Kind::Not: {
                    if (!current.Is<bool>()) {
                        UiLog::Write(LogLevel::Warning, LogArea::Binding,
                                     "Cannot negate '" + current.ToString() + "' in binding path '" +
                                         m_binding.Path().ToString() + "': not a boolean.");
                        broken = true;
                        break;
                    }
                    current = Value(!current.Get<bool>());
                    break;
                }
                case PathStep::Kind::Indexer: {
                    auto list = current.GetObject<IList>();
                    if (!list) {
                        broken = true;
                        break;
                    }
                    int index = step.Index;
                    if (auto notifier = current.GetObject<INotifyCollectionChanged>()) {
                        m_watch.push_back(notifier->CollectionChanged().Subscribe(
                            [this, index](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) {
                                if (IndexTouched(e, index)) Reevaluate();
                            }));
                    }
                    if (index < 0 || index >= list->Count()) {
                        broken = true;
                        break;
                    }
                    current = Value::FromAny(list->ListItem(index));
                    break;
                }
            }
        }
        if (m_mode == BindingMode::OneWayToSource) return;
        if (broken) {
            Publish(m_binding.FallbackValue(), true);
            return;
        }
        Value result = current;
        if (const auto& converter = m_binding.Converter()) {
            try {
                result = converter->Convert(current, TargetType(), m_binding.ConverterParameter());
            } catch (const std::exception& e) {
                UiLog::Write(LogLevel::Warning, LogArea::Binding,
                             "Converter of binding '" + m_binding.Path().ToString() + "' failed: " + e.what());
                Publish(m_binding.FallbackValue(), true);
                return;
            }
            if (result.IsDoNothing()) return;
            if (result.IsUnset()) {
                Publish(m_binding.FallbackValue(), true);
                return;
            }
        }
        Publish(result, false);
        if (m_mode == BindingMode::OneTime) m_watch.clear();
    }

    void Reevaluate() {
        // A notice may arrive while this link is publishing (a setter raising its change): read afresh after.
        if (m_evaluating) {
            m_again = true;
            return;
        }
        m_evaluating = true;
        do {
            m_again = false;
            Evaluate();
        } while (m_again);
        m_evaluating = false;
    }

private:
    const Type& TargetType() const { return m_property ? m_property->PropertyType() : Type::Of<Value>(); }

    void Publish(const Value& value, bool isFallback) {
        Value result = value;
        if (m_property && !Detail::ConvertForTarget(value, m_property->PropertyType(), result)) {
            UiLog::Write(LogLevel::Warning, LogArea::Binding,
                         "Binding '" + m_binding.Path().ToString() + "' gives '" + value.ToString() + "' (" +
                             (value.GetType() ? value.GetType()->Name() : std::string("null")) +
                             "), which cannot be assigned to " + m_property->FullName() + ".");
            result = isFallback ? Value::Unset() : m_binding.FallbackValue();
            if (!isFallback && !Detail::ConvertForTarget(result, m_property->PropertyType(), result))
                result = Value::Unset();
        }
        m_publishing = true;
        try {
            m_sink(result);
        } catch (...) {
            m_publishing = false;
            throw;
        }
        m_publishing = false;
    }

    void WriteBack(const Value& targetValue) {
        if (!m_writeSource) return;
        Value value = targetValue;
        const Type& sourceType = m_writeInfo       ? m_writeInfo->ValueType()
                                 : m_writeProperty ? m_writeProperty->PropertyType()
                                                   : Type::Of<Value>();
        if (const auto& converter = m_binding.Converter()) {
            try {
                value = converter->ConvertBack(targetValue, sourceType, m_binding.ConverterParameter());
            } catch (const std::exception& e) {
                UiLog::Write(LogLevel::Warning, LogArea::Binding,
                             "Cannot write back binding '" + m_binding.Path().ToString() + "': " + e.what());
                return;
            }
        }
        if (value.IsDoNothing() || value.IsUnset()) return;
        Value converted;
        if (!Detail::ConvertForTarget(value, sourceType, converted)) {
            UiLog::Write(LogLevel::Warning, LogArea::Binding,
                         "Cannot write '" + value.ToString() + "' back to '" + m_binding.Path().ToString() + "'.");
            return;
        }
        Value source = m_writeSource();
        if (!source.HasValue()) return;
        if (m_writeInfo) {
            if (!m_writeInfo->CanWrite()) {
                UiLog::Write(LogLevel::Warning, LogArea::Binding,
                             "Cannot write back binding '" + m_binding.Path().ToString() + "': '" + m_writeInfo->Name +
                                 "' has no setter.");
                return;
            }
            m_writeInfo->Set(source, converted);
        } else if (m_writeProperty) {
            source.GetObject<UIObject>()->SetValue(*m_writeProperty, converted);
        }
        // Show what the source actually stored.
        if (m_mode != BindingMode::OneWayToSource) Reevaluate();
    }

    Binding m_binding;
    StyledElement* m_target;
    const Property* m_property;
    IMarkupValue::Sink m_sink;
    BindingMode m_mode;
    std::vector<Subscription> m_watch;
    Subscription m_dataContext, m_attached, m_targetChanged;
    std::function<Value()> m_writeSource;
    const PropertyInfo* m_writeInfo = nullptr;
    const Property* m_writeProperty = nullptr;
    bool m_publishing = false;
    bool m_evaluating = false;
    bool m_again = false;
};

class MultiBindingLink final : public IMarkupLink {
public:
    MultiBindingLink(MultiBinding::BindingList bindings, MultiValueConverterPtr converter, Value parameter,
                     Value fallback, StyledElement& target, const Property& property, IMarkupValue::Sink sink)
        : m_converter(std::move(converter)),
          m_parameter(std::move(parameter)),
          m_fallback(std::move(fallback)),
          m_property(&property),
          m_sink(std::move(sink)) {
        m_values.resize(bindings->size(), Value::Unset());
        for (size_t i = 0; i < bindings->size(); ++i) {
            auto sinkOf = [this, i](const Value& v) {
                m_values[i] = v;
                if (m_ready) Recompute();
            };
            const auto& child = (*bindings)[i];
            if (auto* plain = dynamic_cast<Binding*>(child.get()))
                m_children.push_back(plain->LinkRaw(target, sinkOf));
            else
                m_children.push_back(child->Link(target, StyledElement::DataContextProperty, sinkOf));
        }
        m_ready = true;
        Recompute();
    }

private:
    void Recompute() {
        Value result =
            m_converter ? m_converter->Convert(m_values, m_property->PropertyType(), m_parameter) : Value::Unset();
        if (result.IsDoNothing()) return;
        if (result.IsUnset()) result = m_fallback;
        Value converted;
        if (!Detail::ConvertForTarget(result, m_property->PropertyType(), converted)) {
            UiLog::Write(LogLevel::Warning, LogArea::Binding,
                         "A multi-binding gives '" + result.ToString() + "', which cannot be assigned to " +
                             m_property->FullName() + ".");
            converted = Value::Unset();
        }
        m_sink(converted);
    }

    MultiValueConverterPtr m_converter;
    Value m_parameter;
    Value m_fallback;
    const Property* m_property;
    IMarkupValue::Sink m_sink;
    std::vector<Value> m_values;
    std::vector<std::unique_ptr<IMarkupLink>> m_children;
    bool m_ready = false;
};

} // namespace

std::unique_ptr<IMarkupLink> Binding::Link(StyledElement& target, const UI::Property& property, Sink sink) {
    return std::make_unique<BindingLink>(*this, target, &property, std::move(sink));
}

std::unique_ptr<IMarkupLink> Binding::LinkRaw(StyledElement& target, Sink sink) {
    return std::make_unique<BindingLink>(*this, target, nullptr, std::move(sink));
}

std::unique_ptr<IMarkupLink> MultiBinding::Link(StyledElement& target, const UI::Property& property, Sink sink) {
    return std::make_unique<MultiBindingLink>(m_bindings, m_converter, m_parameter, m_fallback, target, property,
                                              std::move(sink));
}

void SetBinding(StyledElement& target, const UI::Property& property, const BindingPtr& binding) {
    SetMarkupValue(target, property, binding);
}

} // namespace Ostrel::UI
