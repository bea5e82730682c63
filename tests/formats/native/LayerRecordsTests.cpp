#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "LayerRecordsTestSupport.h"
#include "VuruTestSupport.h"
#include "app/base/ShortGuid.h"
#include "app/logging/ILogTarget.h"
#include "app/logging/Logger.h"
#include "formats/native/records/LayerRecords.h"
#include "formats/native/records/RecordParts.h"
#include "model/Flow.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/IGroupLayout.h"
#include "model/LayerInfoRecords.h"
#include "model/LayoutGrids.h"
#include "model/OvalLayer.h"
#include "model/OverlaySettings.h"
#include "model/PathLayer.h"
#include "model/PolygonLayer.h"
#include "model/PrototypeViewport.h"
#include "model/RectangleLayer.h"
#include "model/ShapeLayer.h"
#include "model/SliceLayer.h"
#include "model/StarLayer.h"
#include "model/TextLayer.h"
#include "model/TriangleLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentLink.h"
#include "model/components/InstanceLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "platform/base/Exceptions.h"
#include "style/ColorVariable.h"
#include "style/InlineStyle.h"
#include "style/TextStyle.h"
#include "style/UnresolvedStyleLink.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"

namespace Ostrel::Formats::Testing::LayerRecordsTests {

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Formats;
using namespace Ostrel::Formats::Testing;
using Ostrel::Paths::CurveMode;
using Ostrel::Paths::Vertex;

namespace {

const std::weak_ptr<IDoc> NoDoc;

template <class T>
std::shared_ptr<T> Make(std::uint8_t id, float w = 100, float h = 50) {
    auto layer = std::make_shared<T>(NoDoc);
    layer->SetId(IdOf(id));
    layer->Resize(ResizeReasons::Silent, w, h);
    return layer;
}

std::shared_ptr<PageLayer> PageOf(std::initializer_list<std::shared_ptr<Layer>> layers) {
    auto page = std::make_shared<PageLayer>(NoDoc);
    for (const auto& layer : layers) page->Layers().AddSilent(layer);
    return page;
}

// The record of the page's only layer, without the surrounding list.
std::string RecordOf(const std::shared_ptr<Layer>& layer) {
    std::string list = WriteLayerList(*PageOf({layer}));
    const std::string head = "{\"layers\":[";
    EXPECT_EQ(list.rfind(head, 0), 0u) << list;
    return list.substr(head.size(), list.size() - head.size() - 2);
}

std::shared_ptr<Layer> ReadOne(const std::string& record) {
    auto page = ReadLayerList("{\"layers\":[" + record + "]}");
    EXPECT_EQ(page->Layers().Count(), 1);
    return page->Layers().Count() == 1 ? page->Layers().At(0) : nullptr;
}

// Log lines written while it lives.
class LogLines : public ILogTarget {
public:
    void Log(const LogItem& item, uint8_t) override { lines.push_back(item.Feature + item.Message); }
    std::vector<std::string> lines;
};

std::shared_ptr<LogLines> Log() {
    static auto target = [] {
        auto made = std::make_shared<LogLines>();
        Logger::AddTarget(made);
        return made;
    }();
    target->lines.clear();
    return target;
}

// A page with one layer of every kind and the common properties, containers and layout records in use.
std::shared_ptr<PageLayer> EveryKind() {
    auto frame = Make<FrameLayer>(1, 400, 300);
    frame->SetName("Screen");
    frame->SetLayerFlag(LayerFlags::IsNameFixed, true);
    frame->SetTransform(Maths::Matrix(1, 0, 10, 0, 1, 20));
    frame->SetHasBackground(true);
    frame->SetBackgroundColor(gfx::SKColor(0xFF112233u));
    frame->SetFlowHome(true);
    frame->SetCornerRadius(std::vector<float>{4, 0, 4, 0});
    frame->SetSmoothCorners(true);
    frame->SetOverlayInteraction(2);
    frame->SetIsOverlay(true);
    frame->Rulers().SetOrigin({5, 6});
    frame->Rulers().SetVGuides(std::make_shared<const Rulers::GuideArray>(Rulers::GuideArray{10, 20}));
    auto columns = Columns::MakeDefault();
    auto grid = std::make_shared<Grid>();
    grid->Size = 8;
    grid->IsEnabled = false;
    auto rows = Rows::MakeDefault();
    rows->Color = gfx::SKColor(0x8000FF00u);
    frame->SetLayouts(std::make_shared<const LayoutGrid::List>(LayoutGrid::List{grid, columns, rows}));
    auto overlay = std::make_shared<OverlaySettings>();
    overlay->OverlayType = 3;
    overlay->Offset = {1, 2};
    frame->SetOverlaySettings(overlay);
    auto viewport = std::make_shared<PrototypeViewport>();
    viewport->Name = "Phone";
    viewport->Size = {375, 812};
    viewport->TemplateId = IdOf(90);
    frame->SetPrototypeViewport(viewport);
    auto inferred = std::make_shared<InferredGroupLayout>();
    inferred->Axis = 1;
    inferred->MaxSize = 12;
    frame->SetGroupLayout(inferred);
    auto layout = std::make_shared<AutoLayoutStrategy>(*frame);
    frame->SetLayoutStrategy(layout);
    layout->SetOrientation(LayoutOrientation::Vertical);
    layout->SetSpacing(8);
    layout->SetPadding(Maths::Thickness(10, 10, 10, 10));
    layout->SetIsWrap(true);

    // Fixed boxes, so that laying the text out after the read keeps their sizes.
    auto text = Make<TextLayer>(2, 80, 20);
    text->SetTextBehavior(TextBehavior::Fixed, false, false);
    text->SetText("Hello");
    text->SetTruncate(true);
    text->SetMaxLines(3);
    text->SetLayerFlag(LayerFlags::LayoutStretch, true);
    text->LayoutProperties().MinWidth = 0.5f;
    text->LayoutProperties().MaxHeight = 90;
    auto option = std::make_shared<ExportOption>();
    option->SetFormat("svg");
    option->SetScale(2);
    option->SetSize(12.5f);
    text->ApplyExportOptions({option, std::make_shared<ExportOption>()});
    frame->Layers().AddSilent(text);

    auto rect = Make<RectangleLayer>(3, 40, 40);
    rect->UpdatePaths();
    rect->SetRectangleCornerRadius(std::vector<float>{0, 6, 0, 0});
    rect->SetResizingConstraint(45);
    rect->SetStyleLink(std::make_shared<UnresolvedStyleLink>(IdOf(91)));
    frame->Layers().AddSilent(rect);

    auto component = Make<ComponentLayer>(4, 120, 40);
    component->SetComponentId(IdOf(92));
    component->SetVersion(3);
    component->SetComponentType(ComponentType::Button);
    component->SetSmoothCorners(true);
    component->SetCornerRadius(std::vector<float>{8, 8, 8, 8});
    component->SetIncludeBackgroundColorInInstance(true);
    auto label = Make<TextLayer>(5, 100, 20);
    label->SetTextBehavior(TextBehavior::Fixed, false, false);
    label->SetText("OK");
    component->Layers().AddSilent(label);

    auto instance = Make<InstanceLayer>(6, 120, 40);
    instance->SetComponentLink(std::make_shared<UnresolvedComponentLink>(IdOf(92)));
    instance->SetScale(1.5f);
    instance->SetHorizontalSpacing(2);

    auto group = Make<GroupLayer>(7);
    group->SetLayerFlag(LayerFlags::SkipSelect, true);
    group->SetIsLocked(true);
    group->SetExpanded(true);
    auto star = Make<StarLayer>(8, 30, 30);
    star->SetVertexCount(7);
    star->SetRatio(0.3f);
    auto polygon = Make<PolygonLayer>(9, 30, 30);
    polygon->SetVertexCount(6);
    auto triangle = Make<TriangleLayer>(10, 30, 30);
    triangle->UpdatePaths();
    triangle->SetIsMask(true);
    triangle->SetMaskType(MaskType::Luminance);
    triangle->SetIsEquilateral(true);
    triangle->SetInfo(std::make_shared<LayerIconInfo>("icon-7", 0, false, ""));
    group->Layers().AddSilent(star);
    group->Layers().AddSilent(polygon);
    group->Layers().AddSilent(triangle);

    auto shape = Make<ShapeLayer>(11, 60, 60);
    shape->SetBooleanOperation(BoolOp::Union);
    auto oval = Make<OvalLayer>(12, 60, 60);
    oval->SetArcAngle(3.0f);
    oval->SetArcStartAngle(0.5f);
    oval->SetBooleanOperation(BoolOp::Difference);
    auto path = Make<PathLayer>(13, 50, 50);
    path->Path().SetIsClosed(false);
    path->SetLayerFlag(LayerFlags::IsEdited, true);
    path->Path().Vertexes() = {
        Vertex({0, 0}, {0, 0}, {0, 0}, 0, CurveMode::Straight, false, false),
        Vertex({1, 0}, {1, 0}, {1, 0}, 4, CurveMode::Straight, false, false),
        Vertex({1, 1}, {0.8f, 1}, {1.2f, 1}, 0, CurveMode::Mirrored, true, true),
        Vertex({0, 1}, {0.2f, 1}, {0, 1}, 0, CurveMode::OnlyFrom, true, false),
    };
    shape->Layers().AddSilent(oval);
    shape->Layers().AddSilent(path);

    auto hidden = Make<FrameLayer>(14);
    hidden->SetIsVisible(false);
    hidden->SetAnimationType(-1);
    hidden->SetLayerFlag(LayerFlags::ClipContent, false);
    hidden->SetIncludeBackgroundColorInExport(false);
    hidden->SetFlows(FlowLink::Parse(std::optional<std::string_view>("back")));

    auto slice = Make<SliceLayer>(15, 64, 64);
    slice->SetLayerFlag(LayerFlags::HasBackground, true);
    slice->SetBackgroundColor(gfx::SKColor(0xFF445566u));
    slice->SetInfo(std::make_shared<LayerBitmapInfo>(true, BackgroundRemovalState::Done));
    auto jpeg = std::make_shared<ExportOption>();
    jpeg->SetFormat("jpg");
    slice->ApplyExportOptions({jpeg});
    auto hotspot = Make<HotspotLayer>(16, 20, 20);
    hotspot->SetFlows(FlowLink::Parse(std::optional<std::string_view>(Short(1))));
    hotspot->SetAnimationType(2);
    text->SetInfo(std::make_shared<LayerTextGenerationInfo>(DataType::Person, DataFieldType::Email, "lower"));

    return PageOf({frame, component, instance, group, shape, hidden, slice, hotspot});
}

} // namespace

TEST(LayerRecordsTest, EveryKindReadsBackAndWritesTheSameBytes) {
    auto page = EveryKind();
    const std::string first = WriteLayerList(*page);
    auto read = ReadLayerList(first);
    EXPECT_EQ(WriteLayerList(*read), first);

    // What the records must keep, checked on the model itself.
    ASSERT_EQ(read->Layers().Count(), 8);
    auto& frame = dynamic_cast<FrameLayer&>(*read->Layers().At(0));
    EXPECT_EQ(frame.Id(), IdOf(1));
    EXPECT_EQ(frame.Name(), "Screen");
    EXPECT_EQ(frame.Transform(), Maths::Matrix(1, 0, 10, 0, 1, 20));
    EXPECT_EQ(frame.Layouts()->size(), 3u);
    EXPECT_EQ(frame.Rulers().VGuides()->size(), 2u);
    ASSERT_TRUE(frame.PrototypeViewport());
    EXPECT_EQ(frame.PrototypeViewport()->TemplateId, IdOf(90));
    auto* layout = dynamic_cast<AutoLayoutStrategy*>(frame.LayoutStrategy());
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->IsWrap());
    EXPECT_EQ(layout->Padding().Top(), 10);
    auto& text = dynamic_cast<TextLayer&>(*frame.Layers().At(0));
    EXPECT_EQ(text.Text(), "Hello");
    EXPECT_EQ(text.LayoutProperties().MinWidth, 0.5f);
    ASSERT_EQ(text.ExportOptions()->size(), 2u);
    EXPECT_EQ(text.ExportOptions()->at(0)->Size(), 12.5f);
    auto& component = dynamic_cast<ComponentLayer&>(*read->Layers().At(1));
    EXPECT_TRUE(component.SmoothCorners());
    EXPECT_EQ(component.GetComponentId(), IdOf(92));
    auto& instance = dynamic_cast<InstanceLayer&>(*read->Layers().At(2));
    EXPECT_EQ(instance.ComponentLink()->ComponentId(), IdOf(92));
    auto& star = dynamic_cast<StarLayer&>(*read->Layers().At(3)->Layers().At(0));
    EXPECT_EQ(star.GetVertexCount(), 7);
    auto& path = dynamic_cast<PathLayer&>(*read->Layers().At(4)->Layers().At(1));
    const auto& before = dynamic_cast<PathLayer&>(*page->Layers().At(4)->Layers().At(1)).Path().Vertexes();
    ASSERT_EQ(path.Path().Vertexes().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Vertex& v = path.Path().Vertexes()[i];
        EXPECT_EQ(v.Point(), before[i].Point());
        EXPECT_EQ(v.CurveMode(), before[i].CurveMode());
        EXPECT_EQ(v.CornerRadius(), before[i].CornerRadius());
        EXPECT_EQ(v.FromOrPoint(), before[i].FromOrPoint());
        EXPECT_EQ(v.ToOrPoint(), before[i].ToOrPoint());
    }
    EXPECT_FALSE(path.Path().IsClosed());
    EXPECT_FALSE(read->Layers().At(5)->IsVisible());
    ASSERT_EQ(read->Layers().At(5)->Flows()->size(), 1u);
    EXPECT_EQ(read->Layers().At(5)->Flows()->front().ToText(), "back");
    auto& triangle = dynamic_cast<TriangleLayer&>(*read->Layers().At(3)->Layers().At(2));
    EXPECT_TRUE(triangle.IsEquilateral());
    EXPECT_TRUE(InfoEquals(triangle.Info().get(), page->Layers().At(3)->Layers().At(2)->Info().get()));
    EXPECT_TRUE(InfoEquals(text.Info().get(), frame.Layers().At(0)->Info().get()));
    auto& slice = dynamic_cast<SliceLayer&>(*read->Layers().At(6));
    EXPECT_TRUE(slice.HasLayerFlag(LayerFlags::HasBackground));
    EXPECT_EQ(slice.BackgroundColor(), gfx::SKColor(0xFF445566u));
    EXPECT_TRUE(InfoEquals(slice.Info().get(), page->Layers().At(6)->Info().get()));
    EXPECT_EQ(slice.ExportOptions()->at(0)->Format(), "jpg");
    auto& hotspot = dynamic_cast<HotspotLayer&>(*read->Layers().At(7));
    ASSERT_EQ(hotspot.Flows()->size(), 1u);
    EXPECT_EQ(hotspot.Flows()->front().Action->TargetId(), IdOf(1));
    EXPECT_EQ(hotspot.AnimationType(), 2);
}

TEST(LayerRecordsTest, SlicesHotspotsLinksAndAssetInfo) {
    // A slice stores its background whatever it is; a hotspot only the common properties.
    auto slice = Make<SliceLayer>(1, 10, 10);
    auto hotspot = Make<HotspotLayer>(2, 10, 10);
    const std::string id = "\"id\":\"";
    EXPECT_EQ(RecordOf(slice), "{\"_t\":\"SLICE\"," + id + Short(1) +
                                   "\",\"size\":[10,10],\"hasBackground\":false,\"background\":\"F\"}");
    EXPECT_EQ(RecordOf(hotspot), "{\"_t\":\"HOTSPOT\"," + id + Short(2) + "\",\"size\":[10,10]}");

    // "link": written for exactly one flow, as the target's short id or the link's word.
    struct LinkCase {
        std::string stored;              // the "link" value in a record
        std::optional<std::string> text; // what the one flow read back writes; none: no flow
    } links[] = {
        {"\"back\"", "back"},
        {"\"Back\"", "back"},
        {"\"AUTOMATIC\"", "automatic"},
        {"null", std::nullopt},
        {"\"elsewhere\"", std::nullopt},
        {"\"" + IdOf(7).ToString() + "\"", Short(7)},
    };
    for (const auto& c : links) {
        auto read = ReadOne("{\"_t\":\"HOTSPOT\",\"link\":" + c.stored + "}");
        if (!c.text) {
            EXPECT_TRUE(read->Flows()->empty()) << c.stored;
            continue;
        }
        ASSERT_EQ(read->Flows()->size(), 1u) << c.stored;
        EXPECT_EQ(FlowLink::ToStoredText(read->Flows()->front()), c.text) << c.stored;
        EXPECT_NE(RecordOf(read).find("\"link\":\"" + *c.text + "\""), std::string::npos) << c.stored;
    }
    auto two = Make<HotspotLayer>(3);
    auto flows = std::make_shared<FlowArray>(*FlowLink::Parse(std::optional<std::string_view>("back")));
    flows->push_back(flows->front());
    two->SetFlows(flows);
    EXPECT_EQ(RecordOf(two).find("link"), std::string::npos);

    // Asset info: the properties a kind writes, and what a record's properties leave behind.
    auto photo = Make<PathLayer>(4);
    photo->SetInfo(std::make_shared<LayerPhotoInfo>("p1", "i1", std::nullopt, 0, 0, std::nullopt));
    EXPECT_NE(RecordOf(photo).find("\"photoId\":\"p1\""), std::string::npos);
    EXPECT_EQ(RecordOf(photo).find("illustrationId"), std::string::npos);
    auto plainBitmap = Make<PathLayer>(5);
    plainBitmap->SetInfo(std::make_shared<LayerBitmapInfo>(false, BackgroundRemovalState::None));
    EXPECT_EQ(RecordOf(plainBitmap), RecordOf(Make<PathLayer>(5)));
    auto data = Make<TextLayer>(6);
    data->SetInfo(std::make_shared<LayerTextGenerationInfo>(DataType::Date, DataFieldType::Year, "yyyy"));
    EXPECT_NE(RecordOf(data).find("\"data\":{\"type\":5,\"field\":20,\"format\":\"yyyy\"}"), std::string::npos);

    auto photoThenBitmap = ReadOne("{\"_t\":\"PATH\",\"photoId\":\"p\",\"upscaled\":true}");
    auto* bitmap = dynamic_cast<const LayerBitmapInfo*>(photoThenBitmap->Info().get());
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(bitmap->UpscalerApplied);
    auto bitmapThenPhoto = ReadOne("{\"_t\":\"PATH\",\"backgroundRemove\":2,\"photoId\":\"p\"}");
    ASSERT_TRUE(dynamic_cast<const LayerPhotoInfo*>(bitmapThenPhoto->Info().get()));
    auto both = ReadOne("{\"_t\":\"PATH\",\"upscaled\":true,\"backgroundRemove\":3}");
    const LayerBitmapInfo upscaledFailed(true, BackgroundRemovalState::Failed);
    EXPECT_TRUE(InfoEquals(both->Info().get(), &upscaledFailed));
    auto avatar = ReadOne("{\"_t\":\"PATH\",\"avatarId\":\"a9\"}");
    auto* avatarInfo = dynamic_cast<const LayerAvatarInfo*>(avatar->Info().get());
    ASSERT_TRUE(avatarInfo);
    EXPECT_EQ(avatarInfo->AvatarPhotoId, "a9");
    auto nullFormat = ReadOne("{\"_t\":\"TEXT\",\"data\":{\"type\":258,\"format\":null,\"x\":[1]}}");
    auto* dataInfo = dynamic_cast<const LayerTextGenerationInfo*>(nullFormat->Info().get());
    ASSERT_TRUE(dataInfo);
    EXPECT_EQ(dataInfo->DataType, DataType::Article); // the low byte of 0x102
    EXPECT_EQ(dataInfo->Format, "");
}

TEST(LayerRecordsTest, BackgroundsFollowTheirColourVariables) {
    auto variables = std::make_shared<Ostrel::Testing::TestVariables>();
    auto brand = variables->Add("Brand", gfx::SKColor(0xFF3366FFu));
    auto linked = Make<FrameLayer>(1);
    linked->SetColorVariable(brand);
    auto dead = ColorVariable::Create(IdOf(30), "", gfx::SKColor(0xFF00FF00u));
    dead->SetIsDeleted(true);
    auto placeholder = Make<FrameLayer>(2);
    placeholder->SetColorVariable(dead);
    auto white = Make<FrameLayer>(3);

    const std::string text = WriteLayerList(*PageOf({linked, placeholder, white}));
    EXPECT_NE(text.find("\"backgroundId\":\"" + ShortGuid::ToShortGuid(brand->Id()) + "\""), std::string::npos);
    // A placeholder of a missing variable writes the colour it holds; opaque white is left out.
    EXPECT_NE(text.find("\"background\":\"0F0\""), std::string::npos);
    EXPECT_EQ(text.find("\"background\":\"F\""), std::string::npos);

    auto read = ReadLayerList(text, variables);
    EXPECT_EQ(dynamic_cast<FrameLayer&>(*read->Layers().At(0)).ColorVariable(), brand);
    EXPECT_FALSE(dynamic_cast<FrameLayer&>(*read->Layers().At(1)).ColorVariable());
    EXPECT_EQ(dynamic_cast<FrameLayer&>(*read->Layers().At(1)).BackgroundColor(), gfx::SKColor(0xFF00FF00u));
    EXPECT_EQ(WriteLayerList(*read), text);
}

TEST(LayerRecordsTest, StylesAndTextStylesTravelWithTheirLayers) {
    auto rect = Make<RectangleLayer>(1, 10, 10);
    rect->UpdatePaths();
    rect->Style().AddFill(std::make_shared<VazFill>(gfx::SKColor(0xFF112233u)));
    rect->Style().SetOpacity(0.5f);
    TextStyle big;
    big.SetFontSize(30);
    TextStyle small;
    small.SetFontSize(8);
    auto runs = Make<TextLayer>(2, 50, 20);
    runs->SetTextBehavior(TextBehavior::Fixed, false, false);
    runs->SetText("abcd");
    runs->SetBaseTextStyle(big);
    runs->ApplyInlinesFrom(
        {std::make_shared<InlineStyle>(0, 2, big, nullptr), std::make_shared<InlineStyle>(2, 2, small, nullptr)});
    auto single = Make<TextLayer>(3, 50, 20);
    single->SetTextBehavior(TextBehavior::Fixed, false, false);
    single->SetText("ab");
    single->ApplyInlinesFrom({std::make_shared<InlineStyle>(0, 2, big, nullptr)});

    const std::string text = WriteLayerList(*PageOf({rect, runs, single}));
    auto read = ReadLayerList(text);
    EXPECT_EQ(WriteLayerList(*read), text);
    auto& style = dynamic_cast<RectangleLayer&>(*read->Layers().At(0)).Style();
    ASSERT_EQ(style.Fills().size(), 1u);
    EXPECT_EQ(style.Opacity(), 0.5f);
    auto& two = dynamic_cast<TextLayer&>(*read->Layers().At(1));
    ASSERT_EQ(two.Inlines().size(), 2u);
    EXPECT_EQ(two.Inlines()[1]->Style()->FontSize(), 8);
    EXPECT_EQ(two.BaseTextStyle()->FontSize(), 30);
    // One inline is stored as the text's own style.
    auto& one = dynamic_cast<TextLayer&>(*read->Layers().At(2));
    EXPECT_LE(one.Inlines().size(), 1u);
    EXPECT_EQ(one.BaseTextStyle()->FontSize(), 30);
    EXPECT_EQ(text.find("\"inlines\"", text.find("\"text\":\"ab\"")), std::string::npos);
}

TEST(LayerRecordsTest, RecordsLeaveOutDefaultsAndStartWithTheirKind) {
    auto frame = Make<FrameLayer>(1);
    auto group = Make<GroupLayer>(2, 10, 10);
    auto moved = Make<TriangleLayer>(3, 10, 10);
    moved->UpdatePaths();
    moved->SetTransform(Maths::Matrix(1, 0, 10, 0, 1, 20));
    moved->SetResizingConstraint(0);
    auto star = Make<StarLayer>(4, 10, 10);
    star->SetVertexCount(5);
    auto rect = Make<RectangleLayer>(5, 10, 10);
    rect->UpdatePaths();
    rect->SetRectangleCornerRadius(std::vector<float>{0, 0, 3, 0});
    auto scaled = Make<PathLayer>(6, 10, 10);
    scaled->SetTransform(Maths::Matrix(2, 0, 0, 0, 2, 0));
    scaled->SetResizingConstraint(45);

    const std::string id = "\"id\":\"";
    struct Case {
        std::shared_ptr<Layer> layer;
        std::string record;
    } cases[] = {
        // A new frame: it clips, keeps its background in exports and ignores masks.
        {frame, "{\"_t\":\"FRAME\"," + id + Short(1) + "\",\"size\":[100,50],\"breakMask\":true}"},
        {group, "{\"_t\":\"GROUP\"," + id + Short(2) + "\",\"size\":[10,10],\"skipConstraints\":true}"},
        {moved, "{\"_t\":\"TRIANGLE\"," + id + Short(3) +
                    "\",\"constraints\":\"\",\"transform\":[10,20],\"size\":[10,10],\"equilateral\":false}"},
        {star, "{\"_t\":\"STAR\"," + id + Short(4) + "\",\"size\":[10,10],\"rays\":5,\"ratio\":0.5}"},
        {rect, "{\"_t\":\"RECT\"," + id + Short(5) + "\",\"size\":[10,10],\"points\":[[0,0],[1,0],[1,1,0,3],[0,1]]}"},
        {scaled, "{\"_t\":\"PATH\"," + id + Short(6) +
                     "\",\"constraints\":\"LTRB\",\"transform\":[2,0,0,0,2,0],\"size\":[10,10],\"points\":[]}"},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordOf(c.layer), c.record);
    EXPECT_EQ(Short(1).size(), 22u);
}

TEST(LayerRecordsTest, ConstraintLetters) {
    EXPECT_EQ(Records::ConstraintLetters(45), "LTRB");
    EXPECT_EQ(Records::ConstraintLetters(0), "");
    EXPECT_EQ(Records::ConstraintLetters(54), "LTWH");
    EXPECT_EQ(Records::ParseConstraintLetters("BRxTL"), 45);
    EXPECT_EQ(Records::ParseConstraintLetters("whLT"), 36);
}

TEST(LayerRecordsTest, ExportFormatRecords) {
    auto written = [](const std::function<void(ExportOption&)>& set) {
        ExportOption option;
        set(option);
        return Ostrel::Testing::Written([&](VuruWriter& w) { WriteExportFormat(w, option); });
    };
    EXPECT_EQ(written([](ExportOption&) {}), "{}");
    EXPECT_EQ(written([](ExportOption& o) { o.SetScale(1.0005f); }), "{}");
    EXPECT_EQ(written([](ExportOption& o) {
                  o.SetType(ExportVisibleScaleType::Width);
                  o.SetSize(64);
                  o.SetFormat("jpg");
                  o.SetName("@2x");
                  o.SetNaming(ExportNamingScheme::PrimaryPrefix);
                  o.SetScale(2);
              }),
              "{\"type\":1,\"size\":64,\"format\":\"jpg\",\"name\":\"@2x\",\"naming\":2,\"scale\":2}");

    auto layer = ReadOne("{\"_t\":\"PATH\",\"export\":[{\"scale\":1.239,\"format\":null,\"name\":null,\"size\":7.5}]}");
    ASSERT_EQ(layer->ExportOptions()->size(), 1u);
    const ExportOption& option = *layer->ExportOptions()->at(0);
    EXPECT_FLOAT_EQ(option.Scale(), 1.23f);
    EXPECT_EQ(option.Format(), "png");
    EXPECT_EQ(option.Name(), "");
    EXPECT_EQ(option.Size(), 7.5f);
}

TEST(LayerRecordsTest, UnknownKindsAreSkippedWithALogLine) {
    auto log = Log();
    auto page = ReadLayerList(
        "{\"layers\":[{\"_t\":\"frame\",\"layers\":[{\"_t\":\"RECT\"}]},"
        "{\"id\":\"" +
        Short(1) +
        "\",\"_t\":\"RECT\"},"
        "{\"_t\":\"LINE\",\"x\":{\"y\":[1,[2]]}},"
        "{\"_t\":\"FRAME\",\"id\":\"" +
        Short(2) + "\"}]}");
    ASSERT_EQ(page->Layers().Count(), 1);
    EXPECT_EQ(page->Layers().At(0)->Id(), IdOf(2));
    ASSERT_EQ(log->lines.size(), 3u);
    EXPECT_EQ(log->lines[0], "Document   Skipped a layer record of the unknown kind \"frame\".");
}

TEST(LayerRecordsTest, ReaderRules) {
    // Frames at the top of a page are never masks and ignore masks; inside a group they keep their switches.
    auto page = ReadLayerList(
        "{\"layers\":[{\"_t\":\"FRAME\",\"mask\":true},"
        "{\"_t\":\"GROUP\",\"layers\":[{\"_t\":\"FRAME\",\"mask\":true}]}]}");
    EXPECT_FALSE(page->Layers().At(0)->IsMask());
    EXPECT_TRUE(page->Layers().At(0)->IgnoreMask());
    EXPECT_TRUE(page->Layers().At(1)->Layers().At(0)->IsMask());
    // A group record without the switch reads back without it, although a new group has it on.
    EXPECT_FALSE(page->Layers().At(1)->HasLayerFlag(LayerFlags::SkipConstraints));

    EXPECT_FALSE(ReadOne("{\"_t\":\"COMPONENT\",\"mask\":true}")->IsMask());
    EXPECT_TRUE(ReadOne("{\"_t\":\"PATH\",\"hidden\":false}")->IsVisible());
    EXPECT_TRUE(ReadOne("{\"_t\":\"PATH\",\"edited\":false}")->HasLayerFlag(LayerFlags::IsEdited));
    auto named = ReadOne("{\"_t\":\"PATH\",\"name\":\"A\"}");
    EXPECT_EQ(named->Name(), "A");
    EXPECT_TRUE(named->HasLayerFlag(LayerFlags::IsNameFixed));
    EXPECT_FALSE(ReadOne("{\"_t\":\"PATH\",\"name\":null}")->HasLayerFlag(LayerFlags::IsNameFixed));
    EXPECT_EQ(ReadOne("{\"_t\":\"PATH\",\"constraints\":\"BRxTL\"}")->ResizingConstraint(), 45);
    EXPECT_EQ(ReadOne("{\"_t\":\"PATH\",\"transform\":[10,20]}")->Transform(), Maths::Matrix(1, 0, 10, 0, 1, 20));
    EXPECT_EQ(ReadOne("{\"_t\":\"PATH\",\"gridPos\":[1,2,3,4],\"size\":[3,4]}")->Width(), 3);
    EXPECT_EQ(ReadOne("{\"_t\":\"PATH\"}")->BooleanOperation(), BoolOp::None);
    auto star = std::dynamic_pointer_cast<StarLayer>(ReadOne("{\"_t\":\"STAR\",\"rays\":6,\"ratio\":1.5}"));
    EXPECT_EQ(star->Ratio(), 1);
    EXPECT_EQ(star->GetVertexCount(), 6);
    auto rect = std::dynamic_pointer_cast<PathLayer>(ReadOne("{\"_t\":\"RECT\",\"size\":[10,10]}"));
    EXPECT_EQ(rect->Path().Vertexes().size(), 4u);

    // Viewports: a blank name drops the viewport; a named one names a frame without a name of its own.
    auto blank = std::dynamic_pointer_cast<FrameLayer>(ReadOne("{\"_t\":\"FRAME\",\"viewport\":{\"name\":\"  \"}}"));
    EXPECT_FALSE(blank->PrototypeViewport());
    auto device = std::dynamic_pointer_cast<FrameLayer>(ReadOne("{\"_t\":\"FRAME\",\"viewport\":{\"templateId\":\"" +
                                                                Short(5) + "\",\"name\":\"Phone\",\"size\":[1,2]}}"));
    ASSERT_TRUE(device->PrototypeViewport());
    EXPECT_EQ(device->PrototypeViewport()->TemplateId, IdOf(5));
    EXPECT_EQ(device->Name(), "Phone");
    EXPECT_FALSE(device->HasLayerFlag(LayerFlags::IsNameFixed));

    // A layout kind other than auto layout is skipped whole; what follows it is still read.
    auto stack = ReadOne("{\"_t\":\"FRAME\",\"container\":{\"_t\":\"STACK\",\"spacing\":8},\"locked\":true}");
    EXPECT_FALSE(dynamic_cast<AutoLayoutStrategy*>(stack->LayoutStrategy()));
    EXPECT_TRUE(stack->IsLocked());
    auto autoLayout = ReadOne("{\"_t\":\"FRAME\",\"container\":{\"_t\":\"AUTO\"}}");
    EXPECT_TRUE(dynamic_cast<AutoLayoutStrategy*>(autoLayout->LayoutStrategy()));

    // Grids of an unknown kind are dropped, the others kept in order.
    auto grids = std::dynamic_pointer_cast<FrameLayer>(
        ReadOne("{\"_t\":\"FRAME\",\"layouts\":[{\"_t\":\"GRID\"},{\"_t\":\"HEX\",\"a\":[1]},{\"_t\":\"ROWS\"}]}"));
    ASSERT_EQ(grids->Layouts()->size(), 2u);
    EXPECT_EQ(grids->Layouts()->at(1)->Type(), GridLayoutType::Rows);

    auto text = std::dynamic_pointer_cast<TextLayer>(ReadOne("{\"_t\":\"TEXT\",\"text\":\"a\\r\\nb\"}"));
    EXPECT_EQ(text->Text(), "a\nb");
}

TEST(LayerRecordsTest, VertexArrays) {
    auto vertex = [](const std::string& json) {
        auto path = std::dynamic_pointer_cast<PathLayer>(ReadOne("{\"_t\":\"PATH\",\"points\":[" + json + "]}"));
        return path->Path().Vertexes().at(0);
    };
    Vertex plain = vertex("[0.5,0]");
    EXPECT_EQ(plain.CurveMode(), CurveMode::Straight);
    EXPECT_EQ(plain.From(), Vector2(0.5f, 0));
    Vertex rounded = vertex("[1,0,0,8]");
    EXPECT_EQ(rounded.CornerRadius(), 8);
    EXPECT_EQ(rounded.From(), Vector2(0, 0));
    struct Case {
        int curve;
        CurveMode mode;
    } legacy[] = {{13, CurveMode::Mirrored}, {11, CurveMode::OnlyTo}, {7, CurveMode::OnlyFrom}, {5, CurveMode::OnlyTo}};
    for (auto c : legacy)
        EXPECT_EQ(vertex("[0,0," + std::to_string(c.curve) + ",0,0,0,0,0]").CurveMode(), c.mode) << c.curve;

    auto path = Make<PathLayer>(1, 10, 10);
    path->Path().Vertexes() = {
        Vertex({std::numeric_limits<float>::quiet_NaN(), 1}, {}, {}, 0, CurveMode::Straight, false, false),
        Vertex({0, 1}, {0.25f, 1}, {0, 0.5f}, 2, CurveMode::OnlyTo, false, true)};
    EXPECT_NE(RecordOf(path).find("\"points\":[[0,1],[0,1,5,2,0.25,1,0,0.5]]"), std::string::npos) << RecordOf(path);
    // Indented output still keeps each vertex on one line.
    const std::string indented = Ostrel::Testing::Written([&](VuruWriter& w) { WriteLayer(w, *path); }, true);
    EXPECT_NE(indented.find("[0,1,5,2,0.25,1,0,0.5]"), std::string::npos) << indented;
}

TEST(LayerRecordsTest, WrongKindsStopTheRead) {
    const char* records[] = {
        "{\"_t\":\"PATH\",\"hidden\":1}",
        "{\"_t\":\"PATH\",\"maskType\":300}",
        "{\"_t\":\"PATH\",\"size\":\"big\"}",
        "{\"_t\":\"PATH\",\"boolOp\":1.5}",
        "{\"_t\":\"PATH\",\"gridPos\":[1,2,3]}",
        "{\"_t\":\"PATH\",\"points\":[[0,0,300]]}",
        "{\"_t\":\"STAR\",\"rays\":\"5\"}",
        "{\"_t\":\"FRAME\",\"container\":{\"_t\":\"AUTO\",\"padding\":[1,2]}}",
        "{\"_t\":\"PATH\",\"layers\":[{\"_t\":\"PATH\"}]}",
    };
    for (const char* record : records)
        EXPECT_ANY_THROW(ReadLayerList(std::string("{\"layers\":[") + record + "]}")) << record;
}

} // namespace Ostrel::Formats::Testing::LayerRecordsTests
