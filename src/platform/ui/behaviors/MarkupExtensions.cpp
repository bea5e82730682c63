#include "platform/ui/behaviors/MarkupExtensions.h"

#include <algorithm>

namespace Ostrel::UI {

namespace {

MultiBinding::BindingList MarkupBindings(std::initializer_list<Value> arguments, const char* name,
                                         std::initializer_list<int> counts) {
    if (std::find(counts.begin(), counts.end(), int(arguments.size())) == counts.end())
        throw ArgumentException("'" + std::string(name) + "' takes no " + std::to_string(arguments.size()) +
                                " bindings.");
    auto list = std::make_shared<std::vector<BindingPtr>>();
    for (const Value& argument : arguments) {
        BindingPtr binding = argument.GetObject<Binding>();
        if (!binding) binding = argument.GetObject<MultiBinding>();
        if (!binding) throw BindingChainException("'" + std::string(name) + "' MarkupExtension binging error");
        list->push_back(std::move(binding));
    }
    return list;
}

} // namespace

And::And(std::initializer_list<Value> bindings) : And(bindings, "And", {2, 3, 4, 5, 6}) {}

And::And(std::initializer_list<Value> bindings, const char* name, std::initializer_list<int> counts)
    : m_bindings(MarkupBindings(bindings, name, counts)) {}

std::shared_ptr<MultiBinding> And::ProvideValue() const {
    return std::make_shared<MultiBinding>(m_bindings, BoolConverters::And());
}

AndNullable::AndNullable(std::initializer_list<Value> bindings) : And(bindings, "And", {4}) {}

std::shared_ptr<MultiBinding> AndNullable::ProvideValue() const {
    return std::make_shared<MultiBinding>(m_bindings, BoolNullableConverters::And());
}

Or::Or(std::initializer_list<Value> bindings) : m_bindings(MarkupBindings(bindings, "Or", {2, 3, 4, 6, 7})) {}

std::shared_ptr<MultiBinding> Or::ProvideValue() const {
    return std::make_shared<MultiBinding>(m_bindings, BoolConverters::Or());
}

} // namespace Ostrel::UI
