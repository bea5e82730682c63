#include "model/DocumentLayer.h"

#include "model/DefaultNodeNames.h"
#include "model/ILayersCollection.h"
#include "model/IRenderServiceBase.h"
#include "model/PageLayer.h"
#include "model/Pca.h"
#include "model/TextLayer.h"
#include "model/components/ComponentsService.h"
#include "model/layout/LayoutService.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Vaz {

DocumentLayer::DocumentLayer() : Layer({}, true) {
    SetName(DefaultNodeNames::Untitled());
    SetFlag(NodeFlags::AlwaysOnScreen, true);
    SetIsHitTestable(false);
}

DocumentLayer::~DocumentLayer() = default;

void DocumentLayer::InitializeRoot() {
    auto self = std::dynamic_pointer_cast<IDoc>(shared_from_this());
    SetDocument(self);
    m_components = std::make_unique<Vaz::ComponentsService>(self);
    if (auto* layout = dynamic_cast<Vaz::LayoutService*>(LayoutService())) m_components->AttachLayoutService(*layout);
    if (auto* render = RenderService()) {
        std::weak_ptr<Node> weak = shared_from_this();
        m_deviceLost = render->DeviceLost().Subscribe([weak] {
            if (auto root = std::static_pointer_cast<DocumentLayer>(weak.lock())) root->OnDeviceLost();
        });
    }
}

void DocumentLayer::Dispose(bool disposing) {
    m_deviceLost.Reset();
    // The pages go first: their components leave the registry while the service still takes them.
    Layer::Dispose(disposing);
    if (m_components) m_components->Dispose();
}

IComponentsService* DocumentLayer::ComponentsService() { return m_components.get(); }

void DocumentLayer::OnDeviceLost() { SetDirty(); }

void DocumentLayer::RaiseNudgeChanged() { RaisePropertyChanged(Pca::SmallNudge()); }

void DocumentLayer::SetId(const Guid& id) {
    if (Id() == id) return;
    Layer::SetId(id);
    m_idChanged.Raise(*this);
}

std::vector<std::shared_ptr<PageLayer>> DocumentLayer::Pages() const {
    std::vector<std::shared_ptr<PageLayer>> pages;
    pages.reserve(std::size_t(Layers().Count()));
    for (const auto& child : Layers()) {
        auto page = std::dynamic_pointer_cast<PageLayer>(child);
        if (!page) throw InvalidCastException("A child of the document root is not a page.");
        pages.push_back(std::move(page));
    }
    return pages;
}

void DocumentLayer::AddPage(const std::shared_ptr<PageLayer>& page) {
    page->SetIsVisible(false);
    page->SetIsSelected(false);
    Layers().Add(page);
}

void DocumentLayer::InsertPage(int index, const std::shared_ptr<PageLayer>& page) { Layers().Insert(index, page); }

void DocumentLayer::RemovePage(const PageLayer& page) { Layers().Remove(page); }

bool DocumentLayer::ContainsPoint(bool, Vector2, float) { return true; }

std::shared_ptr<Layer> DocumentLayer::CloneConstruct(const std::shared_ptr<IDoc>&) {
    throw NotSupportedException("A document root cannot be cloned.");
}

void DocumentLayer::CloneFill(Layer&, bool, bool) { throw NotSupportedException("A document root cannot be cloned."); }

void DocumentLayer::ApplyExportOptions(const ExportOptionList& options) {
    Layer::ApplyExportOptions(options);
    m_exportOptionsUpdated.Raise(*this);
}

namespace {

void DlCollectTextStyles(const Layer& layer, std::vector<std::shared_ptr<TextStyle>>& styles) {
    for (const auto& child : layer.Layers()) {
        if (auto* text = dynamic_cast<TextLayer*>(child.get())) {
            for (auto& style : text->FontTextStyles()) styles.push_back(std::move(style));
        }
        DlCollectTextStyles(*child, styles);
    }
}

} // namespace

std::vector<std::shared_ptr<TextStyle>> DocumentLayer::UsedTextStyles() {
    std::vector<std::shared_ptr<TextStyle>> styles;
    DlCollectTextStyles(*this, styles);
    return styles;
}

} // namespace Ostrel::Vaz
