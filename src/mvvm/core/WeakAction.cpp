#include "mvvm/core/WeakAction.h"

namespace Ostrel {

WeakAction<>::WeakAction(std::shared_ptr<const Detail::WeakState> state) : m_state(std::move(state)) {}

WeakAction<>::~WeakAction() = default;

bool WeakAction<>::IsAlive() const { return Detail::IsAliveState(State().get()); }

std::shared_ptr<void> WeakAction<>::Owner() const { return Detail::OwnerOf(State().get()); }

void WeakAction<>::Execute() { Detail::ExecuteState<void>(State(), true); }

void WeakAction<>::MarkForDeletion() { m_state.store(nullptr); }

} // namespace Ostrel
