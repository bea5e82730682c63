// Prototype links, provenance records, slices and hotspots, the selection summary and layer queries.
#include <gtest/gtest.h>

#include <memory>

#include "app/base/ILaunchService.h"
#include "app/base/ShortGuid.h"
#include "model/CropLayer.h"
#include "model/Flow.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/LayerExtensions.h"
#include "model/LayerInfoRecords.h"
#include "model/PageLayer.h"
#include "model/RectangleLayer.h"
#include "model/Selection.h"
#include "model/ShapeLayer.h"
#include "model/SliceLayer.h"
#include "model/TextLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/InstanceLayer.h"
#include "style/ColorVariable.h"

namespace Ostrel::Vaz {
namespace {

std::shared_ptr<RectangleLayer> RecordsRect(float x = 0, float y = 0, float w = 10, float h = 10) {
    auto rect = std::make_shared<RectangleLayer>(std::weak_ptr<IDoc>{});
    rect->Resize(ResizeReasons::Initialization, w, h);
    rect->UpdatePaths();
    rect->SetPos(x, y);
    return rect;
}

template <class T>
std::shared_ptr<T> RecordsMake() {
    return std::make_shared<T>(std::weak_ptr<IDoc>{});
}

// ---- Flows

TEST(FlowLinkTest, ParsesAndWritesEveryKind) {
    Guid id = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    std::string shortId = ShortGuid::ToShortGuid(id);
    struct RecordsCase {
        std::optional<std::string> text;
        bool flow;
        std::optional<std::string> written;
    } cases[] = {
        {std::nullopt, false, std::nullopt},
        {"back", true, "back"},
        {"BaCk", true, "back"},
        {"Automatic", true, "automatic"},
        {"backs", false, std::nullopt},
        {shortId, true, shortId},
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true, shortId},
        {"{0f8fad5b-d9cb-469f-a165-70867728950e}", true, shortId},
        // A damaged 22-character id is no link, never a failure of the load that reads it.
        {"not a short id at all!", false, std::nullopt},
        {"*********************~", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(null)"));
        std::shared_ptr<const FlowArray> flows;
        ASSERT_NO_THROW(flows = FlowLink::Parse(c.text ? std::optional<std::string_view>(*c.text) : std::nullopt));
        ASSERT_EQ(flows->size(), c.flow ? 1u : 0u);
        if (!c.flow) {
            EXPECT_EQ(flows, FlowLink::Empty());
            continue;
        }
        EXPECT_EQ(flows->front().Trigger, ClickFlowTrigger::Instance());
        EXPECT_EQ(FlowLink::ToStoredText(flows->front()), c.written);
    }
    EXPECT_EQ(UnresolvedFlowLink(std::nullopt).ToText(), std::nullopt);
    EXPECT_EQ(EmptyFlowLink::Instance()->ToText(), std::nullopt);
}

TEST(FlowLinkTest, LayerFlowsAreCopiedWithTheLayer) {
    auto hotspot = RecordsMake<HotspotLayer>();
    EXPECT_TRUE(hotspot->Flows()->empty());
    auto flows = FlowLink::Parse("back");
    hotspot->SetFlows(flows);
    auto copy = hotspot->Clone(nullptr, false, false);
    EXPECT_EQ(copy->Flows(), flows);
    EXPECT_EQ(copy->Name(), "Hotspot");
}

// ---- Provenance records

TEST(LayerInfoTest, TextFormsAndEquality) {
    EXPECT_EQ(LayerPhotoInfo("p1", "i1", std::nullopt, 1, 1, std::nullopt).ToString(), "Tovik: p1");
    EXPECT_EQ(LayerPhotoInfo(std::nullopt, "i1", std::nullopt, 1, 1, std::nullopt).ToString(), "Skiv: i1");
    EXPECT_EQ(LayerPhotoInfo(std::nullopt, std::nullopt, std::nullopt, 1, 1, std::nullopt).ToString(), "Shit");
    EXPECT_EQ(LayerIconInfo("home", 24, true, "u").ToString(), "Icon: home 24 colored:True");
    EXPECT_EQ(LayerBitmapInfo(false, BackgroundRemovalState::Done).ToString(),
              "Bitmap: upscaler:False backgroundRemove:Done");
    EXPECT_EQ(LayerAvatarInfo(AvatarType::Local, "a7").ToString(), "Avatar: a7 Local");
    EXPECT_EQ(LayerTextGenerationInfo(DataType::Person, DataFieldType::FullName, "{0}").ToString(),
              "TextGeneration: Person.FullName {0}");
    EXPECT_EQ(LayerFigmaInfo("1:2", "FRAME").ToString(), "Id: 1:2 FRAME");

    LayerIconInfo icon("x", 1, false, "u");
    LayerAvatarInfo avatar(AvatarType::Morvane, "x");
    EXPECT_FALSE(InfoEquals(&icon, &avatar));
    LayerIconInfo same("x", 1, false, "u");
    EXPECT_TRUE(InfoEquals(&icon, &same));
    EXPECT_TRUE(InfoEquals(nullptr, nullptr));
    EXPECT_STREQ(DataFieldTypeExtensions::GetLocalizationKeyName(DataFieldType::DayOfWeek), "DataGeneration_Menu_Week");
    EXPECT_EQ(DataFieldTypeExtensions::GetExample(DataFieldType::City), "Bridgeton");
    EXPECT_THROW(DataFieldTypeExtensions::GetExample(static_cast<DataFieldType>(32)), std::out_of_range);
}

// ---- Slices and hotspots

TEST(SliceLayerTest, HiddenWithoutDisplaySettingsUnlessSelected) {
    auto slice = RecordsMake<SliceLayer>();
    EXPECT_EQ(slice->Name(), "Slice");
    EXPECT_TRUE(slice->HasUiFlag(UiFlags::NotDrawnWithContent));
    EXPECT_FALSE(slice->IsHitTestable());
    EXPECT_FALSE(slice->IsDraw(false, false));
    EXPECT_TRUE(slice->IsDraw(true, false)); // under an overlay node
    slice->SetIsSelected(true);
    EXPECT_TRUE(slice->IsDraw(false, false));
    EXPECT_FALSE(slice->IsDraw(false, true)); // never into PDF output

    auto hotspot = RecordsMake<HotspotLayer>();
    EXPECT_FALSE(hotspot->IsHitTestable());
    hotspot->SetIsSelected(true);
    EXPECT_TRUE(hotspot->IsHitTestable());
}

TEST(SliceLayerTest, CloneKeepsBackgroundAndVariable) {
    auto slice = RecordsMake<SliceLayer>();
    auto variable = std::make_shared<ColorVariable>(Guid::NewGuid(), "Brand", gfx::SKColor{0xFF000000u},
                                                    ColorVariableType::Primary, 0);
    variable->SetValue(gfx::SKColor{0xFF102030u});
    slice->SetColorVariable(variable);
    slice->SetLayerFlag(LayerFlags::HasBackground, true);
    EXPECT_EQ(slice->BackgroundColor(), gfx::SKColor{0xFF102030u});
    auto copy = std::dynamic_pointer_cast<SliceLayer>(slice->Clone(nullptr, false, false));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ColorVariable(), variable);
    EXPECT_EQ(copy->BackgroundColor(), gfx::SKColor{0xFF102030u});
    EXPECT_TRUE(copy->HasLayerFlag(LayerFlags::HasBackground));
    variable->SetValue(gfx::SKColor{0xFF000000u});
    EXPECT_EQ(copy->BackgroundColor(), gfx::SKColor{0xFF000000u});
}

// ---- Selection

TEST(SelectionTest, FlagsOfSingleAndSeveralLayers) {
    EXPECT_EQ(Selection({}, true, true).Flags(), Pick::Empty);

    auto page = RecordsMake<PageLayer>();
    auto component = RecordsMake<ComponentLayer>();
    page->Layers().Add(component);
    EXPECT_EQ(Selection({component}, false, false).Flags() &
                  (Pick::Single | Pick::Component | Pick::Frame | Pick::RootFrame | Pick::NestedFrame),
              Pick::Single | Pick::Component | Pick::Frame | Pick::RootFrame);

    auto outer = RecordsMake<FrameLayer>();
    auto inner = RecordsMake<FrameLayer>();
    outer->Layers().Add(inner);
    EXPECT_TRUE(Selection({inner}, false, false).Has(Pick::NestedFrame));

    Selection instance({RecordsMake<InstanceLayer>()}, false, false);
    EXPECT_TRUE(instance.Has(Pick::Instance));
    EXPECT_FALSE(instance.Has(Pick::Frame));
    EXPECT_TRUE(Selection({RecordsRect()}, false, false).Has(Pick::Path | Pick::Shape));
    Selection crop({RecordsMake<CropLayer>()}, false, false);
    EXPECT_TRUE(crop.Has(Pick::Crop));
    EXPECT_FALSE(crop.Has(Pick::Path));

    std::vector<std::shared_ptr<Layer>> many;
    for (int i = 0; i < 100; ++i) many.push_back(RecordsRect());
    EXPECT_FALSE(Selection(many, false, false).Has(Pick::Huge));
    many.push_back(RecordsRect());
    EXPECT_TRUE(Selection(many, false, false).Has(Pick::Multi | Pick::Huge));

    auto photo = RecordsRect();
    photo->SetInfo(std::make_shared<LayerPhotoInfo>(std::nullopt, std::nullopt, std::nullopt, 1, 1, std::nullopt));
    Selection withPhoto({photo}, false, false);
    EXPECT_FALSE(withPhoto.Has(Pick::Photo));
    EXPECT_FALSE(withPhoto.Has(Pick::Illustration));
}

TEST(SelectionTest, AllInGroupAndEquality) {
    auto group = RecordsMake<GroupLayer>();
    auto a = RecordsRect(), b = RecordsRect();
    group->Layers().Add(a);
    group->Layers().Add(b);
    EXPECT_TRUE(Selection({a}, false, false).Has(Pick::AllInGroup));
    EXPECT_FALSE(Selection({a, b}, false, false).Has(Pick::AllInGroup));

    auto frame = RecordsMake<FrameLayer>();
    auto c = RecordsRect(), d = RecordsRect();
    frame->Layers().Add(c);
    frame->Layers().Add(d);
    EXPECT_TRUE(Selection({c, d}, false, false).Has(Pick::AllInGroup));
    auto component = RecordsMake<ComponentLayer>();
    auto e = RecordsRect(), f = RecordsRect();
    component->Layers().Add(e);
    component->Layers().Add(f);
    EXPECT_FALSE(Selection({e, f}, false, false).Has(Pick::AllInGroup));

    EXPECT_TRUE(Selection({c, d}, false, false) == Selection({c, d}, false, false));
    EXPECT_FALSE(Selection({c, d}, false, false) == Selection({d, c}, false, false));
    EXPECT_THROW(Selection({c}, false, false).Item(1), std::out_of_range);

    auto page = RecordsMake<PageLayer>();
    auto top = RecordsMake<FrameLayer>();
    page->Layers().Add(top);
    EXPECT_TRUE(Selection({top}, false, false).IsAlignChildNodes());
    auto nested = RecordsMake<FrameLayer>();
    group->Layers().Add(nested);
    EXPECT_FALSE(Selection({nested}, false, false).IsAlignChildNodes());
}

TEST(SelectionTest, EventRecordTexts) {
    EXPECT_EQ((EditModeChangedArgs{CanvasEditMode::Text, CanvasEditMode::BoundingBox}).ToString(), "Text BoundingBox");
    auto path = std::make_shared<const std::vector<Guid>>();
    EditComponentsInfo a{path, Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"), {}, {}};
    EditComponentsInfo b = a;
    EXPECT_TRUE(a == b);
    b.EditedInstance = std::make_shared<const std::vector<Guid>>();
    EXPECT_FALSE(a == b); // another id-path object
    EXPECT_NE(a.ToString().find("EditedComponent = 0f8fad5b-d9cb-469f-a165-70867728950e"), std::string::npos);
}

// ---- Queries

class RecordsRecordingLauncher : public ILaunchService {
public:
    Task<> OpenUrlAsync(const std::string& url) override {
        opened.push_back(url);
        return Task<>::CompletedTask();
    }
    Task<> OpenFolderAsync(const std::string&) override { return Task<>::CompletedTask(); }
    Task<> OpenFolderAndSelectFileAsync(const std::string&) override { return Task<>::CompletedTask(); }
    Task<> OpenFileAsync(const std::string&, const std::string&, bool) override { return Task<>::CompletedTask(); }
    std::vector<std::string> opened;
};

TEST(LayerQueriesTest, HyperlinksOpenOnlyTheirSchemesThroughTheLauncher) {
    struct RecordsCase {
        std::string name;
        bool opens;
    } cases[] = {
        {"https://example.com/a?b=c", true},    {"tarnex-ostrel://document/abc", true},
        {"http://example.com", false},          {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},         {"https://example.com/a b", false},
        {"https://example.com\" --arg", false}, {"https://", false},
        {"HTTPS://example.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordsRecordingLauncher launcher;
        auto layer = RecordsRect();
        layer->SetName(c.name);
        EXPECT_EQ(LayerExtensions::OpenHyperlink(*layer, launcher), c.opens);
        EXPECT_EQ(launcher.opened.size(), c.opens ? 1u : 0u);
    }
    auto group = RecordsMake<GroupLayer>();
    group->SetName("https://example.com");
    group->Layers().Add(RecordsRect());
    EXPECT_FALSE(LayerExtensions::IsHyperlink(*group));
    group->SetIsLocked(true);
    EXPECT_TRUE(LayerExtensions::IsHyperlink(*group));
}

TEST(LayerQueriesTest, LinesAndTheirEnds) {
    struct RecordsCase {
        float x1, y1, x2, y2;
        Vector2 s, e;
    } cases[] = {
        {10, 10, 10.005f, 10.009f, {0, 0.5f}, {1, 0.5f}},
        {50, 0, 0, 100, {1, 0}, {0, 1}},
        {0, 0, 0, 10, {0.5f, 0}, {0.5f, 1}},
        {0, 10, 10, 0, {0, 1}, {1, 0}},
    };
    for (const auto& c : cases) {
        auto line = RecordsRect(10, 20, 100, 50);
        LayerExtensions::SetLinePoints(*line, c.x1, c.y1, c.x2, c.y2);
        ASSERT_TRUE(LayerExtensions::IsLine(line.get()));
        EXPECT_EQ(line->Path().Vertexes().front().Point(), c.s);
        EXPECT_EQ(line->Path().Vertexes().back().Point(), c.e);
        EXPECT_EQ(line->Path().Transform(), Maths::Matrix(100, 0, 0, 0, 50, 0));
    }
    auto line = RecordsRect(10, 20, 100, 50);
    LayerExtensions::SetLinePoints(*line, 0, 0, 1, 1);
    EXPECT_EQ(LayerExtensions::GetLinePointPosition(line.get(), true, false), (Vector2{10, 20}));
    EXPECT_EQ(LayerExtensions::GetLinePointPosition(line.get(), false, false), (Vector2{110, 70}));
    EXPECT_NEAR(LayerExtensions::GetLineLength(line.get()), std::sqrt(100.0f * 100 + 50 * 50), 1e-3);
    EXPECT_EQ(LayerExtensions::GetLineLength(nullptr), 0);
    EXPECT_FALSE(LayerExtensions::IsLine(RecordsRect().get())); // four vertices
}

TEST(LayerQueriesTest, PlacesBoundsAndFrames) {
    auto page = RecordsMake<PageLayer>();
    auto top = RecordsMake<FrameLayer>();
    auto nested = RecordsMake<FrameLayer>();
    auto group = RecordsMake<GroupLayer>();
    auto inGroup = RecordsMake<FrameLayer>();
    page->Layers().Add(top);
    top->Layers().Add(nested);
    page->Layers().Add(group);
    group->Layers().Add(inGroup);
    auto loose = RecordsRect();
    page->Layers().Add(loose);
    EXPECT_EQ(LayerExtensions::GetRootFrame(*nested), top);
    EXPECT_EQ(LayerExtensions::GetRootFrame(*loose), nullptr);
    EXPECT_EQ(LayerExtensions::GetRootFrame(*inGroup), nullptr);

    EXPECT_EQ(LayerExtensions::GetBounds({}, BoundsType::Bounds), (gfx::SKRect{0, 0, 0, 0}));

    auto shapes = RecordsMake<ShapeLayer>();
    auto bottom = RecordsRect(), second = RecordsRect();
    shapes->Layers().Add(bottom);
    shapes->Layers().Add(second);
    EXPECT_FALSE(LayerExtensions::CanChangeBooleanOperation(*bottom));
    EXPECT_TRUE(LayerExtensions::CanChangeBooleanOperation(*second));
    EXPECT_FALSE(LayerExtensions::CanChangeBooleanOperation(*loose));

    auto container = RecordsMake<PageLayer>();
    auto frame = RecordsRect(100, 100, 100, 100);
    auto edge = RecordsRect(200, 100, 50, 50); // shares an edge only
    auto around = RecordsRect(0, 0, 500, 500); // contains the frame
    auto inside = RecordsRect(120, 120, 10, 10);
    auto sticking = RecordsRect(150, 150, 100, 10); // out on one side
    for (auto& l : {frame, edge, around, inside, sticking}) container->Layers().Add(l);
    auto under = LayerExtensions::GetNodesUnderFrame(*frame, *container);
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[0], inside);
    EXPECT_EQ(under[1], sticking);
}

} // namespace
} // namespace Ostrel::Vaz
