#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/SKColor.h"
#include "platform/base/Guid.h"

namespace Ostrel {
class ColorVariable;
class SharedStyle;
class VazGradient;
} // namespace Ostrel

namespace Ostrel::Fonts {
class EmbeddedFontFace;
}

namespace Ostrel::Rendering {
class CachedImage;
}

namespace Ostrel::Vaz {
class ForeignComponent;
class PageLayer;
struct LibInfo;
} // namespace Ostrel::Vaz

namespace Ostrel::Formats {

// Which program wrote a package ("meta.json"). Nothing compares these when a package is opened.
struct VuruDocumentMetadata {
    std::int32_t Version = 0;
    std::optional<std::string> App;
    std::optional<std::string> Variant;
    std::optional<std::string> AppVersion;
    std::optional<std::string> By;
};

// A named colour of the document's colour list.
struct VazColorAsset {
    std::optional<std::string> Name;
    Guid Id = Guid::NewGuid();
    gfx::SKColor Color;
};

// A named gradient of the document's gradient list.
struct VazGradientAsset {
    std::optional<std::string> Name;
    Guid Id = Guid::NewGuid();
    std::shared_ptr<VazGradient> Gradient;
};

// A library's shared style as the document keeps it: a foreign copy tied to the library.
struct ForeignSharedStyle {
    std::shared_ptr<const Vaz::LibInfo> Library;
    std::shared_ptr<SharedStyle> Style;
};

// A library's colour variable as the document keeps it (its foreign flag set).
struct ForeignVariable {
    std::shared_ptr<const Vaz::LibInfo> Library;
    std::shared_ptr<ColorVariable> Variable;
};

// The items one attached library gives the document, each list in the order of collection.
struct VuruDocumentLibData {
    explicit VuruDocumentLibData(std::shared_ptr<const Vaz::LibInfo> library) : Library(std::move(library)) {}

    std::shared_ptr<const Vaz::LibInfo> Library;
    std::vector<std::shared_ptr<Vaz::ForeignComponent>> Components;
    std::vector<std::shared_ptr<ForeignSharedStyle>> Styles;
    std::vector<std::shared_ptr<ForeignVariable>> Variables;
};

// A whole package in memory: what the save pipeline fills from the live document, and what the loader fills
// from the records for the scene builder.
struct VuruDocumentData {
    std::optional<VuruDocumentMetadata> Metadata;
    std::vector<Guid> PageIds;
    std::vector<std::shared_ptr<Vaz::PageLayer>> Pages;
    std::vector<std::shared_ptr<VazColorAsset>> ColorAssets;
    std::vector<std::shared_ptr<VazGradientAsset>> GradientAssets;
    std::vector<std::shared_ptr<Rendering::CachedImage>> Images;
    std::vector<std::shared_ptr<SharedStyle>> SharedStyles;
    std::vector<std::shared_ptr<ColorVariable>> ColorVariables;
    std::vector<std::shared_ptr<Fonts::EmbeddedFontFace>> FontFaces;
    std::vector<std::shared_ptr<VuruDocumentLibData>> Libraries;
    std::int32_t CurrentPageIndex = 0;
    std::uint8_t ColorSpace = 0;
    bool FromFigma = false;
    Guid Id;
    // The small and the large nudge, when the record names them.
    struct NudgePair {
        float Small = 1;
        float Large = 10;
    };
    std::optional<NudgePair> Nudge;
};

} // namespace Ostrel::Formats
