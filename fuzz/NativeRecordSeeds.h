// The seeds of the native_records target, written by the record writers: one file per record kind, its first
// byte choosing the reader as NativeRecords.cpp does. Included by MakeSeeds.cpp.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/native/records/StyleRecords.h"
#include "formats/native/records/TextStyleRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "storage/io/MemoryStream.h"
#include "style/ColorVariable.h"
#include "style/ImageFilters.h"
#include "style/InlineStyle.h"
#include "style/TextStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazGradient.h"
#include "style/VazGradientStop.h"
#include "style/VazPattern.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel::Fuzz {

inline void NativeRecordSeeds(const std::function<void(const std::string& name, const std::string& bytes)>& write) {
    using namespace Ostrel::Formats;
    auto record = [&](const std::string& name, char kind, const std::function<void(VuruWriter&)>& body) {
        Storage::MemoryStream stream;
        {
            VuruWriter w(stream);
            body(w);
        }
        auto bytes = stream.ToArray();
        write(name, std::string(1, kind) + std::string(bytes.begin(), bytes.end()));
    };

    auto style = std::make_shared<VazStyle>();
    style->SetOpacity(0.5f);
    style->SetMiterLimit(4);
    style->SetDash(Vector2(4, 2));
    style->SetStartArrowhead(Paths::Arrowhead::Arrow);
    auto gradient = std::make_shared<VazFill>();
    gradient->SetFillType(FillType::Gradient);
    gradient->Gradient().Stops().push_back(std::make_shared<VazGradientStop>(0.25f, gfx::SKColor(0x80FF0000)));
    gradient->Gradient().Stops().push_back(std::make_shared<VazGradientStop>(1, gfx::SKColor(0xFF112233)));
    style->AddFill(gradient);
    auto linked = std::make_shared<VazFill>(gfx::SKColor(0xFF123456));
    linked->SetColorVariable(
        ColorVariable::Create(Guid::Parse("6f9619ff-8b86-d011-b42d-00cf4fc964ff"), "Brand", gfx::SKColor(0xFF3366FF)));
    style->AddFill(linked);
    auto border = std::make_shared<VazBorder>(gfx::SKColor(0xFF00FF00), 2);
    border->SetThickness(Maths::Thickness(1, 2, 3, 4));
    style->AddBorder(border);
    auto shadow = std::make_shared<VazShadowEffect>();
    shadow->SetOpacity(0.3f);
    shadow->SetOffset(Vector2(0, 2));
    shadow->SetRadius(4);
    style->AddShadow(shadow);
    style->AddInnerShadow(shadow);
    style->Blur().SetIsEnabled(true);
    style->Blur().SetType(BlurType::Motion);
    style->Blur().SetMotionAngle(-30);
    style->ImageFilters().SetIsEnabled(true);
    style->ImageFilters().SetHue(0.5f);
    style->SetTint(std::make_shared<VazFill>(gfx::SKColor(0x40FFFFFF)));
    record("style.json", 0, [&](VuruWriter& w) { WriteStyle(w, EncodedName::Empty, *style); });

    VazFill pattern;
    pattern.SetFillType(FillType::Pattern);
    pattern.Pattern().SetTileScale(0.5f);
    pattern.Pattern().SetTransform(Maths::Matrix(2, 0.5f, 3, 0, 2, 4));
    record("pattern-fill.json", 1, [&](VuruWriter& w) { WriteFill(w, EncodedName::Empty, pattern); });
    record("borders.json", 2, [&](VuruWriter& w) { WriteBorders(w, EncodedName::Empty, style->Borders()); });
    record("shadows.json", 3, [&](VuruWriter& w) { WriteShadows(w, EncodedName::Empty, style->Shadows()); });
    record("gradient.json", 4, [&](VuruWriter& w) { WriteGradient(w, EncodedName::Empty, gradient->Gradient()); });
    record("blur-and-filters.json", 5, [&](VuruWriter& w) {
        w.StartArray();
        WriteBlur(w, EncodedName::Empty, style->Blur());
        WriteImageFilters(w, EncodedName::Empty, style->ImageFilters());
        w.EndArray();
    });

    TextStyle text;
    text.SetFlags(TextStyleFlags::Wrap | TextStyleFlags::Underline | TextStyleFlags::RTL);
    text.SetFontSize(18);
    text.SetLineHeight(24);
    text.SetColor(gfx::SKColor(0xFF336699));
    text.SetHorizontalAlignment(TextHorizontalAlignment::Center);
    text.SetBaselinePosition(BaselinePosition::Superscript);
    text.SetVariations(std::make_shared<TextStyle::VariationMap>(TextStyle::VariationMap{{"wght", 700}, {"wdth", 90}}));
    record("text-style.json", 6, [&](VuruWriter& w) { WriteTextStyle(w, EncodedName::Empty, &text); });
    std::vector<std::shared_ptr<InlineStyle>> inlines{std::make_shared<InlineStyle>(0, 3, text, nullptr),
                                                      std::make_shared<InlineStyle>(3, 0, text, nullptr)};
    record("inlines.json", 7, [&](VuruWriter& w) {
        w.StartObject();
        WriteInlines(w, inlines);
        w.EndObject();
    });
}

} // namespace Ostrel::Fuzz
