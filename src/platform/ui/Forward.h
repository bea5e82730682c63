// Declarations of the UI toolkit's types, for headers that only name them.
#pragma once

#include <cstdint>

namespace Ostrel::UI {

// Values and properties
class Property;
class PropertyRegistry;
class Type;
class UIObject;
class Value;
class ValueFrame;
struct UIPropertyChangedEventArgs;
template <class T>
class StyledProperty;
template <class T>
class AttachedProperty;
template <class TOwner, class T>
class DirectProperty;
enum class BindingMode : std::uint8_t;
enum class BindingPriority : std::int8_t;

// Trees, layout and input
class Classes;
class Control;
class Controls;
class FocusManager;
class InputElement;
class Interactive;
class LayoutManager;
class Layoutable;
class MouseDevice;
class NameScope;
class Pointer;
class RoutedEventArgs;
class RoutedEventBase;
class StyledElement;
class Visual;
template <class TArgs>
class RoutedEvent;

// Controls and windows
class AdornerLayer;
class Border;
class Canvas;
class Decorator;
class Panel;
class StackPanel;
class TextElement;
class TopLevel;
class Window;

// Drawing
class Bitmap;
class Compositor;
class CompositionCustomVisual;
class CompositionCustomVisualHandler;
class CompositionVisual;
class Cursor;
class DisplayList;
class DrawingContext;
class Geometry;
class IBrush;
class ICustomDrawOperation;
class ITextEngine;
class ITextLayout;
class ImmediateDrawingContext;
class SceneRenderer;
class SolidColorBrush;
class Transform;
struct BoxShadow;
struct BoxShadows;
struct Color;
struct CornerRadius;
struct Matrix;
struct Pen;
struct PixelRect;
struct Point;
struct Rect;
struct RelativePoint;
struct Size;
struct Thickness;
struct Vector;

} // namespace Ostrel::UI
