#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ShapedRunFixtures.h"
#include "text/BiDiReorderer.h"
#include "text/TextCharacters.h"
#include "text/TextLineBreak.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using namespace Ostrel::Text::Testing;

namespace {

// One single-character run per level, over the characters a, b, c...
std::vector<std::shared_ptr<TextRun>> RunsWithLevels(const std::vector<std::int8_t>& levels) {
    auto text = Shared(u"abcdefghij");
    std::vector<std::shared_ptr<TextRun>> runs;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        runs.push_back(MakeRun(MakeSimpleBuffer(text, static_cast<std::int32_t>(i), 1, 10, levels[i])));
    }
    return runs;
}

std::string Order(const std::vector<std::shared_ptr<TextRun>>& runs) {
    std::string order;
    for (const auto& run : runs) order += run->ToString();
    return order;
}

} // namespace

TEST(BiDiReorderer, PutsRunsIntoVisualOrder) {
    struct Case {
        std::vector<std::int8_t> levels;
        const char* visual;
    };
    const Case cases[] = {
        {{0, 1, 1, 0}, "acbd"},
        {{2, 1}, "ba"},
        {{0, 2, 2, 0}, "abcd"}, // even levels keep the logical order
        {{1, 2, 2, 1}, "dbca"},
        {{0, 1, 2, 1, 0}, "adcbe"},
        {{1}, "a"},
    };
    for (const Case& c : cases) {
        auto runs = RunsWithLevels(c.levels);
        BiDiReorderer::Instance().BiDiReorder(runs, FlowDirection::LeftToRight, 0);
        EXPECT_EQ(Order(runs), c.visual);
        for (const auto& run : runs) {
            const auto& shaped = static_cast<const ShapedTextRun&>(*run);
            EXPECT_EQ(shaped.IsReversed(), (shaped.BidiLevel() & 1) != 0) << c.visual;
        }
    }
}

TEST(BiDiReorderer, IndexesRunsAndReversesRightToLeftGlyphs) {
    const auto text = Shared(u"ab\u05D0\u05D1\u05D2cd");
    std::vector<std::shared_ptr<TextRun>> runs = {MakeRun(MakeSimpleBuffer(text, 0, 2)),
                                                  MakeRun(MakeSimpleBuffer(text, 2, 3, 10, 1)),
                                                  MakeRun(MakeSimpleBuffer(text, 5, 2))};
    const auto hebrew = std::static_pointer_cast<ShapedTextRun>(runs[1]);
    const auto indexed = BiDiReorderer::Instance().BiDiReorder(runs, FlowDirection::LeftToRight, 40);
    ASSERT_EQ(indexed.size(), 3u);
    EXPECT_EQ(indexed[0].TextSourceCharacterIndex, 40);
    EXPECT_EQ(indexed[1].TextSourceCharacterIndex, 42);
    EXPECT_EQ(indexed[2].TextSourceCharacterIndex, 45);
    EXPECT_EQ(indexed[2].NextRunIndex, -1);
    // Shaping gives ascending clusters; after reordering the Hebrew glyphs run right to left.
    EXPECT_TRUE(hebrew->IsReversed());
    EXPECT_EQ(hebrew->ShapedBuffer()->GlyphInfos()[0].GlyphCluster, 4);
    EXPECT_EQ(hebrew->ShapedBuffer()->GlyphInfos()[2].GlyphCluster, 2);
    // Reordering again reverses nothing twice.
    BiDiReorderer::Instance().BiDiReorder(runs, FlowDirection::LeftToRight, 40);
    EXPECT_EQ(hebrew->ShapedBuffer()->GlyphInfos()[0].GlyphCluster, 4);
    EXPECT_TRUE(BiDiReorderer::Instance().BiDiReorder({}, FlowDirection::LeftToRight, 0).empty());
}

TEST(BiDiReorderer, RunsWithoutGlyphsTakeTheLevelBeforeThem) {
    const auto text = Shared(u"xab");
    auto style = std::make_shared<TextStyle>();
    std::vector<std::shared_ptr<TextRun>> runs = {std::make_shared<TextCharacters>(TextMemory(text, 0, 1), style),
                                                  MakeRun(MakeSimpleBuffer(text, 1, 1, 10, 2)),
                                                  MakeRun(MakeSimpleBuffer(text, 2, 1, 10, 2))};
    // At the start of a right-to-left line an unshaped run takes level 1 and goes to the right of the Latin
    // (level 2) after it; with level 0 it would stay at the left.
    BiDiReorderer::Instance().BiDiReorder(runs, FlowDirection::RightToLeft, 0);
    EXPECT_EQ(Order(runs), "abx");
}

TEST(WrappingTextLineBreak, HandsItsRunsOverOnce) {
    auto runs = std::make_unique<WrappingTextLineBreak::RunList>(RunsWithLevels({0, 0}));
    WrappingTextLineBreak lineBreak(FlowDirection::RightToLeft, std::move(runs));
    EXPECT_TRUE(lineBreak.IsSplit());
    EXPECT_EQ(lineBreak.TextEndOfLine(), nullptr);
    EXPECT_EQ(lineBreak.FlowDirection(), FlowDirection::RightToLeft);
    auto taken = lineBreak.AcquireRemainingRuns();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->size(), 2u);
    EXPECT_FALSE(lineBreak.HasRemainingRuns());
    EXPECT_EQ(lineBreak.AcquireRemainingRuns(), nullptr);
}
