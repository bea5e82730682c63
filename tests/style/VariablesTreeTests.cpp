#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "style/VariablesTree.h"

using namespace Ostrel;
using gfx::SKColor;

namespace {

std::shared_ptr<ColorVariable> Var(const std::string& name) {
    return ColorVariable::Create(Guid::NewGuid(), name, SKColor(0xFF000000u));
}

// "Name[*]" per node in pre-order, indented by level; '*' marks an item node, '+' an expanded one.
std::string Dump(const VariablesTree& tree) {
    std::string out;
    for (const auto& node : VariablesTree::WalkTree(tree.Items())) {
        out += std::string(static_cast<std::size_t>(node->Level()) * 2, ' ') + node->Name();
        if (!node->IsGroup()) out += "*";
        if (node->IsExpanded()) out += "+";
        out += "\n";
    }
    return out;
}

} // namespace

TEST(VariablesTree, NameParts) {
    using Parts = std::vector<std::string>;
    EXPECT_EQ(SlashNameParts::GetSlashNameParts("a / b"), (Parts{"a", "b"}));
    EXPECT_EQ(SlashNameParts::GetSlashNameParts("a/b"), (Parts{"a", "b"}));
    EXPECT_EQ(SlashNameParts::GetSlashNameParts("  a  /  b  "), (Parts{"a", "b"}));
    EXPECT_EQ(SlashNameParts::GetSlashNameParts("a/\xC2\xA0/ B\xE3\x80\x80"), (Parts{"a", "B"}));
    EXPECT_EQ(VariablesTree::GetNameParts("///"), (Parts{"///"}));
    EXPECT_EQ(VariablesTree::GetNameParts(""), (Parts{""}));
    EXPECT_EQ(VariablesTree::GetNameParts("   "), (Parts{"   "}));
}

TEST(VariablesTree, BuildsGroupsFromNamesInInsertionOrder) {
    VariablesTree tree;
    auto primary = Var("Buttons / Primary");
    auto secondary = Var("buttons/Secondary");
    auto loose = Var("Loose");
    auto a = Var("A");
    auto ab = Var("A / B");
    for (const auto& v : {primary, secondary, loose, a, ab}) tree.Add(v, false);

    EXPECT_EQ(Dump(tree), "Buttons\n  Primary*\n  Secondary*\nLoose*\nA*\nA\n  B*\n");
    auto group = tree.Items()[0];
    EXPECT_EQ(group->ToString(), "Group: Buttons");
    EXPECT_EQ(group->Children()[1]->ToString(), "Variable: buttons/Secondary");
    EXPECT_EQ(group->Children()[1]->Parent(), group);
    EXPECT_EQ(tree.Items()[3]->Children()[0]->FullName(), "A / B");
    EXPECT_EQ(VariablesTree::GetParents(*group->Children()[0]), std::vector<VariablesTree::NodePtr>{group});

    // Adding again reuses the node and keeps one subscription.
    tree.Add(primary, false);
    EXPECT_EQ(primary->NameChanged().HandlerCount(), 1u);
    EXPECT_EQ(tree.Items()[0]->Children().Count(), 2);
}

TEST(VariablesTree, GroupFullNameAndStoredItemName) {
    VariablesTree tree;
    auto v = Var("A/B/C/D");
    tree.Add(v, false);
    auto c = tree.Items()[0]->Children()[0]->Children()[0];
    EXPECT_EQ(c->Level(), 2);
    EXPECT_EQ(c->FullName(), "A / B / C");
    EXPECT_EQ(c->Children()[0]->FullName(), "A/B/C/D");
}

TEST(VariablesTree, RemoveDropsEmptyGroupsOnly) {
    VariablesTree tree;
    auto deep = Var("A / B / C");
    auto sibling = Var("A / D");
    tree.Add(deep, false);
    tree.Add(sibling, false);
    tree.Remove(deep);
    EXPECT_EQ(Dump(tree), "A\n  D*\n");
    EXPECT_EQ(deep->NameChanged().HandlerCount(), 0u);
    tree.Remove(sibling);
    EXPECT_EQ(tree.Items().Count(), 0);
}

TEST(VariablesTree, ItemNamedLikeAGroupGetsItsOwnNode) {
    VariablesTree tree;
    auto child = Var("Buttons / Primary");
    auto named = Var("Buttons");
    tree.Add(child, false);
    tree.Add(named, false);
    EXPECT_EQ(Dump(tree), "Buttons\n  Primary*\nButtons*\n");
    tree.Remove(named);
    EXPECT_EQ(Dump(tree), "Buttons\n  Primary*\n");
}

TEST(VariablesTree, RenameMovesTheNodeToTheEndExpanded) {
    VariablesTree tree;
    auto first = Var("G / First");
    auto second = Var("G / Second");
    auto other = Var("Other");
    for (const auto& v : {first, second, other}) tree.Add(v, false);

    first->SetName("G/Third");
    EXPECT_EQ(first->Name(), "G / Third");
    EXPECT_EQ(Dump(tree), "G\n  Second*\n  Third*+\nOther*\n");

    other->SetName("New/Other");
    EXPECT_EQ(Dump(tree), "G\n  Second*\n  Third*+\nNew+\n  Other*+\n");
}

TEST(VariablesTree, GroupRenameMovesEveryItem) {
    VariablesTree tree;
    auto c = Var("A / B / C");
    auto d = Var("A / B / D");
    tree.Add(c, false);
    tree.Add(d, false);
    auto groupB = tree.Items()[0]->Children()[0];
    for (const auto& node : VariablesTree::WalkTree(groupB->Children()))
        VariablesTreeItemExtensions::RenameVariableGroup(*node->Item(), "X", groupB->Level());
    EXPECT_EQ(c->Name(), "A / X / C");
    EXPECT_EQ(Dump(tree), "A\n  X+\n    C*+\n    D*+\n");

    EXPECT_THROW(VariablesTreeItemExtensions::RenameVariableGroup(*c, "Y", 3), ArgumentOutOfRangeException);
    EXPECT_EQ(c->Name(), "A / X / C");
}

TEST(VariablesTree, ClearAndDestructionEndSubscriptions) {
    auto v = Var("A / B");
    auto w = Var("C");
    {
        VariablesTree tree;
        tree.Add(v, false);
        tree.Add(w, false);
        tree.Clear();
        EXPECT_EQ(tree.Items().Count(), 0);
        EXPECT_EQ(v->NameChanged().HandlerCount(), 0u);
        tree.Add(w, false);
    }
    // The tree is gone: renaming must not reach it.
    EXPECT_EQ(w->NameChanged().HandlerCount(), 0u);
    w->SetName("D");
}
