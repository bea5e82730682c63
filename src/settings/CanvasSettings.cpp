#include "settings/CanvasSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/base/HashCombine.h"

namespace Ostrel::Settings {

std::size_t CanvasSettings::Hash() const {
    return HashOf(ShowPixelGrid, ShowRulers, ShowSlices, ShowPixels, ShowPrototyping, ShowTextAlignmentControls,
                  ShowGuides, ShowLayouts, LockGuides, ShowComments, InvertZoom, ShowToolTips);
}

std::string CanvasSettings::ToString() const {
    auto b = [](bool v) { return v ? "True" : "False"; };
    return std::string("CanvasSettings { ShowPixelGrid = ") + b(ShowPixelGrid) + ", ShowRulers = " + b(ShowRulers) +
           ", ShowSlices = " + b(ShowSlices) + ", ShowPixels = " + b(ShowPixels) +
           ", ShowPrototyping = " + b(ShowPrototyping) +
           ", ShowTextAlignmentControls = " + b(ShowTextAlignmentControls) + ", ShowGuides = " + b(ShowGuides) +
           ", ShowLayouts = " + b(ShowLayouts) + ", LockGuides = " + b(LockGuides) +
           ", ShowComments = " + b(ShowComments) + ", InvertZoom = " + b(InvertZoom) +
           ", ShowToolTips = " + b(ShowToolTips) + " }";
}

EditorSettings EditorSettings::RecordFontSize(const EditorSettings& current, double size) {
    std::vector<double> sizes{size};
    if (current.RecentFontSizes)
        sizes.insert(sizes.end(), current.RecentFontSizes->begin(), current.RecentFontSizes->end());
    std::vector<double> kept;
    for (double s : sizes) {
        if (!std::isfinite(s) || std::find(kept.begin(), kept.end(), s) != kept.end()) continue;
        kept.push_back(s);
        if (kept.size() == MaxRecentFontSizes) break;
    }
    return EditorSettings{std::make_shared<const std::vector<double>>(std::move(kept))};
}

} // namespace Ostrel::Settings
