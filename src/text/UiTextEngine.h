// The toolkit's text interface implemented by this engine: views measure, hit-test and draw their text with
// the same shaping, line breaking and fonts as the canvas.
#pragma once

#include "platform/ui/media/TextEngine.h"

namespace Ostrel::Text {

class UiTextEngine final : public UI::ITextEngine {
public:
    std::shared_ptr<const UI::ITextLayout> CreateLayout(const UI::TextFormat& format) override;

    // Makes this engine the toolkit's text engine (program start).
    static void Register();
};

} // namespace Ostrel::Text
