#include "platform/ui/input/DragDrop.h"

#include "platform/ui/tree/Visual.h"

namespace Ostrel::UI {

Point DragEventArgs::GetPosition(const Visual* relativeTo) const {
    if (!relativeTo || !m_root || relativeTo == m_root) return m_rootPosition;
    auto p = m_root->TranslatePoint(m_rootPosition, *relativeTo);
    return p ? *p : m_rootPosition;
}

constinit const AttachedProperty<bool> DragDrop::AllowDropProperty{"AllowDrop", Owner<DragDrop>, false};
constinit const RoutedEvent<DragEventArgs> DragDrop::DragEnterEvent{"DragEnter", RoutingStrategies::Bubble,
                                                                    Owner<DragDrop>};
constinit const RoutedEvent<DragEventArgs> DragDrop::DragLeaveEvent{"DragLeave", RoutingStrategies::Bubble,
                                                                    Owner<DragDrop>};
constinit const RoutedEvent<DragEventArgs> DragDrop::DragOverEvent{"DragOver", RoutingStrategies::Bubble,
                                                                   Owner<DragDrop>};
constinit const RoutedEvent<DragEventArgs> DragDrop::DropEvent{"Drop", RoutingStrategies::Bubble, Owner<DragDrop>};

OSTREL_UI_OBJECT_IMPL(DragDrop) { PropertyRegistry::Register(AllowDropProperty); }

bool DragDrop::GetAllowDrop(const UIObject& o) { return o.GetValue(AllowDropProperty); }
void DragDrop::SetAllowDrop(UIObject& o, bool allow) { o.SetValue(AllowDropProperty, allow); }

} // namespace Ostrel::UI
