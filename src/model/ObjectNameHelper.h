#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Forward.h"

namespace Ostrel::Vaz {

class IDoc;
class Layer;
class ShapeLayer;

// Names for new and duplicated items, text layer names and names of exported files.
class ObjectNameHelper {
public:
    ObjectNameHelper() = delete;

    // A name that does not clash with the existing ones: "Rectangle" among "Rectangle" and "Rectangle 2"
    // gives "Rectangle 3"; with copySuffix the localized " Copy" is added first. No existing names: the
    // name unchanged.
    static std::string GetNameExcludingDuplication(const std::vector<std::string>& existing, const std::string& name,
                                                   bool copySuffix);
    // The name without a trailing blank and integer counter.
    static std::string RemoveCounter(const std::string& name);
    // A text layer's name from its text: links whole, otherwise the first 30 characters on one line.
    static std::string CleanTextLayerName(const std::string& text);
    // Layers sharing a name and a file name get "_2", "_3", ... in map order after the first.
    static void FixDuplicateNames(std::vector<std::pair<std::shared_ptr<Layer>, std::string>>& fileNames);
    // A file name from the name (or the fallback), prefix and suffix: always one path component.
    static std::string GetFileName(const std::string& name, const std::string& prefix, const std::string& fallback,
                                   const std::string& suffix);
    // FixFilePathString; "Asset" when nothing is left.
    static std::string FixExportPathString(const std::string& name);
    // One safe path component: characters invalid in file names (path separators, NUL and other control
    // characters among them) removed, "&" to "-", "+" to a blank, trimmed and cut to 240 bytes; a result
    // of "." or ".." gives the empty text.
    static std::string FixFilePathString(const std::string& text);
    static std::string CleanPathString(const std::string& text);
    static std::string TrimFileNameIfNecessary(const std::string& text);
};

// Small text helpers of paste and open.
class StringExtensions {
public:
    StringExtensions() = delete;

    // The text itself when it fits, else its start, "..." and its end (k = maximum / 2 − 2 characters
    // each). std::out_of_range below 4.
    static std::string SmartTruncate(const std::string& text, int maximum);
    // Whether the text ends with the suffix when the text's white space is skipped.
    static bool EndsWithSkipWhiteSpace(std::string_view text, std::string_view suffix);
    static bool ContainsMacOsSupportFileNameSelection(const std::string& path);
    // The picture or document a "._" support file belongs to, when it exists; else the path unchanged.
    static std::string TryFixMacOsSupportFileNameSelection(const std::string& path);
    // Pasted SVG path data, already parsed: its contours as path layers, unmoved, in a new boolean shape
    // group of the document filled with the one colour.
    static std::shared_ptr<ShapeLayer> GetIconShapeGroupFromSvgString(const gfx::SKPath& path,
                                                                      const std::shared_ptr<IDoc>& document,
                                                                      gfx::SKColor color);
};

// A layer's readable text form for logs.
class LayerToStringExtensions {
public:
    LayerToStringExtensions() = delete;

    static std::string ToFullString(Layer& layer);
    // Stops with "..." once more than 4096 characters are written.
    static void ToDebugString(Layer& layer, std::string& builder, bool treePosition);
};

} // namespace Ostrel::Vaz
