#include "platform/ui/tree/StyledElement.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/styling/StylingData.h"
#include "platform/ui/tree/NameScope.h"

#include <algorithm>

namespace Ostrel::UI {

constinit const StyledProperty<Value> StyledElement::DataContextProperty{
    "DataContext", Owner<StyledElement>, {}, PropertyOptions{.Inherits = true}};
constinit const DirectProperty<StyledElement, std::string> StyledElement::NameProperty{
    "Name", Owner<StyledElement>, [](const StyledElement& e) { return e.Name(); },
    [](StyledElement& e, const std::string& name) { e.SetName(name); }};

const StyledProperty<ThemeVariant> StyledElement::RequestedThemeVariantProperty{"RequestedThemeVariant",
                                                                                Owner<StyledElement>};

OSTREL_UI_OBJECT_IMPL(StyledElement) {
    PropertyRegistry::Register(DataContextProperty, NameProperty, NameScope::NameScopeProperty,
                               RequestedThemeVariantProperty);
    RequestedThemeVariantProperty.AddClassHandler(StaticType(),
                                                  [](UIObject& sender, const UIPropertyChangedEventArgs&) {
                                                      auto& element = static_cast<StyledElement&>(sender);
                                                      NotifyResourcesChanged();
                                                      element.RaiseThemeVariantChanged();
                                                  });
}

StyledElement::StyledElement() = default;

StyledElement::~StyledElement() {
    if (m_parent) std::erase(m_parent->m_templateChildren, this);
    if (m_logicalRoot == this) Application::Current().UnregisterRoot(*this);
    if (m_styling) {
        // Frames and links refer to this element: drop them before the value store goes.
        m_styling->candidateWatch.clear();
        m_styling->candidates.clear();
        m_styling->instances.clear();
        m_styling->links.clear();
    }
    for (auto& child : m_logicalChildren) {
        if (child->m_parent == this) child->m_parent = nullptr;
    }
    for (auto* child : m_templateChildren) {
        if (child->m_parent == this) child->m_parent = nullptr;
    }
}

void StyledElement::SetName(std::string name) {
    if (name == m_name) return;
    std::shared_ptr<NameScope> scope = m_parent ? NameScope::FindNameScope(*m_parent) : nullptr;
    if (scope && !m_name.empty() && scope->Find(m_name) == this) scope->Unregister(m_name);
    std::string old = std::exchange(m_name, std::move(name));
    if (scope && !m_name.empty()) scope->Register(m_name, *this);
    RaisePropertyChanged(NameProperty, Value(old), Value(m_name), BindingPriority::LocalValue);
}

StyledElement* StyledElement::FindName(std::string_view name) const {
    auto scope = NameScope::FindNameScope(*this);
    return scope ? scope->Find(name) : nullptr;
}

void StyledElement::BeginInit() { ++m_initCount; }

void StyledElement::EndInit() {
    if (m_initCount == 0) throw InvalidOperationException("BeginInit was not called.");
    if (--m_initCount == 0) InitializeIfNeeded();
}

void StyledElement::InitializeIfNeeded() {
    if (m_initialized || m_initCount > 0) return;
    m_initialized = true;
    OnInitialized();
    m_initializedEvent.Raise();
}

void StyledElement::SetAsLogicalRoot() {
    if (m_logicalRoot == this) return;
    m_logicalRoot = this;
    Application::Current().RegisterRoot(*this);
}

void StyledElement::AddLogicalChild(std::shared_ptr<StyledElement> child) {
    InsertLogicalChild(m_logicalChildren.size(), std::move(child));
}

void StyledElement::InsertLogicalChild(std::size_t index, std::shared_ptr<StyledElement> child) {
    if (!child) throw ArgumentNullException("child");
    if (child->m_parent == this) return;
    if (child->m_parent)
        throw InvalidOperationException("The control already has a logical parent: remove it from its parent first.");
    index = std::min(index, m_logicalChildren.size());
    auto* raw = child.get();
    m_logicalChildren.insert(m_logicalChildren.begin() + std::ptrdiff_t(index), std::move(child));
    raw->SetParent(this);
}

void StyledElement::RemoveLogicalChild(StyledElement& child) {
    auto it = std::find_if(m_logicalChildren.begin(), m_logicalChildren.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == m_logicalChildren.end()) return;
    auto keep = *it; // alive until its detach notifications have run
    m_logicalChildren.erase(it);
    keep->SetParent(nullptr);
}

void StyledElement::ClearLogicalChildren() {
    auto children = std::move(m_logicalChildren);
    m_logicalChildren.clear();
    for (auto& child : children) child->SetParent(nullptr);
}

void StyledElement::RegisterNames(NameScope& scope, bool add) {
    if (!m_name.empty()) {
        if (add)
            scope.Register(m_name, *this);
        else if (scope.Find(m_name) == this)
            scope.Unregister(m_name);
    }
    // An element with a scope of its own keeps its descendants' names there.
    if (NameScope::GetNameScope(*this)) return;
    for (auto& child : m_logicalChildren) child->RegisterNames(scope, add);
}

void StyledElement::SetParent(StyledElement* parent, bool registerNames) {
    if (parent == m_parent) return;
    if (m_parent && registerNames) {
        if (auto scope = NameScope::FindNameScope(*m_parent)) RegisterNames(*scope, false);
    }
    StyledElement* oldRoot = m_logicalRoot == this ? nullptr : m_logicalRoot;
    m_parent = parent;
    if (parent && registerNames) {
        if (auto scope = NameScope::FindNameScope(*parent)) RegisterNames(*scope, true);
    }
    UpdateInheritanceParent();
    StyledElement* newRoot = parent ? parent->m_logicalRoot : nullptr;
    if (oldRoot && oldRoot != newRoot) NotifyDetachedFromLogicalTree({oldRoot, this});
    if (newRoot && m_logicalRoot != newRoot) NotifyAttachedToLogicalTree({newRoot, this});
}

void StyledElement::NotifyAttachedToLogicalTree(const LogicalTreeAttachmentEventArgs& e) {
    if (m_logicalRoot == e.Root) return;
    m_logicalRoot = e.Root;
    InitializeIfNeeded();
    ApplyStyles(*this);
    OnAttachedToLogicalTree(e);
    m_attachedToLogicalTree.Raise(e);
    auto children = m_logicalChildren;
    for (auto& child : children) child->NotifyAttachedToLogicalTree(e);
    for (auto* child : std::vector<StyledElement*>(m_templateChildren)) child->NotifyAttachedToLogicalTree(e);
}

void StyledElement::NotifyDetachedFromLogicalTree(const LogicalTreeAttachmentEventArgs& e) {
    if (!m_logicalRoot) return;
    m_logicalRoot = nullptr;
    RemoveStyles(*this);
    OnDetachedFromLogicalTree(e);
    m_detachedFromLogicalTree.Raise(e);
    auto children = m_logicalChildren;
    for (auto& child : children) child->NotifyDetachedFromLogicalTree(e);
    for (auto* child : std::vector<StyledElement*>(m_templateChildren)) child->NotifyDetachedFromLogicalTree(e);
}

void StyledElement::OnAttachedToLogicalTree(const LogicalTreeAttachmentEventArgs&) {}
void StyledElement::OnDetachedFromLogicalTree(const LogicalTreeAttachmentEventArgs&) {}

void StyledElement::UpdateInheritanceParent() { SetInheritanceParent(m_parent); }

void StyledElement::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    UIObject::OnPropertyChanged(change);
    if (&change.Property == &DataContextProperty) {
        OnDataContextChanged();
        m_dataContextChanged.Raise();
    }
}

// ---- Styles and resources

StyledElement::StylingData& StyledElement::Styling() {
    if (!m_styling) m_styling = std::make_unique<StylingData>();
    return *m_styling;
}

Styles& StyledElement::GetStyles() {
    auto& data = Styling();
    if (!data.styles) {
        data.styles = std::make_unique<Styles>();
        // Styles added while the element is in a tree apply at once, to it and everything below it.
        data.stylesChanged = data.styles->Changed().Subscribe([this] {
            if (IsAttachedToLogicalTree()) ReapplyStylesDeep(*this);
        });
    }
    return *data.styles;
}

const Styles* StyledElement::TryStyles() const { return m_styling ? m_styling->styles.get() : nullptr; }

ResourceDictionary& StyledElement::Resources() {
    auto& data = Styling();
    if (!data.resources) data.resources = std::make_unique<ResourceDictionary>();
    return *data.resources;
}

const ResourceDictionary* StyledElement::TryResources() const {
    return m_styling ? m_styling->resources.get() : nullptr;
}

ThemeVariant StyledElement::ActualThemeVariant() const {
    for (const StyledElement* e = this; e; e = Detail::StyleParent(*e)) {
        ThemeVariant requested = e->GetValue(RequestedThemeVariantProperty);
        if (!requested.IsDefault()) return requested;
    }
    return Application::Current().ActualThemeVariant();
}

std::vector<std::shared_ptr<IDataTemplate>>& StyledElement::DataTemplates() { return Styling().dataTemplates; }

Event<>& StyledElement::ActualThemeVariantChanged() { return Styling().actualThemeVariantChanged.Get(); }

void StyledElement::RaiseThemeVariantChanged() {
    if (m_styling) m_styling->actualThemeVariantChanged.Raise();
    auto children = m_logicalChildren;
    for (auto& child : children) {
        if (child->GetValue(RequestedThemeVariantProperty).IsDefault()) child->RaiseThemeVariantChanged();
    }
    for (auto* child : std::vector<StyledElement*>(m_templateChildren)) {
        if (child->GetValue(RequestedThemeVariantProperty).IsDefault()) child->RaiseThemeVariantChanged();
    }
}

void StyledElement::SetTemplateChildParent(StyledElement& child, bool attach) {
    if (attach) {
        if (std::find(m_templateChildren.begin(), m_templateChildren.end(), &child) == m_templateChildren.end())
            m_templateChildren.push_back(&child);
        child.SetParent(this, false);
    } else {
        std::erase(m_templateChildren, &child);
        if (child.m_parent == this) child.SetParent(nullptr, false);
    }
}

// ---- Accessors

Value StyledElement::DataContext() const { return GetValue(DataContextProperty); }
void StyledElement::SetDataContext(Value value) { SetValue(DataContextProperty, std::move(value)); }

} // namespace Ostrel::UI
