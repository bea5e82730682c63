#include "model/Pca.h"

namespace Ostrel::Vaz {

// Leaked on purpose: raised from destructors of long-lived objects as well.
#define OSTREL_PCA(name)                                               \
    const PropertyChangedEventArgs& Pca::name() {                      \
        static const auto* args = new PropertyChangedEventArgs(#name); \
        return *args;                                                  \
    }

OSTREL_PCA(Transform)
OSTREL_PCA(Size)
OSTREL_PCA(InsideHide)
OSTREL_PCA(InsideLock)
OSTREL_PCA(InsideSelection)
OSTREL_PCA(IsHovered)
OSTREL_PCA(IsSelected)
OSTREL_PCA(IsVisible)
OSTREL_PCA(IsLocked)
OSTREL_PCA(IsRenaming)
OSTREL_PCA(Expanded)
OSTREL_PCA(IsMask)
OSTREL_PCA(IgnoreMask)
OSTREL_PCA(NameAnimated)
OSTREL_PCA(Info)
OSTREL_PCA(Icon)
OSTREL_PCA(HasAppliedMasks)
OSTREL_PCA(BooleanOperation)
OSTREL_PCA(HasFlows)
OSTREL_PCA(Name)
OSTREL_PCA(Parent)
OSTREL_PCA(NodesCount)
OSTREL_PCA(IsForeignComponent)
OSTREL_PCA(SmallNudge)
OSTREL_PCA(IsCloud)
OSTREL_PCA(BackgroundColor)
OSTREL_PCA(IsComponentPage)
OSTREL_PCA(CornerRadius)
OSTREL_PCA(BaseTextStyle)
OSTREL_PCA(ListMarkerType)
OSTREL_PCA(IsFontMissing)
OSTREL_PCA(TextBehavior)
OSTREL_PCA(HorizontalAlignment)
OSTREL_PCA(VerticalAlignment)

#undef OSTREL_PCA

} // namespace Ostrel::Vaz
