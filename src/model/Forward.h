// Forward declarations of the layer tree's types, for headers that only name them.
#pragma once

#include <cstdint>

namespace Ostrel::Vaz {

class GeometryObject;
class Node;
class Layer;
class LayersBag;
class LayersObservableCollection;
class NodesObservableCollection;
class EmptyLayersCollection;
class EmptyNodesCollection;
class ExportOption;
class IDoc;
class IDrawingSession;
class ILayerInfo;
class ILayersCollection;
class INodesCollection;
class ILayoutService;
class ILayoutStrategy;
class IRenderServiceBase;
class IRenderCache;
class IComponentsService;
class IPrototypingService;
class Paint;
class Pca;
struct LayoutProperties;
struct RenderContext;
struct SizeChange;

// Layout (model/layout).
class AutoLayoutStrategy;
class GroupLayoutStrategy;
class IGroupLayout;
class LayoutContainerInfo;
class LayoutHelper;
class LayoutService;
class LayoutStrategyBase;
struct NestedFrameInfo;
struct OperationViewState;
struct WrapRowInfo;
enum class HorizontalAlignment : std::uint8_t;
enum class VerticalAlignment : std::uint8_t;
enum class LayoutOrientation : std::uint8_t;
enum class LayoutStrategyType : std::uint8_t;
enum class SizingMode : std::uint8_t;

enum class BoolOp : std::int8_t;
enum class BoundsType : std::uint8_t;
enum class LayerKind : std::uint8_t;
enum class ResizeReasons : std::uint16_t;

} // namespace Ostrel::Vaz
