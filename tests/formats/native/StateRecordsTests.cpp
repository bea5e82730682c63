// State lists: the "_t" dispatch in both directions, every stored kind written and read back, and the limits
// and refusals of the list reader.
#include <gtest/gtest.h>

#include <cmath>

#include "VuruTestDocument.h"
#include "VuruTestSupport.h"
#include "formats/native/states/StateRecords.h"
#include "model/GroupLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ForeignComponent.h"
#include "model/components/NodeOverride.h"
#include "style/ImageFilters.h"
#include "style/TextStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"
#include "undo/ComponentStates.h"
#include "undo/LayerStates.h"
#include "undo/LayoutStates.h"
#include "undo/PostActionStates.h"
#include "undo/PrototypeStates.h"
#include "undo/StyleStates.h"
#include "undo/TextStates.h"
#include "undo/TreeStates.h"

namespace Ostrel::Formats {
namespace {

using namespace Undo;
using Ostrel::Testing::Written;
using UndoBase::StateList;
using UndoBase::StatePtr;

std::string StateListJson(const StateList& states) {
    return Written([&](VuruWriter& w) { WriteStateList(w, states); });
}

StateList ReadStateListText(std::string_view json, std::shared_ptr<Vaz::DocumentLayer> document = nullptr) {
    Storage::MemoryStream stream(std::vector<std::uint8_t>(json.begin(), json.end()));
    VuruReader reader(stream, std::move(document));
    reader.StreamReader().Read();
    StateList list;
    ReadStates(reader, list);
    return list;
}

template <class T, class... Args>
StatePtr MakeStateRecord(Args&&... args) {
    return std::make_shared<const T>(std::forward<Args>(args)...);
}

struct RoundTripCase {
    std::string Name;
    StatePtr State;
};

class StateRecordsTest : public ::testing::Test {
protected:
    std::shared_ptr<Testing::VuruTestDocument> document = Testing::VuruTestDocument::Make();
    Guid id = Guid::Parse("0a1b2c3d-0000-4000-8000-00000000abcd");
    Guid other = Guid::Parse("11111111-2222-4333-8444-555555555555");

    std::vector<RoundTripCase> EveryStoredKind() {
        auto fill = std::make_shared<const VazFill>(gfx::SKColor{0x80FF0000u});
        auto border = std::make_shared<VazBorder>();
        border->SetThickness(Maths::Thickness(3));
        auto shadow = std::make_shared<const VazShadowEffect>();
        auto blur = std::make_shared<VazBlurEffect>();
        blur->SetIsEnabled(true);
        auto filters = std::make_shared<ImageFilters>();
        auto style = std::make_shared<VazStyle>();
        style->AddFill(std::make_shared<VazFill>(gfx::SKColor{0xFF00FF00u}));
        auto layer = std::make_shared<Vaz::GroupLayer>(std::weak_ptr<Vaz::IDoc>(document->root));
        layer->SetName("Box");
        layer->SetPos(5, 6);
        auto page = std::make_shared<Vaz::PageLayer>(std::weak_ptr<Vaz::IDoc>(document->root));
        page->SetName("Second");
        auto nested =
            StateList{MakeStateRecord<SelectionState>(std::vector<IdPath>{{id}}), MakeStateRecord<EnterEditState>()};
        Maths::Matrix moved(2, 0.5f, 12, 0, 1, -4);
        auto component = std::make_shared<Vaz::ComponentLayer>(std::weak_ptr<Vaz::IDoc>(document->root));
        component->SetName("Button");
        component->SetSize({40, 20});
        auto library = std::make_shared<const Vaz::LibInfo>(Vaz::LibInfo{"https://example.test/lib", "Kit", other});
        auto foreign = std::make_shared<const Vaz::ForeignComponent>(library, component);
        Vaz::Rulers rulers;
        rulers.SetOrigin({4, -2});
        rulers.SetGuides(std::make_shared<const Vaz::Rulers::GuideArray>(Vaz::Rulers::GuideArray{10, 20}));
        auto grids = std::make_shared<Vaz::LayoutGrid::List>(
            Vaz::LayoutGrid::List{std::make_shared<Vaz::Grid>(), Vaz::Columns::MakeDefault()});
        return {
            {"Tree", MakeStateRecord<TreeState>(id, 3, other)},
            {"Create", MakeStateRecord<CreateState>(layer, 2, other)},
            {"Delete", MakeStateRecord<DeleteState>(id)},
            {"PageCreate", MakeStateRecord<PageCreateState>(page, 1, true)},
            {"PageMove", MakeStateRecord<PageMoveState>(id, 4)},
            {"PageDelete", MakeStateRecord<PageDeleteState>(id)},
            {"IsComponentPage", MakeStateRecord<IsComponentPageState>(id, true)},
            {"Mask", MakeStateRecord<MaskState>(id, true)},
            {"IgnoreMask", MakeStateRecord<IgnoreMaskState>(id, true)},
            {"MaskType", MakeStateRecord<MaskTypeState>(id, Vaz::MaskType::Luminance)},
            {"RenderMatrix", MakeStateRecord<RenderMatrixState>(id, moved)},
            {"LockAspect", MakeStateRecord<LockAspectState>(id, true)},
            {"Constraint", MakeStateRecord<ConstraintState>(id, std::uint8_t{5})},
            {"Size", MakeStateRecord<SizeState>(id, 120.5f, 80.25f)},
            {"Nudge", MakeStateRecord<NudgeState>(Vector2{1, 10})},
            {"TransformOperation", MakeStateRecord<TransformOperationState>(UndoBase::TransformOperationType{})},
            {"ResizeStrategy", MakeStateRecord<ResizeStrategyState>(id, 7)},
            {"ComponentTypeEnum", MakeStateRecord<ComponentTypeEnumState>(id, static_cast<Vaz::ComponentType>(12))},
            {"ComponentId", MakeStateRecord<ComponentIdState>(id, other)},
            {"Overrides", MakeStateRecord<OverridesState>(id, std::vector<std::shared_ptr<const Vaz::NodeOverride>>{})},
            {"InstanceScale", MakeStateRecord<InstanceScaleState>(id, 1.5f)},
            {"BackgroundInInstance", MakeStateRecord<BackgroundInInstanceState>(id, true)},
            {"BoolOp", MakeStateRecord<BoolOpState>(id, Vaz::BoolOp::Difference)},
            {"Name", MakeStateRecord<NameState>(id, std::string("Caf\xC3\xA9 \"1\""))},
            {"Name", MakeStateRecord<NameState>(id, std::string("Fixed"), true)},
            {"FlowHome", MakeStateRecord<FlowHomeState>(id, true)},
            {"FixPosition", MakeStateRecord<FixPositionState>(id, true)},
            {"KeepScroll", MakeStateRecord<KeepScrollState>(id, true)},
            {"Link", MakeStateRecord<LinkState>(id, std::optional<std::string>("back"))},
            {"Link", MakeStateRecord<LinkState>(id, std::nullopt)},
            {"ComponentName", MakeStateRecord<ComponentNameState>(id, std::string("Card"))},
            {"SyncComponent", MakeStateRecord<SyncComponentState>(foreign)},
            {"SyncComponent", MakeStateRecord<SyncComponentState>(nullptr)},
            {"LayoutStrategy", MakeStateRecord<LayoutStrategyState>(id, Vaz::LayoutStrategyType::AutoLayout)},
            {"AutoLayoutOrientation",
             MakeStateRecord<AutoLayoutOrientationState>(id, Vaz::LayoutOrientation::Vertical)},
            {"AutoLayoutSpacing", MakeStateRecord<AutoLayoutSpacingState>(id, -4.5f)},
            {"AutoLayoutPadding", MakeStateRecord<AutoLayoutPaddingState>(id, Maths::Thickness(8, 4, 8, 4))},
            {"AutoLayoutAlignment", MakeStateRecord<AutoLayoutAlignmentState>(id, Vaz::HorizontalAlignment::Distribute,
                                                                              Vaz::VerticalAlignment::Bottom)},
            {"AutoLayoutHorizontalSizing",
             MakeStateRecord<AutoLayoutHorizontalSizingState>(id, Vaz::SizingMode::Fixed)},
            {"AutoLayoutVerticalSizing", MakeStateRecord<AutoLayoutVerticalSizingState>(id, Vaz::SizingMode::Fixed)},
            {"AutoLayoutIncludeStrokes", MakeStateRecord<AutoLayoutIncludeStrokesState>(id, true)},
            {"AutoLayoutReverseZIndex", MakeStateRecord<AutoLayoutReverseZIndexState>(id, true)},
            {"AutoLayoutTextBaseline", MakeStateRecord<AutoLayoutTextBaselineState>(id, true)},
            {"AutoLayoutWrap", MakeStateRecord<AutoLayoutWrapState>(id, true)},
            {"AutoLayoutWrapDistribute", MakeStateRecord<AutoLayoutWrapDistributeState>(id, true)},
            {"AutoLayoutWrapSpacing", MakeStateRecord<AutoLayoutWrapSpacingState>(id, 12.5f)},
            {"LayoutStretch", MakeStateRecord<LayoutStretchState>(id, false, true)},
            {"LayoutPosition", MakeStateRecord<LayoutPositionState>(id, true)},
            {"LayoutMinMax", MakeStateRecord<LayoutMinMaxState>(id, 10.f, 0.f, 300.f, 40.5f)},
            {"Rulers", MakeStateRecord<RulersState>(id, rulers)},
            {"GridLayout", MakeStateRecord<GridLayoutState>(id, grids)},
            {"TextValue", MakeStateRecord<TextValueState>(id, std::optional<std::string>("Line\nTwo \"q\""))},
            {"TextValue", MakeStateRecord<TextValueState>(id, std::nullopt)},
            {"TextTruncate", MakeStateRecord<TextTruncateState>(id, true)},
            {"TextMaxLines", MakeStateRecord<TextMaxLinesState>(id, std::uint8_t{255})},
            {"DrawTextOnPath", MakeStateRecord<DrawTextOnPathState>(id, true)},
            {"TextWarpGlyphs", MakeStateRecord<TextWarpGlyphsState>(id, true)},
            {"TextBehavior", MakeStateRecord<TextBehaviorState>(id, TextBehavior::AutoHeight, 120.5f, 40)},
            {"Fills", MakeStateRecord<FillsState>(id, std::vector<std::shared_ptr<const VazFill>>{fill, fill})},
            {"Borders", MakeStateRecord<BordersState>(id, std::vector<std::shared_ptr<const VazBorder>>{border})},
            {"Shadows", MakeStateRecord<ShadowsState>(id, std::vector<std::shared_ptr<const VazShadowEffect>>{shadow})},
            {"InnerShadows",
             MakeStateRecord<InnerShadowsState>(id, std::vector<std::shared_ptr<const VazShadowEffect>>{})},
            {"Blur", MakeStateRecord<BlurState>(id, blur)},
            {"ImageFilters", MakeStateRecord<ImageFiltersState>(id, filters)},
            {"Tint", MakeStateRecord<TintState>(id, fill)},
            {"Opacity", MakeStateRecord<OpacityState>(id, 0.25f)},
            {"BlendMode", MakeStateRecord<BlendModeState>(id, static_cast<BlendingMode>(2))},
            {"WindingRule", MakeStateRecord<WindingRuleState>(id, static_cast<gfx::SKPathFillType>(1))},
            {"StartArrowhead", MakeStateRecord<StartArrowheadState>(id, static_cast<Paths::Arrowhead>(2))},
            {"EndArrowhead", MakeStateRecord<EndArrowheadState>(id, static_cast<Paths::Arrowhead>(5))},
            {"BorderOptions",
             MakeStateRecord<BorderOptionsState>(id, Vector2{4, 2}, static_cast<LineCap>(1), static_cast<LineJoin>(2))},
            {"Style", MakeStateRecord<StyleState>(id, style, std::make_shared<const TextStyle>(), other)},
            {"Selection", MakeStateRecord<SelectionState>(std::vector<IdPath>{{id}, {other, id}})},
            {"UpdateLayout", MakeStateRecord<UpdateLayoutState>(IdList{id, other})},
            {"Rebuild", MakeStateRecord<RebuildState>(IdList{id})},
            {"InstancesChanged", MakeStateRecord<InstancesChangedState>(IdList{other})},
            {"RefreshText", MakeStateRecord<RefreshTextState>(IdList{id})},
            {"EnterEdit", MakeStateRecord<EnterEditState>()},
            {"PostActions", MakeStateRecord<PostActionsState>(nested)},
        };
    }
};

// Every kind the undo model stores: "_t" first with the kind's name, and writing what was read gives the same
// text (so every field came back); records without shared objects also compare equal as values.
TEST_F(StateRecordsTest, EveryStoredKindRoundTrips) {
    for (const auto& [name, state] : EveryStoredKind()) {
        SCOPED_TRACE(name);
        auto json = StateListJson({state});
        ASSERT_EQ(json.rfind("[{\"_t\":\"" + name + "\"", 0), 0u) << json;
        auto read = ReadStateListText(json, document->root);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(typeid(*read[0]), typeid(*state));
        EXPECT_EQ(StateListJson(read), json);
    }
}

TEST_F(StateRecordsTest, PlainValueRecordsCompareEqualAfterReading) {
    for (const auto& state : StateList{
             MakeStateRecord<TreeState>(id, 3, other), MakeStateRecord<SizeState>(id, 1.25f, 2),
             MakeStateRecord<NameState>(id, std::string("n")), MakeStateRecord<NameState>(id, std::string("f"), true),
             MakeStateRecord<MaskTypeState>(id, Vaz::MaskType::Alpha),
             MakeStateRecord<LinkState>(id, std::optional<std::string>("abc")),
             MakeStateRecord<FixPositionState>(id, true), MakeStateRecord<ComponentNameState>(id, std::string("c")),
             MakeStateRecord<SelectionState>(std::vector<IdPath>{{id}, {}}),
             MakeStateRecord<BorderOptionsState>(id, Vector2{0, 0}, LineCap{}, LineJoin{})}) {
        auto read = ReadStateListText(StateListJson({state}));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_TRUE(read[0]->Equals(*state)) << StateListJson({state});
    }
}

TEST_F(StateRecordsTest, WrittenForms) {
    auto shortId = Written([&](VuruWriter& w) { w.WriteId(EncodedName::Empty, id); });
    struct Case {
        StatePtr State;
        std::string Json;
    } cases[] = {
        {MakeStateRecord<SelectionState>(std::vector<IdPath>{}), R"([{"_t":"Selection"}])"},
        {MakeStateRecord<SelectionState>(std::vector<IdPath>{{}}), R"([{"_t":"Selection","ids":[[]]}])"},
        {MakeStateRecord<UpdateLayoutState>(IdList{}), R"([{"_t":"UpdateLayout"}])"},
        {MakeStateRecord<PostActionsState>(StateList{}), R"([{"_t":"PostActions","actions":[]}])"},
        {MakeStateRecord<FillsState>(id, std::vector<std::shared_ptr<const VazFill>>{}),
         R"([{"_t":"Fills","id":)" + shortId + R"(,"fills":[]}])"},
        {MakeStateRecord<TintState>(id, nullptr), R"([{"_t":"Tint","id":)" + shortId + "}]"},
        {MakeStateRecord<BorderOptionsState>(id, Vector2{0, 0}, LineCap{}, LineJoin{}),
         R"([{"_t":"BorderOptions","id":)" + shortId + R"(,"borderOptions":{}}])"},
        {MakeStateRecord<TransformOperationState>(UndoBase::TransformOperationType::KeyboardMoveUp),
         R"([{"_t":"TransformOperation"}])"},
        {MakeStateRecord<NudgeState>(Vector2{1, 10}), R"([{"_t":"Nudge","value":[1,10]}])"},
        {MakeStateRecord<FlipHorizontalState>(id, true), R"([{"_t":"FlipHorizontal"}])"},
        {MakeStateRecord<OverridesState>(id, std::vector<std::shared_ptr<const Vaz::NodeOverride>>{}),
         R"([{"_t":"Overrides","id":)" + shortId + "}]"},
        {MakeStateRecord<LinkState>(id, std::nullopt), R"([{"_t":"Link","id":)" + shortId + R"(,"link":null}])"},
        {MakeStateRecord<NameState>(id, "a", true),
         R"([{"_t":"Name","id":)" + shortId + R"(,"name":"a","nameFixed":true}])"},
        {MakeStateRecord<FixPositionState>(id, false),
         R"([{"_t":"FixPosition","id":)" + shortId + R"(,"fixed":false}])"},
        {MakeStateRecord<SyncComponentState>(nullptr), R"([{"_t":"SyncComponent"}])"},
        {MakeStateRecord<DeletePrototypingLinkState>(id), R"([{"_t":"DeletePrototypingLink"}])"},
        {MakeStateRecord<ComponentTypeState>(id, "Button"), R"([{"_t":"ComponentType"}])"},
        {MakeStateRecord<LayoutMinMaxState>(id, 0.f, 0.f, 0.f, 0.f), R"([{"_t":"LayoutMinMax","id":)" + shortId + "}]"},
        {MakeStateRecord<LayoutMinMaxState>(id, 0.f, 0.f, 300.f, 0.f),
         R"([{"_t":"LayoutMinMax","id":)" + shortId + R"(,"maxWidth":300}])"},
        {MakeStateRecord<AutoLayoutPaddingState>(id, Maths::Thickness(8, 4, 8, 4)),
         R"([{"_t":"AutoLayoutPadding","id":)" + shortId + R"(,"padding":[8,4,8,4]}])"},
        {MakeStateRecord<RulersState>(id, Vaz::Rulers()),
         R"([{"_t":"Rulers","id":)" + shortId + R"(,"rulers":{"origin":[0,0],"guides":[],"vGuides":[]}}])"},
        {MakeStateRecord<GridLayoutState>(id, nullptr), R"([{"_t":"GridLayout","id":)" + shortId + "}]"},
        {MakeStateRecord<AutoLayoutAlignmentState>(id, Vaz::HorizontalAlignment::Distribute,
                                                   Vaz::VerticalAlignment::Bottom),
         R"([{"_t":"AutoLayoutAlignment","id":)" + shortId + R"(,"horizontal":3,"vertical":2}])"},
        {MakeStateRecord<TextValueState>(id, std::nullopt),
         R"([{"_t":"TextValue","id":)" + shortId + R"(,"text":null}])"},
        {MakeStateRecord<TextBehaviorState>(id, TextBehavior::Fixed, std::nanf(""), 20.f),
         R"([{"_t":"TextBehavior","id":)" + shortId + R"(,"behavior":2,"size":[1,20]}])"},
    };
    for (const auto& c : cases) EXPECT_EQ(StateListJson({c.State}), c.Json);
    EXPECT_EQ(StateListJson({}), "[]");
    EXPECT_TRUE(ReadStateListText("[]").empty());
}

TEST_F(StateRecordsTest, ReadingRules) {
    auto shortId = Written([&](VuruWriter& w) { w.WriteId(EncodedName::Empty, id); });
    // Properties before "_t" are skipped; unknown ones anywhere too, with their whole value.
    auto read = ReadStateListText(R"([{"id":)" + shortId + R"(,"_t":"Opacity","x":{"a":[1,[2]]},"opacity":0.5}])");
    auto* opacity = dynamic_cast<const OpacityState*>(read.at(0).get());
    ASSERT_NE(opacity, nullptr);
    EXPECT_TRUE(opacity->Id.IsEmpty());
    EXPECT_FLOAT_EQ(opacity->Opacity, 0.5f);

    read = ReadStateListText(R"([{"_t":"EnterEdit","a":[1,{"b":2}],"c":"d"},{"_t":"UpdateLayout"}])");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_NE(dynamic_cast<const EnterEditState*>(read[0].get()), nullptr);
    EXPECT_TRUE(dynamic_cast<const UpdateLayoutState&>(*read[1]).Ids.empty());

    // The low byte of a one-byte enumeration; an absent "transform" is the identity.
    read = ReadStateListText(
        R"([{"_t":"BlendMode","blendMode":258},{"_t":"TransformOperation","type":5},{"_t":"RenderMatrix"}])");
    EXPECT_EQ(static_cast<int>(dynamic_cast<const BlendModeState&>(*read[0]).BlendMode), 2);
    EXPECT_EQ(dynamic_cast<const TransformOperationState&>(*read[1]).Type,
              UndoBase::TransformOperationType::KeyboardMoveRightX10);
    EXPECT_TRUE(dynamic_cast<const RenderMatrixState&>(*read[2]).RenderTransform.IsIdentity());

    // A blur object without "enabled" is an enabled blur; a name record without "name" has the empty name and
    // is not fixed; a link record without "link" has no link.
    read = ReadStateListText(R"([{"_t":"Blur","blur":{}},{"_t":"Name"},{"_t":"Link","link":"x"},{"_t":"Link"}])");
    EXPECT_TRUE(dynamic_cast<const BlurState&>(*read[0]).Blur->IsEnabled());
    EXPECT_EQ(dynamic_cast<const NameState&>(*read[1]).Name, "");
    EXPECT_FALSE(dynamic_cast<const NameState&>(*read[1]).IsFixed);
    EXPECT_EQ(dynamic_cast<const LinkState&>(*read[2]).Link, "x");
    EXPECT_EQ(dynamic_cast<const LinkState&>(*read[3]).Link, std::nullopt);

    // Layout records: short padding arrays, byte codes, missing values and the rulers of the layer record form.
    read = ReadStateListText(
        R"([{"_t":"AutoLayoutPadding","padding":[1,2,3]},{"_t":"AutoLayoutHorizontalSizing","mode":257},)"
        R"({"_t":"LayoutStretch","growStretch":true},{"_t":"Rulers"},{"_t":"Rulers","rulers":{"guides":[5]}},)"
        R"({"_t":"GridLayout","layouts":[{"_t":"NOPE"},{"_t":"ROWS","count":3}]}])");
    EXPECT_EQ(dynamic_cast<const AutoLayoutPaddingState&>(*read[0]).Padding, Maths::Thickness());
    EXPECT_EQ(dynamic_cast<const AutoLayoutHorizontalSizingState&>(*read[1]).Mode, Vaz::SizingMode::Fixed);
    EXPECT_FALSE(dynamic_cast<const LayoutStretchState&>(*read[2]).IsStretch);
    EXPECT_TRUE(dynamic_cast<const LayoutStretchState&>(*read[2]).IsGrowStretch);
    EXPECT_TRUE(dynamic_cast<const RulersState&>(*read[3]).Rulers.IsEmpty());
    EXPECT_EQ(*dynamic_cast<const RulersState&>(*read[4]).Rulers.Guides(), Vaz::Rulers::GuideArray{5});
    const auto& grids = *dynamic_cast<const GridLayoutState&>(*read[5]).Layouts;
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0]->Type(), Vaz::GridLayoutType::Rows);

    // Text records: a missing "text" is the empty text, null is none; a behaviour code keeps its low byte.
    read = ReadStateListText(
        R"([{"_t":"TextValue"},{"_t":"TextValue","text":null},{"_t":"TextBehavior","behavior":258}])");
    EXPECT_EQ(dynamic_cast<const TextValueState&>(*read[0]).Text, "");
    EXPECT_EQ(dynamic_cast<const TextValueState&>(*read[1]).Text, std::nullopt);
    EXPECT_EQ(dynamic_cast<const TextBehaviorState&>(*read[2]).Behavior, TextBehavior::Fixed);
    EXPECT_EQ(dynamic_cast<const TextBehaviorState&>(*read[2]).Width, 0);

    // A library component is read into the reader's document with the library its record names.
    read = ReadStateListText(
        R"([{"_t":"SyncComponent","component":{"url":"u","libraryName":"L","component":{"_t":"component","name":"Kit button"}}}])",
        document->root);
    const auto& synced = dynamic_cast<const SyncComponentState&>(*read.at(0)).ForeignComponent;
    ASSERT_NE(synced, nullptr);
    EXPECT_EQ(synced->Library()->Name, "L");
    EXPECT_EQ(synced->Component()->Name(), "Kit button");
    EXPECT_EQ(synced->Component()->Document(), document->root);

    // Nested post actions keep their nesting.
    read =
        ReadStateListText(R"([{"_t":"PostActions","actions":[{"_t":"PostActions","actions":[{"_t":"EnterEdit"}]}]}])");
    auto& outer = dynamic_cast<const PostActionsState&>(*read.at(0));
    auto& inner = dynamic_cast<const PostActionsState&>(*outer.Actions.at(0));
    EXPECT_NE(dynamic_cast<const EnterEditState*>(inner.Actions.at(0).get()), nullptr);
}

// Lists from a file or a peer are decoded only through the table of stored kinds, within their limits.
TEST_F(StateRecordsTest, RefusedLists) {
    struct Case {
        std::string Json;
        std::string Message;
    } cases[] = {
        {R"([{"_t":"fills"}])", "unknown state kind \"fills\""},
        {R"([{"_t":"NoSuchKind","id":"x"}])", "unknown state kind \"NoSuchKind\""},
        {R"([{"_t":null}])", "not a string"},
        {R"([{"id":"x"}])", "without \"_t\""},
        {R"([{"_t":"FlipHorizontal"}])", "not read from stored histories"},
        {R"([{"_t":"CreatePrototypingLink"}])", "not read from stored histories"},
        {R"([{"_t":"ImportComponent"}])", "not read from stored histories"},
        {R"([{"_t":"Create","index":1}])", "layer must not be null"},
        {R"([{"_t":"PageCreate"}])", "page must not be null"},
        {R"([{"_t":"MaskType","maskType":300}])", "unsigned byte"},
        {R"([{"_t":"TextMaxLines","maxLines":300}])", "maxLines is not a byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        try {
            ReadStateListText(c.Json, document->root);
            ADD_FAILURE() << "read";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ReadStateListText(R"([{"_t":"FlipVertical"}])"), NotSupportedException);
    EXPECT_THROW(ReadStateListText(R"([{"_t":"Opacity","opacity":"x"}])"), std::exception);
    EXPECT_THROW(ReadStateListText(R"([{"_t":"FlowHome","flowHome":"true"}])"), std::exception);
    EXPECT_THROW(ReadStateListText(R"([3])"), std::exception);
}

TEST_F(StateRecordsTest, SizeLimits) {
    auto nested = [](int levels) {
        std::string json = "[]";
        for (int i = 0; i < levels; ++i) json = R"([{"_t":"PostActions","actions":)" + json + "}]";
        return json;
    };
    EXPECT_EQ(ReadStateListText(nested(StateReadLimits::MaxNesting)).size(), 1u);
    EXPECT_THROW(ReadStateListText(nested(StateReadLimits::MaxNesting + 1)), FormatException);

    std::string many = "[";
    for (std::size_t i = 0; i <= StateReadLimits::MaxStatesPerList; ++i) many += R"({"_t":"EnterEdit"},)";
    many.back() = ']';
    EXPECT_THROW(ReadStateListText(many), FormatException);

    std::string ids = R"([{"_t":"Rebuild","ids":[)";
    for (int i = 0; i <= 100000; ++i) ids += "\"\",";
    ids.back() = ']';
    ids += "}]";
    EXPECT_THROW(ReadStateListText(ids), FormatException);
}

TEST_F(StateRecordsTest, WritingAKindWithoutAStoredFormFails) {
    struct Unknown : UndoBase::StateRecord<Unknown> {
        bool operator==(const Unknown&) const = default;
    };
    std::string text;
    EXPECT_THROW(text = StateListJson({std::make_shared<const Unknown>()}), ArgumentOutOfRangeException);
    // A type that only derives from a stored kind is not that kind.
    struct Derived : EnterEditState {};
    EXPECT_THROW(text = StateListJson({std::make_shared<const Derived>()}), ArgumentOutOfRangeException);
}

} // namespace
} // namespace Ostrel::Formats
