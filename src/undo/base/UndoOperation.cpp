#include "undo/base/UndoOperation.h"

#include <typeinfo>

namespace Ostrel::UndoBase {

void UndoOperation::Unload() {
    Start = {};
    Final = {};
    View.reset();
    ComponentEditor.reset();
}

void UndoOperation::Load(const UndoOperation& other) {
    Start = other.Start;
    Final = other.Final;
    View = other.View;
    ComponentEditor = other.ComponentEditor;
}

namespace {
std::string ListText(const StateList& states) {
    std::string text = "[";
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (i) text += ", ";
        text += states[i] ? typeid(*states[i]).name() : "null";
    }
    return text + "]";
}
} // namespace

std::string UndoOperation::ToString() const {
    std::string text = "UndoOperation { Type = " + OperationTypeExtensions::Identifier(Type);
    text += ", Start = " + ListText(Start) + ", Final = " + ListText(Final);
    text += ", View = ";
    text += View ? View->PageId.ToString() : std::string("null");
    text += ", ComponentEditor = ";
    text += ComponentEditor ? std::to_string(ComponentEditor->size()) + " levels" : std::string("null");
    text += ", IsPerformed = ";
    text += IsPerformed ? "True" : "False";
    text += ", SkipNextAdd = ";
    text += SkipNextAdd ? "True" : "False";
    text += ", Flags = " + std::to_string(static_cast<std::uint32_t>(Flags())) + " }";
    return text;
}

} // namespace Ostrel::UndoBase
