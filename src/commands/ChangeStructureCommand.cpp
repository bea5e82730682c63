#include "commands/ChangeStructureCommand.h"

#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "undo/IUndoDoc.h"
#include "undo/MakeState.h"
#include "undo/OperationBuilder.h"
#include "undo/UndoService.h"

namespace Ostrel::OpCommands {

using namespace UndoBase;
using Undo::MakeState;
using Undo::UndoActionsExtensions;
using B = Undo::OperationBuilderExtensions;

bool ChangeStructureCommand::CanExecute(ChangeStructureType type) {
    auto doc = TryDoc();
    if (!doc) return false;
    auto selection = doc->SelectedLayers();
    auto pick = CommandHelpers::Flags(*doc, selection);
    if (HasAny(pick, Pick::Empty | Pick::ComponentGenerated | Pick::ExportOnly)) return false;
    for (const auto& layer : selection)
        if (!layer->ParentLayer()) return false;
    if (selection.size() != 1) return true;
    auto& layer = *selection.front();
    int index = CommandHelpers::IndexInParent(layer);
    if (type == ChangeStructureType::BringForward || type == ChangeStructureType::BringToFront)
        return index != layer.ParentLayer()->Layers().Count() - 1;
    return index != 0;
}

void ChangeStructureCommand::Execute(ChangeStructureType type) {
    CommandPipe::Push([this, type] {
        auto doc = TryDoc();
        if (doc) Run(type, doc->SelectedLayers());
    });
}

void ChangeStructureCommand::Run(ChangeStructureType type, const LayerList& selection) {
    if (selection.empty()) return;
    auto doc = Doc();
    LayerList layers;
    switch (type) {
        case ChangeStructureType::BringForward: layers = CommandHelpers::TopMostFirst(selection); break;
        case ChangeStructureType::BringToFront:
        case ChangeStructureType::SendBackward: layers = CommandHelpers::BottomMostFirst(selection); break;
        case ChangeStructureType::SendToBack: layers = selection; break;
    }
    auto parents = CommandHelpers::Parents(layers);
    auto op = std::make_shared<UndoOperation>(OperationType::ChangeStructure);
    B::With(*op, &MakeState::Tree, layers);
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(parents));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(selection));
    B::Perform(*op, [&] {
        switch (type) {
            case ChangeStructureType::BringForward: BringForward(layers); break;
            case ChangeStructureType::BringToFront: BringToFront(layers); break;
            case ChangeStructureType::SendBackward: SendBackward(layers); break;
            case ChangeStructureType::SendToBack: SendToBack(layers); break;
        }
        doc->Select(selection);
    });
    B::With(*op, &MakeState::Tree, layers);
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(parents));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(selection));
    B::Push(op, &doc->UndoService());
}

void ChangeStructureCommand::BringForward(const LayerList& layers) {
    m_counters.clear();
    for (const auto& layer : layers) {
        auto* parent = layer->ParentLayer();
        if (!parent) continue;
        auto it = m_counters.find(parent);
        int k = it == m_counters.end() ? 1 : it->second;
        int index = parent->Layers().IndexOf(*layer);
        if (index == parent->Layers().Count() - k)
            m_counters[parent] = k + 1;
        else
            parent->Layers().Move(index, index + 1);
    }
}

void ChangeStructureCommand::SendBackward(const LayerList& layers) {
    m_counters.clear();
    for (const auto& layer : layers) {
        auto* parent = layer->ParentLayer();
        if (!parent) continue;
        auto it = m_counters.find(parent);
        int k = it == m_counters.end() ? 0 : it->second;
        int index = parent->Layers().IndexOf(*layer);
        if (index == k)
            m_counters[parent] = k + 1;
        else
            parent->Layers().Move(index, index - 1);
    }
}

void ChangeStructureCommand::BringToFront(const LayerList& layers) {
    for (const auto& layer : layers) {
        auto* parent = layer->ParentLayer();
        if (!parent) continue;
        int index = parent->Layers().IndexOf(*layer);
        int last = parent->Layers().Count() - 1;
        if (index != last) parent->Layers().Move(index, last);
    }
}

void ChangeStructureCommand::SendToBack(const LayerList& layers) {
    for (const auto& layer : layers) {
        auto* parent = layer->ParentLayer();
        if (!parent) continue;
        int index = parent->Layers().IndexOf(*layer);
        if (index != 0) parent->Layers().Move(index, 0);
    }
}

} // namespace Ostrel::OpCommands
