#include "platform/ui/templates/DataTemplateBase.h"

namespace Ostrel::UI {

namespace {
std::shared_ptr<Control> BuildContent(const DataTemplateBase::Content& content, const Value& data) {
    auto control = content ? content() : nullptr;
    if (control) control->SetDataContext(data);
    return control;
}

std::shared_ptr<Control> Reuse(const std::shared_ptr<Control>& existing, const Value& data) {
    existing->SetDataContext(data);
    return existing;
}
} // namespace

std::shared_ptr<Control> DataTemplateBase::Build(const Value& data, const std::shared_ptr<Control>& existing) const {
    return existing ? Reuse(existing, data) : Build(data);
}

std::shared_ptr<Control> DataTemplateBase::Build(const Value& data) const { return BuildContent(m_content, data); }

std::shared_ptr<Control> TreeDataTemplateBase::Build(const Value& data,
                                                     const std::shared_ptr<Control>& existing) const {
    return existing ? Reuse(existing, data) : Build(data);
}

std::shared_ptr<Control> TreeDataTemplateBase::Build(const Value& data) const { return BuildContent(m_content, data); }

BindingPtr TreeDataTemplateBase::ItemsSelector(const Value& item) const {
    // A platform tree template made with the current ItemsSource evaluates it, so later changes are seen.
    FuncTreeDataTemplate inner([](const Value&) { return true; }, [](const Value&) { return nullptr; }, m_itemsSource);
    return inner.ItemsSelector(item);
}

} // namespace Ostrel::UI
