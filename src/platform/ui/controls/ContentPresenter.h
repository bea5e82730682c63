// ContentPresenter: shows one piece of content: a control as it is, other data through a data template (its
// ContentTemplate, else the first match up the tree), with the data as the built control's data context.
// Inside a content control's template it shows that control's content, which stays the content control's
// logical child.
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/templates/DataTemplate.h"

namespace Ostrel::UI {

class ContentPresenter : public Control {
    OSTREL_UI_OBJECT(ContentPresenter, Control)

public:
    static const StyledProperty<Value> ContentProperty;
    static const StyledProperty<DataTemplatePtr> ContentTemplateProperty;
    static const StyledProperty<Thickness> PaddingProperty;

    ContentPresenter();
    ~ContentPresenter() override;

    Value Content() const;
    void SetContent(Value value);
    DataTemplatePtr ContentTemplate() const;
    void SetContentTemplate(DataTemplatePtr value);
    // The control shown: the content itself or what the template built; null when nothing matched.
    const std::shared_ptr<Control>& Child() const { return m_child; }

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    void OnAttachedToLogicalTree(const LogicalTreeAttachmentEventArgs& e) override;

private:
    void UpdateChild();
    std::shared_ptr<Control> m_child;
    bool m_ownsChild = false;
};

} // namespace Ostrel::UI
