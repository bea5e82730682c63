#include "model/Layer.h"

#include "app/logging/Logger.h"
#include "app/threading/GlThread.h"
#include "model/EmptyLayersCollection.h"
#include "model/IDoc.h"
#include "model/ILayoutStrategy.h"
#include "model/LayersObservableCollection.h"
#include "model/Pca.h"

namespace Ostrel::Vaz {

namespace {
template <class E>
bool Has(E word, E bit) {
    using U = std::underlying_type_t<E>;
    return (static_cast<U>(word) & static_cast<U>(bit)) != 0;
}

template <class E>
E With(E word, E bit, bool value) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(value ? (static_cast<U>(word) | static_cast<U>(bit))
                                : (static_cast<U>(word) & static_cast<U>(~static_cast<U>(bit))));
}

bool IsKind(const Layer* layer, LayerKind kind) { return layer && layer->Kind() == kind; }
} // namespace

Layer::Layer(std::weak_ptr<IDoc> document, bool container) : m_document(std::move(document)) {
    SetFlag(NodeFlags::HitTestable, true);
    m_exportOptions = EmptyExportOptions();
    if (container) {
        m_ownLayers = std::make_unique<LayersObservableCollection>(this);
        m_layers = m_ownLayers.get();
    } else {
        m_layers = &EmptyLayersCollection::Instance();
    }
    if (INotifyCollectionChanged* notifications = m_layers->Notifications()) {
        m_layersSubscription = notifications->CollectionChanged().Subscribe(
            [this](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& change) {
                OnLayersCollectionChanged(change);
            });
    }
}

Layer::~Layer() {
    m_layersSubscription.Reset();
    // Children that outlive their parent (held elsewhere) must not point at it.
    if (m_ownLayers) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(m_ownLayers->Count()); ++i) {
            const auto& child = m_ownLayers->At(static_cast<int>(i));
            if (child && child->Parent() == this) child->SetParentLink(nullptr);
        }
    }
    // Raster caches belong to the render thread: give them back there.
    bool hasCaches = false;
    for (const auto& cache : m_renderCaches) hasCaches = hasCaches || cache != nullptr;
    if (!hasCaches) return;
    auto caches = std::make_shared<std::array<std::unique_ptr<IRenderCache>, 3>>(std::move(m_renderCaches));
    auto release = [caches] {
        for (auto& cache : *caches) cache.reset();
    };
    std::shared_ptr<IPipe> pipe;
    try {
        pipe = GlThread::Pipe();
    } catch (...) {
        // no render pipe registered: this thread is the only one
    }
    if (!pipe) {
        release();
        return;
    }
    try {
        pipe->Push(release);
    } catch (...) {
        Logger::Log("Render caches of a destroyed layer could not be handed to the render thread.", LogStatus::Fail);
    }
}

const std::shared_ptr<const Layer::ExportOptionList>& Layer::EmptyExportOptions() {
    static const auto* empty = new std::shared_ptr<const ExportOptionList>(std::make_shared<ExportOptionList>());
    return *empty;
}

const Guid& Layer::Id() const {
    if (m_id.IsEmpty()) m_id = Guid::NewGuid();
    return m_id;
}

void Layer::SetName(std::string name) {
    std::string old = std::exchange(m_name, std::move(name));
    OnNameChanged(m_name, old);
}

void Layer::OnNameChanged(const std::string&, const std::string&) { RaisePropertyChanged(Pca::Name()); }

void Layer::SetInfo(std::shared_ptr<const ILayerInfo> info) {
    bool same = info == m_info || (info && m_info && info->Equals(*m_info));
    if (same) return;
    m_info = std::move(info);
    RaisePropertyChanged(Pca::Info());
}

bool Layer::HasLayerFlag(LayerFlags bit) const { return Has(m_layerFlags, bit); }
void Layer::SetLayerFlag(LayerFlags bit, bool value) { m_layerFlags = With(m_layerFlags, bit, value); }
bool Layer::HasLayoutFlag(LayoutFlags bit) const { return Has(m_layoutFlags, bit); }
void Layer::SetLayoutFlag(LayoutFlags bit, bool value) { m_layoutFlags = With(m_layoutFlags, bit, value); }
bool Layer::HasUiFlag(UiFlags bit) const { return Has(m_uiFlags, bit); }
void Layer::SetUiFlag(UiFlags bit, bool value) { m_uiFlags = With(m_uiFlags, bit, value); }
bool Layer::HasTreeFlag(TreeFlags bit) const { return Has(m_treeFlags, bit); }

void Layer::SetBooleanOperation(BoolOp value) {
    m_booleanOperation = value;
    RaisePropertyChanged(Pca::BooleanOperation());
}

Layer* Layer::ParentLayer() const { return dynamic_cast<Layer*>(Parent()); }

template <class Fn>
void Layer::ForEachChild(Fn&& fn) const {
    for (int i = 0; i < m_layers->Count(); ++i) fn(*m_layers->At(i));
}

// ---- Switches

void Layer::SetIsVisible(bool value) {
    if (value == IsVisible()) return;
    SetLayerFlag(LayerFlags::Hidden, !value);
    SetSkipRender(!value);
    ClearCacheBit(NodeFlags::BoundsExternalValid);
    bool hide = InsideHide() || (!value && Kind() != LayerKind::Page);
    ForEachChild([hide](Layer& child) { child.SetInsideHide(hide); });
    if (HasLayoutProperties()) InvalidateMeasure();
    RaisePropertyChanged(Pca::IsVisible());
}

void Layer::SetIsLocked(bool value) {
    if (value == IsLocked()) return;
    SetLayerFlag(LayerFlags::Locked, value);
    bool lock = value || InsideLock();
    ForEachChild([lock](Layer& child) { child.SetInsideLock(lock); });
    RaisePropertyChanged(Pca::IsLocked());
}

void Layer::SetIsSelected(bool value) {
    if (value == IsSelected()) return;
    SetUiFlag(UiFlags::IsSelected, value);
    bool selected = InsideSelection() || (value && Kind() != LayerKind::Page);
    ForEachChild([selected](Layer& child) { child.SetInsideSelection(selected); });
    RaisePropertyChanged(Pca::IsSelected());
}

void Layer::SetIsHovered(bool value) {
    if (value == IsHovered()) return;
    SetUiFlag(UiFlags::IsHovered, value);
    RaisePropertyChanged(Pca::IsHovered());
}

void Layer::SetIsRenaming(bool value) {
    if (value == IsRenaming() || InsideInstance()) return;
    SetUiFlag(UiFlags::IsRenaming, value);
    RaisePropertyChanged(Pca::IsRenaming());
}

void Layer::SetExpanded(bool value) {
    if (value == Expanded()) return;
    SetLayerFlag(LayerFlags::Expanded, value);
    RaisePropertyChanged(Pca::Expanded());
}

void Layer::SetIsMask(bool value) {
    if (value == IsMask()) return;
    SetLayerFlag(LayerFlags::IsMask, value);
    bool mask = value || InsideMask();
    ForEachChild([mask](Layer& child) { child.SetInsideMask(mask); });
    if (Layer* parent = ParentLayer()) parent->SetLayoutFlag(LayoutFlags::HasMasksInsideComputed, false);
    RaisePropertyChanged(Pca::IsMask());
}

void Layer::SetIgnoreMask(bool value) {
    if (value == IgnoreMask()) return;
    SetLayerFlag(LayerFlags::IgnoreMask, value);
    RaisePropertyChanged(Pca::IgnoreMask());
}

void Layer::SetNameAnimated(bool value) {
    if (value == NameAnimated()) return;
    SetUiFlag(UiFlags::NameAnimated, value);
    RaisePropertyChanged(Pca::NameAnimated());
}

MaskType Layer::MaskType() const {
    if (HasLayerFlag(LayerFlags::MaskTypeAlpha)) return MaskType::Alpha;
    if (HasLayerFlag(LayerFlags::MaskTypeLuminance)) return MaskType::Luminance;
    return MaskType::Vector;
}

void Layer::SetMaskType(Vaz::MaskType value) {
    if (value == MaskType()) return;
    SetLayerFlag(LayerFlags::MaskTypeAlpha, value == MaskType::Alpha);
    SetLayerFlag(LayerFlags::MaskTypeLuminance, value == MaskType::Luminance);
    SetDirty();
    OnLayerChanged(6);
}

// ---- Tree flags

void Layer::SetInsideHide(bool value) {
    if (value == InsideHide()) return;
    SetTreeFlag(TreeFlags::InsideHide, value);
    Layer* parent = ParentLayer();
    bool hide = value || (!IsVisible() && !IsKind(parent, LayerKind::Page));
    ForEachChild([hide](Layer& child) { child.SetInsideHide(hide); });
    RaisePropertyChanged(Pca::InsideHide());
}

void Layer::SetInsideLock(bool value) {
    if (value == InsideLock()) return;
    SetTreeFlag(TreeFlags::InsideLock, value);
    bool lock = value || IsLocked();
    ForEachChild([lock](Layer& child) { child.SetInsideLock(lock); });
    RaisePropertyChanged(Pca::InsideLock());
}

void Layer::SetInsideSelection(bool value) {
    if (value == InsideSelection()) return;
    SetTreeFlag(TreeFlags::InsideSelection, value);
    Layer* parent = ParentLayer();
    bool selected = value || (IsSelected() && !IsKind(parent, LayerKind::Page));
    ForEachChild([selected](Layer& child) { child.SetInsideSelection(selected); });
    RaisePropertyChanged(Pca::InsideSelection());
}

void Layer::SetInsideInstance(bool value) {
    if (value == InsideInstance()) return;
    SetTreeFlag(TreeFlags::InsideInstance, value);
    bool inside = value || Kind() == LayerKind::Instance;
    ForEachChild([inside](Layer& child) { child.SetInsideInstance(inside); });
}

void Layer::SetInsideShapeGroup(bool value) {
    if (value == InsideShapeGroup()) return;
    SetTreeFlag(TreeFlags::InsideShapeGroup, value);
    bool inside = value || Kind() == LayerKind::ShapeGroup;
    ForEachChild([inside](Layer& child) { child.SetInsideShapeGroup(inside); });
}

void Layer::SetInsideMask(bool value) {
    if (value == InsideMask()) return;
    SetTreeFlag(TreeFlags::InsideMask, value);
    bool inside = value || IsMask();
    ForEachChild([inside](Layer& child) { child.SetInsideMask(inside); });
}

void Layer::SetInsideDocument(bool value) {
    if (value == InsideDocument()) return;
    SetTreeFlag(TreeFlags::InsideDocument, value);
    ForEachChild([value](Layer& child) { child.SetInsideDocument(value); });
}

void Layer::SetInsideAutoLayout(bool value) {
    if (value == InsideAutoLayout()) return;
    SetTreeFlag(TreeFlags::InsideAutoLayout, value);
    ForEachChild([value](Layer& child) { child.SetInsideAutoLayout(value); });
}

void Layer::UpdateTreeFlags() {
    Layer* p = ParentLayer();
    if (!p) {
        SetInsideAutoLayout(false);
        SetInsideMask(false);
        SetInsideShapeGroup(false);
        SetInsideInstance(false);
        SetInsideSelection(false);
        SetInsideLock(false);
        SetInsideHide(false);
        SetInsideDocument(false);
        return;
    }
    if (p->Kind() == LayerKind::Page) {
        // A page's own hidden, selected and locked state never reaches its content.
        SetInsideAutoLayout(false);
        SetInsideMask(false);
        SetInsideShapeGroup(false);
        SetInsideInstance(false);
        SetInsideSelection(false);
        SetInsideLock(false);
        SetInsideHide(false);
        SetInsideDocument(p->InsideDocument());
        return;
    }
    SetInsideLock(p->IsLocked() || p->InsideLock());
    SetInsideHide(!p->IsVisible() || p->InsideHide());
    SetInsideSelection(p->IsSelected() || p->InsideSelection());
    SetInsideInstance(p->Kind() == LayerKind::Instance || p->InsideInstance());
    SetInsideShapeGroup(p->Kind() == LayerKind::ShapeGroup || p->InsideShapeGroup());
    SetInsideMask(p->IsMask() || p->InsideMask());
    SetInsideDocument(p->Kind() == LayerKind::DocumentRoot || p->Kind() == LayerKind::LibraryRoot ||
                      p->InsideDocument());
    const ILayoutStrategy* strategy = p->LayoutStrategy();
    SetInsideAutoLayout(p->InsideAutoLayout() ||
                        (p->IsLayoutLayer() && strategy && strategy->StrategyType() == LayoutStrategyType::AutoLayout));
}

void Layer::UpdateInsideAutoLayout(const ILayoutStrategy* strategy) {
    bool inside = InsideAutoLayout() || (strategy && strategy->StrategyType() == LayoutStrategyType::AutoLayout);
    ForEachChild([inside](Layer& child) { child.SetInsideAutoLayout(inside); });
}

// ---- Queries

bool Layer::IsHitTestVisible() const { return IsHitTestable() && !IsLocked() && !InsideLock(); }

bool Layer::IsInLockedThread() const {
    if (IsLocked()) return true;
    Layer* parent = ParentLayer();
    return parent && parent->IsInLockedThread();
}

bool Layer::HasMasksInside() {
    if (!HasLayoutFlag(LayoutFlags::HasMasksInsideComputed)) {
        bool any = false;
        ForEachChild([&any](Layer& child) { any = any || child.IsMask(); });
        SetLayoutFlag(LayoutFlags::HasMasksInsideValue, any);
        SetLayoutFlag(LayoutFlags::HasMasksInsideComputed, true);
    }
    return HasLayoutFlag(LayoutFlags::HasMasksInsideValue);
}

bool Layer::HasAppliedMasks() {
    if (IsMask()) return false;
    Layer* parent = ParentLayer();
    if (!parent || !parent->HasMasksInside()) return false;
    int index = Index();
    if (index < 1 || IgnoreMask()) return false;
    for (int i = index - 1; i >= 0; --i) {
        const Layer& sibling = *parent->Layers().At(i);
        if (sibling.IsMask()) return true;
        if (sibling.IgnoreMask()) return false;
    }
    return false;
}

int Layer::Index() {
    // The last element of TreePosition, without building (and keeping) the whole position: the children
    // list knows each child's index.
    Layer* parent = ParentLayer();
    return parent ? parent->Layers().IndexOf(*this) : 0;
}

const std::vector<int>& Layer::TreePosition() {
    if (CacheBit(NodeFlags::TreePositionValid) && m_treePosition) return *m_treePosition;
    Layer* parent = ParentLayer();
    int i = parent ? parent->Layers().IndexOf(*this) : 0;
    if (parent && parent->Kind() != LayerKind::Page) {
        std::vector<int> position = parent->TreePosition();
        position.push_back(i);
        m_treePosition = std::move(position);
    } else {
        m_treePosition = std::vector<int>{i};
    }
    SetCacheBit(NodeFlags::TreePositionValid);
    return *m_treePosition;
}

LayoutProperties& Layer::LayoutProperties() {
    if (!m_layoutProperties) m_layoutProperties = std::make_unique<Vaz::LayoutProperties>();
    return *m_layoutProperties;
}

bool Layer::IsFlippedHorizontal() const { return OwnTransform().IsFlippedHorizontally(); }

bool Layer::IsFlippedVertical() const { return OwnTransform().IsFlippedVertically(); }

void Layer::SetRenderCache(int index, std::unique_ptr<IRenderCache> cache) {
    m_renderCaches.at(static_cast<std::size_t>(index)) = std::move(cache);
}

} // namespace Ostrel::Vaz
