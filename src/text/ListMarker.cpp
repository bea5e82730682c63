#include "text/ListMarker.h"

namespace Ostrel::Text {

ListMarker::ListMarker(ListMarkerType type, std::int32_t index) : Type(type) {
    switch (type) {
        case ListMarkerType::Bullet: Text = u"\t\u2022\t"; break;
        case ListMarkerType::Numbered: {
            Text = u"\t";
            for (char digit : std::to_string(static_cast<std::int64_t>(index) + 1))
                Text += static_cast<char16_t>(digit);
            Text += u".\t";
            break;
        }
        default: break;
    }
}

} // namespace Ostrel::Text
