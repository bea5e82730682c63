#include "model/layout/NestedFrameInfo.h"

#include "model/PrototypeViewport.h"
#include "model/layout/LayoutContainerInfo.h"
#include "style/ColorVariable.h"

namespace Ostrel::Vaz {

namespace {

// Both absent, or both present and equal by their own equality.
template <class T, class Equal>
bool SameReference(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b, Equal equal) {
    if (!a || !b) return !a && !b;
    return a == b || equal(*a, *b);
}

std::string YesNo(bool value) { return value ? "True" : "False"; }

} // namespace

bool NestedFrameInfo::Equals(const ILayerInfo& other) const {
    const auto* o = dynamic_cast<const NestedFrameInfo*>(&other);
    if (!o) return false;
    return HasBackgroundColor == o->HasBackgroundColor &&
           IncludeBackgroundColorInExport == o->IncludeBackgroundColorInExport && ResizesContent == o->ResizesContent &&
           ClipContent == o->ClipContent && BackgroundColor == o->BackgroundColor &&
           SameReference(ColorVariable, o->ColorVariable, [](const auto& a, const auto& b) { return a.Equals(b); }) &&
           SameReference(Info, o->Info, [](const auto& a, const auto& b) { return a.Equals(b); }) &&
           SameReference(LayoutInfo, o->LayoutInfo, [](const auto& a, const auto& b) { return a.Equals(b); }) &&
           SameReference(PrototypeViewport, o->PrototypeViewport,
                         [](const auto& a, const auto& b) { return a.Equals(b); }) &&
           Layouts == o->Layouts;
}

std::string NestedFrameInfo::ToString() const {
    return "NestedFrameInfo { HasBackgroundColor = " + YesNo(HasBackgroundColor) +
           ", IncludeBackgroundColorInExport = " + YesNo(IncludeBackgroundColorInExport) +
           ", ResizesContent = " + YesNo(ResizesContent) + ", ClipContent = " + YesNo(ClipContent) +
           ", BackgroundColor = " + BackgroundColor.ToString() +
           ", ColorVariable = " + (ColorVariable ? ColorVariable->ToString() : std::string()) +
           ", Info = " + (Info ? std::string("ILayerInfo") : std::string()) +
           ", LayoutInfo = " + (LayoutInfo ? LayoutInfo->ToString() : std::string()) +
           ", PrototypeViewport = " + (PrototypeViewport ? std::string("PrototypeViewport") : std::string()) +
           ", Layouts = " + (Layouts ? std::string("LayoutGrid[]") : std::string()) + " }";
}

} // namespace Ostrel::Vaz
