#include <gtest/gtest.h>

#include "ComponentsTestSupport.h"
#include "model/FrameLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

TEST(ConvertToComponent, CopiesTheFrameAndClonesItsChildrenUnderANewComponentId) {
    auto doc = ComponentsDoc::Make();
    auto frame = std::make_shared<FrameLayer>(doc->Weak());
    frame->SetName("Card");
    frame->SetSize({200, 120});
    frame->SetPos(30, 40);
    frame->SetBackgroundColor(gfx::SKColor(0xFF112233u));
    frame->SetIncludeBackgroundColorInInstance(true);
    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
    auto child = Rect(doc, "Badge", 10, 10, 40, 20);
    frame->Layers().Add(child);

    auto component = frame->ConvertToComponent();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->Name(), "Card");
    EXPECT_EQ(component->Size(), frame->Size());
    EXPECT_EQ(component->Transform(), frame->Transform());
    EXPECT_EQ(component->BackgroundColor(), frame->BackgroundColor());
    EXPECT_FALSE(component->IncludeBackgroundColorInInstance());
    EXPECT_NE(dynamic_cast<AutoLayoutStrategy*>(component->LayoutStrategy()), nullptr);
    EXPECT_NE(component->Id(), frame->Id());
    EXPECT_NE(component->GetComponentId(), Guid::Empty());
    EXPECT_NE(component->GetComponentId(), frame->ConvertToComponent()->GetComponentId());

    // The children are clones that keep their ids; the frame keeps its own.
    ASSERT_EQ(component->Layers().Count(), 1);
    const auto& copy = component->Layers().At(0);
    EXPECT_NE(copy, child);
    EXPECT_EQ(copy->Id(), child->Id());
    EXPECT_EQ(copy->Name(), "Badge");
    EXPECT_EQ(FirstFill(*copy), FirstFill(*child));
    ASSERT_EQ(frame->Layers().Count(), 1);
    EXPECT_EQ(frame->Layers().At(0), child);
}
