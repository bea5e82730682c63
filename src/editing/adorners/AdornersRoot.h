#pragma once

#include "editing/adorners/Adorner.h"

namespace Ostrel::Adorners {

// The top of a document's overlay tree, owned by its adorner service. Has children, is drawn on every
// frame (no bounds are computed for it) and draws nothing itself.
class AdornersRoot final : public Adorner {
public:
    explicit AdornersRoot(std::weak_ptr<Vaz::IDoc> owner);
};

} // namespace Ostrel::Adorners
