#include "formats/native/records/StyleRecords.h"

#include <cmath>
#include <limits>

#include "formats/native/reading/VuruReader.h"
#include "formats/native/writing/VuruWriter.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/IImageCacheService.h"
#include "style/ColorVariable.h"
#include "style/ImageFilters.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazGradient.h"
#include "style/VazGradientStop.h"
#include "style/VazPattern.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel::Formats {

namespace {

// A value differs from its default by more than the smallest positive float, so NaN never differs.
bool Differs(float value, float reference) {
    return std::abs(value - reference) > std::numeric_limits<float>::denorm_min();
}

// Fill types beyond the gradient kinds of older files are patterns.
FillType MapFillType(std::int32_t value) {
    if (value == 0) return FillType::Color;
    if (value >= 1 && value <= 3) return FillType::Gradient;
    return FillType::Pattern;
}

} // namespace

// ---- Writing

void WriteColorOrVariable(VuruWriter& w, gfx::SKColor color, const std::shared_ptr<ColorVariable>& variable) {
    using enum EncodedName;
    if (variable && !variable->IsDeleted())
        w.WriteId(ColorId, variable->Id());
    else
        w.WriteColor(Color, color);
}

void WriteStyle(VuruWriter& w, EncodedName name, const VazStyle& style) {
    using enum EncodedName;
    w.StartObject(name);
    WriteStyleProperties(w, style);
    w.EndObject();
}

void WriteStyleProperties(VuruWriter& w, const VazStyle& style) {
    using enum EncodedName;
    if (style.StartArrowhead() != Paths::Arrowhead::None) w.WriteEnum(StartMarker, style.StartArrowhead());
    if (style.EndArrowhead() != Paths::Arrowhead::None) w.WriteEnum(EndMarker, style.EndArrowhead());
    if (style.MiterLimit() != 10) w.WriteInt(MiterLimit, style.MiterLimit());
    if (style.WindingRule() != gfx::SKPathFillType::EvenOdd) w.WriteEnum(Winding, style.WindingRule());
    if (style.HasVisibleImageFilters()) WriteImageFilters(w, ImageFilters, style.ImageFilters());
    if (style.BlendMode() != BlendingMode::Normal) w.WriteEnum(BlendMode, style.BlendMode());
    if (Differs(style.Opacity(), 1)) w.WriteFloat(Opacity, style.Opacity());
    if (auto tint = style.Tint()) WriteFill(w, Tint, *tint);
    if (auto fills = style.Fills(); !fills.empty()) WriteFills(w, Fills, fills);
    if (auto borders = style.Borders(); !borders.empty()) WriteBorders(w, Borders, borders);
    if (style.Dash() != Vector2(0, 0) || style.LineCap() != Ostrel::LineCap::Butt ||
        style.LineJoin() != Ostrel::LineJoin::Miter)
        WriteBorderOptions(w, BorderOptions, style);
    if (auto inner = style.InnerShadows(); !inner.empty()) WriteShadows(w, InnerShadows, inner);
    if (auto shadows = style.Shadows(); !shadows.empty()) WriteShadows(w, Shadows, shadows);
    if (style.HasBlur()) WriteBlur(w, Blur, style.Blur());
}

void WriteFills(VuruWriter& w, EncodedName name, std::span<const std::shared_ptr<VazFill>> fills) {
    using enum EncodedName;
    w.StartArray(name);
    for (const auto& fill : fills) WriteFill(w, Empty, *fill);
    w.EndArray();
}

void WriteBorders(VuruWriter& w, EncodedName name, std::span<const std::shared_ptr<VazBorder>> borders) {
    using enum EncodedName;
    w.StartArray(name);
    for (const auto& border : borders) WriteBorder(w, *border);
    w.EndArray();
}

void WriteShadows(VuruWriter& w, EncodedName name, std::span<const std::shared_ptr<VazShadowEffect>> shadows) {
    using enum EncodedName;
    w.StartArray(name);
    for (const auto& shadow : shadows) WriteShadow(w, *shadow);
    w.EndArray();
}

void WriteFill(VuruWriter& w, EncodedName name, const VazFill& fill) {
    using enum EncodedName;
    w.StartObject(name);
    if (!fill.IsEnabled()) w.WriteBool(Enabled, false);
    if (fill.FillType() != FillType::Color) w.WriteEnum(Type, fill.FillType());
    WriteColorOrVariable(w, fill.Color(), fill.ColorVariable());
    if (fill.BlendMode() != BlendingMode::Normal) w.WriteEnum(BlendMode, fill.BlendMode());
    // Written for every kind of fill: a colour fill at half opacity must not come back opaque.
    if (Differs(fill.Opacity(), 1)) w.WriteFloat(Opacity, fill.Opacity());
    if (fill.FillType() == FillType::Gradient) WriteGradient(w, Gradient, fill.Gradient());
    if (fill.FillType() == FillType::Pattern) WritePattern(w, Pattern, fill.Pattern());
    w.EndObject();
}

void WritePattern(VuruWriter& w, EncodedName name, const VazPattern& pattern) {
    using enum EncodedName;
    w.StartObject(name);
    w.WriteEnum(Type, pattern.FillType());
    if (Differs(pattern.TileScale(), 1)) w.WriteFloat(TileScale, pattern.TileScale());
    if (Differs(pattern.Rotation(), 0)) w.WriteFloat(Rotation, pattern.Rotation());
    const auto& m = pattern.Transform();
    const bool identity =
        m.ScaleX() == 1 && m.SkewX() == 0 && m.TransX() == 0 && m.SkewY() == 0 && m.ScaleY() == 1 && m.TransY() == 0;
    if (!identity) w.WriteMatrix(Transform, m);
    if (pattern.Image()) w.WriteImageLink(Image, pattern.Image());
    w.EndObject();
}

void WriteGradient(VuruWriter& w, EncodedName name, const VazGradient& gradient) {
    using enum EncodedName;
    w.StartObject(name);
    if (gradient.Type() != GradientType::Linear) w.WriteEnum(Type, gradient.Type());
    w.WritePoint(From, gradient.From());
    w.WritePoint(To, gradient.To());
    if (gradient.Side() != Vector2(0, 0)) w.WritePoint(Side, gradient.Side());
    w.StartArray(Stops);
    for (const auto& stop : gradient.Stops()) {
        w.StartObject();
        if (stop->Position() != 0) w.WriteFloat(Pos, std::isfinite(stop->Position()) ? stop->Position() : 0.0f);
        w.WriteColor(Color, stop->Color());
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

void WriteBorder(VuruWriter& w, const VazBorder& border) {
    using enum EncodedName;
    w.StartObject();
    if (!border.IsEnabled()) w.WriteBool(Enabled, false);
    if (border.FillType() != FillType::Color) w.WriteEnum(Type, border.FillType());
    WriteColorOrVariable(w, border.Color(), border.ColorVariable());
    if (border.BlendMode() != BlendingMode::Normal) w.WriteEnum(BlendMode, border.BlendMode());
    if (Differs(border.Opacity(), 1)) w.WriteFloat(Opacity, border.Opacity());
    if (border.FillType() == FillType::Gradient) WriteGradient(w, Gradient, border.Gradient());
    if (border.Position() != BorderPosition::Center) w.WriteEnum(Pos, border.Position());
    const auto& t = border.Thickness();
    if (!t.IsUniform())
        w.WriteThicknessArray(CustomThickness, t);
    else if (Differs(t.Left(), 1))
        w.WriteFloat(Thickness, t.Left());
    w.EndObject();
}

void WriteBorderOptions(VuruWriter& w, EncodedName name, const VazStyle& style) {
    using enum EncodedName;
    w.StartObject(name);
    if (style.Dash() != Vector2(0, 0)) w.WritePoint(Dash, style.Dash());
    if (style.LineCap() != Ostrel::LineCap::Butt) w.WriteEnum(LineCap, style.LineCap());
    if (style.LineJoin() != Ostrel::LineJoin::Miter) w.WriteEnum(LineJoin, style.LineJoin());
    w.EndObject();
}

void WriteShadow(VuruWriter& w, const VazShadowEffect& shadow) {
    using enum EncodedName;
    w.StartObject();
    if (!shadow.IsEnabled()) w.WriteBool(Enabled, false);
    if (shadow.Radius() != 0) w.WriteFloat(Radius, shadow.Radius());
    if (shadow.Offset() != Vector2(0, 0)) w.WritePoint(Offset, shadow.Offset());
    if (shadow.Spread() != 0) w.WriteFloat(Spread, shadow.Spread());
    WriteColorOrVariable(w, shadow.Color(), shadow.ColorVariable());
    if (shadow.BlendMode() != BlendingMode::Normal) w.WriteEnum(BlendMode, shadow.BlendMode());
    if (Differs(shadow.Opacity(), 1)) w.WriteFloat(Opacity, shadow.Opacity());
    w.EndObject();
}

void WriteBlur(VuruWriter& w, EncodedName name, const VazBlurEffect& blur) {
    using enum EncodedName;
    w.StartObject(name);
    if (blur.Type() != BlurType::Gaussian) w.WriteEnum(Type, blur.Type());
    if (!blur.IsEnabled()) w.WriteBool(Enabled, false);
    if (blur.Center() != Vector2(0.5f, 0.5f)) w.WritePoint(Center, blur.Center());
    // Any angle but 0, so that a motion blur turned the other way (a negative angle) keeps its direction.
    if (blur.MotionAngle() != 0) w.WriteFloat(MotionAngle, blur.MotionAngle());
    if (blur.Radius() != 10) w.WriteFloat(Radius, blur.Radius());
    if (blur.Saturation() != 1) w.WriteFloat(Saturation, blur.Saturation());
    w.EndObject();
}

void WriteImageFilters(VuruWriter& w, EncodedName name, const ImageFilters& filters) {
    using enum EncodedName;
    w.StartObject(name);
    w.WriteBool(Enabled, filters.IsEnabled());
    w.WriteFloat(Brightness, filters.Brightness());
    w.WriteFloat(Contrast, filters.Contrast());
    w.WriteFloat(Hue, filters.Hue());
    w.WriteFloat(Saturation, filters.Saturation());
    w.EndObject();
}

// ---- Reading

std::shared_ptr<ColorVariable> ReadColorVariable(VuruReader& r, gfx::SKColor color) {
    const Guid id = r.ReadGuid();
    if (!r.Variables()) return nullptr;
    return r.Variables()->TryGetOrMakeDead(id, color);
}

bool ReadStyleProperty(VuruReader& r, VazStyle& style, std::string_view name) {
    if (name == "startMarker") {
        style.SetStartArrowhead(r.GetEnum<Paths::Arrowhead>());
    } else if (name == "endMarker") {
        style.SetEndArrowhead(r.GetEnum<Paths::Arrowhead>());
    } else if (name == "miterLimit") {
        style.SetMiterLimit(r.GetInt32());
    } else if (name == "winding") {
        style.SetWindingRule(r.GetEnum<gfx::SKPathFillType>());
    } else if (name == "imageFilters") {
        ReadImageFilters(r, style.ImageFilters());
    } else if (name == "blendMode") {
        style.SetBlendMode(r.GetEnum<BlendingMode>());
    } else if (name == "opacity") {
        style.SetOpacity(r.GetSingle());
    } else if (name == "tint") {
        auto tint = std::make_shared<VazFill>();
        ReadFill(r, *tint);
        style.SetTint(std::move(tint));
    } else if (name == "fills") {
        r.ExpectStartArray();
        while (r.ArrayRead()) {
            auto fill = std::make_shared<VazFill>();
            ReadFill(r, *fill);
            style.AddFill(std::move(fill));
        }
    } else if (name == "borders") {
        r.ExpectStartArray();
        while (r.ArrayRead()) {
            auto border = std::make_shared<VazBorder>();
            ReadBorder(r, *border);
            style.AddBorder(std::move(border));
        }
    } else if (name == "borderOptions") {
        ReadBorderOptions(r, style);
    } else if (name == "innerShadows" || name == "shadows") {
        const bool inner = name == "innerShadows";
        r.ExpectStartArray();
        while (r.ArrayRead()) {
            auto shadow = NewReadShadow();
            ReadShadow(r, *shadow);
            if (inner)
                style.AddInnerShadow(std::move(shadow));
            else
                style.AddShadow(std::move(shadow));
        }
    } else if (name == "blur") {
        // A blur that is stored is on unless the record says otherwise.
        style.Blur().SetIsEnabled(true);
        ReadBlur(r, style.Blur());
    } else {
        return false;
    }
    return true;
}

VazStyle& ReadStyle(VuruReader& r, VazStyle& style) {
    r.ExpectStartObject();
    while (r.Read()) {
        // The name view lives in the reader's buffer, which nested records overwrite: compare before reading.
        if (!ReadStyleProperty(r, style, r.ReadNameValue())) r.SkipProperty();
    }
    return style;
}

namespace {

// The properties that fills and borders share; false for a name that is not one of them.
bool ReadFillProperty(VuruReader& r, VazFill& fill, std::string_view name, bool mapType) {
    if (name == "enabled") {
        fill.SetIsEnabled(r.GetBoolean());
    } else if (name == "type") {
        const std::int32_t type = r.GetInt32();
        fill.SetFillType(mapType ? MapFillType(type) : static_cast<FillType>(static_cast<std::uint8_t>(type)));
    } else if (name == "colorId") {
        fill.SetColorVariable(ReadColorVariable(r, fill.Color()));
    } else if (name == "color") {
        fill.SetColor(r.ReadColor());
    } else if (name == "blendMode") {
        fill.SetBlendMode(r.GetEnum<BlendingMode>());
    } else if (name == "opacity") {
        fill.SetOpacity(r.GetSingle());
    } else if (name == "gradient") {
        ReadGradient(r, fill.Gradient());
    } else {
        return false;
    }
    return true;
}

} // namespace

VazFill& ReadFill(VuruReader& r, VazFill& fill) {
    r.ExpectStartObject();
    while (r.Read()) {
        const std::string_view name = r.ReadNameValue();
        if (ReadFillProperty(r, fill, name, true)) continue;
        if (name == "pattern")
            ReadPattern(r, fill.Pattern());
        else
            r.SkipProperty();
    }
    return fill;
}

VazBorder& ReadBorder(VuruReader& r, VazBorder& border) {
    r.ExpectStartObject();
    while (r.Read()) {
        const std::string_view name = r.ReadNameValue();
        if (ReadFillProperty(r, border, name, false)) continue;
        if (name == "pos") {
            border.SetPosition(r.GetEnum<BorderPosition>());
        } else if (name == "customThickness") {
            r.ExpectStartArray();
            float sides[4];
            for (float& side : sides) {
                if (!r.ArrayRead()) throw JsonException("A border's custom thickness holds four numbers.");
                side = r.GetSingle();
            }
            if (r.ArrayRead()) throw JsonException("A border's custom thickness holds four numbers.");
            border.SetThickness(Maths::Thickness(sides[0], sides[1], sides[2], sides[3]));
        } else if (name == "thickness") {
            border.SetThickness(Maths::Thickness(r.GetSingle()));
        } else {
            r.SkipProperty();
        }
    }
    return border;
}

VazStyle& ReadBorderOptions(VuruReader& r, VazStyle& style) {
    r.ExpectStartObject();
    while (r.Read()) {
        const std::string_view name = r.ReadNameValue();
        if (name == "dash")
            style.SetDash(r.ReadVector2());
        else if (name == "lineCap")
            style.SetLineCap(r.GetEnum<LineCap>());
        else if (name == "lineJoin")
            style.SetLineJoin(r.GetEnum<LineJoin>());
        else
            r.SkipProperty();
    }
    return style;
}

std::shared_ptr<VazShadowEffect> NewReadShadow() {
    auto shadow = std::make_shared<VazShadowEffect>();
    shadow->SetIsEnabled(true);
    shadow->SetOpacity(1);
    shadow->SetColor(gfx::SKColor(0));
    return shadow;
}

VazShadowEffect& ReadShadow(VuruReader& r, VazShadowEffect& shadow) {
    r.ExpectStartObject();
    while (r.Read()) {
        const std::string_view name = r.ReadNameValue();
        if (name == "enabled")
            shadow.SetIsEnabled(r.GetBoolean());
        else if (name == "radius")
            shadow.SetRadius(r.GetSingle());
        else if (name == "offset")
            shadow.SetOffset(r.ReadVector2());
        else if (name == "spread")
            shadow.SetSpread(r.GetSingle());
        else if (name == "colorId")
            shadow.SetColorVariable(ReadColorVariable(r, shadow.Color()));
        else if (name == "color")
            shadow.SetColor(r.ReadColor());
        else if (name == "blendMode")
            shadow.SetBlendMode(r.GetEnum<BlendingMode>());
        else if (name == "opacity")
            shadow.SetOpacity(r.GetSingle());
        else
            r.SkipProperty();
    }
    return shadow;
}

VazBlurEffect& ReadBlur(VuruReader& r, VazBlurEffect& blur) {
    r.ExpectStartObject();
    while (r.Read()) {
        const std::string_view name = r.ReadNameValue();
        if (name == "type")
            blur.SetType(r.GetEnum<BlurType>());
        else if (name == "enabled")
            blur.SetIsEnabled(r.GetBoolean());
        else if (name == "center")
            blur.SetCenter(r.ReadVector2());
        else if (name == "motionAngle")
            blur.SetMotionAngle(r.GetSingle());
        else if (name == "radius")
            blur.SetRadius(r.GetSingle());
        else if (name == "saturation")
            blur.SetSaturation(r.GetSingle());
        else
            r.SkipProperty();
    }
    return blur;
}

ImageFilters& ReadImageFilters(VuruReader& r, ImageFilters& filters) {
    r.ExpectStartObject();
    while (r.Read()) {
        const std::string_view name = r.ReadNameValue();
        if (name == "enabled")
            filters.SetIsEnabled(r.GetBoolean());
        else if (name == "brightness")
            filters.SetBrightness(r.GetSingle());
        else if (name == "contrast")
            filters.SetContrast(r.GetSingle());
        else if (name == "hue")
            filters.SetHue(r.GetSingle());
        else if (name == "saturation")
            filters.SetSaturation(r.GetSingle());
        else
            r.SkipProperty();
    }
    return filters;
}

VazGradient& ReadGradient(VuruReader& r, VazGradient& gradient) {
    r.ExpectStartObject();
    while (r.Read()) {
        const std::string_view name = r.ReadNameValue();
        if (name == "type") {
            gradient.SetType(r.GetEnum<GradientType>());
        } else if (name == "from") {
            gradient.SetFrom(r.ReadVector2());
        } else if (name == "to") {
            gradient.SetTo(r.ReadVector2());
        } else if (name == "side") {
            gradient.SetSide(r.ReadVector2());
        } else if (name == "stops") {
            r.ExpectStartArray();
            auto& stops = gradient.Stops();
            while (r.ArrayRead()) {
                auto stop = std::make_shared<VazGradientStop>(0.0f, gfx::SKColor(0));
                ReadGradientStop(r, *stop);
                stops.push_back(std::move(stop));
            }
            if (!stops.empty()) gradient.OrderStops();
        } else {
            r.SkipProperty();
        }
    }
    return gradient;
}

VazGradientStop& ReadGradientStop(VuruReader& r, VazGradientStop& stop) {
    r.ExpectStartObject();
    while (r.Read()) {
        const std::string_view name = r.ReadNameValue();
        if (name == "pos")
            stop.SetPosition(r.GetSingle());
        else if (name == "color")
            stop.SetColor(r.ReadColor());
        else
            r.SkipProperty();
    }
    return stop;
}

VazPattern& ReadPattern(VuruReader& r, VazPattern& pattern) {
    r.ExpectStartObject();
    while (r.Read()) {
        const std::string_view name = r.ReadNameValue();
        if (name == "type") {
            pattern.SetFillType(r.GetEnum<PatternFillType>());
        } else if (name == "tileScale") {
            pattern.SetTileScale(r.GetSingle());
        } else if (name == "rotation") {
            pattern.SetRotation(r.GetSingle());
        } else if (name == "transform") {
            pattern.SetTransform(r.ReadMatrix());
        } else if (name == "image") {
            auto file = r.GetNullableString();
            if (file && r.ImageCache())
                pattern.SetImage(
                    r.ImageCache()->GetOrAddToFlush("images/" + *file, Rendering::ImageSourceType::OstrelFile));
        } else {
            r.SkipProperty();
        }
    }
    return pattern;
}

void ReadVazFills(VuruReader& r, std::vector<std::shared_ptr<VazFill>>& list) {
    r.ExpectStartArray();
    while (r.ArrayRead()) {
        auto fill = std::make_shared<VazFill>();
        ReadFill(r, *fill);
        list.push_back(std::move(fill));
    }
}

void ReadVazBorders(VuruReader& r, std::vector<std::shared_ptr<VazBorder>>& list) {
    r.ExpectStartArray();
    while (r.ArrayRead()) {
        auto border = std::make_shared<VazBorder>();
        ReadBorder(r, *border);
        list.push_back(std::move(border));
    }
}

void ReadVazShadows(VuruReader& r, std::vector<std::shared_ptr<VazShadowEffect>>& list) {
    r.ExpectStartArray();
    while (r.ArrayRead()) {
        auto shadow = NewReadShadow();
        ReadShadow(r, *shadow);
        list.push_back(std::move(shadow));
    }
}

} // namespace Ostrel::Formats
