// Text layer content: style runs following range changes and text edits, text style parameters, lists and
// attribute notifications.
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "model/TextStyleParameters.h"
#include "style/ColorVariable.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Helpers;
using namespace Ostrel::Vaz::Testing;

namespace {

// A run as (start, length, font size): sizes tell styles apart.
using RunSpec = std::tuple<int, int, float>;

std::vector<RunSpec> Runs(const TextLayer& layer) {
    std::vector<RunSpec> runs;
    for (const auto& run : layer.Inlines()) runs.emplace_back(run->Start(), run->Length(), run->Style()->FontSize());
    return runs;
}

// A loose text layer (never laid out) with the given runs.
std::shared_ptr<TextLayer> WithRuns(const std::string& text, const std::vector<RunSpec>& specs) {
    auto layer = MakeText(text, 10, nullptr, false);
    std::vector<std::shared_ptr<InlineStyle>> runs;
    for (auto [start, length, size] : specs)
        runs.push_back(std::make_shared<InlineStyle>(start, length, *TestTextStyle(size), nullptr));
    layer->ApplyInlinesFrom(runs);
    return layer;
}

std::vector<std::string> Notices(GeometryObject& object, std::function<void()> action) {
    std::vector<std::string> names;
    auto sub = object.PropertyChanged().Subscribe(
        [&](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) { names.push_back(e.PropertyName); });
    action();
    return names;
}

} // namespace

TEST(TextLayerRunsTest, RangeChangesSplitRewriteAndMergeRuns) {
    struct Case {
        const char* name;
        std::vector<RunSpec> before;
        InlineStyleRequest request;
        std::vector<RunSpec> after;
        float baseSize;
    };
    const std::vector<Case> cases = {
        // a change inside the one run splits it; the equal outer runs are not adjacent, so they stay apart
        {"inside",
         {{0, 6, 10}},
         {nullptr, TextStyleParameterFontSize(20), 2, 3, true, true},
         {{0, 2, 10}, {2, 2, 20}, {4, 2, 10}},
         10},
        // the whole range goes to every run and the base style, no split
        {"whole", {{0, 6, 10}}, {nullptr, TextStyleParameterFontSize(20), 0, 5, true, true}, {{0, 6, 20}}, 20},
        // RangeOnly off: every run and the base style, whatever the range
        {"not range only",
         {{0, 3, 10}, {3, 3, 12}},
         {nullptr, TextStyleParameterFontSize(20), 2, 3, false, false},
         {{0, 6, 20}},
         20},
        // a range from 0 makes the new style the base style
        {"from start",
         {{0, 6, 10}},
         {nullptr, TextStyleParameterFontSize(20), 0, 2, true, true},
         {{0, 3, 20}, {3, 3, 10}},
         20},
        // making the middle run equal to its neighbours merges all three
        {"merge all",
         {{0, 2, 10}, {2, 2, 20}, {4, 2, 10}},
         {nullptr, TextStyleParameterFontSize(10), 2, 3, true, true},
         {{0, 6, 10}},
         10},
        // a range across two runs rewrites both parts; as it begins in the first run, the base style takes
        // the new style
        {"across",
         {{0, 3, 10}, {3, 3, 12}},
         {nullptr, TextStyleParameterFontSize(20), 2, 4, true, false},
         {{0, 2, 10}, {2, 3, 20}, {5, 1, 12}},
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = WithRuns("abcdef", c.before);
        layer->AddInlineTextStyle(c.request);
        EXPECT_EQ(Runs(*layer), c.after);
        EXPECT_EQ(layer->BaseTextStyle()->FontSize(), c.baseSize);
    }
}

TEST(TextLayerRunsTest, MergingKeepsTheBaseVerticalAlignmentAndMergesOnlyTheFirstGroup) {
    auto layer = WithRuns("abcdefghij", {{0, 2, 10}, {2, 2, 10}, {4, 2, 11}, {6, 2, 12}, {8, 2, 12}});
    layer->MergeDuplicateStyles();
    EXPECT_EQ(Runs(*layer), (std::vector<RunSpec>{{0, 4, 10}, {4, 2, 11}, {6, 2, 12}, {8, 2, 12}}));

    auto single = WithRuns("abcd", {{0, 2, 14}, {2, 2, 14}});
    single->BaseTextStyle()->SetVerticalAlignment(TextVerticalAlignment::Bottom);
    single->MergeDuplicateStyles();
    EXPECT_EQ(Runs(*single), (std::vector<RunSpec>{{0, 4, 14}}));
    EXPECT_EQ(single->BaseTextStyle()->FontSize(), 14);
    EXPECT_EQ(single->BaseTextStyle()->VerticalAlignment(), TextVerticalAlignment::Bottom);
}

TEST(TextLayerRunsTest, RunsFollowInsertionsAndRemovals) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<RunSpec> before;
        int index, count, kind;
        std::vector<RunSpec> after;
    };
    const std::vector<Case> cases = {
        {"insert inside a run",
         "abcdefghij",
         {{0, 4, 10}, {4, 6, 12}},
         4,
         2,
         TextLayer::InsertKind,
         {{0, 4, 10}, {4, 8, 12}}},
        {"insert after the end",
         "abcdefghij",
         {{0, 4, 10}, {4, 6, 12}},
         10,
         2,
         TextLayer::InsertKind,
         {{0, 4, 10}, {4, 6, 12}}},
        {"remove across three runs",
         "abcdefghijklmno",
         {{0, 5, 10}, {5, 5, 12}, {10, 5, 14}},
         3,
         -9,
         TextLayer::RemoveKind,
         {{0, 3, 10}, {3, 3, 14}}},
        {"remove a one-character run",
         "abc",
         {{0, 1, 10}, {1, 1, 12}, {2, 1, 14}},
         1,
         -1,
         TextLayer::RemoveKind,
         {{0, 1, 10}, {1, 1, 14}}},
        {"remove everything", "abc", {{0, 1, 10}, {1, 2, 12}}, 0, -3, TextLayer::RemoveKind, {}},
        {"unknown kind", "abc", {{0, 3, 10}}, 1, 1, 7, {{0, 3, 10}}},
        // an insertion at 0 of a one-character text keeps its run (and its style)
        {"insert into one character", "a", {{0, 1, 12}}, 0, 1, TextLayer::InsertKind, {{0, 2, 12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = WithRuns(c.text, c.before);
        layer->OffsetInlineStyles(c.index, c.count, c.kind);
        EXPECT_EQ(Runs(*layer), c.after);
    }
}

TEST(TextLayerRunsTest, SelectionFindsTouchingRunsAndEmptyRunsAtTheCaret) {
    auto layer = WithRuns("abcdef", {{0, 3, 10}, {3, 3, 12}});
    auto found = layer->GetStylesAttributesBySelection(3, 3);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Start(), 3);

    auto empty = WithRuns("", {{0, 0, 10}});
    EXPECT_EQ(empty->GetStylesAttributesBySelection(0, 0).size(), 1u);
}

TEST(TextLayerRunsTest, FixingRunsMakesOneCoveringRunAndTakesItsFace) {
    auto layer = MakeText("hello", 10, nullptr, false);
    layer->TryFixInlines(true);
    EXPECT_EQ(Runs(*layer), (std::vector<RunSpec>{{0, 5, 10}}));
    // owned copies, never the caller's objects
    EXPECT_NE(layer->Inlines()[0]->Style(), layer->BaseTextStyle());
    EXPECT_EQ(layer->Inlines()[0]->Style()->Parent(), layer.get());

    auto other = Text::Testing::CatalogueFace("DejaVu Sans");
    layer->Inlines()[0]->Style()->SetFontFace(other);
    layer->TryFixInlines(true);
    EXPECT_TRUE(IFontFace::Same(layer->BaseTextStyle()->FontFace(), other));
}

TEST(TextStyleParameterTest, ParametersApplyTheirOneAttribute) {
    auto variable = std::make_shared<ColorVariable>(Guid::NewGuid(), "Green", gfx::SKColor(0xFF00FF00u),
                                                    ColorVariableType::Custom, 0);
    struct Case {
        const char* name;
        TextStyleParameter parameter;
        std::function<void(TextStyle&)> prepare;
        std::function<bool(const TextStyle&)> check;
    };
    const std::vector<Case> cases = {
        {"size below 1", TextStyleParameterFontSize(0.5f), nullptr, [](auto& s) { return s.FontSize() == 1; }},
        {"size above 9999", TextStyleParameterFontSize(10000), nullptr, [](auto& s) { return s.FontSize() == 9999; }},
        {"automatic line height", TextStyleParameterLineHeight(0),
         [](auto& s) {
             s.SetIsAutoLineHeight(false);
             s.SetLineHeight(30.0f);
         },
         [](auto& s) { return s.IsAutoLineHeight() && !s.LineHeight(); }},
        {"explicit line height", TextStyleParameterLineHeight(24), nullptr,
         [](auto& s) { return !s.IsAutoLineHeight() && s.LineHeight() == 24.0f; }},
        {"colour unlinks", TextStyleParameterColor(gfx::SKColor(0xFFFF0000u), nullptr),
         [&](auto& s) { s.SetColorVariable(variable); },
         [](auto& s) { return !s.ColorVariable() && s.Color() == gfx::SKColor(0xFFFF0000u); }},
        {"underline", TextStyleParameterUnderline(true), nullptr,
         [](auto& s) { return HasFlag(s.Flags(), TextStyleFlags::Underline); }},
        {"letter spacing", TextStyleParameterLetterSpacing(2), nullptr, [](auto& s) { return s.Kerning() == 2; }},
        {"subscript", TextStyleParameterPositionRelativeBaseline(BaselinePosition::Subscript), nullptr,
         [](auto& s) { return s.BaselinePosition() == BaselinePosition::Subscript; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        if (c.prepare) c.prepare(style);
        TextLayer::SetValuesToTargetProperty(style, c.parameter);
        EXPECT_TRUE(c.check(style));
    }
    // none changes nothing
    TextStyle style;
    TextLayer::SetValuesToTargetProperty(style, std::monostate{});
    EXPECT_TRUE(style.EqualsByProperties(TextStyle::Default().get()));
}

TEST(TextStyleParameterTest, EqualityHashAndTextForm) {
    TextStyleParameter nanA = TextStyleParameterFontSize(NAN);
    TextStyleParameter nanB = TextStyleParameterFontSize(NAN);
    EXPECT_EQ(nanA, nanB);
    EXPECT_EQ(GetHashCode(nanA), GetHashCode(nanB));
    EXPECT_NE(TextStyleParameter(TextStyleParameterFontSize(12)), TextStyleParameter(TextStyleParameterLineHeight(12)));
    EXPECT_EQ(ToString(TextStyleParameterFontSize(12.5f)), "TextStyleParameterFontSize { Value = 12.5 }");
    EXPECT_EQ(ToString(TextStyleParameterUnderline(true)), "TextStyleParameterUnderline { Value = True }");
    EXPECT_EQ(ToString(TextStyleParameterHorizontalAlignment(TextHorizontalAlignment::Center)),
              "TextStyleParameterHorizontalAlignment { Value = Center }");
    EXPECT_EQ(ToString(TextStyleParameterColor(gfx::SKColor(0x80FF0010u), nullptr)),
              "TextStyleParameterColor { Color = #80ff0010, Variable =  }");
}

TEST(TextLayerListsTest, BulletsNumbersAndRemoval) {
    struct Case {
        const char* text;
        std::vector<int> positions;
        const char* result;
    };
    // the second marker opens the paragraph after the line feed; when the line feed is within a marker of the
    // end, the marker goes before the paragraph's last character instead
    for (const Case& c : {Case{"a\nbcd", {0, 5}, "\t•\ta\n\t•\tbcd"}, Case{"a\nb", {0, 4}, "\t•\ta\n\t•\tb"}}) {
        SCOPED_TRACE(c.text);
        auto layer = MakeText(c.text, 10, nullptr, false);
        layer->TryFixInlines(false);
        std::vector<int> positions;
        auto sub =
            layer->TextChanged().Subscribe([&](const std::u16string& removed, const std::u16string&, std::int32_t at) {
                EXPECT_TRUE(removed.empty());
                positions.push_back(at);
            });
        layer->BaseTextStyle()->SetListMarkerType(ListMarkerType::Bullet);
        layer->UpdateLists();
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(layer->Text(), c.result);
        EXPECT_EQ(layer->AppliedListMarkerType(), ListMarkerType::Bullet);
    }

    auto numbered = MakeText("one\ntwo\nthree", 10, nullptr, false);
    numbered->TryFixInlines(false);
    numbered->BaseTextStyle()->SetListMarkerType(ListMarkerType::Numbered);
    numbered->UpdateLists();
    EXPECT_EQ(numbered->Text(), "\t1.\tone\n\t2.\ttwo\n\t3.\tthree");
    EXPECT_EQ(Runs(*numbered), (std::vector<RunSpec>{{0, 25, 10}}));

    // back to none: the markers go and the runs move back with them
    numbered->BaseTextStyle()->SetListMarkerType(ListMarkerType::None);
    numbered->UpdateLists();
    EXPECT_EQ(numbered->Text(), "one\ntwo\nthree");
    EXPECT_EQ(Runs(*numbered), (std::vector<RunSpec>{{0, 13, 10}}));
}

TEST(TextLayerAttributesTest, NotificationsOfAttributeChanges) {
    auto layer = MakeText("abc");
    EXPECT_TRUE(Notices(*layer, [&] { layer->SetHorizontalAlignment(TextHorizontalAlignment::Left); }).empty());
    EXPECT_EQ(Notices(*layer, [&] { layer->SetHorizontalAlignment(TextHorizontalAlignment::Right); }),
              std::vector<std::string>{"HorizontalAlignment"});
    // both alignment parameters announce the horizontal alignment
    auto names = Notices(
        *layer, [&] { layer->ChangeBaseStyle(TextStyleParameterVerticalAlignment(TextVerticalAlignment::Bottom)); });
    EXPECT_EQ(names.back(), "HorizontalAlignment");
    EXPECT_EQ(layer->VerticalAlignment(), TextVerticalAlignment::Bottom);
    // the current list type: nothing at all
    EXPECT_TRUE(
        Notices(*layer, [&] { layer->SetListMarkerTypeAsync(ListMarkerType::None, true, true).Get(); }).empty());
}

TEST(TextLayerAttributesTest, NameFollowsTheTextUnlessGivenByTheUser) {
    auto layer = MakeText("  Hello\tworld\nsecond line");
    layer->UpdateNameFromText();
    EXPECT_EQ(layer->Name(), "Hello world second line");

    layer->SetName("Mine");
    layer->SetLayerFlag(LayerFlags::IsNameFixed, true);
    layer->UpdateNameFromText();
    EXPECT_EQ(layer->Name(), "Mine");

    layer->SetName("");
    layer->UpdateNameFromText();
    EXPECT_EQ(layer->Name(), "Hello world second line");
    EXPECT_FALSE(layer->HasLayerFlag(LayerFlags::IsNameFixed));
}
