#pragma once

#include <memory>
#include <vector>

namespace Ostrel {
class TextStyle;
}

namespace Ostrel::Fonts {

// A text layer as the document fonts service sees it (implemented by the layer model's text layer):
// the text styles whose faces may be replaced, and the refresh after a replacement. Used on the thread
// that owns the document.
class IFontTextLayer {
public:
    virtual ~IFontTextLayer() = default;

    // The base style, then the style of each run.
    virtual std::vector<std::shared_ptr<TextStyle>> FontTextStyles() = 0;
    // Lays the text out again after faces of its styles were replaced.
    virtual void RefreshAfterFontChange() = 0;
};

} // namespace Ostrel::Fonts
