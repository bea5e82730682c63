// The shared-library record ("shared/<library id>.json"), the older "shared.json", the foreign-item records
// and the id map. Readers register the libraries they meet in the document (the first record that names a
// library fixes its url and name) and create or update colour variables in it as they read.
#pragma once

#include <memory>
#include <vector>

#include "formats/native/VuruDocumentData.h"

namespace Ostrel::Formats {

class IVuruDocument;
class VuruReader;
class VuruWriter;

void WriteSharedLibrary(VuruWriter& w, const VuruDocumentLibData& library);
std::shared_ptr<VuruDocumentLibData> ReadLibrary(VuruReader& r, IVuruDocument& document);
// One library data per library met, in order of each library's first item.
std::vector<std::shared_ptr<VuruDocumentLibData>> ReadShared(VuruReader& r, IVuruDocument& document);

void WriteForeignStyle(VuruWriter& w, const ForeignSharedStyle& style);
void WriteForeignColorVariable(VuruWriter& w, const ForeignVariable& variable);
void WriteForeignComponent(VuruWriter& w, const Vaz::ForeignComponent& component);
std::shared_ptr<ForeignSharedStyle> ReadForeignSharedStyle(VuruReader& r, IVuruDocument& document);
// None without "color".
std::shared_ptr<ForeignVariable> ReadForeignColorVariable(VuruReader& r, IVuruDocument& document);
// None without "component".
std::shared_ptr<Vaz::ForeignComponent> ReadForeignComponent(VuruReader& r, IVuruDocument& document);
// The same into the reader's document, with its library as the record names it, not registered (state records
// of an undo history: applying them finds the registered copy by the component's id).
std::shared_ptr<Vaz::ForeignComponent> ReadForeignComponent(VuruReader& r);

// [[id, ...], ...].
std::vector<std::vector<Guid>> ReadIdMap(VuruReader& r);

} // namespace Ostrel::Formats
