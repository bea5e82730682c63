#include "platform/ui/controls/ContentPresenter.h"

#include "platform/ui/controls/TextBlock.h"

namespace Ostrel::UI {

constinit const StyledProperty<Value> ContentPresenter::ContentProperty{"Content", Owner<ContentPresenter>};
constinit const StyledProperty<DataTemplatePtr> ContentPresenter::ContentTemplateProperty{"ContentTemplate",
                                                                                          Owner<ContentPresenter>};
constinit const StyledProperty<Thickness> ContentPresenter::PaddingProperty{"Padding", Owner<ContentPresenter>};

OSTREL_UI_OBJECT_IMPL(ContentPresenter) {
    PropertyRegistry::Register(ContentProperty, ContentTemplateProperty, PaddingProperty);
    PaddingProperty.AffectsMeasure(StaticType());
}

ContentPresenter::ContentPresenter() = default;
ContentPresenter::~ContentPresenter() = default;

void ContentPresenter::UpdateChild() {
    if (m_child) {
        auto old = std::move(m_child);
        m_child.reset();
        RemoveVisualChild(*old);
        if (m_ownsChild) RemoveLogicalChild(*old);
    }
    m_ownsChild = false;
    Value content = Content();
    std::shared_ptr<Control> child = content.GetObject<Control>();
    if (!child && content.HasValue()) {
        DataTemplatePtr templ = ContentTemplate();
        if (!templ) templ = FindDataTemplate(*this, content);
        if (templ) {
            child = templ->Build(content);
            if (child) child->SetDataContext(content);
        } else {
            // Data without a template shows as its text.
            auto text = std::make_shared<TextBlock>();
            text->SetText(content.ToString());
            child = text;
        }
    }
    if (child) {
        // A control that already has a logical parent (the content control whose template this is) keeps it.
        m_ownsChild = child->Parent() == nullptr;
        if (m_ownsChild) AddLogicalChild(child);
        m_child = child;
        AddVisualChild(child);
    }
    InvalidateMeasure();
}

void ContentPresenter::OnAttachedToLogicalTree(const LogicalTreeAttachmentEventArgs& e) {
    Control::OnAttachedToLogicalTree(e);
    // Templates up the tree are known now.
    if (!m_child && Content().HasValue() && !Content().GetObject<Control>()) UpdateChild();
}

Size ContentPresenter::MeasureOverride(Size availableSize) {
    return LayoutHelper::MeasureChild(m_child.get(), availableSize, GetValue(PaddingProperty), Thickness());
}

Size ContentPresenter::ArrangeOverride(Size finalSize) {
    return LayoutHelper::ArrangeChild(m_child.get(), finalSize, GetValue(PaddingProperty), Thickness());
}

void ContentPresenter::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    if (&change.Property == &ContentProperty || &change.Property == &ContentTemplateProperty) UpdateChild();
}

Value ContentPresenter::Content() const { return GetValue(ContentProperty); }
void ContentPresenter::SetContent(Value value) { SetValue(ContentProperty, std::move(value)); }
DataTemplatePtr ContentPresenter::ContentTemplate() const { return GetValue(ContentTemplateProperty); }
void ContentPresenter::SetContentTemplate(DataTemplatePtr value) {
    SetValue(ContentTemplateProperty, std::move(value));
}

} // namespace Ostrel::UI
