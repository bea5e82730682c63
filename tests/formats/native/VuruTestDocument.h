// A document for the package tests (and the package fuzz target): a real document root with the layer-tree
// test services, a real image cache and document fonts service, and the identification, variable and asset
// tables the package reads and writes kept in plain lists.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "../../model/ModelTestSupport.h"
#include "fonts/DocumentFontsService.h"
#include "fonts/MissingFontsService.h"
#include "formats/native/IVuruDocument.h"
#include "formats/native/reading/IVariableResolver.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "model/DocumentLayer.h"
#include "model/PageLayer.h"
#include "model/components/ForeignComponent.h"
#include "render/imaging/ImageCacheService.h"
#include "style/ColorVariable.h"
#include "style/SharedStyle.h"

namespace Ostrel::Formats::Testing {

class VuruTestRoot : public Vaz::DocumentLayer {
public:
    static std::shared_ptr<VuruTestRoot> Make() {
        auto root = std::make_shared<VuruTestRoot>();
        root->InitializeRoot();
        return root;
    }
    Vaz::ILayoutService* LayoutService() override { return &layout; }
    Vaz::IRenderServiceBase* RenderService() override { return &render; }
    Vaz::IComponentsService* ComponentsService() override { return &components; }
    Vaz::IPrototypingService* PrototypingService() override { return &prototyping; }
    Vaz::LayersBag& LayersBag() override { return bag; }

    Vaz::Testing::TestRenderService render;
    Vaz::Testing::TestLayoutService layout;
    Vaz::Testing::TestComponentsService components;
    Vaz::Testing::TestPrototypingService prototyping;
    Vaz::LayersBag bag;
};

class VuruTestDocument final : public IVuruDocument,
                               public IVariableResolver,
                               public std::enable_shared_from_this<VuruTestDocument> {
public:
    static std::shared_ptr<VuruTestDocument> Make() {
        auto document = std::make_shared<VuruTestDocument>();
        document->root = VuruTestRoot::Make();
        document->fonts = std::make_shared<Fonts::DocumentFontsService>(
            nullptr, std::make_shared<Fonts::MissingFontsService>(), document->root);
        return document;
    }

    // A new page of the document, appended.
    std::shared_ptr<Vaz::PageLayer> AddPage(const std::string& name = "Page") {
        auto page = std::make_shared<Vaz::PageLayer>(std::weak_ptr<Vaz::IDoc>(root));
        page->SetName(name);
        root->InsertPage(-1, page);
        return page;
    }

    std::shared_ptr<Vaz::DocumentLayer> Root() override { return root; }
    bool FromFigma() const override { return fromFigma; }
    std::shared_ptr<Vaz::PageLayer> SelectedPage() override { return selectedPage; }
    std::shared_ptr<Rendering::IImageCacheService> ImageCache() override { return imageCache; }
    Fonts::IDocumentFontsService& FontsService() override { return *fonts; }
    Blocker& LayoutBlocker() override { return root->layout.blocker; }
    std::vector<std::shared_ptr<SharedStyle>> SharedStyles() override { return sharedStyles; }
    std::vector<std::shared_ptr<VazColorAsset>> ColorAssets() override { return colorAssets; }
    std::vector<std::shared_ptr<VazGradientAsset>> GradientAssets() override { return gradientAssets; }
    std::vector<std::shared_ptr<ForeignVariable>> ForeignVariables() override { return foreignVariables; }

    std::shared_ptr<const Vaz::LibInfo> GetLib(const std::string& url, const Guid& id,
                                               const std::string& name) override {
        std::lock_guard lock(mutex);
        auto& library = libraries[id];
        if (!library) library = std::make_shared<const Vaz::LibInfo>(Vaz::LibInfo{url, name, id});
        return library;
    }

    std::vector<std::shared_ptr<ColorVariable>> ColorVariables() override {
        std::lock_guard lock(mutex);
        return variables;
    }
    std::shared_ptr<ColorVariable> CreateOrUpdateVariable(const ColorVariableData& data) override {
        std::lock_guard lock(mutex);
        auto name = data.Name.find_first_not_of(' ') == std::string::npos ? HexText(data.Value) : data.Name;
        for (const auto& variable : variables) {
            if (variable->Id() != data.Id) continue;
            variable->SetName(name);
            variable->SetValue(data.Value);
            variable->SetType(data.Type);
            variable->SetVersion(data.Version);
            variable->SetIsDeleted(false);
            return variable;
        }
        variables.push_back(ColorVariable::Create(data.Id, name, data.Value, data.Type, data.Version));
        return variables.back();
    }
    std::shared_ptr<IVariableResolver> Variables() override { return shared_from_this(); }
    std::shared_ptr<ColorVariable> TryGetOrMakeDead(const Guid& id, gfx::SKColor color) override {
        if (id.IsEmpty()) return nullptr;
        std::lock_guard lock(mutex);
        for (const auto& variable : variables)
            if (variable->Id() == id) return variable;
        auto dead = ColorVariable::Create(id, "", color);
        dead->SetIsDeleted(true);
        variables.push_back(dead);
        return dead;
    }

    Task<std::vector<std::shared_ptr<VuruDocumentLibData>>> CollectUsedLibrariesAsync() override {
        return Task<std::vector<std::shared_ptr<VuruDocumentLibData>>>::FromResult(usedLibraries);
    }
    std::vector<std::shared_ptr<Rendering::CachedImage>> Images() override { return images; }
    std::vector<std::pair<std::string, std::string>> Workspaces() override {
        std::lock_guard lock(mutex);
        return workspaces;
    }
    Task<> FillSourceWorkspacesAsync(std::vector<std::shared_ptr<ZipArchiveEntry>> entries) override {
        for (const auto& entry : entries) {
            auto stream = entry->OpenWithStreamCopy();
            std::string text;
            std::vector<std::uint8_t> buffer(4096);
            for (std::size_t count; (count = stream->Read(buffer)) > 0;)
                text.append(reinterpret_cast<const char*>(buffer.data()), count);
            if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
            std::lock_guard lock(mutex);
            workspaces.emplace_back(entry->FullName(), std::move(text));
        }
        return Task<>::CompletedTask();
    }
    Task<gfx::SKImage::Ptr> SnapshotAsync(std::vector<std::shared_ptr<Vaz::Layer>> layers, double scale,
                                          int sizeLimit) override {
        snapshotScale = scale;
        snapshotLimit = sizeLimit;
        return Task<gfx::SKImage::Ptr>::FromResult(snapshot && !layers.empty() ? snapshot() : nullptr);
    }

    static std::string HexText(gfx::SKColor color) {
        static constexpr char s_digits[] = "0123456789ABCDEF";
        std::string text;
        for (int shift = 28; shift >= 0; shift -= 4) text += s_digits[(std::uint32_t(color) >> shift) & 15];
        return text;
    }

    std::mutex mutex;
    std::shared_ptr<VuruTestRoot> root;
    std::shared_ptr<Fonts::IDocumentFontsService> fonts;
    std::shared_ptr<Rendering::ImageCacheService> imageCache = std::make_shared<Rendering::ImageCacheService>();
    bool fromFigma = false;
    std::shared_ptr<Vaz::PageLayer> selectedPage;
    std::vector<std::shared_ptr<SharedStyle>> sharedStyles;
    std::vector<std::shared_ptr<VazColorAsset>> colorAssets;
    std::vector<std::shared_ptr<VazGradientAsset>> gradientAssets;
    std::vector<std::shared_ptr<ForeignVariable>> foreignVariables;
    std::unordered_map<Guid, std::shared_ptr<const Vaz::LibInfo>> libraries;
    std::vector<std::shared_ptr<ColorVariable>> variables;
    std::vector<std::shared_ptr<VuruDocumentLibData>> usedLibraries;
    std::vector<std::shared_ptr<Rendering::CachedImage>> images;
    std::vector<std::pair<std::string, std::string>> workspaces;
    // Makes the page picture; none: no preview.
    std::function<gfx::SKImage::Ptr()> snapshot;
    double snapshotScale = 0;
    int snapshotLimit = 0;
};

} // namespace Ostrel::Formats::Testing
