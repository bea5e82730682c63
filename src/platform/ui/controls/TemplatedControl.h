// TemplatedControl: a control whose look is a control template (Template), built at its first templating
// (first measure, or ApplyTemplate). The template binds the control's own properties (background, border,
// padding) so that styles and views restyle it through them.
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/media/Brush.h"
#include "platform/ui/templates/ControlTemplate.h"

namespace Ostrel::UI {

struct TemplateAppliedEventArgs {
    // The names of the elements the template built.
    std::shared_ptr<UI::NameScope> NameScope;

    // The part of that name and type, or null.
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindPart(name));
    }
    StyledElement* FindPart(std::string_view name) const;
};

class TemplatedControl : public Control {
    OSTREL_UI_OBJECT(TemplatedControl, Control)

public:
    static const StyledProperty<ControlTemplatePtr> TemplateProperty;
    static const StyledProperty<IBrushPtr> BackgroundProperty;
    static const StyledProperty<IBrushPtr> BorderBrushProperty;
    static const StyledProperty<Thickness> BorderThicknessProperty;
    static const StyledProperty<Thickness> PaddingProperty;

    TemplatedControl();
    ~TemplatedControl() override;

    ControlTemplatePtr Template() const;
    void SetTemplate(ControlTemplatePtr value);
    IBrushPtr Background() const;
    void SetBackground(IBrushPtr value);
    Thickness Padding() const;
    void SetPadding(Thickness value);

    // Builds the template now unless it is built already (or there is none). A template that fails to build
    // leaves the control empty and logs the error; it is tried again after the next change of Template.
    void ApplyTemplate();
    // The root the template built, or null.
    const std::shared_ptr<Control>& TemplateRoot() const { return m_templateRoot; }
    // Raised after the template was built and joined the control, with its parts.
    Event<const TemplateAppliedEventArgs&>& TemplateApplied() { return m_templateApplied; }

protected:
    // The control finds its parts here.
    virtual void OnApplyTemplate(const TemplateAppliedEventArgs&) {}
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    void DropTemplate();
    std::shared_ptr<Control> m_templateRoot;
    bool m_templateTried = false;
    Event<const TemplateAppliedEventArgs&> m_templateApplied;
};

} // namespace Ostrel::UI
