#pragma once

#include <cstdint>
#include <unordered_map>

#include "commands/CommandHelpers.h"
#include "commands/OpCommandBase.h"

namespace Ostrel::OpCommands {

enum class ChangeStructureType : std::uint8_t { BringForward = 0, BringToFront = 1, SendBackward = 2, SendToBack = 3 };

// Moves the selected layers within their own parents: one step up or down, or to the top or bottom.
class ChangeStructureCommand : public OpCommandBaseCached<ChangeStructureType> {
public:
    using OpCommandBaseCached::CanExecute;
    using OpCommandBaseCached::Execute;
    bool CanExecute(ChangeStructureType type) override;
    void Execute(ChangeStructureType type) override;

    // Runs one move on the layers (in the order the move wants) as one undo operation.
    void Run(ChangeStructureType type, const LayerList& selection);

private:
    void BringForward(const LayerList& layers);
    void SendBackward(const LayerList& layers);
    static void BringToFront(const LayerList& layers);
    static void SendToBack(const LayerList& layers);

    // Per parent: how many of its top (or bottom) positions are taken by selected layers that stay.
    std::unordered_map<const Vaz::Layer*, int> m_counters;
};

} // namespace Ostrel::OpCommands
