// The meta, document and page records of a package and the value records that "document.json" lists:
// colour assets, gradient assets, embedded font faces, shared styles and colour variables.
//
// Writers write into the object or array the caller has open (EncodedName::Empty: a bare value, an array
// element). Readers start with the reader on the value they read and leave it on the value's last token;
// they take properties in any order, let the later of two equal names count and skip what they do not know.
// A value of the wrong JSON kind, or a number that must be an integer and is not, ends the read with an error.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/native/VuruDocumentData.h"
#include "formats/native/writing/EncodedNames.h"
#include "platform/base/Exceptions.h"
#include "style/ColorVariableData.h"

namespace Ostrel::Vaz {
class DocumentLayer;
}

namespace Ostrel::Formats {

class IVuruDocument;
class VuruReader;
class VuruWriter;

// A "document.json" or page record that belongs to a Sketch package.
class DocumentIsSketchNotVuruFormatException : public Exception {
public:
    DocumentIsSketchNotVuruFormatException() : Exception("") {}
};

// What "meta.json" says of the running program: its version (none: null) and, when a user is signed in with an
// e-mail address, that address. Set by the composition root; unset they give null and no "by".
class VuruMetaSource {
public:
    VuruMetaSource() = delete;
    static void SetAppVersion(std::optional<std::string> version);
    static void SetSignedInEmail(std::function<std::optional<std::string>()> email);
    static std::optional<std::string> AppVersion();
    static std::optional<std::string> SignedInEmail();
};

// "meta.json": version 3, app "ostrel", the variant, the application version and "by" when signed in.
void WriteMeta(VuruWriter& w);
VuruDocumentMetadata ReadMeta(VuruReader& r);

// "document.json" from the data and the live root (colour space and nudges come from the root).
void WriteDocument(VuruWriter& w, const VuruDocumentData& data, const Vaz::DocumentLayer& root);
// Colour variables are created or updated in the document and images entered in its image cache as they are
// read; everything else is only collected.
VuruDocumentData ReadDocument(VuruReader& r, IVuruDocument& document);

// The page record. "background" is left out when it is the stock colour of the "DarkMode" setting (light grey
// when set and true or unset, dark grey when false); a stock colour read leaves the page's default.
void WritePage(VuruWriter& w, const Vaz::PageLayer& page);
std::shared_ptr<Vaz::PageLayer> ReadPage(VuruReader& r, IVuruDocument& document);
// One property of a page record, the reader on its value.
void ReadPageProperty(VuruReader& r, Vaz::PageLayer& page, std::string_view name);

void WriteColorAsset(VuruWriter& w, EncodedName name, const VazColorAsset& asset);
VazColorAsset& ReadColorAsset(VuruReader& r, VazColorAsset& asset);
void WriteGradientAsset(VuruWriter& w, EncodedName name, const VazGradientAsset& asset);
VazGradientAsset& ReadGradientAsset(VuruReader& r, VazGradientAsset& asset);
void WriteFontFace(VuruWriter& w, const Fonts::EmbeddedFontFace& face);
// None when a field is missing or null.
std::shared_ptr<Fonts::EmbeddedFontFace> ReadFontFaces(VuruReader& r);
void WriteSharedStyle(VuruWriter& w, EncodedName name, const SharedStyle& style);
SharedStyle& ReadSharedStyle(VuruReader& r, SharedStyle& style);
void WriteColorVariable(VuruWriter& w, const ColorVariable& variable, EncodedName name = EncodedName::Empty);
void WriteColorVariable(VuruWriter& w, const ColorVariableData& data, EncodedName name = EncodedName::Empty);
// The variable the document now holds for the record (created or updated).
std::shared_ptr<ColorVariable> ReadColorVariableRecord(VuruReader& r, IVuruDocument& document);
ColorVariableData ReadColorVariableData(VuruReader& r);

} // namespace Ostrel::Formats
