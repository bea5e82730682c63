// ContentControl: a templated control with one piece of content (a control, or data shown through a data
// template); its template shows it with a ContentPresenter bound to Content and ContentTemplate. A control
// given as content is the content control's logical child. HeaderedContentControl adds a header shown the same
// way.
#pragma once

#include "platform/ui/controls/TemplatedControl.h"
#include "platform/ui/templates/DataTemplate.h"

namespace Ostrel::UI {

class ContentControl : public TemplatedControl {
    OSTREL_UI_OBJECT(ContentControl, TemplatedControl)

public:
    static const StyledProperty<Value> ContentProperty;
    static const StyledProperty<DataTemplatePtr> ContentTemplateProperty;

    ContentControl();
    ~ContentControl() override;

    // A border carrying the control's background, border and padding around its content presenter
    // ("PART_ContentPresenter"): the plain look of content controls that have no theme template.
    static ControlTemplatePtr BorderedContentTemplate();

    Value Content() const;
    void SetContent(Value value);
    DataTemplatePtr ContentTemplate() const;
    void SetContentTemplate(DataTemplatePtr value);

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
};

class HeaderedContentControl : public ContentControl {
    OSTREL_UI_OBJECT(HeaderedContentControl, ContentControl)

public:
    static const StyledProperty<Value> HeaderProperty;
    static const StyledProperty<DataTemplatePtr> HeaderTemplateProperty;

    Value Header() const;
    void SetHeader(Value value);

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
};

} // namespace Ostrel::UI
