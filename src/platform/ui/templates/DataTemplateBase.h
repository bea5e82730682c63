// Bases of data templates written in code: a subclass says which items it shows (Match) and supplies its
// content, the deferred control tree built for each item. A control offered for reuse is kept and only given
// the new item as its data context. The tree variant also names an item's children through ItemsSource.
#pragma once

#include "platform/ui/templates/DataTemplate.h"

#include <functional>
#include <memory>

namespace Ostrel::UI {

class DataTemplateBase : public IDataTemplate {
public:
    // Builds the content's tree once per call; null or a function giving null: the template builds nothing.
    using Content = std::function<std::shared_ptr<Control>()>;

    explicit DataTemplateBase(Content content = {}) : m_content(std::move(content)) {}

    bool Match(const Value& data) const override = 0;
    // existing with data as its data context when one is offered, else Build(data).
    std::shared_ptr<Control> Build(const Value& data, const std::shared_ptr<Control>& existing) const;
    // The content built for data, with data as its data context; null when the content gives nothing.
    std::shared_ptr<Control> Build(const Value& data) const override;

    const Content& TemplateContent() const { return m_content; }
    void SetContent(Content content) { m_content = std::move(content); }

private:
    Content m_content;
};

class TreeDataTemplateBase : public ITreeDataTemplate {
public:
    using Content = DataTemplateBase::Content;

    explicit TreeDataTemplateBase(Content content = {}) : m_content(std::move(content)) {}

    bool Match(const Value& data) const override = 0;
    std::shared_ptr<Control> Build(const Value& data, const std::shared_ptr<Control>& existing) const;
    std::shared_ptr<Control> Build(const Value& data) const override;
    // The binding to item's children, from ItemsSource as it is at the call.
    BindingPtr ItemsSelector(const Value& item) const override;

    const Path& ItemsSource() const { return m_itemsSource; }
    void SetItemsSource(Path path) { m_itemsSource = std::move(path); }
    void SetContent(Content content) { m_content = std::move(content); }

private:
    Content m_content;
    Path m_itemsSource;
};

} // namespace Ostrel::UI
