#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Ostrel::Settings {

// The canvas display toggles (key "Canvas"). The member initialisers are the key's defaults; a stored text that
// lacks a member reads it as false.
struct CanvasSettings {
    bool ShowPixelGrid = true;
    bool ShowRulers = true;
    bool ShowSlices = true;
    bool ShowPixels = false;
    bool ShowPrototyping = true;
    bool ShowTextAlignmentControls = true;
    bool ShowGuides = true;
    bool ShowLayouts = true;
    bool LockGuides = false;
    bool ShowComments = false;
    bool InvertZoom = false;
    bool ShowToolTips = true;

    bool operator==(const CanvasSettings&) const = default;
    std::size_t Hash() const;
    // "CanvasSettings { ShowPixelGrid = True, ... }".
    std::string ToString() const;
};

// The editor's recent font sizes (key "Editor"), newest first. Equality compares the array by identity.
struct EditorSettings {
    std::shared_ptr<const std::vector<double>> RecentFontSizes;

    bool operator==(const EditorSettings&) const = default;

    static constexpr std::size_t MaxRecentFontSizes = 5;
    // The settings after applying size: the new size first, then the stored ones, without repeats or values that
    // are not finite, at most five.
    static EditorSettings RecordFontSize(const EditorSettings& current, double size);
};

} // namespace Ostrel::Settings
