// Drag and drop onto elements: the routed drag events and the flag that lets an element take drops. The
// window host raises them for drags over the window; tests raise them directly.
#pragma once

#include "platform/base/EnumFlags.h"
#include "platform/ui/core/UIObject.h"
#include "platform/ui/core/Value.h"
#include "platform/ui/input/RoutedEvent.h"
#include "platform/ui/media/Point.h"

namespace Ostrel::UI {

class Visual;

enum class DragDropEffects : std::uint8_t { None = 0, Copy = 1, Move = 2, Link = 4 };
OSTREL_ENUM_FLAGS(DragDropEffects)
OSTREL_UI_FLAGS(DragDropEffects, None, Copy, Move, Link)

class DragEventArgs : public RoutedEventArgs {
public:
    DragEventArgs(const RoutedEventBase* routedEvent, Value data, Visual* root, Point rootPosition)
        : RoutedEventArgs(routedEvent), Data(std::move(data)), m_root(root), m_rootPosition(rootPosition) {}

    // What is dragged.
    Value Data;
    // What the target would do with a drop; the handler of the target sets it.
    DragDropEffects DragEffects = DragDropEffects::None;
    // The position relative to a visual of the same window (the window for null).
    Point GetPosition(const Visual* relativeTo) const;

private:
    Visual* m_root;
    Point m_rootPosition;
};

class DragDrop : public UIObject {
    OSTREL_UI_OBJECT(DragDrop, UIObject)

public:
    static const AttachedProperty<bool> AllowDropProperty;
    static const RoutedEvent<DragEventArgs> DragEnterEvent;
    static const RoutedEvent<DragEventArgs> DragLeaveEvent;
    static const RoutedEvent<DragEventArgs> DragOverEvent;
    static const RoutedEvent<DragEventArgs> DropEvent;

    static bool GetAllowDrop(const UIObject& o);
    static void SetAllowDrop(UIObject& o, bool allow);
};

} // namespace Ostrel::UI
