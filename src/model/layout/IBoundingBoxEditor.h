#pragma once

namespace Ostrel::Vaz {

// The selection's bounding-box editor as the layout service sees it (the editing area implements it).
class IBoundingBoxEditor {
public:
    virtual ~IBoundingBoxEditor() = default;
    // Re-reads the selection's bounds after layout changed them.
    virtual void UpdateLayout() = 0;
};

} // namespace Ostrel::Vaz
