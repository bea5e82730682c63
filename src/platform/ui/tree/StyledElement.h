// StyledElement: the part of every element that styles and the logical tree need: name, classes and
// pseudo-classes, data context, logical parent and children, initialization and name scopes.
#pragma once

#include "platform/ui/core/LazyEvent.h"
#include "platform/ui/core/UIObject.h"
#include "platform/ui/styling/ThemeVariant.h"
#include "platform/ui/tree/Classes.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostrel::UI {

class IDataTemplate;
class NameScope;
class ResourceDictionary;
class StyledElement;
class Styles;

struct LogicalTreeAttachmentEventArgs {
    // The root of the logical tree joined or left (a top-level window).
    StyledElement* Root = nullptr;
    // The element whose parent changed (this one or an ancestor).
    StyledElement* Source = nullptr;
};

class StyledElement : public UIObject {
    OSTREL_UI_OBJECT(StyledElement, UIObject)

public:
    // The object bindings of this element and its descendants read from; inherited.
    static const StyledProperty<Value> DataContextProperty;
    static const DirectProperty<StyledElement, std::string> NameProperty;
    // The theme variant of this element and its descendants; Default follows the parent.
    static const StyledProperty<ThemeVariant> RequestedThemeVariantProperty;

    StyledElement();
    ~StyledElement() override;

    // ---- Identity and styling
    const std::string& Name() const { return m_name; }
    // Registered in the name scope above the element when it joins a logical tree.
    void SetName(std::string name);
    Classes& GetClasses() { return m_classes; }
    const Classes& GetClasses() const { return m_classes; }
    // The type type selectors match exactly; the element's own class unless it reports another.
    virtual const Type& StyleKey() const { return GetType(); }
    // For elements built by a control template: the control whose template built them.
    StyledElement* TemplatedParent() const { return m_templatedParent; }
    void SetTemplatedParent(StyledElement* parent) { m_templatedParent = parent; }

    Value DataContext() const;
    void SetDataContext(Value value);
    // Raised after the data context changed, also through inheritance.
    Event<>& DataContextChanged() { return m_dataContextChanged.Get(); }

    // ---- Logical tree
    StyledElement* Parent() const { return m_parent; }
    const std::vector<std::shared_ptr<StyledElement>>& LogicalChildren() const { return m_logicalChildren; }
    // Template-built elements this element stands parent to (see SetTemplateChildParent).
    const std::vector<StyledElement*>& TemplateChildren() const { return m_templateChildren; }
    bool IsAttachedToLogicalTree() const { return m_logicalRoot != nullptr; }
    // The root of the logical tree the element is in (a top-level window), or null.
    StyledElement* LogicalRoot() const { return m_logicalRoot; }
    Event<const LogicalTreeAttachmentEventArgs&>& AttachedToLogicalTree() { return m_attachedToLogicalTree.Get(); }
    Event<const LogicalTreeAttachmentEventArgs&>& DetachedFromLogicalTree() { return m_detachedFromLogicalTree.Get(); }

    // The element of that name in the element's name scope (its own or the nearest above), or null.
    StyledElement* FindName(std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindName(name));
    }

    // ---- Styles and resources
    // Styles that reach only this element and its descendants (made on first use).
    Styles& GetStyles();
    const Styles* TryStyles() const;
    ResourceDictionary& Resources();
    const ResourceDictionary* TryResources() const;
    // The nearest requested variant up the tree, else the application's.
    ThemeVariant ActualThemeVariant() const;
    // Raised on this element after the theme variant it uses changed.
    Event<>& ActualThemeVariantChanged();

    // The data templates this element offers to the content shown below it, first match wins.
    std::vector<std::shared_ptr<IDataTemplate>>& DataTemplates();

    // Internal: what styling keeps per element.
    struct StylingData;
    StylingData& Styling();
    StylingData* TryStyling() const { return m_styling.get(); }

    // ---- Initialization
    // Between BeginInit and the matching EndInit the element is being built; EndInit of the outermost pair
    // initializes it (once). An element never put through BeginInit is initialized when it joins a logical
    // tree.
    void BeginInit();
    void EndInit();
    bool IsInitialized() const { return m_initialized; }
    Event<>& Initialized() { return m_initializedEvent.Get(); }

protected:
    // Adds or removes a logical child (the owner of a child list calls these); a child with another parent
    // is an InvalidOperationException.
    void AddLogicalChild(std::shared_ptr<StyledElement> child);
    void InsertLogicalChild(std::size_t index, std::shared_ptr<StyledElement> child);
    void RemoveLogicalChild(StyledElement& child);
    void ClearLogicalChildren();

    virtual void OnAttachedToLogicalTree(const LogicalTreeAttachmentEventArgs& e);
    virtual void OnDetachedFromLogicalTree(const LogicalTreeAttachmentEventArgs& e);
    virtual void OnInitialized() {}
    virtual void OnDataContextChanged() {}
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    // This element is the root of a logical tree (a top-level window).
    void SetAsLogicalRoot();

    // Recomputes the inheritance parent (the logical parent, else the visual one).
    virtual void UpdateInheritanceParent();

    void SetPseudoClass(std::string_view name, bool on) { m_classes.SetPseudoClass(name, on); }
    // Makes this element the logical parent of a template-built element without listing it as a logical
    // child (styles and resources then reach it through this element; it joins and leaves logical trees and
    // follows theme changes with this element).
    void SetTemplateChildParent(StyledElement& child, bool attach);

private:
    friend class Application;
    // registerNames: the element's names go into the scope above (template-built elements keep theirs in the
    // template's scope).
    void SetParent(StyledElement* parent, bool registerNames = true);
    void NotifyAttachedToLogicalTree(const LogicalTreeAttachmentEventArgs& e);
    void NotifyDetachedFromLogicalTree(const LogicalTreeAttachmentEventArgs& e);
    void RegisterNames(NameScope& scope, bool add);
    void InitializeIfNeeded();
    void RaiseThemeVariantChanged();

    std::string m_name;
    Classes m_classes;
    StyledElement* m_parent = nullptr;
    StyledElement* m_logicalRoot = nullptr;
    StyledElement* m_templatedParent = nullptr;
    std::vector<std::shared_ptr<StyledElement>> m_logicalChildren;
    std::vector<StyledElement*> m_templateChildren;
    int m_initCount = 0;
    bool m_initialized = false;
    LazyEvent<const LogicalTreeAttachmentEventArgs&> m_attachedToLogicalTree;
    LazyEvent<const LogicalTreeAttachmentEventArgs&> m_detachedFromLogicalTree;
    LazyEvent<> m_initializedEvent;
    LazyEvent<> m_dataContextChanged;
    std::unique_ptr<StylingData> m_styling;
};

} // namespace Ostrel::UI
