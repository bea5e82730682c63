#pragma once

#include <string>

namespace Ostrel {
class ILocalizationService;
}
namespace Ostrel::Vaz {

// The localized default names of new layers, pages, styles and documents. Each starts as its English text
// and follows the localization service: read when first used and again after every change of the culture.
// Safe from any thread.
class DefaultNodeNames {
public:
    DefaultNodeNames() = delete;

    static std::string Component();
    static std::string ComponentInstance();
    static std::string Frame();
    static std::string Group();
    static std::string Hotspot();
    static std::string Image();
    static std::string Page();
    static std::string Path();
    static std::string Shape();
    static std::string Slice();
    static std::string Text();
    static std::string Icon();
    static std::string Vector();
    static std::string Mask();
    static std::string Line();
    static std::string Circle();
    static std::string Oval();
    static std::string Rectangle();
    static std::string Polygon();
    static std::string MaskGroup();
    static std::string Arrow();
    static std::string Star();
    static std::string Clip();
    static std::string Triangle();
    static std::string Avatar();
    static std::string Background();
    static std::string Style();
    static std::string NewTextStyle();
    static std::string NewLayerStyle();
    static std::string Untitled();
    static std::string FigmaDocument();
    // The localized word with one blank in front (" Copy").
    static std::string CopySuffix();

    // Reads every text from the service and follows its culture changes from now on (a later call moves
    // the subscription to the new service). Without a call, the first use looks for the service in the
    // global container and keeps the English texts when there is none.
    static void Initialize(ILocalizationService& service);
    // Back to the English texts, following no service (tests).
    static void Reset();
};

} // namespace Ostrel::Vaz
