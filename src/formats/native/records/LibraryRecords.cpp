#include "formats/native/records/LibraryRecords.h"

#include <algorithm>

#include "formats/native/IVuruDocument.h"
#include "formats/native/reading/VuruReader.h"
#include "formats/native/records/DocumentRecords.h"
#include "formats/native/records/LayerRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "model/DocumentLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ForeignComponent.h"
#include "style/ColorVariable.h"
#include "style/SharedStyle.h"

namespace Ostrel::Formats {

using N = EncodedName;

namespace {

std::weak_ptr<Vaz::IDoc> DocOf(IVuruDocument& document) { return std::weak_ptr<Vaz::IDoc>(document.Root()); }

// A foreign copy of a library's shared style for the document.
std::shared_ptr<ForeignSharedStyle> MakeForeignStyle(IVuruDocument& document,
                                                     std::shared_ptr<const Vaz::LibInfo> library,
                                                     const SharedStyle& style) {
    auto copy = SharedStyle::Create(document.Root());
    copy->SetIsForeign(true);
    copy->ApplyPropertiesFrom(style);
    return std::make_shared<ForeignSharedStyle>(ForeignSharedStyle{std::move(library), std::move(copy)});
}

std::shared_ptr<Vaz::ComponentLayer> ReadComponentRecord(VuruReader& r, IVuruDocument& document) {
    auto component = std::make_shared<Vaz::ComponentLayer>(DocOf(document));
    ReadComponent(r, *component);
    return component;
}

void WriteLibraryHeader(VuruWriter& w, const Vaz::LibInfo& library, EncodedName idName, EncodedName nameName) {
    w.WriteString(N::Url, std::string_view(library.Url));
    w.WriteId(idName, library.Id);
    w.WriteString(nameName, std::string_view(library.Name));
}

// The header every foreign item and library names its library with.
struct LibraryFields {
    std::string Url;
    Guid Id;
    std::string Name;

    // True when name was a header field (read).
    bool Read(VuruReader& r, std::string_view name, bool plainNames) {
        if (name == "url")
            Url = r.GetString();
        else if (name == "libraryId" || (plainNames && name == "id"))
            Id = r.ReadGuid();
        else if (name == "libraryName" || (plainNames && name == "name"))
            Name = r.GetString();
        else
            return false;
        return true;
    }
};

} // namespace

void WriteSharedLibrary(VuruWriter& w, const VuruDocumentLibData& library) {
    w.StartObject();
    WriteLibraryHeader(w, *library.Library, N::Id, N::Name);
    if (!library.Variables.empty()) {
        w.StartArray(N::ColorVariables);
        for (const auto& variable : library.Variables) WriteColorVariable(w, *variable->Variable);
        w.EndArray();
    }
    if (!library.Styles.empty()) {
        w.StartArray(N::Styles);
        for (const auto& style : library.Styles) WriteSharedStyle(w, N::Empty, *style->Style);
        w.EndArray();
    }
    if (!library.Components.empty()) {
        w.StartArray(N::Components);
        for (const auto& component : library.Components) WriteComponent(w, EncodedName::Empty, *component->Component());
        w.EndArray();
    }
    w.EndObject();
}

std::shared_ptr<VuruDocumentLibData> ReadLibrary(VuruReader& r, IVuruDocument& document) {
    LibraryFields header;
    std::vector<std::shared_ptr<Vaz::ComponentLayer>> components;
    std::vector<std::shared_ptr<ColorVariable>> variables;
    std::vector<std::shared_ptr<SharedStyle>> styles;
    if (!r.Read()) throw FormatException("The record is empty.");
    r.ExpectStartObject();
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (header.Read(r, name, true)) continue;
        if (name == "components") {
            r.ExpectStartArray();
            while (r.ArrayRead()) components.push_back(ReadComponentRecord(r, document));
        } else if (name == "colorVariables") {
            r.ExpectStartArray();
            while (r.ArrayRead()) variables.push_back(ReadColorVariableRecord(r, document));
        } else if (name == "styles") {
            r.ExpectStartArray();
            while (r.ArrayRead()) {
                auto style = SharedStyle::Create(document.Root());
                ReadSharedStyle(r, *style);
                styles.push_back(std::move(style));
            }
        } else {
            r.SkipProperty();
        }
    }
    auto library = document.GetLib(header.Url, header.Id, header.Name);
    auto data = std::make_shared<VuruDocumentLibData>(library);
    for (auto& component : components)
        data->Components.push_back(std::make_shared<Vaz::ForeignComponent>(library, std::move(component)));
    for (const auto& style : styles) data->Styles.push_back(MakeForeignStyle(document, library, *style));
    for (auto& variable : variables) {
        variable->SetIsForeign(true);
        data->Variables.push_back(std::make_shared<ForeignVariable>(ForeignVariable{library, std::move(variable)}));
    }
    return data;
}

std::vector<std::shared_ptr<VuruDocumentLibData>> ReadShared(VuruReader& r, IVuruDocument& document) {
    std::vector<std::shared_ptr<VuruDocumentLibData>> libraries;
    auto dataOf = [&libraries](const std::shared_ptr<const Vaz::LibInfo>& library) {
        auto found = std::find_if(libraries.begin(), libraries.end(),
                                  [&](const auto& data) { return data->Library->Id == library->Id; });
        if (found != libraries.end()) return *found;
        libraries.push_back(std::make_shared<VuruDocumentLibData>(library));
        return libraries.back();
    };
    if (!r.Read()) throw FormatException("The record is empty.");
    r.ExpectStartObject();
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (name == "styles" || name == "layerStyles" || name == "textStyles") {
            r.ExpectStartArray();
            while (r.ArrayRead()) {
                auto style = ReadForeignSharedStyle(r, document);
                dataOf(style->Library)->Styles.push_back(style);
            }
        } else if (name == "components") {
            r.ExpectStartArray();
            while (r.ArrayRead())
                if (auto component = ReadForeignComponent(r, document))
                    dataOf(component->Library())->Components.push_back(component);
        } else if (name == "colorVariables") {
            r.ExpectStartArray();
            while (r.ArrayRead())
                if (auto variable = ReadForeignColorVariable(r, document))
                    dataOf(variable->Library)->Variables.push_back(variable);
        } else {
            r.SkipProperty();
        }
    }
    return libraries;
}

void WriteForeignStyle(VuruWriter& w, const ForeignSharedStyle& style) {
    w.StartObject();
    WriteLibraryHeader(w, *style.Library, N::LibraryId, N::LibraryName);
    WriteSharedStyle(w, N::Style, *style.Style);
    w.EndObject();
}

void WriteForeignColorVariable(VuruWriter& w, const ForeignVariable& variable) {
    w.StartObject();
    WriteLibraryHeader(w, *variable.Library, N::LibraryId, N::LibraryName);
    WriteColorVariable(w, *variable.Variable, N::Color);
    w.EndObject();
}

void WriteForeignComponent(VuruWriter& w, const Vaz::ForeignComponent& component) {
    w.StartObject();
    WriteLibraryHeader(w, *component.Library(), N::LibraryId, N::LibraryName);
    WriteComponent(w, EncodedName::Component, *component.Component());
    w.EndObject();
}

std::shared_ptr<ForeignSharedStyle> ReadForeignSharedStyle(VuruReader& r, IVuruDocument& document) {
    LibraryFields header;
    auto style = SharedStyle::Create(document.Root());
    style->SetIsForeign(true);
    r.ExpectStartObject();
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (header.Read(r, name, true)) continue;
        if (name == "style")
            ReadSharedStyle(r, *style);
        else
            r.SkipProperty();
    }
    return MakeForeignStyle(document, document.GetLib(header.Url, header.Id, header.Name), *style);
}

std::shared_ptr<ForeignVariable> ReadForeignColorVariable(VuruReader& r, IVuruDocument& document) {
    LibraryFields header;
    std::shared_ptr<ColorVariable> variable;
    r.ExpectStartObject();
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (header.Read(r, name, false)) continue;
        if (name == "color")
            variable = ReadColorVariableRecord(r, document);
        else
            r.SkipProperty();
    }
    if (!variable) return nullptr;
    auto library = document.GetLib(header.Url, header.Id, header.Name);
    variable->SetIsForeign(true);
    return std::make_shared<ForeignVariable>(ForeignVariable{std::move(library), std::move(variable)});
}

namespace {

// The foreign-component object: its component built in `owner`, its library made by `library` from the header.
template <class MakeLibrary>
std::shared_ptr<Vaz::ForeignComponent> ReadForeignComponentWith(VuruReader& r, const std::weak_ptr<Vaz::IDoc>& owner,
                                                                MakeLibrary&& library) {
    LibraryFields header;
    std::shared_ptr<Vaz::ComponentLayer> component;
    r.ExpectStartObject();
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (header.Read(r, name, false)) continue;
        if (name == "component") {
            component = std::make_shared<Vaz::ComponentLayer>(owner);
            ReadComponent(r, *component);
        } else {
            r.SkipProperty();
        }
    }
    if (!component) return nullptr;
    return std::make_shared<Vaz::ForeignComponent>(library(header), std::move(component));
}

} // namespace

std::shared_ptr<Vaz::ForeignComponent> ReadForeignComponent(VuruReader& r, IVuruDocument& document) {
    return ReadForeignComponentWith(r, DocOf(document), [&](const LibraryFields& header) {
        return document.GetLib(header.Url, header.Id, header.Name);
    });
}

std::shared_ptr<Vaz::ForeignComponent> ReadForeignComponent(VuruReader& r) {
    return ReadForeignComponentWith(r, std::weak_ptr<Vaz::IDoc>(r.Document()), [](const LibraryFields& header) {
        return std::make_shared<const Vaz::LibInfo>(Vaz::LibInfo{header.Url, header.Name, header.Id});
    });
}

std::vector<std::vector<Guid>> ReadIdMap(VuruReader& r) {
    std::vector<std::vector<Guid>> map;
    r.ExpectStartArray();
    while (r.ArrayRead()) map.push_back(r.ReadGuidArray());
    return map;
}

} // namespace Ostrel::Formats
