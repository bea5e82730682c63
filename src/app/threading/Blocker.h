#pragma once

#include <memory>
#include <string>

#include "app/threading/BlockToken.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"

namespace Ostrel {

// A counted busy state: any number of operations hold it at once, each through its own token, and it is
// blocked while any hold is open. Every block and every release raises "IsBlocked" (whether or not it
// changed) synchronously on the calling thread; subscribers that touch the UI post there themselves.
// Block and release are safe from any thread, also while another thread destroys the blocker: the
// destructor waits until releases running on other threads have raised their notice, and tokens released
// after it release nothing.
class Blocker final : public INotifyPropertyChanged {
public:
    using BlockToken = Ostrel::BlockToken;

    Blocker();
    ~Blocker() override;
    Blocker(const Blocker&) = delete;
    Blocker& operator=(const Blocker&) = delete;

    BlockToken Block();
    bool IsBlocked() const;

    // "Vuru" when free, "Blocked" with one hold, otherwise "<holds> Blocks".
    std::string ToString() const;

    PropertyChangedEvent& PropertyChanged() override { return m_propertyChanged; }
    // The one "IsBlocked" change record of blockers (tab blockers raise it too).
    static const PropertyChangedEventArgs& IsBlockedArgs();

private:
    class State;
    void RaiseChanged();

    std::shared_ptr<State> m_state;
    PropertyChangedEvent m_propertyChanged;
};

} // namespace Ostrel
