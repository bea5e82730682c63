// INTERIM (not committed): replaced by calls into the style record files once they land.
#include "formats/native/records/RecordParts.h"
#include "style/ColorVariable.h"
#include "style/ImageFilters.h"
#include "style/InlineStyle.h"
#include "style/TextStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel::Formats::Records {
void WriteStyleProperties(RecordOut&, const VazStyle&) {}
bool ReadStyleProperty(RecordIn&, VazStyle&, std::string_view) { return false; }
void WriteStyleObject(RecordOut& out, std::string_view name, const VazStyle&) {
    out.StartObject(name);
    out.EndObject();
}
void ReadStyleObject(RecordIn& in, VazStyle&) { in.Skip(); }
void WriteTint(RecordOut&, const VazStyle&) {}
void WriteTextStyle(RecordOut& out, std::string_view name, const TextStyle&) {
    out.StartObject(name);
    out.EndObject();
}
void ReadTextStyle(RecordIn& in, TextStyle&) { in.Skip(); }
void WriteInlines(RecordOut& out, const std::vector<std::shared_ptr<InlineStyle>>&) {
    out.StartArray("inlines");
    out.EndArray();
}
void ReadInline(RecordIn& in, InlineStyle&) { in.Skip(); }
void WriteFill(RecordOut& out, const VazFill&) {
    out.StartObject();
    out.EndObject();
}
void ReadFill(RecordIn& in, VazFill&) { in.Skip(); }
void WriteBorder(RecordOut& out, const VazBorder&) {
    out.StartObject();
    out.EndObject();
}
void ReadBorder(RecordIn& in, VazBorder&) { in.Skip(); }
void WriteShadow(RecordOut& out, const VazShadowEffect&) {
    out.StartObject();
    out.EndObject();
}
std::shared_ptr<VazShadowEffect> ReadShadow(RecordIn& in) {
    in.Skip();
    return std::make_shared<VazShadowEffect>();
}
void WriteBlur(RecordOut& out, std::string_view name, const VazBlurEffect&) {
    out.StartObject(name);
    out.EndObject();
}
void ReadBlur(RecordIn& in, VazBlurEffect&) { in.Skip(); }
void WriteImageFilters(RecordOut& out, std::string_view name, const ImageFilters&) {
    out.StartObject(name);
    out.EndObject();
}
void ReadImageFilters(RecordIn& in, ImageFilters&) { in.Skip(); }
void WriteImageLink(RecordOut& out, std::string_view name, const std::shared_ptr<ICachedImage>&) {
    out.String(name, std::string_view());
}
std::shared_ptr<ICachedImage> ReadImageLink(RecordIn& in) {
    (void)in.StringOrNull();
    return nullptr;
}
std::optional<Guid> LiveVariableId(const std::shared_ptr<ColorVariable>& v) {
    if (v) return v->Id();
    return std::nullopt;
}
std::shared_ptr<ColorVariable> ResolveColorVariable(RecordIn&, const Guid& id, gfx::SKColor c) {
    if (id == Guid::Empty()) return nullptr;
    return ColorVariable::Create(id, "", c);
}
} // namespace Ostrel::Formats::Records
