#include "formats/native/records/TextStyleRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "fonts/FontFace.h"
#include "formats/native/reading/VuruReader.h"
#include "formats/native/records/StyleRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "platform/base/Exceptions.h"
#include "style/InlineStyle.h"
#include "style/TextStyle.h"

namespace Ostrel::Formats {

namespace {

constexpr gfx::SKColor s_defaultTextColor{0xFF000000u};

void SetFlag(TextStyle& style, TextStyleFlags flag, bool on) {
    style.SetFlags(on ? style.Flags() | flag : style.Flags() & ~flag);
}

// A character index from a stored number: whole, and within what an index can hold.
std::int64_t ToIndex(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<std::int64_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// The line height in use. A style without a face, or whose face failed to load, has no default height to ask
// for: it stores the fallback rather than failing the whole save.
float StoredLineHeight(const TextStyle& style) {
    try {
        return style.GetLineHeight();
    } catch (const Exception&) {
        return 20.0f;
    }
}

} // namespace

void WriteTextStyleValues(VuruWriter& w, const TextStyle& style) {
    using enum EncodedName;
    const auto flags = style.Flags();
    if (HasFlag(flags, TextStyleFlags::Underline)) w.WriteBool(Underline, true);
    if (HasFlag(flags, TextStyleFlags::Strikethrough)) w.WriteBool(Strikethrough, true);
    if (style.Casing() != CharacterCasing::Normal) w.WriteEnum(Casing, style.Casing());
    if (style.BaselinePosition() != BaselinePosition::Normal) w.WriteEnum(BaselinePos, style.BaselinePosition());
    if (auto* face = dynamic_cast<const Fonts::FontFace*>(style.FontFace().get()))
        w.WriteString(Font, face->Key());
    else
        w.WriteNull(Font);
    // NaN never differs from the default: it is left out rather than failing the save.
    if (std::abs(style.FontSize() - 12) > std::numeric_limits<float>::denorm_min())
        w.WriteFloat(Size, style.FontSize());
    if (const auto& variations = style.Variations(); variations && !variations->empty())
        w.WriteStringFloatDictionary(Variation, *variations);
    if (const auto& variable = style.ColorVariable(); variable && !variable->IsDeleted())
        w.WriteId(ColorId, variable->Id());
    else if (style.Color() != s_defaultTextColor)
        w.WriteColor(Color, style.Color());
    if (style.HorizontalAlignment() != TextHorizontalAlignment::Left) w.WriteEnum(Align, style.HorizontalAlignment());
    if (style.VerticalAlignment() != TextVerticalAlignment::Top) w.WriteEnum(Valign, style.VerticalAlignment());
    if (std::abs(style.ParagraphSpacing()) > 0.01f) w.WriteFloat(ParagraphSpacing, style.ParagraphSpacing());
    if (style.ListMarkerType() != Ostrel::ListMarkerType::None) w.WriteEnum(List, style.ListMarkerType());
    if (!style.IsAutoLineHeight()) w.WriteFloat(LineHeight, StoredLineHeight(style));
    if (style.Kerning() != 0) w.WriteFloat(Kerning, style.Kerning());
    if (HasFlag(flags, TextStyleFlags::RTL)) w.WriteBool(Rtl, true);
}

void WriteTextStyle(VuruWriter& w, EncodedName name, const TextStyle* style) {
    if (!style) return;
    w.StartObject(name);
    WriteTextStyleValues(w, *style);
    w.EndObject();
}

void WriteInlines(VuruWriter& w, std::span<const std::shared_ptr<InlineStyle>> inlines) {
    w.StartArray(EncodedName::Inlines);
    for (const auto& inlineStyle : inlines) {
        w.StartObject();
        // Whole numbers, so that indexes beyond a float's exact range come back as they were.
        const std::int64_t start = inlineStyle->Start();
        w.WritePoint(EncodedName::Range, start, start + inlineStyle->Length() - 1);
        WriteTextStyleValues(w, *inlineStyle->Style());
        w.EndObject();
    }
    w.EndArray();
}

bool ReadTextStyleBaseProperty(VuruReader& r, TextStyle& style, std::string_view name) {
    if (name == "underline") {
        SetFlag(style, TextStyleFlags::Underline, r.GetBoolean());
    } else if (name == "strikethrough") {
        SetFlag(style, TextStyleFlags::Strikethrough, r.GetBoolean());
    } else if (name == "casing") {
        style.SetCasing(r.GetEnum<CharacterCasing>());
    } else if (name == "baselinePos") {
        const std::int32_t value = r.GetInt32();
        style.SetBaselinePosition(value == -1  ? BaselinePosition::Subscript
                                  : value == 1 ? BaselinePosition::Superscript
                                               : BaselinePosition::Normal);
    } else if (name == "font") {
        auto fontName = r.GetNullableString();
        if (!fontName) {
            style.SetFontFace(IFontFace::DefaultFace());
        } else if (auto face = r.FindFace(*fontName)) {
            style.SetFontFace(std::move(face));
        }
    } else if (name == "size") {
        const float size = r.GetSingle();
        style.SetFontSize(std::isnan(size) ? size : std::clamp(size, 1.0f, 9999.0f));
    } else if (name == "variation") {
        auto values = r.ReadStringFloatDictionary();
        style.SetVariations(values.empty() ? nullptr : std::make_shared<TextStyle::VariationMap>(std::move(values)));
    } else if (name == "colorId") {
        style.SetColorVariable(ReadColorVariable(r, style.Color()));
    } else if (name == "color") {
        style.SetColor(r.ReadColor());
    } else if (name == "align") {
        auto align = r.GetEnum<TextHorizontalAlignment>();
        style.SetHorizontalAlignment(align == TextHorizontalAlignment::None ? TextHorizontalAlignment::Left : align);
    } else if (name == "valign") {
        style.SetVerticalAlignment(r.GetEnum<TextVerticalAlignment>());
    } else if (name == "paragraphSpacing") {
        style.SetParagraphSpacing(r.GetSingle());
    } else if (name == "list") {
        style.SetListMarkerType(r.GetEnum<ListMarkerType>());
    } else if (name == "lineHeight") {
        const float height = r.GetSingle();
        style.SetIsAutoLineHeight(false);
        style.SetLineHeight(height);
    } else if (name == "kerning") {
        style.SetKerning(r.GetSingle());
    } else if (name == "rtl") {
        SetFlag(style, TextStyleFlags::RTL, r.GetBoolean());
    } else {
        return false;
    }
    return true;
}

TextStyle& ReadTextStyle(VuruReader& r, TextStyle& style) {
    r.ExpectStartObject();
    while (r.Read())
        if (!ReadTextStyleBaseProperty(r, style, r.ReadNameValue())) r.SkipProperty();
    return style;
}

InlineStyle& ReadInline(VuruReader& r, InlineStyle& inlineStyle) {
    r.ExpectStartObject();
    while (r.Read()) {
        const std::string_view name = r.ReadNameValue();
        if (name == "range") {
            r.ExpectStartArray();
            double ends[2];
            for (double& end : ends) {
                if (!r.ArrayRead()) throw JsonException("A range holds two numbers.");
                end = r.GetDouble();
            }
            if (r.ArrayRead()) throw JsonException("A range holds two numbers.");
            // Files of older versions and damaged ones can hold reversed or negative ranges: no range starts
            // before the text or has a negative length.
            const std::int64_t start = std::max<std::int64_t>(ToIndex(ends[0]), 0);
            const std::int64_t last = ToIndex(ends[1]);
            inlineStyle.SetStart(ToInt32(start));
            inlineStyle.SetLength(ToInt32(last - start + 1));
        } else if (!ReadTextStyleBaseProperty(r, *inlineStyle.Style(), name)) {
            r.SkipProperty();
        }
    }
    return inlineStyle;
}

void ReadInlines(VuruReader& r, ITextStyleParent* parent, std::vector<std::shared_ptr<InlineStyle>>& list) {
    r.ExpectStartArray();
    while (r.ArrayRead()) {
        auto inlineStyle = std::make_shared<InlineStyle>(parent);
        ReadInline(r, *inlineStyle);
        list.push_back(std::move(inlineStyle));
    }
}

} // namespace Ostrel::Formats
