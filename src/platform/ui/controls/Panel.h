#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/Controls.h"
#include "platform/ui/media/Brush.h"

namespace Ostrel::UI {

// Lays out several children (Children); draws its Background (without one it takes no pointer input of
// its own). The plain panel gives every child the whole area.
class Panel : public Control {
    OSTREL_UI_OBJECT(Panel, Control)

public:
    static const StyledProperty<IBrushPtr> BackgroundProperty;

    Panel();
    ~Panel() override;

    UI::Controls& Children() { return m_children; }
    const UI::Controls& Children() const { return m_children; }
    IBrushPtr Background() const;
    void SetBackground(IBrushPtr brush);

    void Render(DrawingContext& context) override;

protected:
    // A child's property that moves it within this panel changed (Canvas.Left, ZIndex...).
    static void AffectsParentArrange(const Property& property, const Type& parentType);
    static void AffectsParentMeasure(const Property& property, const Type& parentType);

private:
    void OnChildrenChanged(const NotifyCollectionChangedEventArgs& e);
    UI::Controls m_children;
    Subscription m_childrenChanged;
};

} // namespace Ostrel::UI
