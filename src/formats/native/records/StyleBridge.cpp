// The style and text style records as the layer and override records use them: property names are written
// by the layer records, the values by the style record files.
#include "formats/native/reading/VuruReader.h"
#include "formats/native/records/RecordParts.h"
#include "formats/native/records/StyleRecords.h"
#include "formats/native/records/TextStyleRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/IImageCacheService.h"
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

constexpr EncodedName Bare = EncodedName::Empty;

void WriteStyleProperties(RecordOut& out, const VazStyle& style) { Formats::WriteStyleProperties(out.Vuru(), style); }

bool ReadStyleProperty(RecordIn& in, VazStyle& style, std::string_view name) {
    return Formats::ReadStyleProperty(in.Vuru(), style, name);
}

void WriteStyleObject(RecordOut& out, EncodedName name, const VazStyle& style) {
    out.Name(name);
    Formats::WriteStyle(out.Vuru(), Bare, style);
}

void ReadStyleObject(RecordIn& in, VazStyle& style) { Formats::ReadStyle(in.Vuru(), style); }

void WriteTint(RecordOut& out, const VazStyle& style) {
    if (auto tint = style.Tint()) Formats::WriteFill(out.Vuru(), EncodedName::Tint, *tint);
}

void WriteTextStyle(RecordOut& out, EncodedName name, const TextStyle& style) {
    out.Name(name);
    Formats::WriteTextStyle(out.Vuru(), Bare, &style);
}

void ReadTextStyle(RecordIn& in, TextStyle& style) { Formats::ReadTextStyle(in.Vuru(), style); }

void WriteInlines(RecordOut& out, const std::vector<std::shared_ptr<InlineStyle>>& inlines) {
    Formats::WriteInlines(out.Vuru(), inlines);
}

void ReadInline(RecordIn& in, InlineStyle& inlineStyle) { Formats::ReadInline(in.Vuru(), inlineStyle); }

void WriteFill(RecordOut& out, const VazFill& fill) { Formats::WriteFill(out.Vuru(), Bare, fill); }

void ReadFill(RecordIn& in, VazFill& fill) { Formats::ReadFill(in.Vuru(), fill); }

void WriteBorder(RecordOut& out, const VazBorder& border) { Formats::WriteBorder(out.Vuru(), border); }

void ReadBorder(RecordIn& in, VazBorder& border) { Formats::ReadBorder(in.Vuru(), border); }

void WriteShadow(RecordOut& out, const VazShadowEffect& shadow) { Formats::WriteShadow(out.Vuru(), shadow); }

std::shared_ptr<VazShadowEffect> ReadShadow(RecordIn& in) {
    auto shadow = NewReadShadow();
    Formats::ReadShadow(in.Vuru(), *shadow);
    return shadow;
}

void WriteBlur(RecordOut& out, EncodedName name, const VazBlurEffect& blur) {
    out.Name(name);
    Formats::WriteBlur(out.Vuru(), Bare, blur);
}

void ReadBlur(RecordIn& in, VazBlurEffect& blur) { Formats::ReadBlur(in.Vuru(), blur); }

void WriteImageFilters(RecordOut& out, EncodedName name, const ImageFilters& filters) {
    out.Name(name);
    Formats::WriteImageFilters(out.Vuru(), Bare, filters);
}

void ReadImageFilters(RecordIn& in, ImageFilters& filters) { Formats::ReadImageFilters(in.Vuru(), filters); }

void WriteImageLink(RecordOut& out, EncodedName name, const std::shared_ptr<ICachedImage>& image) {
    if (!image) {
        out.String(name, std::string_view());
        return;
    }
    out.Name(name);
    out.Vuru().WriteImageLink(Bare, image);
}

std::shared_ptr<ICachedImage> ReadImageLink(RecordIn& in) {
    const std::string file = in.StringOrNull().value_or("");
    const auto& cache = in.Vuru().ImageCache();
    if (!cache) return nullptr;
    return cache->GetOrAddToFlush("images/" + file, Rendering::ImageSourceType::OstrelFile);
}

std::optional<Guid> LiveVariableId(const std::shared_ptr<ColorVariable>& variable) {
    if (!variable || variable->IsDeleted()) return std::nullopt;
    return variable->Id();
}

std::shared_ptr<ColorVariable> ResolveColorVariable(RecordIn& in, const Guid& id, gfx::SKColor current) {
    const auto& variables = in.Vuru().Variables();
    if (id.IsEmpty() || !variables) return nullptr;
    return variables->TryGetOrMakeDead(id, current);
}

} // namespace Ostrel::Formats::Records
