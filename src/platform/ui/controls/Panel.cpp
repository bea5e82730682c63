#include "platform/ui/controls/Panel.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/media/DrawingContext.h"

namespace Ostrel::UI {

constinit const StyledProperty<IBrushPtr> Panel::BackgroundProperty{"Background", Owner<Panel>};

OSTREL_UI_OBJECT_IMPL(Panel) {
    PropertyRegistry::Register(BackgroundProperty);
    BackgroundProperty.AffectsRender(StaticType());
}

Panel::Panel() {
    m_children.SetValidator([](const std::shared_ptr<Control>& child) {
        if (child->Parent() || child->VisualParent())
            throw InvalidOperationException("The control already has a parent: remove it from its parent first.");
    });
    m_childrenChanged = m_children.CollectionChanged().Subscribe(
        [this](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) { OnChildrenChanged(e); });
}

Panel::~Panel() = default;

void Panel::OnChildrenChanged(const NotifyCollectionChangedEventArgs& e) {
    auto control = [](const std::any& item) { return std::any_cast<std::shared_ptr<Control>>(item); };
    switch (e.Action) {
        case NotifyCollectionChangedAction::Add:
            for (size_t i = 0; i < e.NewItems.size(); ++i) {
                auto child = control(e.NewItems[i]);
                InsertLogicalChild(size_t(e.NewStartingIndex) + i, child);
                InsertVisualChild(size_t(e.NewStartingIndex) + i, child);
            }
            break;
        case NotifyCollectionChangedAction::Remove:
            for (auto& item : e.OldItems) {
                auto child = control(item);
                RemoveLogicalChild(*child);
                RemoveVisualChild(*child);
            }
            break;
        case NotifyCollectionChangedAction::Move:
            MoveVisualChild(size_t(e.OldStartingIndex), size_t(e.NewStartingIndex));
            break;
        case NotifyCollectionChangedAction::Replace:
        case NotifyCollectionChangedAction::Reset:
            ClearLogicalChildren();
            ClearVisualChildren();
            for (auto& child : m_children) {
                AddLogicalChild(child);
                AddVisualChild(child);
            }
            break;
    }
    InvalidateMeasure();
}

void Panel::Render(DrawingContext& context) {
    if (auto background = Background()) context.DrawRectangle(background.get(), nullptr, Rect(Bounds().GetSize()));
}

void Panel::AffectsParentArrange(const Property& property, const Type& parentType) {
    property.AddClassHandler(Layoutable::StaticType(),
                             [&parentType](UIObject& sender, const UIPropertyChangedEventArgs&) {
                                 auto* parent = dynamic_cast<Layoutable*>(static_cast<Visual&>(sender).VisualParent());
                                 if (parent && parentType.IsAssignableFrom(parent->GetType()))
                                     parent->InvalidateArrange();
                             });
}

void Panel::AffectsParentMeasure(const Property& property, const Type& parentType) {
    property.AddClassHandler(Layoutable::StaticType(),
                             [&parentType](UIObject& sender, const UIPropertyChangedEventArgs&) {
                                 auto* parent = dynamic_cast<Layoutable*>(static_cast<Visual&>(sender).VisualParent());
                                 if (parent && parentType.IsAssignableFrom(parent->GetType()))
                                     parent->InvalidateMeasure();
                             });
}

// ---- Accessors

IBrushPtr Panel::Background() const { return GetValue(BackgroundProperty); }
void Panel::SetBackground(IBrushPtr brush) { SetValue(BackgroundProperty, std::move(brush)); }

} // namespace Ostrel::UI
