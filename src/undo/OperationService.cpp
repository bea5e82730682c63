#include "undo/OperationService.h"

#include <algorithm>
#include <random>

#include "app/logging/Logger.h"
#include "model/Layer.h"
#include "platform/base/Exceptions.h"
#include "undo/IUndoDoc.h"
#include "undo/TreeStates.h"
#include "undo/UndoService.h"

namespace Ostrel::Undo {

using namespace UndoBase;

void StateHandlerCore::AffectAndRefresh(Vaz::Layer& layer) {
    // Layer::Affect goes through the render pipe, or runs at once when there is none.
    layer.Affect(true);
    layer.OnLayerChanged(6);
}

OperationService::OperationService(IUndoDoc& doc, Undo::UndoService& undoService)
    : m_doc(doc), m_handlers(HandlersFactory::MakeHandlers(doc)) {
    m_invoked = undoService.OperationInvoked().Subscribe([this](const UndoableOperationInvokeEventArgs& e) {
        const auto& states = e.EventType == OperationEventType::Undo ? e.Operation->Start : e.Operation->Final;
        m_operationPerformed.Raise(OperationPerformArgs{e.Operation->Type, e.EventType, states});
    });
    m_restored = undoService.OperationRestored().Subscribe([this](const OperationRestoredEventArgs& e) {
        if (!e.IsApply) return;
        m_operationPerformed.Raise(
            OperationPerformArgs{e.Operation->Type, OperationEventType::Restore, e.Operation->Final});
    });
}

OperationService::~OperationService() = default;

void OperationService::Dispose() {
    m_invoked.Reset();
    m_restored.Reset();
    m_handlers.clear();
}

IStateHandler* OperationService::Handler(const std::type_info& type) const {
    auto it = m_handlers.find(std::type_index(type));
    return it == m_handlers.end() ? nullptr : it->second.get();
}

void OperationService::ApplyState(const IState& state) {
    auto* handler = Handler(typeid(state));
    if (!handler) throw KeyNotFoundException(std::string("No handler for ") + typeid(state).name());
    handler->ApplyState(state);
}

void OperationService::ApplyStates(const StateList& states) {
    try {
        for (const auto& state : states)
            if (state) ApplyState(*state);
        ValidateStates(states);
    } catch (const KeyNotFoundException& e) {
        if (!m_doc.IsCloudEditable()) throw;
        Logger::Log(std::string("Node not found: ") + e.what(), LogStatus::Fail, "Undo       ");
    } catch (const std::exception& e) {
        if (!m_doc.IsCloudEditable()) throw;
        Logger::Log(e, "Undo       ");
    }
}

void OperationService::ValidateStates(const StateList& states) {
    std::vector<const TreeState*> trees;
    std::vector<const CreateState*> creates;
    StateList placement;
    for (const auto& state : states) {
        if (auto* tree = dynamic_cast<const TreeState*>(state.get())) {
            trees.push_back(tree);
            placement.push_back(state);
        } else if (auto* create = dynamic_cast<const CreateState*>(state.get())) {
            creates.push_back(create);
            placement.push_back(state);
        }
    }
    if (placement.empty()) return;
    auto* treeHandler = dynamic_cast<TreeHandler*>(Handler(typeid(TreeState)));
    auto* createHandler = dynamic_cast<CreateHandler*>(Handler(typeid(CreateState)));
    if (!treeHandler || !createHandler) throw KeyNotFoundException("No tree or create handler");

    // Several moved siblings whose target indexes depend on each other settle after a few shuffled passes.
    static thread_local std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 10; ++attempt) {
        bool valid = std::all_of(trees.begin(), trees.end(), [&](auto* s) { return treeHandler->IsValid(*s); }) &&
                     std::all_of(creates.begin(), creates.end(), [&](auto* s) { return createHandler->IsValid(*s); });
        if (valid) return;
        std::shuffle(placement.begin(), placement.end(), random);
        for (const auto& state : placement) {
            if (auto* create = dynamic_cast<const CreateState*>(state.get()))
                treeHandler->ApplyState(TreeState{create->Layer->Id(), create->Index, create->ParentId});
            else
                treeHandler->ApplyState(*state);
        }
    }
}

} // namespace Ostrel::Undo
