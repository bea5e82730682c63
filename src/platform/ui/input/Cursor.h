#pragma once

#include "platform/ui/core/Type.h"

#include <cstdint>
#include <memory>

namespace Ostrel::UI {

class Bitmap;

enum class StandardCursorType : std::uint8_t {
    Arrow,
    Ibeam,
    Wait,
    Cross,
    UpArrow,
    SizeWestEast,
    SizeNorthSouth,
    SizeAll,
    No,
    Hand,
    AppStarting,
    Help,
    TopSide,
    BottomSide,
    LeftSide,
    RightSide,
    TopLeftCorner,
    TopRightCorner,
    BottomLeftCorner,
    BottomRightCorner,
    DragMove,
    DragCopy,
    DragLink,
    None,
};
OSTREL_UI_ENUM(StandardCursorType, Arrow, Ibeam, Wait, Cross, UpArrow, SizeWestEast, SizeNorthSouth, SizeAll, No, Hand,
               AppStarting, Help, TopSide, BottomSide, LeftSide, RightSide, TopLeftCorner, TopRightCorner,
               BottomLeftCorner, BottomRightCorner, DragMove, DragCopy, DragLink, None)

// A point in whole pixels (a cursor's hot spot).
struct PixelPoint {
    int X = 0;
    int Y = 0;
    constexpr bool operator==(const PixelPoint&) const = default;
};

// A mouse cursor: one of the system's, or a bitmap with the pixel that points (its hot spot). Immutable.
class Cursor {
public:
    explicit Cursor(StandardCursorType type) : m_type(type) {}
    // The hot spot must lie inside the bitmap (ArgumentOutOfRangeException otherwise).
    Cursor(std::shared_ptr<const Bitmap> bitmap, PixelPoint hotSpot);

    static std::shared_ptr<Cursor> Default();
    static std::shared_ptr<Cursor> Parse(std::string_view text);

    StandardCursorType StandardType() const { return m_type; }
    bool IsBitmap() const { return m_bitmap != nullptr; }
    const std::shared_ptr<const Bitmap>& GetBitmap() const { return m_bitmap; }
    PixelPoint HotSpot() const { return m_hotSpot; }
    bool operator==(const Cursor& other) const {
        return m_type == other.m_type && m_bitmap == other.m_bitmap && m_hotSpot == other.m_hotSpot;
    }

private:
    StandardCursorType m_type = StandardCursorType::Arrow;
    std::shared_ptr<const Bitmap> m_bitmap;
    PixelPoint m_hotSpot;
};

} // namespace Ostrel::UI
