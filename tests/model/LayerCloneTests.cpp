#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "platform/base/Exceptions.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {
// A layer kind that does not say how to construct a copy of itself.
class NoCloneLayer : public Layer {
public:
    NoCloneLayer() : Layer({}, false) {}

protected:
    void Dispose(bool disposing) override { Layer::Dispose(disposing); }
};

// group > (a, inner > b)
std::shared_ptr<TestLayer> MakeGroup() {
    auto group = TestLayer::Make();
    auto inner = TestLayer::Make();
    group->Layers().AddRange({TestLayer::Make(false), inner});
    inner->Layers().Add(TestLayer::Make(false));
    return group;
}

void CollectIds(Layer& layer, std::vector<Guid>& ids) {
    ids.push_back(layer.Id());
    for (const auto& child : layer.Layers()) CollectIds(*child, ids);
}

Layer::ExportOptionList Options(std::initializer_list<float> scales) {
    Layer::ExportOptionList list;
    for (float scale : scales) {
        auto option = std::make_shared<ExportOption>();
        option->SetScale(scale);
        list.push_back(option);
    }
    return list;
}
} // namespace

TEST(LayerCloneTest, CloningCopiesTheSubtreeWithNewOrKeptIds) {
    auto group = MakeGroup();
    std::vector<Guid> source;
    CollectIds(*group, source);

    auto fresh = group->Clone(nullptr, false, false);
    std::vector<Guid> freshIds;
    CollectIds(*fresh, freshIds);
    ASSERT_EQ(freshIds.size(), 4u);
    for (std::size_t i = 0; i < freshIds.size(); ++i) EXPECT_NE(freshIds[i], source[i]);
    EXPECT_EQ(fresh->NodesCount(), 4);

    auto kept = group->Clone(nullptr, true, false);
    std::vector<Guid> keptIds;
    CollectIds(*kept, keptIds);
    EXPECT_EQ(keptIds, source);
}

TEST(LayerCloneTest, CopiedChildrenAreAddedSilently) {
    auto group = MakeGroup();
    auto copy = group->Clone(nullptr, false, false);
    auto& child = dynamic_cast<TestLayer&>(*copy->Layers().At(1));
    EXPECT_EQ(child.parentChangedSilent, (std::vector<int>{1}));
    EXPECT_EQ(child.Parent(), copy.get());
}

TEST(LayerCloneTest, StateIsCopiedButUiStateIsNot) {
    auto parent = TestLayer::Make();
    auto layer = TestLayer::Make(false);
    parent->Layers().Add(layer);
    layer->SetSize({12, 34});
    layer->SetPos(5, 6);
    layer->SetIsVisible(false);
    layer->SetIsLocked(true);
    layer->SetIsMask(true);
    layer->SetMaskType(MaskType::Luminance);
    layer->SetIsSelected(true);
    layer->SetExpanded(true);
    layer->SetName("Logo");
    layer->SetLayerFlag(LayerFlags::IsNameFixed, true);
    layer->SetLayerFlag(LayerFlags::SmoothCorners, true); // a kind bit: copied by its kind only
    layer->SetBooleanOperation(BoolOp::Xor);
    layer->LayoutProperties().MinWidth = 7;
    layer->SetRawUserInfo(std::map<std::string, std::string>{{"k", "v"}});
    auto copy = layer->Clone(nullptr, false, false);
    EXPECT_FALSE(copy->IsVisible());
    EXPECT_TRUE(copy->IsLocked());
    EXPECT_TRUE(copy->IsMask());
    EXPECT_EQ(copy->MaskType(), MaskType::Luminance);
    EXPECT_FALSE(copy->IsSelected());
    EXPECT_TRUE(copy->Expanded());
    EXPECT_EQ(copy->Name(), "Logo");
    EXPECT_TRUE(copy->HasLayerFlag(LayerFlags::IsNameFixed));
    EXPECT_FALSE(copy->HasLayerFlag(LayerFlags::SmoothCorners));
    EXPECT_EQ(copy->BooleanOperation(), BoolOp::Xor);
    EXPECT_EQ(copy->Size().height, 34);
    EXPECT_EQ(copy->Transform(), layer->Transform());
    EXPECT_EQ(copy->LayoutProperties().MinWidth, 7);
    EXPECT_NE(&copy->LayoutProperties(), &layer->LayoutProperties());
    EXPECT_EQ(copy->RawUserInfo()->at("k"), "v");
    EXPECT_EQ(copy->GetTreeFlags(), TreeFlags::None); // follows its own parent when attached
    EXPECT_EQ(copy->Parent(), nullptr);
}

TEST(LayerCloneTest, CloneForAnInstanceLinksBackAndCopiesNoChildren) {
    auto frame = MakeGroup();
    frame->SetExpanded(true);
    auto copy = frame->Clone(nullptr, false, true);
    EXPECT_EQ(copy->Layers().Count(), 0);
    EXPECT_EQ(copy->ClonedFrom(), frame);
    EXPECT_FALSE(copy->Expanded());
    // A plain copy of that copy keeps the link to the component's layer.
    EXPECT_EQ(copy->Clone(nullptr, false, false)->ClonedFrom(), frame);
}

TEST(LayerCloneTest, InstancesCopyTheirChildrenOnlyOnceBuilt) {
    auto instance = TestLayer::Make(true, LayerKind::Instance);
    instance->Layers().Add(TestLayer::Make(false));
    EXPECT_EQ(instance->Clone(nullptr, false, false)->Layers().Count(), 0);
    instance->SetLayoutFlag(LayoutFlags::InstanceChildrenBuilt, true);
    EXPECT_EQ(instance->Clone(nullptr, false, false)->Layers().Count(), 1);
}

TEST(LayerCloneTest, AKindWithoutCloneConstructCannotBeCloned) {
    auto layer = std::make_shared<NoCloneLayer>();
    EXPECT_THROW(layer->Clone(nullptr, false, false), NotSupportedException);
}

TEST(LayerCloneTest, ExportOptionsKeepTheirObjects) {
    auto layer = TestLayer::Make(false);
    layer->ApplyExportOptions(Options({1, 2, 3}));
    auto held = *layer->ExportOptions();
    layer->ApplyExportOptions(Options({0.5f, 4}));
    ASSERT_EQ(layer->ExportOptions()->size(), 2u);
    EXPECT_EQ((*layer->ExportOptions())[0], held[0]);
    EXPECT_EQ((*layer->ExportOptions())[1], held[1]);
    EXPECT_EQ(held[1]->Scale(), 4);
    auto two = *layer->ExportOptions();
    layer->ApplyExportOptions(Options({1, 1, 1, 1}));
    ASSERT_EQ(layer->ExportOptions()->size(), 4u);
    EXPECT_EQ((*layer->ExportOptions())[1], two[1]);
    layer->ApplyExportOptions({});
    EXPECT_EQ(layer->ExportOptions(), Layer::EmptyExportOptions());
    // Cloning takes the options over into objects of the copy's own.
    layer->ApplyExportOptions(Options({2}));
    auto copy = layer->Clone(nullptr, false, false);
    EXPECT_NE((*copy->ExportOptions())[0], (*layer->ExportOptions())[0]);
    EXPECT_EQ(*(*copy->ExportOptions())[0], *(*layer->ExportOptions())[0]);
}

TEST(ExportOptionTest, ScaleIsTruncatedAndNaNSizesCompareEqual) {
    ExportOption option;
    option.SetScale(0.125f);
    EXPECT_FLOAT_EQ(option.Scale(), 0.12f);
    option.SetScale(-0.567f);
    EXPECT_FLOAT_EQ(option.Scale(), -0.56f);
    option.SetScale(3);
    EXPECT_EQ(option.Scale(), 3);
    ExportOption a, b;
    a.SetSize(std::numeric_limits<float>::quiet_NaN());
    b.SetSize(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(a, b);
    b.SetNaming(ExportNamingScheme::PrimaryPrefix);
    EXPECT_FALSE(a == b);
}

namespace {
// A layer kind with state of its own, copied in the kind's step after the base step.
class CornerLayer : public TestLayer {
public:
    explicit CornerLayer(std::weak_ptr<Vaz::IDoc> doc) : TestLayer(std::move(doc), false) {}
    float radius = 0;
    std::vector<std::string> steps;

    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<Vaz::IDoc>& doc) override {
        steps.push_back("construct");
        return std::make_shared<CornerLayer>(doc);
    }
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override {
        steps.push_back("fill");
        TestLayer::CloneFill(target, keepIds, forInstance);
        auto& corner = dynamic_cast<CornerLayer&>(target);
        corner.radius = radius;
        corner.SetLayerFlag(LayerFlags::SmoothCorners, HasLayerFlag(LayerFlags::SmoothCorners));
    }
};
} // namespace

TEST(LayerCloneTest, CloningIsConstructThenFillAndEachKindAddsItsState) {
    auto doc = TestDoc::Make();
    auto source = std::make_shared<CornerLayer>(std::dynamic_pointer_cast<Vaz::IDoc>(doc->shared_from_this()));
    source->radius = 8;
    source->SetName("Card");
    source->SetLayerFlag(LayerFlags::SmoothCorners, true);
    auto copy = source->Clone(std::dynamic_pointer_cast<Vaz::IDoc>(doc->shared_from_this()), false, false);
    EXPECT_EQ(source->steps, (std::vector<std::string>{"construct", "fill"}));
    auto* corner = dynamic_cast<CornerLayer*>(copy.get());
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->radius, 8);
    EXPECT_EQ(corner->Name(), "Card");
    EXPECT_TRUE(corner->HasLayerFlag(LayerFlags::SmoothCorners));
    EXPECT_EQ(corner->Document().get(), static_cast<Vaz::IDoc*>(doc.get()));
}
