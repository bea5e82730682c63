// The record writers and readers of the layer records, shared between their files. Every function works on
// the object or value the reader stands on, as LayerRecords.h tells.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "formats/native/records/RecordIo.h"

namespace Ostrel {
class ColorVariable;
class ICachedImage;
class ImageFilters;
class InlineStyle;
class TextStyle;
class VazBlurEffect;
class VazBorder;
class VazFill;
class VazShadowEffect;
class VazStyle;
} // namespace Ostrel

namespace Ostrel::Vaz {
class ComponentLayer;
class ExportOption;
class FrameLayer;
class GroupBase;
class GroupLayer;
class IGroupLayout;
class InstanceLayer;
class Layer;
class LayoutGrid;
class LayoutLayer;
class NodeOverride;
class PathLayer;
class PrototypeViewport;
class Rulers;
class ShapeLayer;
class SliceLayer;
class HotspotLayer;
class StyledLayer;
class TextLayer;
struct OverlaySettings;
} // namespace Ostrel::Vaz

namespace Ostrel::Formats::Records {

using OverrideList = std::vector<std::shared_ptr<Vaz::NodeOverride>>;

// Of exactly this class, not a class derived from it.
template <class T, class L>
bool IsExactly(const L& layer) {
    return typeid(layer) == typeid(T);
}

// ---- Tree, dispatch and common properties
void WriteLayers(RecordOut& out, EncodedName name, const Vaz::Layer& parent);
void WriteLayer(RecordOut& out, const Vaz::Layer& layer);
void WriteLayerProperties(RecordOut& out, const Vaz::Layer& layer, NodeTypeToken token);
void WriteStyledProperties(RecordOut& out, const Vaz::StyledLayer& layer, NodeTypeToken token);
void ReadNodeArray(RecordIn& in, Vaz::Layer& parent);
std::shared_ptr<Vaz::Layer> TryReadNode(RecordIn& in);
void ReadNodeProperty(RecordIn& in, Vaz::Layer& layer, std::string_view name);
void ReadStyledNodeProperty(RecordIn& in, Vaz::StyledLayer& layer, std::string_view name);
// Letters L, T, R, B, W, H for the bits that are set.
std::string ConstraintLetters(std::uint8_t constraints);
std::uint8_t ParseConstraintLetters(std::string_view letters);
void WriteExportFormat(RecordOut& out, const Vaz::ExportOption& option);
void ReadExportFormat(RecordIn& in, Vaz::ExportOption& option);

// ---- Style and text style records (the style record files), as the layer records use them
void WriteStyleProperties(RecordOut& out, const VazStyle& style);
// False when the name is not a style property (the value is then left unread).
bool ReadStyleProperty(RecordIn& in, VazStyle& style, std::string_view name);
// A whole style as an object (a frame's overlay style).
void WriteStyleObject(RecordOut& out, EncodedName name, const VazStyle& style);
void ReadStyleObject(RecordIn& in, VazStyle& style);
// "tint" when the style has a tint fill.
void WriteTint(RecordOut& out, const VazStyle& style);
void WriteTextStyle(RecordOut& out, EncodedName name, const TextStyle& style);
void ReadTextStyle(RecordIn& in, TextStyle& style);
void WriteInlines(RecordOut& out, const std::vector<std::shared_ptr<InlineStyle>>& inlines);
void ReadInline(RecordIn& in, InlineStyle& inlineStyle);
void WriteFill(RecordOut& out, const VazFill& fill);
void ReadFill(RecordIn& in, VazFill& fill);
void WriteBorder(RecordOut& out, const VazBorder& border);
void ReadBorder(RecordIn& in, VazBorder& border);
void WriteShadow(RecordOut& out, const VazShadowEffect& shadow);
std::shared_ptr<VazShadowEffect> ReadShadow(RecordIn& in);
void WriteBlur(RecordOut& out, EncodedName name, const VazBlurEffect& blur);
void ReadBlur(RecordIn& in, VazBlurEffect& blur);
void WriteImageFilters(RecordOut& out, EncodedName name, const ImageFilters& filters);
void ReadImageFilters(RecordIn& in, ImageFilters& filters);
void WriteImageLink(RecordOut& out, EncodedName name, const std::shared_ptr<ICachedImage>& image);
// The document's image for a name in the package's image folder.
std::shared_ptr<ICachedImage> ReadImageLink(RecordIn& in);
// The id a colour-variable link is written with: none without a link or for a placeholder of a missing one.
std::optional<Guid> LiveVariableId(const std::shared_ptr<ColorVariable>& variable);
// The document's variable with the id, or a placeholder holding `current`; none for the empty id.
std::shared_ptr<ColorVariable> ResolveColorVariable(RecordIn& in, const Guid& id, gfx::SKColor current);

// ---- Containers and text
void WriteFrame(RecordOut& out, const Vaz::FrameLayer& frame);
void WriteComponent(RecordOut& out, EncodedName name, const Vaz::ComponentLayer& component);
void WriteInstance(RecordOut& out, const Vaz::InstanceLayer& instance);
void WriteGroup(RecordOut& out, const Vaz::GroupLayer& group);
void WriteShapeGroup(RecordOut& out, const Vaz::ShapeLayer& group);
void WriteText(RecordOut& out, const Vaz::TextLayer& text);
void WriteSlice(RecordOut& out, const Vaz::SliceLayer& slice);
void WriteHotspot(RecordOut& out, const Vaz::HotspotLayer& hotspot);
// The kind readers: the reader stands on the record's type token; they read to the closing brace.
void ReadFrame(RecordIn& in, Vaz::FrameLayer& frame);
void ReadComponent(RecordIn& in, Vaz::ComponentLayer& component);
void ReadInstance(RecordIn& in, Vaz::InstanceLayer& instance);
void ReadGroup(RecordIn& in, Vaz::GroupLayer& group);
void ReadShapeGroup(RecordIn& in, Vaz::ShapeLayer& group);
void ReadText(RecordIn& in, Vaz::TextLayer& text);
void ReadSlice(RecordIn& in, Vaz::SliceLayer& slice);

// ---- Paths and shapes
void WritePathKind(RecordOut& out, const Vaz::PathLayer& layer);
void ReadPathKind(RecordIn& in, Vaz::PathLayer& layer);
void WriteCornerRadius(RecordOut& out, std::span<const float> radii);

// ---- Layout, grids, rulers and prototype settings
void WriteContainer(RecordOut& out, const Vaz::Layer& layer);
void WriteLayoutProperties(RecordOut& out, const Vaz::Layer& layer);
void WriteGroupLayout(RecordOut& out, const Vaz::IGroupLayout* groupLayout);
void WriteFrameLayouts(RecordOut& out, const std::vector<std::shared_ptr<Vaz::LayoutGrid>>& grids);
void WriteRulers(RecordOut& out, const Vaz::Rulers& rulers);
void WriteOverlaySettings(RecordOut& out, const Vaz::OverlaySettings* settings);
void WritePrototypeViewport(RecordOut& out, const Vaz::PrototypeViewport* viewport);
void ReadLayoutContainer(RecordIn& in, Vaz::Layer& layer);
std::shared_ptr<Vaz::IGroupLayout> ReadInferredGroupLayout(RecordIn& in);
std::shared_ptr<Vaz::LayoutGrid> ReadFrameLayout(RecordIn& in);
std::vector<std::shared_ptr<Vaz::LayoutGrid>> ReadFrameLayouts(RecordIn& in);
void ReadRulers(RecordIn& in, Vaz::Rulers& rulers);
std::shared_ptr<Vaz::OverlaySettings> ReadOverlaySettings(RecordIn& in);
std::shared_ptr<Vaz::PrototypeViewport> ReadPrototypeViewport(RecordIn& in);

// ---- Overrides
void WriteOverrides(RecordOut& out, const OverrideList& overrides);
void WriteSingleOverride(RecordOut& out, const Vaz::NodeOverride& item);
void WriteOverrideValue(RecordOut& out, const Vaz::NodeOverride& item);
void ReadNodeOverride(RecordIn& in, OverrideList& list);
void ReadNodeOverrides(RecordIn& in, OverrideList& list);

} // namespace Ostrel::Formats::Records
