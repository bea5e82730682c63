#include "undo/TreeStates.h"

#include "app/logging/Logger.h"
#include "model/DocumentLayer.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/LayerFlags.h"
#include "model/PageLayer.h"
#include "model/StyledLayer.h"
#include "model/components/InstanceLayer.h"
#include "model/layout/NestedFrameInfo.h"
#include "platform/ui/contracts/PropertyChangedEventArgs.h"
#include "style/VazStyle.h"
#include "undo/HandlerTable.h"
#include "undo/LayerLookup.h"
#include "undo/MakeState.h"

namespace Ostrel::Undo {

using namespace UndoBase;
using Vaz::Layer;

std::shared_ptr<Layer> FindLayer(IUndoDoc& doc, const Guid& id) { return doc.DocumentRoot().LayersBag().Get(id); }

// ---- Factories

StatePtr MakeState::Tree(Layer& layer, Op& op) {
    auto* parent = layer.ParentLayer();
    if (layer.InsideInstance() || layer.Kind() == Vaz::LayerKind::Page || !parent) return nullptr;
    layer.Affect(op.IsPerformed);
    return std::make_shared<const TreeState>(layer.Id(), parent->Layers().IndexOf(layer), parent->Id());
}

namespace {
StatePtr MakeCreate(Layer& layer, MakeState::Op& op, bool withChildren) {
    auto* parent = layer.ParentLayer();
    if (parent) parent->Affect(op.IsPerformed);
    auto copy = layer.Clone(layer.Document(), true, false);
    if (!withChildren) copy->Layers().Clear();
    int index = parent ? parent->Layers().IndexOf(layer) : -1;
    return std::make_shared<const CreateState>(std::move(copy), index, parent ? parent->Id() : Guid());
}
} // namespace

StatePtr MakeState::Create(Layer& layer, Op& op) { return MakeCreate(layer, op, true); }
StatePtr MakeState::CreateWithoutChilds(Layer& layer, Op& op) { return MakeCreate(layer, op, false); }

StatePtr MakeState::Delete(Layer& layer, Op& op) {
    if (auto* parent = layer.ParentLayer()) parent->Affect(op.IsPerformed);
    return std::make_shared<const DeleteState>(layer.Id());
}

// Comments are not kept by this build, so there is nothing to unregister before the deletion.
StatePtr MakeState::DeleteAndUnregister(Layer& layer, Op& op) { return Delete(layer, op); }

namespace {
int PageIndex(Vaz::PageLayer& page) {
    auto* parent = page.Parent();
    auto* root = dynamic_cast<Layer*>(parent);
    return root ? root->Layers().IndexOf(page) : -1;
}
std::shared_ptr<Vaz::PageLayer> CopyPage(Vaz::PageLayer& page, bool withChildren) {
    auto copy = std::dynamic_pointer_cast<Vaz::PageLayer>(page.Clone(page.Document(), true, false));
    if (!copy) throw InvalidCastException("The copy of a page is not a page");
    copy->SetIsComponentPage(page.IsComponentPage());
    if (!withChildren) copy->Layers().Clear();
    return copy;
}
} // namespace

StatePtr MakeState::PageCreate(Vaz::PageLayer& page, bool select) {
    return std::make_shared<const PageCreateState>(CopyPage(page, false), PageIndex(page), select);
}
StatePtr MakeState::PageCreateWithChildren(Vaz::PageLayer& page) {
    return std::make_shared<const PageCreateState>(CopyPage(page, true), PageIndex(page), true);
}
StatePtr MakeState::PageMove(Vaz::PageLayer& page) {
    return std::make_shared<const PageMoveState>(page.Id(), PageIndex(page));
}
StatePtr MakeState::PageDelete(Vaz::PageLayer& page) { return std::make_shared<const PageDeleteState>(page.Id()); }
StatePtr MakeState::IsComponentPage(Vaz::PageLayer& page) {
    return std::make_shared<const IsComponentPageState>(page.Id(), page.IsComponentPage());
}

// ---- Handlers

namespace {

bool IsSelfOrAncestorOf(const Layer& layer, const Layer& of) {
    for (const Layer* node = &of; node; node = node->ParentLayer())
        if (node == &layer) return true;
    return false;
}

void RaiseHasAppliedMasks(Layer& parent) {
    static const PropertyChangedEventArgs args("HasAppliedMasks");
    for (const auto& child : parent.Layers()) child->RaisePropertyChanged(args);
}

// The parent of a re-created layer whose parent is gone: a page named "Recovery" (the current or the first
// page), or a new one when the document has no page.
// A group that stands for a nested frame a format could not keep becomes that frame again, under the
// group's id and with its children; the group is disposed. Any other layer is returned as it is.
std::shared_ptr<Layer> AsNestedFrame(const std::shared_ptr<Layer>& layer) {
    auto info = std::dynamic_pointer_cast<const Vaz::NestedFrameInfo>(layer->Info());
    if (!info || !Vaz::GroupLayer::IsExactly(*layer)) return layer;
    auto& group = static_cast<Vaz::GroupLayer&>(*layer);
    auto frame = std::make_shared<Vaz::FrameLayer>(group.Document());
    frame->SetId(group.Id());
    frame->SetName(group.Name());
    frame->SetTransform(group.Transform());
    frame->SetSize(group.Size());
    for (auto flag :
         {Vaz::LayerFlags::Hidden, Vaz::LayerFlags::Locked, Vaz::LayerFlags::IsNameFixed, Vaz::LayerFlags::IsMask,
          Vaz::LayerFlags::IgnoreMask, Vaz::LayerFlags::FixPosition, Vaz::LayerFlags::LayoutFixPos})
        frame->SetLayerFlag(flag, group.HasLayerFlag(flag));
    frame->SetFlows(group.Flows());
    frame->Style().ApplyPropertiesFrom(group.Style());
    frame->SetHasBackground(info->HasBackgroundColor);
    frame->SetIncludeBackgroundColorInExport(info->IncludeBackgroundColorInExport);
    frame->SetLayerFlag(Vaz::LayerFlags::ClipContent, info->ClipContent);
    frame->SetBackgroundColor(info->BackgroundColor);
    if (info->ColorVariable) frame->SetColorVariable(info->ColorVariable);
    if (info->PrototypeViewport) frame->SetPrototypeViewport(info->PrototypeViewport);
    if (info->Layouts) frame->SetLayouts(info->Layouts);
    frame->SetInfo(info->Info);
    while (group.Layers().Count() > 0) {
        auto child = group.Layers().At(0);
        group.Layers().Remove(*child);
        frame->Layers().Add(child);
    }
    group.Dispose();
    return frame;
}

std::shared_ptr<Layer> RecoveryParent(IUndoDoc& doc) {
    auto page = doc.SelectedPage();
    auto pages = doc.DocumentRoot().Pages();
    if (!page && !pages.empty()) page = pages.front();
    if (!page) {
        auto created = std::make_shared<Vaz::PageLayer>(doc.DocumentRoot().Document());
        created->SetName("Recovery");
        doc.DocumentRoot().AddPage(created);
        return created;
    }
    if (page->Name() != "Recovery") throw InvalidOperationException("Parent not found");
    return page;
}

void RebuildInstances(Layer& layer) {
    if (auto* instance = dynamic_cast<Vaz::InstanceLayer*>(&layer)) {
        instance->Rebuild();
        return;
    }
    for (const auto& child : layer.Layers())
        if (!child->InsideInstance()) RebuildInstances(*child);
}

void RefreshLinks(Layer& layer) {
    if (auto* styled = dynamic_cast<Vaz::StyledLayer*>(&layer)) styled->RefreshLink();
    for (const auto& child : layer.Layers()) RefreshLinks(*child);
}

} // namespace

void CreateHandler::ApplyState(const CreateState& s) {
    if (FindLayer(Doc(), s.Layer->Id())) return;
    auto clone = AsNestedFrame(s.Layer->Clone(Doc().DocumentRoot().Document(), true, false));
    auto parent = FindLayer(Doc(), s.ParentId);
    if (!parent) parent = RecoveryParent(Doc());
    parent->Layers().Insert(s.Index, clone);
    RefreshLinks(*clone);
    RebuildInstances(*clone);
    if (clone->IsMask() || clone->IgnoreMask()) RaiseHasAppliedMasks(*parent);
    AffectAndRefreshRender(*parent);
}

bool CreateHandler::IsValid(const CreateState& s) {
    auto layer = FindLayer(Doc(), s.Layer->Id());
    if (!layer) return true;
    auto* parent = layer->ParentLayer();
    return parent && parent->Layers().IndexOf(*layer) == s.Index;
}

void TreeHandler::ApplyState(const TreeState& s) {
    auto layer = GetLayer(Doc(), s.Id);
    auto parent = GetLayer(Doc(), s.ParentId);
    // A layer never becomes its own descendant.
    if (IsSelfOrAncestorOf(*layer, *parent)) return;
    auto* oldParent = layer->ParentLayer();
    int index = oldParent ? oldParent->Layers().IndexOf(*layer) : -1;
    if (oldParent != parent.get() || index < 0) {
        parent->Layers().Insert(s.Index, layer);
        AffectAndRefreshRender(*parent);
        if (oldParent) AffectAndRefreshRender(*oldParent);
        return;
    }
    if (s.Index == index || s.Index >= parent->Layers().Count() || s.Index < 0) return;
    parent->Layers().Move(index, s.Index);
    AffectAndRefreshRender(*parent);
}

bool TreeHandler::IsValid(const TreeState& s) {
    auto layer = FindLayer(Doc(), s.Id);
    if (!layer) return true;
    auto* parent = layer->ParentLayer();
    return parent && parent->Layers().IndexOf(*layer) == s.Index;
}

namespace {

class DeleteHandler : public StateHandlerBase<DeleteState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const DeleteState& s) override {
        auto layer = GetLayer(Doc(), s.Id);
        auto* parent = layer->ParentLayer();
        if (!parent) return;
        parent->Layers().Remove(*layer);
        AffectAndRefreshRender(*parent);
    }
};

class PageCreateHandler : public StateHandlerBase<PageCreateState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const PageCreateState& s) override {
        for (const auto& page : Doc().DocumentRoot().Pages()) {
            if (page->Id() != s.Page->Id()) continue;
            Logger::Log("Page already exists", LogStatus::Fail, "Undo       ");
            return;
        }
        auto page =
            std::dynamic_pointer_cast<Vaz::PageLayer>(s.Page->Clone(Doc().DocumentRoot().Document(), true, false));
        if (!page) throw InvalidCastException("The copy of a page is not a page");
        page->SetIsComponentPage(s.Page->IsComponentPage());
        page->SetIsVisible(false);
        if (page->Name() == "Symbols") page->SetName("Components");
        if (s.Index < 0)
            Doc().DocumentRoot().AddPage(page);
        else
            Doc().DocumentRoot().InsertPage(s.Index, page);
        if (s.Select) Doc().SetSelectedPage(page);
    }
};

class PageMoveHandler : public StateHandlerBase<PageMoveState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const PageMoveState& s) override {
        auto page = GetLayer<Vaz::PageLayer>(Doc(), s.Id);
        auto& pages = Doc().DocumentRoot().Layers();
        int index = pages.IndexOf(*page);
        if (index >= 0 && index != s.Index && s.Index >= 0 && s.Index < pages.Count()) pages.Move(index, s.Index);
    }
};

class PageDeleteHandler : public StateHandlerBase<PageDeleteState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const PageDeleteState& s) override {
        auto page = GetLayer<Vaz::PageLayer>(Doc(), s.Id);
        auto pages = Doc().DocumentRoot().Pages();
        int index = Doc().DocumentRoot().Layers().IndexOf(*page);
        std::erase(pages, page);
        if (!pages.empty()) {
            int next = std::min(index, static_cast<int>(pages.size()) - 1);
            Doc().SetSelectedPage(pages[static_cast<std::size_t>(std::max(next, 0))]);
        }
        Doc().DocumentRoot().RemovePage(*page);
    }
};

class IsComponentPageHandler : public StateHandlerBase<IsComponentPageState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const IsComponentPageState& s) override {
        GetLayer<Vaz::PageLayer>(Doc(), s.Id)->SetIsComponentPage(s.IsComponentPage);
    }
};

} // namespace

void AddTreeHandlers(HandlerTable& table, IUndoDoc& doc) {
    AddHandler<TreeHandler, TreeState>(table, doc);
    AddHandler<CreateHandler, CreateState>(table, doc);
    AddHandler<DeleteHandler, DeleteState>(table, doc);
    AddHandler<PageCreateHandler, PageCreateState>(table, doc);
    AddHandler<PageMoveHandler, PageMoveState>(table, doc);
    AddHandler<PageDeleteHandler, PageDeleteState>(table, doc);
    AddHandler<IsComponentPageHandler, IsComponentPageState>(table, doc);
}

} // namespace Ostrel::Undo
