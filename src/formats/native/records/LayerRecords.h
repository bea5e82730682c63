// The layer records of the native format: the "layers" array of a page or container, one record per layer
// with "_t" (the kind) first, and the sub-records that other records reuse (components of shared libraries,
// export formats, rulers, overrides).
//
// Writers write into the object or array the caller has open; an empty name writes a bare array element.
// Readers start with the reader on the value they read (an array's or object's start) and leave it on that
// value's last token. A value of the wrong JSON kind throws FormatException, which the caller of the whole
// read handles; records of an unknown kind and unknown properties are skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Ostrel::Vaz {
class ComponentLayer;
class ExportOption;
class Layer;
class NodeOverride;
class Rulers;
class LayoutGrid;
} // namespace Ostrel::Vaz

namespace Ostrel::Formats {

class VuruWriter;
class VuruReader;
enum class EncodedName : std::uint8_t;

// ---- The layer tree
// The children of `parent` as the array `name` ("layers"); nothing when it has none.
void WriteLayers(VuruWriter& writer, EncodedName name, const Vaz::Layer& parent);
// One layer record as an array element; nothing for a kind without a record.
void WriteLayer(VuruWriter& writer, const Vaz::Layer& layer);
// Reads a "layers" array into `parent` (frames at the top of a page are never masks and ignore masks).
void ReadNodeArray(VuruReader& reader, Vaz::Layer& parent);
// Reads one layer record; none for a record of an unknown kind, which is skipped whole.
std::shared_ptr<Vaz::Layer> TryReadNode(VuruReader& reader);

// ---- Components kept outside a page (shared libraries, foreign components)
void WriteComponent(VuruWriter& writer, EncodedName name, const Vaz::ComponentLayer& component);
// Reads a component record (its "_t" included) into a component the caller made.
void ReadComponent(VuruReader& reader, Vaz::ComponentLayer& component);

// ---- Sub-records
void WriteExportFormat(VuruWriter& writer, const Vaz::ExportOption& option);
void ReadExportFormat(VuruReader& reader, Vaz::ExportOption& option);
// "rulers", only when they are not empty.
void WriteRulers(VuruWriter& writer, const Vaz::Rulers& rulers);
void ReadRulers(VuruReader& reader, Vaz::Rulers& rulers);
// A frame's layout grids as "layouts"; the reader stands on the array and leaves out grids of unknown kinds.
void WriteFrameLayouts(VuruWriter& writer, const std::vector<std::shared_ptr<Vaz::LayoutGrid>>& grids);
std::vector<std::shared_ptr<Vaz::LayoutGrid>> ReadFrameLayouts(VuruReader& reader);
// "overrides", grouped by target path; nothing for no overrides.
void WriteOverrides(VuruWriter& writer, const std::vector<std::shared_ptr<Vaz::NodeOverride>>& overrides);
// Reads an array of override objects, appending to `list`.
void ReadNodeOverrides(VuruReader& reader, std::vector<std::shared_ptr<Vaz::NodeOverride>>& list);

} // namespace Ostrel::Formats
