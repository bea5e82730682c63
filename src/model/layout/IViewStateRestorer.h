#pragma once

namespace Ostrel::Vaz {

struct OperationViewState;

// The undo service's restoring of a view, as the layout service calls it after the pass that follows a
// redo (the undo area implements it).
class IViewStateRestorer {
public:
    virtual ~IViewStateRestorer() = default;
    // Shows the operation's page and visible area again.
    virtual void TryRestoreViewState(const OperationViewState& state) = 0;
};

} // namespace Ostrel::Vaz
