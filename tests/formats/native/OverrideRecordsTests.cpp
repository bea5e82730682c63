#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "LayerRecordsTestSupport.h"
#include "VuruTestSupport.h"
#include "app/base/ShortGuid.h"
#include "formats/native/records/LayerRecords.h"
#include "formats/native/records/RecordParts.h"
#include "model/LayoutGrids.h"
#include "model/components/InstanceLayer.h"
#include "model/components/NodeOverride.h"
#include "platform/json/JsonWriter.h"
#include "storage/io/MemoryStream.h"
#include "storage/json/Utf8JsonStreamReader.h"
#include "style/ColorVariable.h"
#include "style/ImageFilters.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"

namespace Ostrel::Formats::Testing::OverrideRecordsTests {

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Formats;
using namespace Ostrel::Formats::Testing;

namespace {

constexpr float Unbounded = std::numeric_limits<float>::infinity();

template <class T>
std::shared_ptr<T> On(std::vector<Guid> path) {
    auto item = std::make_shared<T>();
    item->SetTargetIds(std::move(path));
    return item;
}

std::string WrittenOverrides(const Records::OverrideList& list) {
    return Ostrel::Testing::Written([&](VuruWriter& w) {
        w.StartObject();
        WriteOverrides(w, list);
        w.EndObject();
    });
}

// Reads the array of {"overrides":[...]} as the instance reader does, before the instance orders them.
Records::OverrideList Read(const std::string& text) {
    Ostrel::Testing::JsonText json(text);
    json.Reader().SetVariables(std::make_shared<Ostrel::Testing::TestVariables>());
    Records::OverrideList list;
    ReadNodeOverrides(json.AtFirstValue(), list);
    return list;
}

// One override of every kind, on three target paths.
Records::OverrideList EveryOverrideKind() {
    const std::vector<Guid> a{IdOf(1)}, b{IdOf(1), IdOf(2)}, self;
    Records::OverrideList list;
    auto add = [&](std::shared_ptr<NodeOverride> item) { list.push_back(std::move(item)); };
    auto size = On<SizeOverride>(self);
    size->Size = {10, 20};
    add(size);
    auto nested = On<NestedComponentOverride>(a);
    nested->ComponentId = IdOf(9);
    add(nested);
    add(On<NestedComponentOverride>(b));
    auto text = On<StringValueOverride>(a);
    text->Text = "Hi";
    add(text);
    add(On<StringValueOverride>(b));
    auto style = On<StyleOverride>(a);
    style->StyleId = IdOf(8);
    add(style);
    add(On<ImageOverride>(b));
    auto hotspot = On<HotspotOverride>(a);
    hotspot->Flows = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"back"});
    add(hotspot);
    add(On<HotspotOverride>(b));
    auto tint = On<TintOverride>(a);
    tint->Color = gfx::SKColor(0xFF123456u);
    add(tint);
    auto color = On<ColorOverride>(b);
    color->Property = ColorOverrideType::Border;
    color->Index = 2;
    color->Color = gfx::SKColor(0x80FF0000u);
    add(color);
    auto textColor = On<TextColorOverride>(a);
    textColor->Color = gfx::SKColor(0xFF808080u);
    add(textColor);
    auto face = On<TextWeightOverride>(a);
    face->Font = "Inter Bold";
    add(face);
    auto weight = On<TextWeightOverride>(b);
    weight->Weight = 700;
    weight->Slant = 1;
    add(weight);
    auto corners = On<CornerRadiusOverride>(a);
    corners->CornerRadius = std::make_shared<const std::vector<float>>(std::vector<float>{1, 2, 3, 4});
    add(corners);
    auto fills = On<FillsOverride>(a);
    fills->Fills.push_back(std::make_shared<VazFill>());
    add(fills);
    auto borders = On<BordersOverride>(a);
    borders->Borders.push_back(std::make_shared<VazBorder>());
    add(borders);
    auto options = On<BorderOptionsOverride>(a);
    options->Dash = {4, 2};
    options->LineCap = LineCap::Round;
    add(options);
    auto effects = On<EffectsOverride>(a);
    effects->Shadows.push_back(std::make_shared<VazShadowEffect>());
    add(effects);
    auto blending = On<BlendingOverride>(a);
    blending->Blending = BlendingMode::Multiply;
    add(blending);
    add(On<InlinesOverride>(a));
    auto exports = On<ExportOptionsOverride>(a);
    exports->ExportOptions.push_back(std::make_shared<ExportOption>());
    add(exports);
    auto lock = On<LockOverride>(a);
    lock->IsLocked = true;
    add(lock);
    add(On<VisibilityOverride>(b));
    add(On<ClipContentOverride>(a));
    auto smooth = On<SmoothCornersOverride>(a);
    smooth->SmoothCorners = true;
    add(smooth);
    auto start = On<StartArrowheadOverride>(a);
    start->Start = Ostrel::Paths::Arrowhead::Arrow;
    add(start);
    add(On<EndArrowheadOverride>(a));
    auto orientation = On<LayoutOrientationOverride>(a);
    orientation->Orientation = LayoutOrientation::Vertical;
    add(orientation);
    auto spacing = On<LayoutSpacingOverride>(a);
    spacing->Spacing = 4.5f;
    add(spacing);
    auto padding = On<LayoutPaddingOverride>(a);
    padding->Top = 3;
    add(padding);
    auto align = On<LayoutAlignOverride>(a);
    align->Vertical = VerticalAlignment::Bottom;
    add(align);
    auto sizing = On<LayoutSizingOverride>(a);
    sizing->Horizontal = SizingMode::Fixed;
    add(sizing);
    add(On<LayoutTextBaselineOverride>(a));
    add(On<LayoutIncludeBordersOverride>(a));
    add(On<LayoutReverseZIndexOverride>(a));
    auto stretch = On<LayoutStretchOverride>(a);
    stretch->IsGrowStretch = true;
    add(stretch);
    auto arc = On<ArcOverride>(a);
    arc->Ratio = 0.5f;
    add(arc);
    add(On<LayoutWrapOverride>(a));
    add(On<LayoutWrapDistributeOverride>(a));
    add(On<LayoutWrapSpacingOverride>(a));
    add(On<LockAspectOverride>(a));
    auto ratio = On<StarRatioOverride>(a);
    ratio->StarRatio = 0.25f;
    add(ratio);
    auto rays = On<VertexCountOverride>(a);
    rays->VertexCount = 7;
    add(rays);
    auto minMax = On<LayoutMinMaxOverride>(a);
    minMax->MinWidth = 10.5f;
    minMax->MaxHeight = 90;
    add(minMax);
    add(On<ImageFiltersOverride>(a));
    auto behavior = On<TextBehaviorOverride>(a);
    behavior->TextBehavior = TextBehavior::Fixed;
    add(behavior);
    auto grids = On<GridLayoutsOverride>(a);
    grids->Layouts = std::make_shared<const LayoutGrid::List>(LayoutGrid::List{Columns::MakeDefault()});
    add(grids);
    auto truncate = On<TextTruncateOverride>(a);
    truncate->Truncate = true;
    add(truncate);
    auto lines = On<TextMaxLinesOverride>(a);
    lines->MaxLines = 2;
    add(lines);
    return list;
}

} // namespace

TEST(OverrideRecordsTest, EveryKindReadsBackAndWritesTheSameBytes) {
    Records::OverrideList list = EveryOverrideKind();
    const std::string first = WrittenOverrides(list);
    // They come back grouped by target, in the order of each target's first override.
    std::vector<std::vector<Guid>> paths;
    for (const auto& item : list)
        if (std::find(paths.begin(), paths.end(), item->TargetIds()) == paths.end()) paths.push_back(item->TargetIds());
    std::stable_sort(list.begin(), list.end(), [&](const auto& x, const auto& y) {
        return std::find(paths.begin(), paths.end(), x->TargetIds()) <
               std::find(paths.begin(), paths.end(), y->TargetIds());
    });
    const Records::OverrideList read = Read(first);
    EXPECT_EQ(WrittenOverrides(read), first);
    ASSERT_EQ(read.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(read[i]->Type(), list[i]->Type()) << i;
        EXPECT_EQ(read[i]->TargetIds(), list[i]->TargetIds()) << i;
    }
    // A nested component override without a component comes back with the all-zero id.
    for (const auto& item : read) {
        auto* nested = dynamic_cast<NestedComponentOverride*>(item.get());
        EXPECT_TRUE(!nested || nested->ComponentId);
    }
    // Values the kinds keep, by the model's own comparison.
    for (OverrideType kind :
         {OverrideType::Size, OverrideType::StringValue, OverrideType::Hotspot, OverrideType::Color,
          OverrideType::TextWeight, OverrideType::LayoutMinMax, OverrideType::Arc, OverrideType::LayoutAlign}) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->Type() != kind) continue;
            EXPECT_TRUE(read[i]->Equals(*list[i])) << list[i]->ToString();
        }
    }
}

TEST(OverrideRecordsTest, OverridesAreGroupedByTargetPath) {
    const std::string p = "[\"" + Short(1) + "\",\"" + Short(2) + "\"]";
    const std::string q = "[\"" + Short(3) + "\"]";
    auto text = On<StringValueOverride>({IdOf(1), IdOf(2)});
    text->Text = "Hi";
    EXPECT_EQ(WrittenOverrides({}), "{}");
    EXPECT_EQ(WrittenOverrides({text}), "{\"overrides\":[{\"target\":" + p + ",\"text\":\"Hi\"}]}");

    auto lock = On<LockOverride>({IdOf(1), IdOf(2)});
    auto hidden = On<VisibilityOverride>({IdOf(3)});
    auto self = On<LockAspectOverride>({});
    const std::string grouped = WrittenOverrides({text, hidden, lock, self});
    EXPECT_EQ(grouped, "{\"overrides\":[{\"target\":" + p + ",\"text\":\"Hi\",\"locked\":false},{\"target\":" + q +
                           ",\"hidden\":true},{\"lockAspect\":false}]}");
    auto read = Read(grouped);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[1]->Type(), OverrideType::Lock);
    EXPECT_EQ(read[1]->TargetIds(), text->TargetIds());
    EXPECT_EQ(read[2]->Type(), OverrideType::Visibility);
    EXPECT_TRUE(read[3]->TargetIds().empty());
}

TEST(OverrideRecordsTest, ReaderRules) {
    // Maxima: 0 is none; a new override takes a negative value as none, a merged one keeps it.
    auto minMax = Read("{\"overrides\":[{\"maxWidth\":-5},{\"target\":[\"" + Short(1) +
                       "\"],\"minWidth\":1,\"maxWidth\":-5,\"maxHeight\":0}]}");
    ASSERT_EQ(minMax.size(), 2u);
    auto& fresh = dynamic_cast<LayoutMinMaxOverride&>(*minMax[0]);
    EXPECT_EQ(fresh.MaxWidth, Unbounded);
    EXPECT_EQ(fresh.MinWidth, 0);
    auto& merged = dynamic_cast<LayoutMinMaxOverride&>(*minMax[1]);
    EXPECT_EQ(merged.MaxWidth, -5);
    EXPECT_EQ(merged.MaxHeight, Unbounded);

    // A kind is made by its first property and completed by the others; a lone later one makes it too.
    auto arc = Read("{\"overrides\":[{\"arcRatio\":0.5}]}");
    ASSERT_EQ(arc.size(), 1u);
    EXPECT_EQ(dynamic_cast<ArcOverride&>(*arc[0]).Ratio, 0.5f);
    auto effects = Read("{\"overrides\":[{\"shadows\":[],\"innerShadows\":[],\"blur\":{}}]}");
    EXPECT_EQ(effects.size(), 1u);
    auto blending = Read("{\"overrides\":[{\"blendMode\":3}]}");
    EXPECT_EQ(dynamic_cast<BlendingOverride&>(*blending[0]).Opacity, 1);

    // Older names of the style id, and a "target" that is not first (unknown, skipped).
    auto styles = Read("{\"overrides\":[{\"textStyleId\":\"" + Short(4) + "\",\"layerStyleId\":\"" + Short(5) +
                       "\",\"target\":[\"" + Short(6) + "\"]}]}");
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(dynamic_cast<StyleOverride&>(*styles[1]).StyleId, IdOf(5));
    EXPECT_TRUE(styles[1]->TargetIds().empty());

    // Prototype links: only "back", "automatic" (any case) and ids make a flow.
    struct Case {
        std::string json;
        std::vector<std::string> flows;
    } links[] = {
        {"\"Back\"", {"back"}},
        {"\"AUTOMATIC\"", {"automatic"}},
        {"\"" + Short(7) + "\"", {Short(7)}},
        {"\"" + IdOf(7).ToString() + "\"", {Short(7)}},
        {"\"*not-a-short-id-ok!!*\"", {}},
        {"\"nowhere\"", {}},
        {"\"\"", {}},
        {"null", {}},
    };
    for (const auto& c : links) {
        auto read = Read("{\"overrides\":[{\"link\":" + c.json + "}]}");
        EXPECT_EQ(*dynamic_cast<HotspotOverride&>(*read[0]).Flows, c.flows) << c.json;
    }
}

TEST(OverrideRecordsTest, TintKeepsItsColourVariableLink) {
    auto tint = On<TintOverride>({IdOf(1)});
    tint->SetColorVariable(ColorVariable::Create(IdOf(20), "Brand", gfx::SKColor(0xFF00FF00u)));
    const std::string text = WrittenOverrides({tint});
    EXPECT_EQ(text, "{\"overrides\":[{\"target\":[\"" + Short(1) + "\"],\"tint\":\"0F0\",\"tintId\":\"" + Short(20) +
                        "\"}]}");
    auto read = Read(text);
    auto& linked = dynamic_cast<TintOverride&>(*read[0]);
    ASSERT_TRUE(linked.ColorVariable());
    EXPECT_EQ(linked.ColorVariable()->Id(), IdOf(20));
    EXPECT_EQ(linked.Color, gfx::SKColor(0xFF00FF00u));

    // A "tintId" in a later object links the tint override read last; without one it is ignored.
    auto later =
        Read("{\"overrides\":[{\"tint\":\"F\"},{\"target\":[\"" + Short(2) + "\"],\"tintId\":\"" + Short(20) + "\"}]}");
    ASSERT_EQ(later.size(), 1u);
    EXPECT_TRUE(dynamic_cast<TintOverride&>(*later[0]).ColorVariable());
    EXPECT_TRUE(Read("{\"overrides\":[{\"tintId\":\"" + Short(20) + "\"}]}").empty());
}

TEST(OverrideRecordsTest, ColourOverridesKeepTheirColourWhenTheVariableIsMissing) {
    auto color = On<ColorOverride>({IdOf(1)});
    color->Property = ColorOverrideType::Fill;
    color->SetColorVariable(ColorVariable::Create(IdOf(21), "Accent", gfx::SKColor(0xFFFF8800u)));
    auto textColor = On<TextColorOverride>({IdOf(2)});
    textColor->SetColorVariable(ColorVariable::Create(IdOf(22), "Ink", gfx::SKColor(0xFF202020u)));
    const std::string text = WrittenOverrides({color, textColor});
    EXPECT_NE(
        text.find("\"legacyColor\":{\"property\":1,\"index\":0,\"color\":\"F80\",\"colorId\":\"" + Short(21) + "\"}"),
        std::string::npos)
        << text;
    // The reading document has neither variable: the placeholders it makes hold the overrides' colours.
    auto read = Read(text);
    ASSERT_EQ(read.size(), 2u);
    auto& readColor = dynamic_cast<ColorOverride&>(*read[0]);
    ASSERT_TRUE(readColor.ColorVariable());
    EXPECT_EQ(readColor.ColorVariable()->Id(), IdOf(21));
    EXPECT_EQ(readColor.Color, gfx::SKColor(0xFFFF8800u));
    auto& readText = dynamic_cast<TextColorOverride&>(*read[1]);
    ASSERT_TRUE(readText.ColorVariable());
    EXPECT_EQ(readText.Color, gfx::SKColor(0xFF202020u));
}

TEST(OverrideRecordsTest, WrongKindsStopTheRead) {
    const char* objects[] = {"{\"align\":\"left\"}", "{\"blendMode\":256}",
                             "{\"maxLines\":-1}",    "{\"padding\":[1,2,3]}",
                             "{\"hidden\":0}",       "{\"legacyTextWeight\":{\"weight\":\"x\"}}"};
    for (const char* object : objects)
        EXPECT_ANY_THROW(Read(std::string("{\"overrides\":[") + object + "]}")) << object;
}

} // namespace Ostrel::Formats::Testing::OverrideRecordsTests
