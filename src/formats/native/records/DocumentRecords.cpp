#include "formats/native/records/DocumentRecords.h"

#include <cmath>
#include <mutex>

#include "app/container/IoC.h"
#include "app/logging/BasicAnalytics.h"
#include "fonts/EmbeddedFontFace.h"
#include "formats/native/IVuruDocument.h"
#include "formats/native/reading/VuruReader.h"
#include "formats/native/records/LayerRecords.h"
#include "formats/native/records/StyleRecords.h"
#include "formats/native/records/TextStyleRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "model/DocumentLayer.h"
#include "model/PageLayer.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/IImageCacheService.h"
#include "settings/Setting.h"
#include "storage/settings/ISettingsService.h"
#include "style/ColorVariable.h"
#include "style/LegacyPaletteSupport.h"
#include "style/SharedStyle.h"
#include "style/TextStyle.h"
#include "style/VazGradient.h"

namespace Ostrel::Formats {

using N = EncodedName;

namespace {

std::mutex s_metaMutex;
std::optional<std::string> s_appVersion;
std::function<std::optional<std::string>()> s_signedInEmail;

constexpr gfx::SKColor s_darkBackground{0xFF333333};
constexpr gfx::SKColor s_lightBackground{0xFFE5E5E5};

// The stock background that pages leave out: dark grey when the "DarkMode" setting is set and false, light
// grey when it is true or unset.
gfx::SKColor StockBackground() {
    std::optional<bool> darkMode;
    std::shared_ptr<Storage::ISettingsService> settings;
    try {
        settings = IoC::TryGet<Storage::ISettingsService>();
    } catch (const InvalidOperationException&) {
        // No service container (tools, tests): the setting is unset.
    }
    if (settings) darkMode = settings->Get(Settings::Setting::DarkMode);
    return darkMode.has_value() && !*darkMode ? s_darkBackground : s_lightBackground;
}

// The reader on the root record's opening brace.
void BeginRoot(VuruReader& r) {
    if (!r.Read()) throw FormatException("The record is empty.");
    r.ExpectStartObject();
}

// A 32-bit integer that a byte-sized field must hold.
std::uint8_t ReadByteInRange(VuruReader& r, const char* what) {
    auto value = r.GetInt32();
    if (value < 0 || value > 255) throw FormatException(std::string(what) + " must be an integer from 0 to 255.");
    return static_cast<std::uint8_t>(value);
}

} // namespace

void VuruMetaSource::SetAppVersion(std::optional<std::string> version) {
    std::lock_guard lock(s_metaMutex);
    s_appVersion = std::move(version);
}

void VuruMetaSource::SetSignedInEmail(std::function<std::optional<std::string>()> email) {
    std::lock_guard lock(s_metaMutex);
    s_signedInEmail = std::move(email);
}

std::optional<std::string> VuruMetaSource::AppVersion() {
    std::lock_guard lock(s_metaMutex);
    return s_appVersion;
}

std::optional<std::string> VuruMetaSource::SignedInEmail() {
    std::function<std::optional<std::string>()> email;
    {
        std::lock_guard lock(s_metaMutex);
        email = s_signedInEmail;
    }
    auto address = email ? email() : std::nullopt;
    if (address && address->empty()) return std::nullopt;
    return address;
}

void WriteMeta(VuruWriter& w) {
    w.StartObject();
    w.WriteInt(N::Version, 3);
    w.WriteString(N::App, std::string_view("ostrel"));
    w.WriteString(N::Variant, ToString(AppVariantType::Standalone));
    if (auto version = VuruMetaSource::AppVersion())
        w.WriteString(N::AppVersion, *version);
    else
        w.WriteNull(N::AppVersion);
    if (auto email = VuruMetaSource::SignedInEmail()) w.WriteString(N::By, std::string_view(*email));
    w.EndObject();
}

VuruDocumentMetadata ReadMeta(VuruReader& r) {
    VuruDocumentMetadata meta;
    BeginRoot(r);
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (name == "version")
            meta.Version = r.GetInt32();
        else if (name == "app")
            meta.App = r.GetNullableString();
        else if (name == "variant")
            meta.Variant = r.GetNullableString();
        else if (name == "appVersion")
            meta.AppVersion = r.GetNullableString();
        else if (name == "by")
            meta.By = r.GetNullableString();
        else
            r.SkipProperty();
    }
    return meta;
}

void WriteDocument(VuruWriter& w, const VuruDocumentData& data, const Vaz::DocumentLayer& root) {
    w.StartObject();
    w.WriteId(N::Id, data.Id);
    if (root.ColorSpace() != 0) w.WriteInt(N::ColorSpace, root.ColorSpace());
    if (data.FromFigma) w.WriteBool(N::FromFigma, true);
    if (data.CurrentPageIndex != 0) w.WriteInt(N::CurrentPageIndex, data.CurrentPageIndex);
    if (root.SmallNudge() != 1 || root.LargeNudge() != 10)
        w.WritePoint(N::Nudge, gfx::SKPoint{float(root.SmallNudge()), float(root.LargeNudge())});
    if (!data.Images.empty()) {
        w.StartArray(N::Images);
        for (const auto& image : data.Images) w.WriteImageLink(N::Empty, image);
        w.EndArray();
    }
    if (!data.ColorAssets.empty()) {
        w.StartArray(N::Colors);
        for (const auto& asset : data.ColorAssets) WriteColorAsset(w, N::Empty, *asset);
        w.EndArray();
    }
    if (!data.GradientAssets.empty()) {
        w.StartArray(N::Gradients);
        for (const auto& asset : data.GradientAssets) WriteGradientAsset(w, N::Empty, *asset);
        w.EndArray();
    }
    if (!data.FontFaces.empty()) {
        w.StartArray(N::Fonts);
        for (const auto& face : data.FontFaces) WriteFontFace(w, *face);
        w.EndArray();
    }
    if (!data.ColorVariables.empty()) {
        w.StartArray(N::ColorVariables);
        for (const auto& variable : data.ColorVariables) WriteColorVariable(w, *variable);
        w.EndArray();
    }
    if (!data.SharedStyles.empty()) {
        w.StartArray(N::Styles);
        for (const auto& style : data.SharedStyles) WriteSharedStyle(w, N::Empty, *style);
        w.EndArray();
    }
    w.StartArray(N::Pages);
    for (const auto& page : root.Pages()) w.WriteId(N::Empty, page->Id());
    w.EndArray();
    w.EndObject();
}

VuruDocumentData ReadDocument(VuruReader& r, IVuruDocument& document) {
    VuruDocumentData data;
    BeginRoot(r);
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (name == "id") {
            data.Id = r.ReadGuid();
        } else if (name == "colorSpace") {
            data.ColorSpace = static_cast<std::uint8_t>(r.GetInt32());
        } else if (name == "fromFigma") {
            data.FromFigma = r.GetBoolean();
        } else if (name == "currentPageIndex") {
            data.CurrentPageIndex = r.GetInt32();
        } else if (name == "nudge") {
            auto nudge = r.ReadVector2();
            data.Nudge = VuruDocumentData::NudgePair{nudge.X, nudge.Y};
        } else if (name == "images") {
            r.ExpectStartArray();
            auto cache = document.ImageCache();
            while (r.ArrayRead()) {
                if (r.TokenType() == JsonTokenType::Null) continue;
                auto link = r.GetString();
                data.Images.push_back(cache->GetOrAddToFlush("images/" + link, Rendering::ImageSourceType::OstrelFile));
            }
        } else if (name == "colors") {
            r.ExpectStartArray();
            while (r.ArrayRead()) {
                auto asset = std::make_shared<VazColorAsset>();
                data.ColorAssets.push_back(std::move(asset));
                ReadColorAsset(r, *data.ColorAssets.back());
            }
        } else if (name == "gradients") {
            r.ExpectStartArray();
            while (r.ArrayRead()) {
                auto asset = std::make_shared<VazGradientAsset>();
                asset->Gradient = std::make_shared<VazGradient>();
                data.GradientAssets.push_back(std::move(asset));
                ReadGradientAsset(r, *data.GradientAssets.back());
            }
        } else if (name == "fonts") {
            r.ExpectStartArray();
            while (r.ArrayRead())
                if (auto face = ReadFontFaces(r)) data.FontFaces.push_back(std::move(face));
        } else if (name == "colorVariables") {
            r.ExpectStartArray();
            while (r.ArrayRead()) data.ColorVariables.push_back(ReadColorVariableRecord(r, document));
        } else if (name == "styles" || name == "layerStyles" || name == "textStyles") {
            r.ExpectStartArray();
            while (r.ArrayRead()) {
                auto style = SharedStyle::Create(document.Root());
                ReadSharedStyle(r, *style);
                data.SharedStyles.push_back(std::move(style));
            }
        } else if (name == "pages") {
            for (const auto& id : r.ReadGuidArray()) data.PageIds.push_back(id);
        } else if (name == "_class") {
            throw DocumentIsSketchNotVuruFormatException();
        } else {
            r.SkipProperty();
        }
    }
    return data;
}

void WritePage(VuruWriter& w, const Vaz::PageLayer& page) {
    w.StartObject();
    w.WriteId(N::Id, page.Id());
    w.WriteString(N::Name, std::string_view(page.Name()));
    if (page.BackgroundColor() != StockBackground()) w.WriteColor(N::Background, page.BackgroundColor());
    if (page.IsComponentPage()) w.WriteBool(N::ComponentPage, true);
    WriteRulers(w, page.Rulers());
    if (page.Origin().x != 0 || page.Origin().y != 0) w.WritePoint(N::Origin, page.Origin());
    if (std::fabs(page.Zoom() - 1) > 0.001f) w.WriteFloat(N::Zoom, page.Zoom());
    WriteLayers(w, EncodedName::Layers, page);
    w.EndObject();
}

void ReadPageProperty(VuruReader& r, Vaz::PageLayer& page, std::string_view name) {
    if (name == "_class") {
        throw DocumentIsSketchNotVuruFormatException();
    } else if (name == "origin") {
        auto origin = r.ReadVector2();
        page.SetOrigin(gfx::SKPoint{origin.X, origin.Y});
    } else if (name == "zoom") {
        page.SetZoom(r.GetSingle());
    } else if (name == "rulers") {
        ReadRulers(r, page.Rulers());
    } else if (name == "background") {
        auto color = r.ReadColor();
        if (color != s_darkBackground && color != s_lightBackground) page.SetBackgroundColor(color);
    } else if (name == "componentPage") {
        page.SetIsComponentPage(r.GetBoolean());
    } else if (name == "id") {
        page.SetId(r.ReadGuid());
    } else if (name == "name") {
        page.SetName(r.GetString());
    } else if (name == "layers") {
        ReadNodeArray(r, page);
    } else {
        r.SkipProperty();
    }
}

std::shared_ptr<Vaz::PageLayer> ReadPage(VuruReader& r, IVuruDocument& document) {
    auto page = std::make_shared<Vaz::PageLayer>(std::weak_ptr<Vaz::IDoc>(document.Root()));
    BeginRoot(r);
    while (r.Read()) {
        auto name = r.ReadNameValue();
        ReadPageProperty(r, *page, name);
    }
    return page;
}

void WriteColorAsset(VuruWriter& w, EncodedName name, const VazColorAsset& asset) {
    w.StartObject(name);
    w.WriteId(N::Id, asset.Id);
    // A nameless colour is saved with its colour text as its name.
    if (asset.Name)
        w.WriteString(N::Name, std::string_view(*asset.Name));
    else
        w.WriteColor(N::Name, asset.Color);
    w.WriteColor(N::Color, asset.Color);
    w.EndObject();
}

VazColorAsset& ReadColorAsset(VuruReader& r, VazColorAsset& asset) {
    r.ExpectStartObject();
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (name == "id")
            asset.Id = r.ReadGuid();
        else if (name == "name")
            asset.Name = r.GetString();
        else if (name == "color")
            asset.Color = r.ReadColor();
        else
            r.SkipProperty();
    }
    return asset;
}

void WriteGradientAsset(VuruWriter& w, EncodedName name, const VazGradientAsset& asset) {
    w.StartObject(name);
    w.WriteId(N::Id, asset.Id);
    if (asset.Name) w.WriteString(N::Name, std::string_view(*asset.Name));
    if (asset.Gradient) WriteGradient(w, N::Gradient, *asset.Gradient);
    w.EndObject();
}

VazGradientAsset& ReadGradientAsset(VuruReader& r, VazGradientAsset& asset) {
    r.ExpectStartObject();
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (name == "id") {
            asset.Id = r.ReadGuid();
        } else if (name == "name") {
            asset.Name = r.GetString();
        } else if (name == "gradient") {
            auto gradient = std::make_shared<VazGradient>();
            ReadGradient(r, *gradient);
            asset.Gradient = std::move(gradient);
        } else {
            r.SkipProperty();
        }
    }
    return asset;
}

void WriteFontFace(VuruWriter& w, const Fonts::EmbeddedFontFace& face) {
    w.StartObject();
    w.WriteString(N::Data, std::string_view(face.DataPath()));
    w.WriteString(N::Name, std::string_view(face.FamilyName()));
    w.WriteString(N::FontFileName, std::string_view(face.FileName()));
    w.StartArray(N::PostscriptNames);
    w.WriteString(N::Empty, std::string_view(face.PostScriptName()));
    w.EndArray();
    w.EndObject();
}

std::shared_ptr<Fonts::EmbeddedFontFace> ReadFontFaces(VuruReader& r) {
    std::optional<std::string> data, family, fileName, postScriptName;
    r.ExpectStartObject();
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (name == "data") {
            data = r.GetNullableString();
        } else if (name == "name") {
            family = r.GetNullableString();
        } else if (name == "fontFileName") {
            fileName = r.GetNullableString();
        } else if (name == "postscriptNames") {
            auto names = r.ReadStringArray();
            if (!postScriptName || postScriptName->empty()) postScriptName = names.empty() ? "Inter" : names.front();
        } else {
            r.SkipProperty();
        }
    }
    if (!data || !family || !fileName || !postScriptName) return nullptr;
    Fonts::EmbeddedFontFace::Info info;
    info.FamilyName = *family;
    info.PostScriptName = *postScriptName;
    info.FileName = *fileName;
    info.DataPath = *data;
    return std::make_shared<Fonts::EmbeddedFontFace>(std::move(info));
}

void WriteSharedStyle(VuruWriter& w, EncodedName name, const SharedStyle& style) {
    w.StartObject(name);
    w.WriteId(N::Id, style.Id());
    if (style.Version() > 0) w.WriteInt(N::Version, style.Version());
    w.WriteString(N::Name, std::string_view(style.Name()));
    WriteStyle(w, N::Style, style.Style());
    if (style.TextStyle()) WriteTextStyle(w, EncodedName::TextStyle, style.TextStyle().get());
    w.EndObject();
}

SharedStyle& ReadSharedStyle(VuruReader& r, SharedStyle& style) {
    r.ExpectStartObject();
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (name == "id") {
            style.SetId(r.ReadGuid());
        } else if (name == "name") {
            style.SetName(r.GetString());
        } else if (name == "version") {
            style.SetVersion(r.GetInt32());
        } else if (name == "style") {
            ReadStyle(r, style.Style());
        } else if (name == "textStyle") {
            auto text = std::make_shared<TextStyle>();
            ReadTextStyle(r, *text);
            style.SetTextStyle(std::move(text));
        } else {
            r.SkipProperty();
        }
    }
    return style;
}

namespace {

void WriteColorVariableFields(VuruWriter& w, EncodedName name, const Guid& id, std::int32_t version,
                              ColorVariableType type, std::string_view variableName, gfx::SKColor value) {
    w.StartObject(name);
    w.WriteId(N::Id, id);
    if (version > 0) w.WriteInt(N::Version, version);
    if (type != ColorVariableType::Custom) w.WriteEnum(N::Type, type);
    w.WriteString(N::Name, variableName);
    w.WriteColor(N::Value, value);
    w.EndObject();
}

} // namespace

void WriteColorVariable(VuruWriter& w, const ColorVariable& variable, EncodedName name) {
    WriteColorVariableFields(w, name, variable.Id(), variable.Version(), variable.Type(), variable.Name(),
                             variable.Value());
}

void WriteColorVariable(VuruWriter& w, const ColorVariableData& data, EncodedName name) {
    WriteColorVariableFields(w, name, data.Id, data.Version, data.Type, data.Name, data.Value);
}

ColorVariableData ReadColorVariableData(VuruReader& r) {
    ColorVariableData data{Guid(), std::string(), gfx::SKColor(0), ColorVariableType::Custom, 0};
    r.ExpectStartObject();
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (name == "id")
            data.Id = r.ReadGuid();
        else if (name == "version")
            data.Version = r.GetInt32();
        else if (name == "type")
            data.Type = static_cast<ColorVariableType>(ReadByteInRange(r, "A colour variable's type"));
        else if (name == "name")
            data.Name = r.GetString();
        else if (name == "value")
            data.Value = r.ReadColor();
        else
            r.SkipProperty();
    }
    if (data.Type == ColorVariableType::Custom) data.Type = LegacyPaletteSupport::GetType(data.Id);
    return data;
}

std::shared_ptr<ColorVariable> ReadColorVariableRecord(VuruReader& r, IVuruDocument& document) {
    auto data = ReadColorVariableData(r);
    return document.CreateOrUpdateVariable(data);
}

} // namespace Ostrel::Formats
