#pragma once

#include "editing/adorners/Adorner.h"

namespace Ostrel::Adorners {

// Holds the layers with which creation tools preview their result. Drawn on every frame, never hit (the
// pointer goes through to the canvas) and draws nothing itself: its children are the preview.
class PreviewAdorner final : public Adorner {
public:
    explicit PreviewAdorner(std::weak_ptr<Vaz::IDoc> owner);
};

} // namespace Ostrel::Adorners
