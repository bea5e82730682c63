#include "platform/ui/controls/TemplatedControl.h"

#include "platform/ui/core/UiLog.h"
#include "platform/ui/tree/NameScope.h"

namespace Ostrel::UI {

StyledElement* TemplateAppliedEventArgs::FindPart(std::string_view name) const {
    return NameScope ? NameScope->Find(name) : nullptr;
}

constinit const StyledProperty<ControlTemplatePtr> TemplatedControl::TemplateProperty{"Template",
                                                                                      Owner<TemplatedControl>};
constinit const StyledProperty<IBrushPtr> TemplatedControl::BackgroundProperty{"Background", Owner<TemplatedControl>};
constinit const StyledProperty<IBrushPtr> TemplatedControl::BorderBrushProperty{"BorderBrush", Owner<TemplatedControl>};
constinit const StyledProperty<Thickness> TemplatedControl::BorderThicknessProperty{"BorderThickness",
                                                                                    Owner<TemplatedControl>};
constinit const StyledProperty<Thickness> TemplatedControl::PaddingProperty{"Padding", Owner<TemplatedControl>};

OSTREL_UI_OBJECT_IMPL(TemplatedControl) {
    PropertyRegistry::Register(TemplateProperty, BackgroundProperty, BorderBrushProperty, BorderThicknessProperty,
                               PaddingProperty);
}

TemplatedControl::TemplatedControl() = default;

// The template's root loses its parent link in the base destructor, without detach notifications (the window
// may be going too).
TemplatedControl::~TemplatedControl() = default;

void TemplatedControl::ApplyTemplate() {
    if (m_templateRoot || m_templateTried) return;
    auto templ = Template();
    if (!templ) return;
    m_templateTried = true;
    TemplateResult result;
    try {
        result = templ->Build(*this);
    } catch (const std::exception& e) {
        UiLog::Write(LogLevel::Error, LogArea::Styling,
                     "The template of " + GetType().Name() + " failed to build: " + e.what());
        return;
    }
    if (!result.Root) return;
    m_templateRoot = result.Root;
    SetTemplateChildParent(*m_templateRoot, true);
    AddVisualChild(m_templateRoot);
    TemplateAppliedEventArgs args{result.NameScope};
    OnApplyTemplate(args);
    m_templateApplied.Raise(args);
    InvalidateMeasure();
}

void TemplatedControl::DropTemplate() {
    m_templateTried = false;
    if (!m_templateRoot) return;
    auto root = std::move(m_templateRoot);
    m_templateRoot.reset();
    RemoveVisualChild(*root);
    SetTemplateChildParent(*root, false);
}

Size TemplatedControl::MeasureOverride(Size availableSize) {
    ApplyTemplate();
    return LayoutHelper::MeasureChild(m_templateRoot.get(), availableSize, Thickness(), Thickness());
}

Size TemplatedControl::ArrangeOverride(Size finalSize) {
    return LayoutHelper::ArrangeChild(m_templateRoot.get(), finalSize, Thickness(), Thickness());
}

void TemplatedControl::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    if (&change.Property == &TemplateProperty) {
        DropTemplate();
        InvalidateMeasure();
    }
}

ControlTemplatePtr TemplatedControl::Template() const { return GetValue(TemplateProperty); }
void TemplatedControl::SetTemplate(ControlTemplatePtr value) { SetValue(TemplateProperty, std::move(value)); }
IBrushPtr TemplatedControl::Background() const { return GetValue(BackgroundProperty); }
void TemplatedControl::SetBackground(IBrushPtr value) { SetValue(BackgroundProperty, std::move(value)); }
Thickness TemplatedControl::Padding() const { return GetValue(PaddingProperty); }
void TemplatedControl::SetPadding(Thickness value) { SetValue(PaddingProperty, value); }

} // namespace Ostrel::UI
