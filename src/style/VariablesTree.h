#pragma once

#include <functional>
#include <string>

#include "style/ColorVariable.h"
#include "style/SlashNameTree.h"

namespace Ostrel {

struct VariablesTreeTraits {
    static const std::string& Name(const ColorVariable& variable) { return variable.Name(); }
    static const char* ItemLabel() { return "Variable: "; }
    static Subscription SubscribeToNameChanges(
        ColorVariable& variable, std::function<void(ColorVariable&, const NameChangedEventArgs&)> handler) {
        return variable.NameChanged().Subscribe(std::move(handler));
    }
};

using VariablesTreeItem = SlashNameTreeItem<ColorVariable, VariablesTreeTraits>;

// The document's colour variables grouped by their slash-separated names (owned by the variable service).
class VariablesTree : public SlashNameTree<ColorVariable, VariablesTreeTraits> {
public:
    void Dispose() { Clear(); }
};

// Group renames of colour variables.
class VariablesTreeItemExtensions {
public:
    VariablesTreeItemExtensions() = delete;

    // Replaces the name part at index (0 = outermost group) by text and renames the variable, which moves
    // it in every tree that holds it. ArgumentOutOfRangeException, name unchanged, when index is past the
    // parts.
    static void RenameVariableGroup(ColorVariable& variable, const std::string& text, int index) {
        variable.SetName(SlashNameParts::ReplacePart(variable.Name(), text, index));
    }
};

} // namespace Ostrel
