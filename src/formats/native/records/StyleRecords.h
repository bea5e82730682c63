#pragma once
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "formats/native/writing/EncodedNames.h"
#include "gfx/SKColor.h"

namespace Ostrel {
class ColorVariable;
class ImageFilters;
class VazBlurEffect;
class VazBorder;
class VazFill;
class VazGradient;
class VazGradientStop;
class VazPattern;
class VazShadowEffect;
class VazStyle;
} // namespace Ostrel

namespace Ostrel::Formats {

class VuruReader;
class VuruWriter;

// The style record and its sub-records: fills (with gradient and pattern), borders, border options, drop and
// inner shadows, blur and image filters. Values at their defaults are left out; a reader starts from the
// object it is handed and keeps what the record does not name. An element linked to a live colour variable
// is written with "colorId" in place of "color"; a link to a placeholder (deleted) variable writes the
// element's own colour.
//
// The object writers write a bare object (an array element) for EncodedName::Empty; the array writers
// always write the array, also when it is empty. Each reader starts on its value and ends on its closing
// token; a value of the wrong kind throws (the read stops), an unknown property is skipped whole.

// The style as an object ({} for a style at its defaults).
void WriteStyle(VuruWriter& w, EncodedName name, const VazStyle& style);
// The style's properties into the object the caller has open (a layer record writes them inline).
void WriteStyleProperties(VuruWriter& w, const VazStyle& style);
void WriteFills(VuruWriter& w, EncodedName name, std::span<const std::shared_ptr<VazFill>> fills);
void WriteBorders(VuruWriter& w, EncodedName name, std::span<const std::shared_ptr<VazBorder>> borders);
void WriteShadows(VuruWriter& w, EncodedName name, std::span<const std::shared_ptr<VazShadowEffect>> shadows);
void WriteFill(VuruWriter& w, EncodedName name, const VazFill& fill);
void WriteBorder(VuruWriter& w, const VazBorder& border);
void WriteShadow(VuruWriter& w, const VazShadowEffect& shadow);
void WriteGradient(VuruWriter& w, EncodedName name, const VazGradient& gradient);
void WritePattern(VuruWriter& w, EncodedName name, const VazPattern& pattern);
void WriteBlur(VuruWriter& w, EncodedName name, const VazBlurEffect& blur);
void WriteImageFilters(VuruWriter& w, EncodedName name, const ImageFilters& filters);
// Dash, line cap and line join of the style.
void WriteBorderOptions(VuruWriter& w, EncodedName name, const VazStyle& style);
// "colorId" with the variable's id when it is linked to a live variable, else "color" with color.
void WriteColorOrVariable(VuruWriter& w, gfx::SKColor color, const std::shared_ptr<ColorVariable>& variable);

VazStyle& ReadStyle(VuruReader& r, VazStyle& style);
// One property of a style, the reader on its value: false (nothing read) for a name that is not a style
// property. The styled layer reader takes the style's properties inline through it.
bool ReadStyleProperty(VuruReader& r, VazStyle& style, std::string_view name);
VazFill& ReadFill(VuruReader& r, VazFill& fill);
VazBorder& ReadBorder(VuruReader& r, VazBorder& border);
VazShadowEffect& ReadShadow(VuruReader& r, VazShadowEffect& shadow);
VazBlurEffect& ReadBlur(VuruReader& r, VazBlurEffect& blur);
ImageFilters& ReadImageFilters(VuruReader& r, ImageFilters& filters);
VazGradient& ReadGradient(VuruReader& r, VazGradient& gradient);
VazGradientStop& ReadGradientStop(VuruReader& r, VazGradientStop& stop);
VazPattern& ReadPattern(VuruReader& r, VazPattern& pattern);
VazStyle& ReadBorderOptions(VuruReader& r, VazStyle& style);
// Arrays: one new element per array element, appended to list in order.
void ReadVazFills(VuruReader& r, std::vector<std::shared_ptr<VazFill>>& list);
void ReadVazBorders(VuruReader& r, std::vector<std::shared_ptr<VazBorder>>& list);
void ReadVazShadows(VuruReader& r, std::vector<std::shared_ptr<VazShadowEffect>>& list);
// The state a shadow is read into: enabled, opacity 1, everything else 0 (transparent black, no variable).
std::shared_ptr<VazShadowEffect> NewReadShadow();
// The link of a "colorId" value, the reader on it: the document's variable of that id (or a placeholder that
// takes color), none for the empty id or when the reader has no variables.
std::shared_ptr<ColorVariable> ReadColorVariable(VuruReader& r, gfx::SKColor color);

} // namespace Ostrel::Formats
