#include "editing/adorners/PreviewAdorner.h"

namespace Ostrel::Adorners {

PreviewAdorner::PreviewAdorner(std::weak_ptr<Vaz::IDoc> owner) : Adorner(std::move(owner), true) {
    SetFlag(Vaz::NodeFlags::AlwaysOnScreen, true);
    SetIsHitTestable(false);
}

} // namespace Ostrel::Adorners
