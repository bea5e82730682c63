#pragma once

#include "platform/ui/contracts/PropertyChangedEventArgs.h"

namespace Ostrel::Vaz {

// The shared, immutable property-change arguments that layers and documents raise, so that a change
// notification allocates nothing. Built on first use and never freed. Thread-safe.
class Pca {
public:
    Pca() = delete;

    static const PropertyChangedEventArgs& Transform();
    static const PropertyChangedEventArgs& Size();
    static const PropertyChangedEventArgs& InsideHide();
    static const PropertyChangedEventArgs& InsideLock();
    static const PropertyChangedEventArgs& InsideSelection();
    static const PropertyChangedEventArgs& IsHovered();
    static const PropertyChangedEventArgs& IsSelected();
    static const PropertyChangedEventArgs& IsVisible();
    static const PropertyChangedEventArgs& IsLocked();
    static const PropertyChangedEventArgs& IsRenaming();
    static const PropertyChangedEventArgs& Expanded();
    static const PropertyChangedEventArgs& IsMask();
    static const PropertyChangedEventArgs& IgnoreMask();
    static const PropertyChangedEventArgs& NameAnimated();
    static const PropertyChangedEventArgs& Info();
    static const PropertyChangedEventArgs& Icon();
    static const PropertyChangedEventArgs& HasAppliedMasks();
    static const PropertyChangedEventArgs& BooleanOperation();
    static const PropertyChangedEventArgs& HasFlows();
    static const PropertyChangedEventArgs& Name();
    static const PropertyChangedEventArgs& Parent();
    static const PropertyChangedEventArgs& NodesCount();
    static const PropertyChangedEventArgs& IsForeignComponent();
    static const PropertyChangedEventArgs& SmallNudge();
    static const PropertyChangedEventArgs& IsCloud();
    static const PropertyChangedEventArgs& BackgroundColor();
    static const PropertyChangedEventArgs& IsComponentPage();
    static const PropertyChangedEventArgs& CornerRadius();
    static const PropertyChangedEventArgs& BaseTextStyle();
    static const PropertyChangedEventArgs& ListMarkerType();
    static const PropertyChangedEventArgs& IsFontMissing();
    static const PropertyChangedEventArgs& TextBehavior();
    static const PropertyChangedEventArgs& HorizontalAlignment();
    static const PropertyChangedEventArgs& VerticalAlignment();
};

} // namespace Ostrel::Vaz
