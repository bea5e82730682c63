#pragma once

#include "platform/ui/controls/Control.h"

namespace Ostrel::UI {

// Holds one child inside a padding.
class Decorator : public Control {
    OSTREL_UI_OBJECT(Decorator, Control)

public:
    static const StyledProperty<std::shared_ptr<Control>> ChildProperty;
    static const StyledProperty<Thickness> PaddingProperty;

    std::shared_ptr<Control> Child() const;
    void SetChild(std::shared_ptr<Control> child);
    Thickness Padding() const;
    void SetPadding(Thickness padding);

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
};

} // namespace Ostrel::UI
