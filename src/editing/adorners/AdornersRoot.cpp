#include "editing/adorners/AdornersRoot.h"

namespace Ostrel::Adorners {

AdornersRoot::AdornersRoot(std::weak_ptr<Vaz::IDoc> owner) : Adorner(std::move(owner), true) {
    SetFlag(Vaz::NodeFlags::AlwaysOnScreen, true);
}

} // namespace Ostrel::Adorners
