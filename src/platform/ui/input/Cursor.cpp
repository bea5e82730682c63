#include "platform/ui/input/Cursor.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/core/Value.h"
#include "platform/ui/media/Bitmap.h"

namespace Ostrel::UI {

Cursor::Cursor(std::shared_ptr<const Bitmap> bitmap, PixelPoint hotSpot)
    : m_bitmap(std::move(bitmap)), m_hotSpot(hotSpot) {
    if (!m_bitmap) throw ArgumentNullException("bitmap");
    if (hotSpot.X < 0 || hotSpot.Y < 0 || hotSpot.X >= m_bitmap->PixelWidth() || hotSpot.Y >= m_bitmap->PixelHeight())
        throw ArgumentOutOfRangeException("hotSpot");
}

std::shared_ptr<Cursor> Cursor::Default() {
    static const auto arrow = std::make_shared<Cursor>(StandardCursorType::Arrow);
    return arrow;
}

std::shared_ptr<Cursor> Cursor::Parse(std::string_view text) {
    return std::make_shared<Cursor>(Type::Of<StandardCursorType>().Parse(text).Get<StandardCursorType>());
}

} // namespace Ostrel::UI
