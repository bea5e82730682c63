// Data templates: how a piece of data (a view model, a text, a number) is shown. A template matches data by
// its type or by a function; the first matching template of the nearest element up the tree wins, then the
// application's. Tree data templates also name the children of an item; items-panel templates build the panel
// that lays out an items control's items.
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/data/Binding.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ostrel::UI {

class Panel;
class StyledElement;
class Type;

class IDataTemplate {
public:
    virtual ~IDataTemplate() = default;
    // Whether the template shows data. Never throws: data it does not know simply does not match.
    virtual bool Match(const Value& data) const = 0;
    // A new control showing data; its data context is set to data by whoever hosts it.
    virtual std::shared_ptr<Control> Build(const Value& data) const = 0;
};
using DataTemplatePtr = std::shared_ptr<IDataTemplate>;

class ITreeDataTemplate : public IDataTemplate {
public:
    // A binding whose value is the children of item (link it on the item's container); null when the
    // template names no children.
    virtual BindingPtr ItemsSelector(const Value& item) const = 0;
};
using TreeDataTemplatePtr = std::shared_ptr<ITreeDataTemplate>;

class FuncDataTemplate : public IDataTemplate {
public:
    using BuildFunction = std::function<std::shared_ptr<Control>(const Value& data)>;
    using MatchFunction = std::function<bool(const Value& data)>;
    // Matches data of dataType or a type derived from it (null data never matches).
    FuncDataTemplate(const Type& dataType, BuildFunction build);
    // Matches what match accepts.
    FuncDataTemplate(MatchFunction match, BuildFunction build);

    bool Match(const Value& data) const override;
    std::shared_ptr<Control> Build(const Value& data) const override;

private:
    MatchFunction m_match;
    BuildFunction m_build;
};

// A data template of tree items: the content of an item, and the path from the item to its children
// (ItemsSource).
class FuncTreeDataTemplate : public ITreeDataTemplate {
public:
    FuncTreeDataTemplate(const Type& dataType, FuncDataTemplate::BuildFunction build, Path itemsSource);
    FuncTreeDataTemplate(FuncDataTemplate::MatchFunction match, FuncDataTemplate::BuildFunction build,
                         Path itemsSource);

    bool Match(const Value& data) const override { return m_content.Match(data); }
    std::shared_ptr<Control> Build(const Value& data) const override { return m_content.Build(data); }
    BindingPtr ItemsSelector(const Value& item) const override;
    const Path& ItemsSource() const { return m_itemsSource; }

private:
    FuncDataTemplate m_content;
    Path m_itemsSource;
};

// Builds the panel of an items control, a new one each time.
using ItemsPanelTemplate = FuncTemplate<Panel>;

// The data templates an element (or the application) offers to the elements below it, in order.
using DataTemplates = std::vector<DataTemplatePtr>;
DataTemplates& ApplicationDataTemplates();

// The first template that matches data: the element's own templates, then each ancestor's, then the
// application's; null when none does.
DataTemplatePtr FindDataTemplate(const StyledElement& from, const Value& data);

} // namespace Ostrel::UI
