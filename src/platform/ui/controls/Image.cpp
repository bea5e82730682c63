#include "platform/ui/controls/Image.h"

#include "platform/ui/media/DrawingContext.h"
#include "platform/ui/media/Stretching.h"

namespace Ostrel::UI {

constinit const StyledProperty<std::shared_ptr<IImage>> Image::SourceProperty{"Source", Owner<Image>};
constinit const StyledProperty<Stretch> Image::StretchProperty{"Stretch", Owner<Image>, Stretch::Uniform};
constinit const StyledProperty<StretchDirection> Image::StretchDirectionProperty{"StretchDirection", Owner<Image>,
                                                                                 StretchDirection::Both};

OSTREL_UI_OBJECT_IMPL(Image) {
    PropertyRegistry::Register(SourceProperty, StretchProperty, StretchDirectionProperty);
    SourceProperty.AffectsMeasure(StaticType());
    SourceProperty.AffectsRender(StaticType());
    StretchProperty.AffectsMeasure(StaticType());
    StretchDirectionProperty.AffectsMeasure(StaticType());
}

Vector Image::Scale(Size available, Size natural) const {
    if (natural.Width <= 0 || natural.Height <= 0) return Vector(1, 1);
    return CalculateScaling(Stretch(), available, natural, StretchDirection());
}

Size Image::MeasureOverride(Size availableSize) {
    auto source = Source();
    if (!source) return Size();
    Size natural = source->Size();
    Vector scale = Scale(availableSize, natural);
    return Size(natural.Width * scale.X, natural.Height * scale.Y);
}

Size Image::ArrangeOverride(Size finalSize) {
    auto source = Source();
    if (!source) return Size();
    Size natural = source->Size();
    Vector scale = Scale(finalSize, natural);
    return Size(natural.Width * scale.X, natural.Height * scale.Y);
}

void Image::Render(DrawingContext& context) {
    auto source = Source();
    if (!source) return;
    Size natural = source->Size();
    Size box = Bounds().GetSize();
    if (natural.Width <= 0 || natural.Height <= 0 || box.Width <= 0 || box.Height <= 0) return;
    Vector scale = Scale(box, natural);
    Size drawn(natural.Width * scale.X, natural.Height * scale.Y);
    // Centred; what overflows the box (UniformToFill) is cut off.
    Rect dest((box.Width - drawn.Width) / 2, (box.Height - drawn.Height) / 2, drawn.Width, drawn.Height);
    auto clip = context.PushClip(Rect(box));
    context.DrawImage(*source, Rect(natural), dest);
}

std::shared_ptr<IImage> Image::Source() const { return GetValue(SourceProperty); }
void Image::SetSource(std::shared_ptr<IImage> source) { SetValue(SourceProperty, std::move(source)); }
Stretch Image::Stretch() const { return GetValue(StretchProperty); }
void Image::SetStretch(UI::Stretch stretch) { SetValue(StretchProperty, stretch); }
StretchDirection Image::StretchDirection() const { return GetValue(StretchDirectionProperty); }
void Image::SetStretchDirection(UI::StretchDirection direction) { SetValue(StretchDirectionProperty, direction); }

} // namespace Ostrel::UI
