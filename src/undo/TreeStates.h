#pragma once

#include <memory>

#include "platform/base/Guid.h"
#include "undo/StateHandlerBase.h"
#include "undo/base/IState.h"

namespace Ostrel::Vaz {
class Layer;
class PageLayer;
} // namespace Ostrel::Vaz

namespace Ostrel::Undo {

// Where a layer sits: its parent and its index among the parent's children.
struct TreeState : UndoBase::StateRecord<TreeState> {
    TreeState(Guid id, int index, Guid parentId) : Id(id), Index(index), ParentId(parentId) {}
    Guid Id;
    int Index;
    Guid ParentId;
    bool operator==(const TreeState&) const = default;
};

// A layer and its subtree as a detached deep copy with every id kept; applying it inserts a fresh clone of
// the copy, so the record can be applied any number of times.
struct CreateState : UndoBase::StateRecord<CreateState> {
    CreateState(std::shared_ptr<Vaz::Layer> layer, int index, Guid parentId)
        : Layer(std::move(layer)), Index(index), ParentId(parentId) {}
    std::shared_ptr<Vaz::Layer> Layer;
    int Index;
    Guid ParentId;
    bool operator==(const CreateState&) const = default;
};

struct DeleteState : UndoBase::StateRecord<DeleteState> {
    explicit DeleteState(Guid id) : Id(id) {}
    Guid Id;
    bool operator==(const DeleteState&) const = default;
};

// A detached copy of a page (with or without its layers); a negative index appends.
struct PageCreateState : UndoBase::StateRecord<PageCreateState> {
    PageCreateState(std::shared_ptr<Vaz::PageLayer> page, int index, bool select)
        : Page(std::move(page)), Index(index), Select(select) {}
    std::shared_ptr<Vaz::PageLayer> Page;
    int Index;
    bool Select;
    bool operator==(const PageCreateState&) const = default;
};

struct PageMoveState : UndoBase::StateRecord<PageMoveState> {
    PageMoveState(Guid id, int index) : Id(id), Index(index) {}
    Guid Id;
    int Index;
    bool operator==(const PageMoveState&) const = default;
};

struct PageDeleteState : UndoBase::StateRecord<PageDeleteState> {
    explicit PageDeleteState(Guid id) : Id(id) {}
    Guid Id;
    bool operator==(const PageDeleteState&) const = default;
};

struct IsComponentPageState : UndoBase::StateRecord<IsComponentPageState> {
    IsComponentPageState(Guid id, bool isComponentPage) : Id(id), IsComponentPage(isComponentPage) {}
    Guid Id;
    bool IsComponentPage;
    bool operator==(const IsComponentPageState&) const = default;
};

class TreeHandler : public StateHandlerBase<TreeState> {
public:
    using StateHandlerBase::ApplyState;
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const TreeState& state) override;
    // No layer with the id, or it sits at the recorded index.
    bool IsValid(const TreeState& state);
};

class CreateHandler : public StateHandlerBase<CreateState> {
public:
    using StateHandlerBase::ApplyState;
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const CreateState& state) override;
    bool IsValid(const CreateState& state);
};

} // namespace Ostrel::Undo
