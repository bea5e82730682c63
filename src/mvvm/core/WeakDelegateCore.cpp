#include "mvvm/core/WeakDelegateCore.h"

#include "mvvm/core/ObservableObject.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Detail {

bool IsAliveState(const WeakState* state) {
    if (!state) return false;
    if (!state->OwnerReference) return state->HasStrongCallable;
    return !state->OwnerReference->expired();
}

std::shared_ptr<void> OwnerOf(const WeakState* state) {
    if (!state || !state->OwnerReference) return nullptr;
    return state->OwnerReference->lock();
}

void ReportDroppedError(const char* what) {
    if (auto logger = ObservableObject::ErrorLogger())
        logger(std::string("Error in weakly held handler: ") + (what ? what : ""));
    BreakIntoDebugger();
}

void ThrowMissingCallable(const char* paramName) { throw ArgumentNullException(paramName); }

} // namespace Ostrel::Detail
