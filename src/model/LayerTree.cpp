// Tree membership, invalidation and disposal of layers.
#include <any>

#include "app/logging/Logger.h"
#include "app/threading/Blocker.h"
#include "app/threading/GlThread.h"
#include "model/IComponentsService.h"
#include "model/IDoc.h"
#include "model/ILayersCollection.h"
#include "model/IPrototypingService.h"
#include "model/IRenderServiceBase.h"
#include "model/Layer.h"
#include "model/LayersBag.h"
#include "model/NodeRenderingExtensions.h"
#include "model/Pca.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/contracts/NotifyCollectionChangedEventArgs.h"

namespace Ostrel::Vaz {

namespace {
std::shared_ptr<Layer> ItemLayer(const std::any& item) {
    if (const auto* layer = std::any_cast<std::shared_ptr<Layer>>(&item)) return *layer;
    return nullptr;
}

void ClearTreePositions(Layer& layer) {
    for (const auto& child : layer.Layers()) {
        child->SetFlag(NodeFlags::TreePositionValid, false);
        ClearTreePositions(*child);
    }
}
} // namespace

void Layer::OnLayersCollectionChanged(const NotifyCollectionChangedEventArgs& change) {
    bool silent = true;
    int delta = 0;
    auto doc = Document();
    auto takeIn = [&](const std::vector<std::any>& items) {
        for (const auto& item : items) {
            auto layer = ItemLayer(item);
            if (!layer) continue;
            if (!layer->HasFlag(NodeFlags::AddSilently)) silent = false;
            layer->SetFlag(NodeFlags::TreePositionValid, false);
            delta += layer->NodesCount();
            UpdateNewChildLayer(*layer);
        }
        for (const auto& item : items) {
            auto layer = ItemLayer(item);
            if (layer && layer->InsideDocument() && doc) doc->LayersBag().Add(*layer);
        }
    };
    auto letGo = [&](const std::vector<std::any>& items) {
        for (const auto& item : items) {
            auto layer = ItemLayer(item);
            if (layer && layer->InsideDocument()) {
                if (doc) doc->LayersBag().Drop(*layer);
                layer->TryClearLayoutProperties();
            }
        }
        for (const auto& item : items) {
            auto layer = ItemLayer(item);
            if (!layer) continue;
            if (!layer->HasFlag(NodeFlags::AddSilently)) silent = false;
            layer->SetParentLink(nullptr);
            layer->SetFlag(NodeFlags::TreePositionValid, false);
            layer->OnParentChanged(true);
            delta -= layer->NodesCount();
        }
    };
    switch (change.Action) {
        case NotifyCollectionChangedAction::Add: takeIn(change.NewItems); break;
        case NotifyCollectionChangedAction::Remove: letGo(change.OldItems); break;
        case NotifyCollectionChangedAction::Replace:
            // The replaced layer leaves and the new one joins, so that neither is left half attached.
            letGo(change.OldItems);
            takeIn(change.NewItems);
            break;
        case NotifyCollectionChangedAction::Move:
            for (const auto& item : change.NewItems) {
                auto layer = ItemLayer(item);
                if (layer && !layer->HasFlag(NodeFlags::AddSilently)) silent = false;
            }
            break;
        case NotifyCollectionChangedAction::Reset: silent = false; break;
        default: throw ArgumentOutOfRangeException("Action");
    }
    m_nodesCount += delta;
    RaisePropertyChanged(Pca::NodesCount());
    for (Layer* ancestor = ParentLayer(); ancestor; ancestor = ancestor->ParentLayer()) ancestor->m_nodesCount += delta;
    if (!silent) OnChildrenChanged();
}

void Layer::UpdateNewChildLayer(Layer& child) {
    if (&child == this) return; // the children list refuses this before it changes
    bool keepTransform = child.HasFlag(NodeFlags::KeepTransformOnAdd);
    bool silent = child.HasFlag(NodeFlags::AddSilently);
    child.SetFlag(NodeFlags::KeepTransformOnAdd, false);
    child.SetFlag(NodeFlags::AddSilently, false);
    std::optional<Maths::Matrix> remembered;
    if (child.Parent() || keepTransform) remembered = child.RenderTransform();
    if (child.Parent() != this) {
        if (Node* old = child.Parent()) old->RemoveChildNode(child);
        child.SetParentLink(this);
        child.OnParentChanged(silent);
    }
    if (remembered) child.SetRenderTransform(*remembered);
}

bool Layer::RemoveChildNode(Node& child) {
    auto* layer = dynamic_cast<Layer*>(&child);
    return layer && m_layers->Remove(*layer);
}

void Layer::OnParentChanged(bool silent) {
    UpdateTreeFlags();
    if (silent) {
        ClearBoundsCache();
        return;
    }
    RaisePropertyChanged(Pca::Parent());
    SetDirty();
}

void Layer::OnChildrenChanged() {
    SetLayoutFlag(LayoutFlags::HasMasksInsideComputed, false);
    ClearTreePositions(*this);
    ClearRenderCache();
}

void Layer::TryClearLayoutProperties() {
    if (!CanLayout()) m_layoutProperties.reset();
}

// ---- Invalidation

void Layer::ClearBoundsCache() {
    ClearNodeCaches();
    for (const auto& child : Layers()) child->ClearBoundsCache();
}

void Layer::ClearRenderCache() {
    if (Layer* parent = ParentLayer()) parent->ClearRenderCache();
    ReleaseUnmanagedResources();
}

void Layer::ClearRenderCacheAndBoundsForAllParents() {
    ClearNodeCaches();
    if (Layer* parent = ParentLayer()) parent->ClearRenderCacheAndBoundsForAllParents();
    ReleaseUnmanagedResources();
}

void Layer::ClearRenderAndBoundsForAllChildren() {
    ClearNodeCaches();
    ReleaseUnmanagedResources();
    for (const auto& child : Layers()) child->ClearRenderAndBoundsForAllChildren();
}

void Layer::SetDirty() {
    if (InsideShapeGroup()) {
        Layer* target = nullptr;
        for (Layer* p = ParentLayer(); p; p = p->ParentLayer()) {
            if (p->Kind() == LayerKind::ShapeGroup) target = p;
        }
        if (!target) return;
        if (Layer* parent = target->ParentLayer()) parent->ClearRenderCacheAndBoundsForAllParents();
        target->ClearRenderAndBoundsForAllChildren();
        return;
    }
    if (InsideMask()) {
        Layer* target = nullptr;
        for (Layer* p = ParentLayer(); p && p->Kind() != LayerKind::Page; p = p->ParentLayer()) {
            if (p->IsMask()) target = p;
        }
        if (target) target->ClearRenderAndBoundsForAllChildren();
        return;
    }
    if (Layer* parent = ParentLayer()) parent->ClearRenderCacheAndBoundsForAllParents();
    ClearRenderAndBoundsForAllChildren();
}

Layer* Layer::FirstNonMaskAncestorForDirty() {
    Layer* current = this;
    while (current->IsMask()) {
        Layer* parent = current->ParentLayer();
        if (!parent) break;
        current = parent;
    }
    return current;
}

void Layer::OnTransformChanged(bool moveOnly) {
    if (IsMask()) {
        // A mask's move changes the rendering of the siblings it clips.
        FirstNonMaskAncestorForDirty()->SetDirty();
    } else if (moveOnly) {
        ClearBoundsCache();
        if (Layer* parent = ParentLayer()) parent->ClearRenderCacheAndBoundsForAllParents();
    } else {
        SetDirty();
    }
    RaisePropertyChanged(Pca::Transform());
}

void Layer::OnSizeChanged(const SizeChange& change) {
    Node::OnSizeChanged(change);
    if (HasAny(change.Reason, ResizeReasons::Initialization | ResizeReasons::Silent)) return;
    if (IsMask()) FirstNonMaskAncestorForDirty()->SetDirty();
    ClearNodeCaches();
    // The ancestors' bounds depend on this size as well as their raster caches.
    if (Layer* parent = ParentLayer()) parent->ClearRenderCacheAndBoundsForAllParents();
    ReleaseUnmanagedResources();
}

void Layer::OnLayerChanged(int reason) {
    try {
        if (IsDisposed()) return;
        auto doc = Document();
        if (!doc || doc->Loading().IsBlocked()) return;
        IRenderServiceBase* render = doc->RenderService();
        if (!render || !NodeRenderingExtensions::IsOnScreen(*this, render->VisibleArea())) return;
        render->Refresh(reason);
    } catch (const std::exception& e) {
        Logger::Log(e);
    }
}

void Layer::Affect(bool operationPerformed) {
    if (!operationPerformed) return;
    std::weak_ptr<Layer> weak = std::static_pointer_cast<Layer>(shared_from_this());
    GlThread::PushOrRun([weak] {
        auto layer = weak.lock();
        if (!layer) return;
        auto doc = layer->Document();
        if (doc && doc->ComponentsService()) doc->ComponentsService()->TryPushAsComponentChange(*layer);
    });
}

void Layer::OnAttachedToTree() {
    auto doc = Document();
    if (doc && doc->PrototypingService()) doc->PrototypingService()->TryRegisterConnection(*this);
}

void Layer::OnDetachedFromTree() {
    auto doc = Document();
    if (doc && doc->PrototypingService()) doc->PrototypingService()->UnregisterConnection(*this);
}

void Layer::ReleaseUnmanagedResources() {
    for (auto& cache : m_renderCaches) cache.reset();
}

void Layer::Dispose(bool disposing) {
    ReleaseUnmanagedResources();
    m_layersSubscription.Reset();
    if (disposing) {
        std::vector<std::shared_ptr<Layer>> children;
        for (const auto& child : Layers()) children.push_back(child);
        for (const auto& child : children) child->Dispose();
        Layers().Dispose();
        for (const auto& child : children) {
            if (child->Parent() == this) child->SetParentLink(nullptr);
        }
        SetParentLink(nullptr);
    }
    SetInsideDocument(false);
}

} // namespace Ostrel::Vaz
