#include "commands/Pick.h"

namespace Ostrel::OpCommands {

Pick PickExtensions::Compute(const std::vector<std::shared_ptr<Vaz::Layer>>& layers, bool viewOnly, bool exportOnly) {
    return Vaz::Selection(layers, exportOnly, viewOnly).Flags();
}

} // namespace Ostrel::OpCommands
