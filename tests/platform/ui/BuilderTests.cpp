// A view written with the builder: bindings, resources, classes, local styles and children in one expression.
#include "UiTestSupport.h"

#include "platform/ui/contracts/INotifyPropertyChanged.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI::Testing {

namespace {

class BuilderVm final : public INotifyPropertyChanged {
public:
    Ostrel::PropertyChangedEvent& PropertyChanged() override { return m_changed; }
    double Level() const { return m_level; }
    void SetLevel(double v) {
        m_level = v;
        m_changed.Raise(*this, PropertyChangedEventArgs("Level"));
    }

private:
    double m_level = 0.25;
    Ostrel::PropertyChangedEvent m_changed;
};

OSTREL_PROPERTY_DEFINE(BuilderVm, Level, double, Writable)

std::shared_ptr<Control> BuildView(const std::shared_ptr<BuilderVm>& vm) {
    return Make<StackPanel>()
        .Set(StyledElement::DataContextProperty, Value(vm))
        .Resource("Accent", Value(IBrushPtr(Brush(0xFF00AA00))))
        .Styles({Style("Border.header", {{Layoutable::HeightProperty, 24.0}})})
        .Children({
            Make<Border>()
                .Name("Header")
                .Classes("header wide")
                .Margin(0, 0, 4, 0)
                .HAlign(HorizontalAlignment::Left)
                .Set(Border::BackgroundProperty, DynamicResource("Accent")),
            Make<Border>()
                .Name("Meter")
                .Bind(Visual::OpacityProperty, Path{&BuilderVm_Level}, BindingMode::TwoWay)
                .Child(Make<Border>().Width(10)),
        });
}

} // namespace

TEST_F(UiTest, BuilderMakesAWorkingView) {
    auto vm = std::make_shared<BuilderVm>();
    auto view = BuildView(vm);
    Show(view);
    auto* header = view->Find<Border>("Header");
    auto* meter = view->Find<Border>("Meter");
    ASSERT_TRUE(header && meter);
    EXPECT_TRUE(header->GetClasses().Contains("wide"));
    EXPECT_EQ(header->Margin(), Thickness(0, 0, 4, 0));
    EXPECT_EQ(header->GetValue(Layoutable::HeightProperty), 24.0);
    auto brush = std::dynamic_pointer_cast<const SolidColorBrush>(header->Background());
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->Color(), Color::FromArgb(0xFF00AA00));
    EXPECT_EQ(meter->Opacity(), 0.25);
    vm->SetLevel(0.5);
    EXPECT_EQ(meter->Opacity(), 0.5);
    meter->SetValue(Visual::OpacityProperty, 0.75);
    EXPECT_EQ(vm->Level(), 0.75);
    EXPECT_EQ(meter->Child()->GetValue(Layoutable::WidthProperty), 10.0);
}

} // namespace Ostrel::UI::Testing
