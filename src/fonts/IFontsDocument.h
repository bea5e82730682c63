#pragma once

#include <memory>
#include <vector>

namespace Ostrel {
class TextStyle;
}

namespace Ostrel::Fonts {

// The document as its fonts service sees it: every text style its text uses (the base and run styles of
// every text layer of its pages, and the text styles of its own shared styles). Used on the thread that
// owns the document.
class IFontsDocument {
public:
    virtual ~IFontsDocument() = default;

    virtual std::vector<std::shared_ptr<TextStyle>> UsedTextStyles() = 0;
};

} // namespace Ostrel::Fonts
