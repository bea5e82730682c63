#pragma once

#include <memory>
#include <string>

#include "gfx/SKColor.h"
#include "model/ILayerInfo.h"
#include "model/LayoutGrids.h"

namespace Ostrel {
class ColorVariable;
}

namespace Ostrel::Vaz {

class LayoutContainerInfo;
class PrototypeViewport;

// A frame that had to be stored as a plain group (a format without nested frames), with what is needed to
// make it a frame again. Compares by value: the reference fields by their own equality, the layout grid
// list by identity.
struct NestedFrameInfo final : public ILayerInfo {
    bool HasBackgroundColor = false;
    bool IncludeBackgroundColorInExport = false;
    bool ResizesContent = false;
    bool ClipContent = false;
    gfx::SKColor BackgroundColor{0xFFFFFFFFu};
    std::shared_ptr<Ostrel::ColorVariable> ColorVariable;
    std::shared_ptr<const ILayerInfo> Info;
    std::shared_ptr<const LayoutContainerInfo> LayoutInfo;
    std::shared_ptr<Vaz::PrototypeViewport> PrototypeViewport;
    std::shared_ptr<const LayoutGrid::List> Layouts = std::make_shared<const LayoutGrid::List>();

    bool Equals(const ILayerInfo& other) const override;
    // "NestedFrameInfo { HasBackgroundColor = True, ... }"; absent references are written empty, the
    // viewport and the grid list by their type name.
    std::string ToString() const;
};

} // namespace Ostrel::Vaz
