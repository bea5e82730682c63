#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/ListHelper.h"
#include "text/ListMarker.h"

using namespace Ostrel;
using namespace Ostrel::Text;

TEST(ListMarker, Texts) {
    EXPECT_EQ(ListMarker(ListMarkerType::Numbered, 0).Text, u"\t1.\t");
    EXPECT_EQ(ListMarker(ListMarkerType::Numbered, 9).Text, u"\t10.\t");
    EXPECT_EQ(ListMarker(ListMarkerType::Bullet, 5).Text, u"\t\u2022\t");
    EXPECT_EQ(ListMarker(ListMarkerType::None, 5).Text, u"");
    EXPECT_EQ(ListMarker(static_cast<ListMarkerType>(7), 0).ToString(), u"");
}

TEST(ListHelper, FindsMarkers) {
    struct Case {
        ListMarkerType type;
        std::u16string text;
        std::vector<std::pair<std::int32_t, std::int32_t>> found; // index, length
    };
    const Case cases[] = {
        {ListMarkerType::Bullet, u"\t\u2022\tword", {{0, 3}}},
        {ListMarkerType::Bullet, u"\t\u2022 \tword", {{0, 4}}},
        {ListMarkerType::Bullet, u"\u2022\tword", {}},
        {ListMarkerType::Numbered, u"\t12.\tx", {{0, 5}}},
        {ListMarkerType::Numbered, u"\t3. \tx", {{0, 5}}},
        {ListMarkerType::Numbered, u"\t.\tx", {}},
        {ListMarkerType::Numbered, u"\t\u0663.\tx", {}}, // ASCII digits only
        {ListMarkerType::Numbered, u"a\t1.\tb\t2.\tc", {{1, 4}, {6, 4}}},
        {ListMarkerType::None, u"\t\u2022\t", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::int32_t, std::int32_t>> found;
        for (const ListMarkerInfo& marker : ListHelper::GetAllMarkersFromText(c.type, c.text)) {
            EXPECT_EQ(marker.Value, c.text.substr(marker.Index, marker.Length));
            found.emplace_back(marker.Index, marker.Length);
        }
        EXPECT_EQ(found, c.found) << static_cast<int>(c.type) << " " << c.text.size();
    }
}

TEST(ListHelper, FirstMarkerOfEachParagraph) {
    const auto numbered = ListHelper::GetMarkersFromParagraphs(ListMarkerType::Numbered, u"\t1.\tx\n\t2.\ty");
    ASSERT_EQ(numbered.size(), 2u);
    EXPECT_EQ(numbered[0].Index, 0);
    EXPECT_EQ(numbered[1].Index, 6);
    // Only the first of two markers counts; a marker in the middle is found; empty paragraphs add nothing.
    const auto bullets =
        ListHelper::GetMarkersFromParagraphs(ListMarkerType::Bullet, u"\t\u2022\ta\t\u2022\tb\n\nab\t\u2022\t\r\nc");
    ASSERT_EQ(bullets.size(), 2u);
    EXPECT_EQ(bullets[0].Index, 0);
    EXPECT_EQ(bullets[1].Index, 12);
    EXPECT_TRUE(ListHelper::GetMarkersFromParagraphs(ListMarkerType::None, u"\t1.\t").empty());
}

TEST(ListHelper, IndexesOf) {
    EXPECT_EQ(ListHelper::GetAllIndexesOf(u"a\nb\n", u"\n"), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(ListHelper::GetAllIndexesOf(u"aaaa", u"aa"), (std::vector<std::int32_t>{0, 2}));
    EXPECT_TRUE(ListHelper::GetAllIndexesOf(u"abc", u"").empty());
}
