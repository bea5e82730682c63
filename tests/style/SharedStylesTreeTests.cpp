#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Exceptions.h"
#include "style/SharedStylesTree.h"
#include "style/SharedStylesTreeItemExtensions.h"

using namespace Ostrel;

namespace {

std::shared_ptr<SharedStyle> Named(const std::string& name) {
    auto style = SharedStyle::Create();
    style->SetName(name);
    return style;
}

// "Name[*][+]" per node in pre-order, indented by level; '*' marks a style node, '+' an expanded one.
std::string Dump(const SharedStylesTree& tree) {
    std::string out;
    for (const auto& node : SharedStylesTree::GetItems(tree.Items())) {
        out += std::string(static_cast<std::size_t>(node->Level()) * 2, ' ') + node->Name();
        if (!node->IsGroup()) out += "*";
        if (node->IsExpanded()) out += "+";
        out += "\n";
    }
    return out;
}

} // namespace

TEST(SharedStylesTree, BuildsFoldersFromSlashNamesInInsertionOrder) {
    SharedStylesTree tree;
    auto primary = Named("Buttons / Primary");
    auto secondary = Named("buttons/Secondary");
    auto plain = Named("Plain");
    for (const auto& s : {primary, secondary, plain}) tree.Add(s, false);

    EXPECT_EQ(Dump(tree), "Buttons\n  Primary*\n  Secondary*\nPlain*\n");
    auto group = tree.Items()[0];
    EXPECT_EQ(group->ToString(), "Group: Buttons");
    EXPECT_EQ(group->Children()[1]->ToString(), "Style: buttons / Secondary");
    EXPECT_EQ(group->Children()[1]->Item(), secondary);
    EXPECT_EQ(SharedStylesTreeItemExtensions::GetParents(*group->Children()[0]),
              std::vector<SharedStylesTree::NodePtr>{group});

    tree.Add(primary, false); // again: same node, one subscription
    EXPECT_EQ(primary->NameChanged().HandlerCount(), 1u);
    EXPECT_EQ(group->Children().Count(), 2);
}

TEST(SharedStylesTree, FollowsRenames) {
    SharedStylesTree tree;
    auto a = Named("A / B / One");
    auto two = Named("A / Two");
    auto other = Named("C / Three");
    for (const auto& s : {a, two, other}) tree.Add(s, false);

    // The style leaves its now empty group B, and lands at the end of C with an expanded new path.
    a->SetName("C / D / One");
    EXPECT_EQ(Dump(tree), "A\n  Two*\nC\n  Three*\n  D+\n    One*+\n");

    // Renaming the last style of a group drops every group left empty.
    two->SetName("Solo");
    EXPECT_EQ(Dump(tree), "C\n  Three*\n  D+\n    One*+\nSolo*+\n");
}

TEST(SharedStylesTree, RenameStyleGroup) {
    SharedStylesTree tree;
    auto style = Named("A / B / C");
    tree.Add(style, false);

    SharedStylesTreeItemExtensions::RenameStyleGroup(*style, "X", 1);
    EXPECT_EQ(style->Name(), "A / X / C");
    EXPECT_EQ(Dump(tree), "A+\n  X+\n    C*+\n"); // the whole path was left empty and is made anew

    EXPECT_THROW(SharedStylesTreeItemExtensions::RenameStyleGroup(*style, "Y", 3), ArgumentOutOfRangeException);
    EXPECT_EQ(style->Name(), "A / X / C");
}

TEST(SharedStylesTree, DisposeAndDestructionEndSubscriptions) {
    auto kept = Named("Group / Kept");
    {
        SharedStylesTree tree;
        tree.Add(kept, false);
        EXPECT_EQ(kept->NameChanged().HandlerCount(), 1u);
        tree.Dispose();
        EXPECT_EQ(tree.Items().Count(), 0);
        EXPECT_EQ(kept->NameChanged().HandlerCount(), 0u);

        tree.Add(kept, false);
    }
    // The destroyed tree no longer listens; renaming is safe.
    EXPECT_EQ(kept->NameChanged().HandlerCount(), 0u);
    kept->SetName("Elsewhere");
    EXPECT_EQ(kept->Name(), "Elsewhere");
}
