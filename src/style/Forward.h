// Forward declarations of the style area's types, for headers that only pass them around.
#pragma once

#include <cstdint>

namespace Ostrel {

class ColorVariable;
struct ColorVariableData;
enum class ColorVariableType : std::uint8_t;
struct NameChangedEventArgs;
class LegacyPaletteSupport;

class IStyleParent;
class IStyleLink;
class SharedStyle;
class ImageHitMask;
class ITextStyleParent;
class ICachedImage;
class IFontFace;

class VazStyle;
class VazFill;
class VazBorder;
class VazGradient;
class VazGradientStop;
class VazPattern;
class VazShadowEffect;
class VazBlurEffect;
class ImageFilters;
class VazPatternExtensions;
class SkiaBlendingModeExtensions;

enum class FillType : std::uint8_t;
enum class GradientType : std::uint8_t;
enum class PatternFillType : std::uint8_t;
enum class BlendingMode : std::uint8_t;
enum class BorderPosition : std::uint8_t;
enum class BlurType : std::uint8_t;

class TextStyle;
class InlineStyle;
enum class TextStyleFlags : std::uint8_t;

class SkColorExtensions;
class SkColorJsonConverter;
class StyleExtensions;
class ColorNames;
struct LabColor;

class SlashNameParts;
class VariablesTree;
struct VariablesTreeTraits;

} // namespace Ostrel
