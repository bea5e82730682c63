#include "platform/ui/templates/DataTemplate.h"

#include "platform/ui/controls/Panel.h"
#include "platform/ui/styling/Selector.h"
#include "platform/ui/styling/StylingData.h"

namespace Ostrel::UI {

FuncDataTemplate::FuncDataTemplate(const Type& dataType, BuildFunction build)
    : m_match([type = &dataType](const Value& data) {
          const Type* actual = data.HasValue() ? data.DynamicType() : nullptr;
          return actual && type->IsAssignableFrom(*actual);
      }),
      m_build(std::move(build)) {}

FuncDataTemplate::FuncDataTemplate(MatchFunction match, BuildFunction build)
    : m_match(std::move(match)), m_build(std::move(build)) {}

bool FuncDataTemplate::Match(const Value& data) const {
    try {
        return m_match && m_match(data);
    } catch (const std::exception&) {
        return false;
    }
}

std::shared_ptr<Control> FuncDataTemplate::Build(const Value& data) const { return m_build ? m_build(data) : nullptr; }

FuncTreeDataTemplate::FuncTreeDataTemplate(const Type& dataType, FuncDataTemplate::BuildFunction build,
                                           Path itemsSource)
    : m_content(dataType, std::move(build)), m_itemsSource(std::move(itemsSource)) {}

FuncTreeDataTemplate::FuncTreeDataTemplate(FuncDataTemplate::MatchFunction match, FuncDataTemplate::BuildFunction build,
                                           Path itemsSource)
    : m_content(std::move(match), std::move(build)), m_itemsSource(std::move(itemsSource)) {}

BindingPtr FuncTreeDataTemplate::ItemsSelector(const Value& item) const {
    if (m_itemsSource.Steps().empty()) return nullptr;
    auto binding = std::make_shared<Binding>(m_itemsSource, BindingMode::OneWay);
    binding->SetSourceValue(item);
    return binding;
}

DataTemplates& ApplicationDataTemplates() {
    static auto* templates = new DataTemplates();
    return *templates;
}

DataTemplatePtr FindDataTemplate(const StyledElement& from, const Value& data) {
    for (const StyledElement* e = &from; e; e = Detail::StyleParent(*e)) {
        if (auto* styling = e->TryStyling()) {
            for (const auto& t : styling->dataTemplates) {
                if (t && t->Match(data)) return t;
            }
        }
    }
    for (const auto& t : ApplicationDataTemplates()) {
        if (t && t->Match(data)) return t;
    }
    return nullptr;
}

} // namespace Ostrel::UI
