#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/native/VuruDocumentData.h"
#include "gfx/SKImage.h"
#include "platform/base/Task.h"
#include "style/ColorVariableData.h"

namespace Ostrel {
class Blocker;
}

namespace Ostrel::Fonts {
class IDocumentFontsService;
}

namespace Ostrel::Rendering {
class IImageCacheService;
}

namespace Ostrel::Vaz {
class DocumentLayer;
class Layer;
} // namespace Ostrel::Vaz

namespace Ostrel::Formats {

class IVariableResolver;
class ZipArchiveEntry;

// What the package writer and loader need of an open document: its root and the per-document services it
// keeps (navigation, identification tables, variables, assets, fonts, images, layout). The document of a tab
// implements it; the package code never reaches further into the document than this.
class IVuruDocument {
public:
    virtual ~IVuruDocument() = default;

    // The root: id, pages in order, colour space, nudges.
    virtual std::shared_ptr<Vaz::DocumentLayer> Root() = 0;
    // The document came from the Figma import.
    virtual bool FromFigma() const = 0;
    // The page shown; none in a document without pages.
    virtual std::shared_ptr<Vaz::PageLayer> SelectedPage() = 0;

    virtual std::shared_ptr<Rendering::IImageCacheService> ImageCache() = 0;
    virtual Fonts::IDocumentFontsService& FontsService() = 0;
    // Held for the whole of a load: no layout runs while pages arrive.
    virtual Blocker& LayoutBlocker() = 0;

    // The shared-style table in order (local and foreign copies; the foreign ones carry the foreign flag).
    virtual std::vector<std::shared_ptr<SharedStyle>> SharedStyles() = 0;
    virtual std::vector<std::shared_ptr<VazColorAsset>> ColorAssets() = 0;
    virtual std::vector<std::shared_ptr<VazGradientAsset>> GradientAssets() = 0;
    // The foreign colour variable table in order.
    virtual std::vector<std::shared_ptr<ForeignVariable>> ForeignVariables() = 0;
    // The registered library with that id, unchanged; else a new one with url and name, registered. Safe from
    // any thread.
    virtual std::shared_ptr<const Vaz::LibInfo> GetLib(const std::string& url, const Guid& id,
                                                       const std::string& name) = 0;

    // The document's colour variables in order.
    virtual std::vector<std::shared_ptr<ColorVariable>> ColorVariables() = 0;
    // Adds the variable, or updates the one of that id (a blank name becomes the colour's hex text); gives the
    // variable the document now holds. Safe from several readers at once.
    virtual std::shared_ptr<ColorVariable> CreateOrUpdateVariable(const ColorVariableData& data) = 0;
    // What links by "colorId" resolve through while the document's records are read.
    virtual std::shared_ptr<IVariableResolver> Variables() = 0;

    // The library items the document uses, each library once, in order of first use: the foreign components
    // that the instances of its components use (directly or nested), the library text styles and then layer
    // styles they use, and the foreign variables. Collected on the render thread.
    virtual Task<std::vector<std::shared_ptr<VuruDocumentLibData>>> CollectUsedLibrariesAsync() = 0;

    // The images of the document's asset list.
    virtual std::vector<std::shared_ptr<Rendering::CachedImage>> Images() = 0;
    // The texts kept from the "workspace/" entries of the package the document came from, by entry name, in
    // order.
    virtual std::vector<std::pair<std::string, std::string>> Workspaces() = 0;
    // Keeps the texts of these entries for the next save (each opened here, on the calling thread).
    virtual Task<> FillSourceWorkspacesAsync(std::vector<std::shared_ptr<ZipArchiveEntry>> entries) = 0;

    // A picture of the layers at scale, its longer side at most sizeLimit pixels; none for layers without
    // area. Rendered on the render thread.
    virtual Task<gfx::SKImage::Ptr> SnapshotAsync(std::vector<std::shared_ptr<Vaz::Layer>> layers, double scale,
                                                  int sizeLimit) = 0;
};

} // namespace Ostrel::Formats
