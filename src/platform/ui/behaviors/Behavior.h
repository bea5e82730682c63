// Behaviours: small objects a view attaches to one of its elements to add reusable interaction, the list
// that keeps them attached while the element lives in the tree, and Interaction.Behaviors through which
// views and styles reach that list.
#pragma once

#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/core/UIObject.h"

#include <memory>
#include <vector>

namespace Ostrel::UI {

class IBehavior {
public:
    virtual ~IBehavior() = default;
    virtual UIObject* AssociatedObject() const = 0;
    virtual void Attach(UIObject* associatedObject) = 0;
    virtual void Detach() = 0;
};

class Behavior : public UIObject, public IBehavior {
    OSTREL_UI_OBJECT(Behavior, UIObject)

public:
    UIObject* AssociatedObject() const override { return m_associatedObject; }
    // Nothing for the object it already has; an InvalidOperationException while attached to another; an
    // ArgumentNullException for null. Sets the object, then runs OnAttached.
    void Attach(UIObject* associatedObject) override;
    // Runs OnDetaching, then lets go of the object.
    void Detach() override;

    virtual void OnAttached() {}
    virtual void OnDetaching() {}
    virtual void OnAttachedToVisualTree() {}
    virtual void OnDetachedFromVisualTree() {}

private:
    UIObject* m_associatedObject = nullptr;
};

// A behaviour for elements of type T: attaching to anything else fails in OnAttached with "Wrong
// AssociatedObject Type".
template <class T>
class BehaviorOf : public Behavior {
public:
    T* TypedAssociatedObject() const { return dynamic_cast<T*>(AssociatedObject()); }
    void OnAttached() override;
};

namespace Detail {
[[noreturn]] void ThrowWrongAssociatedObjectType();
}

template <class T>
void BehaviorOf<T>::OnAttached() {
    if (AssociatedObject() && !TypedAssociatedObject()) Detail::ThrowWrongAssociatedObjectType();
}

// The behaviours of one element, in the order added; while the list is attached every behaviour in it is
// attached to the same element. Items are UI objects that must be behaviours (checked when added).
class BehaviorCollection final : public INotifyCollectionChanged {
public:
    using Item = std::shared_ptr<UIObject>;

    BehaviorCollection();
    ~BehaviorCollection() override;

    UIObject* AssociatedObject() const { return m_associatedObject; }
    void Attach(UIObject* associatedObject);
    void Detach();
    void AttachedToVisualTree();
    void DetachedFromVisualTree();

    // ---- The list
    std::size_t Count() const { return m_items.size(); }
    const Item& operator[](std::size_t index) const { return m_items.at(index); }
    void Add(Item item);
    void Insert(std::size_t index, Item item);
    void RemoveAt(std::size_t index);
    void Replace(std::size_t index, Item item);
    void Clear();
    CollectionChangedEvent& CollectionChanged() override { return m_changed; }

private:
    IBehavior* VerifiedAttach(const Item& item);
    void OnChanged(const NotifyCollectionChangedEventArgs& e);

    std::vector<Item> m_items;
    // The behaviours as verified and, while attached, attached: index for index with the items.
    std::vector<IBehavior*> m_mirror;
    UIObject* m_associatedObject = nullptr;
    CollectionChangedEvent m_changed;
    Subscription m_self;
    // Guards against changes while the items are walked.
    int m_walking = 0;
};

class Interaction : public UIObject {
    OSTREL_UI_OBJECT(Interaction, UIObject)

public:
    static const AttachedProperty<std::shared_ptr<BehaviorCollection>> BehaviorsProperty;

    // The element's collection, made and attached on first read (what views add behaviours to); the element
    // then attaches its behaviours whenever it enters the visual tree and detaches them when it leaves.
    static std::shared_ptr<BehaviorCollection> GetBehaviors(UIObject* object);
};

} // namespace Ostrel::UI
