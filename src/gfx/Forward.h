// Forward declarations of the drawing-library value types and objects.
#pragma once

#include <cstdint>

namespace gfx {

struct SKPoint;
struct SKPointI;
struct SKSize;
struct SKSizeI;
struct SKRect;
struct SKRectI;
struct SKColor;
struct SKColors;
struct SKMatrix;
class SKRoundRect;
class SKPath;
class SKPathMeasure;
class SKPathEffect;
class SKPaint;
class SKData;
class SKImage;
class SKBitmap;
class SKPixmap;
struct SKImageInfo;
class SKTypeface;
class SKFont;
struct SKFontStyle;
struct SKFontMetrics;
class SKTextBlob;
class SKTextBlobBuilder;
class SKFontManager;
class SkottieAnimation;
class SKCanvas;
class SKSurface;
class SKShader;
class SKColorFilter;
class SKImageFilter;
class SKMaskFilter;
class SKPicture;
class SKPictureRecorder;
class SKDocument;
class SKRegion;
class SKOpBuilder;

enum class SKPathVerb : uint8_t;
enum class SKPathFillType : uint8_t;
enum class SKPathDirection : uint8_t;
enum class SKPathAddMode : uint8_t;
enum class SKPathArcSize : uint8_t;
enum class SKRoundRectType : uint8_t;
enum class SKRoundRectCorner : uint8_t;
enum class SKPaintStyle : uint8_t;
enum class SKStrokeCap : uint8_t;
enum class SKStrokeJoin : uint8_t;
enum class SKPathOp : uint8_t;
enum class SKColorType : int32_t;
enum class SKAlphaType : int32_t;
enum class SKEncodedImageFormat : int32_t;
enum class SKFilterQuality : int32_t;
enum class SKClipOperation : int32_t;
enum class SKBlendMode : int32_t;

} // namespace gfx
