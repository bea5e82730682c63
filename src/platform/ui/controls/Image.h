// Image: shows an image source scaled into its box by Stretch (within StretchDirection), centred.
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/media/Bitmap.h"
#include "platform/ui/media/BrushData.h"

#include <memory>

namespace Ostrel::UI {

class Image : public Control {
    OSTREL_UI_OBJECT(Image, Control)

public:
    static const StyledProperty<std::shared_ptr<IImage>> SourceProperty;
    static const StyledProperty<UI::Stretch> StretchProperty;
    static const StyledProperty<UI::StretchDirection> StretchDirectionProperty;

    std::shared_ptr<IImage> Source() const;
    void SetSource(std::shared_ptr<IImage> source);
    UI::Stretch Stretch() const;
    void SetStretch(UI::Stretch stretch);
    UI::StretchDirection StretchDirection() const;
    void SetStretchDirection(UI::StretchDirection direction);

    void Render(DrawingContext& context) override;
    // Pictures keep their orientation in mirrored layouts.
    bool BypassFlowDirectionPolicies() const override { return true; }

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;

private:
    // The scale that fits an image of natural size into available.
    Vector Scale(Size available, Size natural) const;
};

} // namespace Ostrel::UI
