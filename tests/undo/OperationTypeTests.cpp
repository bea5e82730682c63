#include <gtest/gtest.h>

#include "undo/base/OperationType.h"
#include "undo/base/UndoOperation.h"

namespace Ostrel::UndoBase {
namespace {

using E = OperationTypeExtensions;

TEST(OperationType, FlagsAndCategoryComeFromTheTable) {
    struct Case {
        std::uint16_t type;
        std::uint32_t flags;
        OperationCategoryType category;
    };
    const Case cases[] = {
        {0, 18623, OperationCategoryType::Unknown},      // Unknown
        {64, 18623, OperationCategoryType::Unknown},     // not a member
        {55, 0xB, OperationCategoryType::Edit},          // FlipHorizontal
        {157, 0x1, OperationCategoryType::Edit},         // Initialize
        {97, 0x2, OperationCategoryType::Edit},          // ChangeLayoutColor
        {7, 0x4007, OperationCategoryType::Construct},   // Group
        {127, 0x480F, OperationCategoryType::Transform}, // TransformLayers
        {176, 0x4AB, OperationCategoryType::Convert},    // SyncLibrary
        {34, 0x1, OperationCategoryType::Assets},        // DocumentImages
    };
    for (const auto& c : cases) {
        auto type = static_cast<OperationType>(c.type);
        EXPECT_EQ(static_cast<std::uint32_t>(E::GetFlags(type)), c.flags) << c.type;
        EXPECT_EQ(E::GetCategory(type), c.category) << c.type;
    }
}

TEST(OperationType, OnlyPresetsIgnoreRestoreAndOnlyPageOperationsGoWithoutViewState) {
    std::vector<int> ignoreRestore, withoutView;
    int members = 0;
    for (int v = 0; v <= 0xFFFF; ++v) {
        auto type = static_cast<OperationType>(v);
        if (E::Identifier(type) == std::to_string(v)) continue;
        ++members;
        auto flags = E::GetFlags(type);
        if (HasFlag(flags, OperationFlags::IgnoreRestore)) {
            ignoreRestore.push_back(v);
            EXPECT_EQ(static_cast<std::uint32_t>(flags), 0x200u) << v;
        }
        if (HasFlag(flags, OperationFlags::WithoutViewState) && type != OperationType::Unknown)
            withoutView.push_back(v);
    }
    EXPECT_EQ(members, 174);
    EXPECT_EQ(ignoreRestore, (std::vector<int>{101, 102, 103, 105, 106, 107}));
    EXPECT_EQ(withoutView, (std::vector<int>{66, 67, 68, 69, 70, 71}));
}

TEST(OperationType, NamesHaveSpacesBeforeTheirWords) {
    const std::pair<std::uint16_t, const char*> cases[] = {
        {1, "Execute Bool Operation"},
        {177, "Llm Layout"},
        {111, "Change Include Background In Export"},
        {0, "Unknown"},
        {64, "64"},
        {8, "Ungroup"},
    };
    for (const auto& [type, name] : cases) EXPECT_EQ(E::GetName(static_cast<OperationType>(type)), name);
    EXPECT_EQ(E::InsertSpacesBeforeCapitalLetters("HTMLExport"), "HTML Export");
}

TEST(OperationType, UnloadDropsTheStatesAndLoadTakesThemBack) {
    struct Dummy : StateRecord<Dummy> {
        bool operator==(const Dummy&) const = default;
    };
    UndoOperation full(OperationType::ChangeFills);
    full.Start.push_back(std::make_shared<Dummy>());
    full.View = OperationViewState{Guid::NewGuid(), {0, 0, 10, 10}};
    UndoOperation other(OperationType::ChangeFills);
    EXPECT_FALSE(E::IsLoaded(other));
    other.Load(full);
    EXPECT_TRUE(E::IsLoaded(other));
    other.Unload();
    EXPECT_FALSE(E::IsLoaded(other));
    EXPECT_FALSE(other.View);
    EXPECT_EQ(other.Type, OperationType::ChangeFills);
    EXPECT_FALSE(UndoOperationExtensions::HasState<Dummy>(full, false, false));
    EXPECT_TRUE(UndoOperationExtensions::HasState<Dummy>(full, true, false));
    EXPECT_FALSE(UndoOperationExtensions::HasState<Dummy>(full, false, true));
}

} // namespace
} // namespace Ostrel::UndoBase
