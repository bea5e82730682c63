#pragma once
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "formats/native/writing/EncodedNames.h"

namespace Ostrel {
class InlineStyle;
class ITextStyleParent;
class TextStyle;
} // namespace Ostrel

namespace Ostrel::Formats {

class VuruReader;
class VuruWriter;

// The text style values (character and paragraph style), the text style record that holds them and the
// inline list of styled character ranges. The wrap bit is not stored: a reader keeps the value of the style
// it fills. Faces are stored by their key and found again through the reader's font catalogue; a name no
// provider knows gives a placeholder face recorded as a missing font.

// The values into the object the caller has open.
void WriteTextStyleValues(VuruWriter& w, const TextStyle& style);
// Nothing for none; otherwise an object (bare for EncodedName::Empty) holding the values.
void WriteTextStyle(VuruWriter& w, EncodedName name, const TextStyle* style);
// "inlines": one object per inline, "range" ([start, last], last = start + length - 1) first, then its
// values; written also when empty.
void WriteInlines(VuruWriter& w, std::span<const std::shared_ptr<InlineStyle>> inlines);

TextStyle& ReadTextStyle(VuruReader& r, TextStyle& style);
InlineStyle& ReadInline(VuruReader& r, InlineStyle& inlineStyle);
// One value, the reader on it: false (nothing read) for a name that is not a text style value.
bool ReadTextStyleBaseProperty(VuruReader& r, TextStyle& style, std::string_view name);
// The inline list: one new InlineStyle bound to parent per element, appended in order.
void ReadInlines(VuruReader& r, ITextStyleParent* parent, std::vector<std::shared_ptr<InlineStyle>>& list);

} // namespace Ostrel::Formats
