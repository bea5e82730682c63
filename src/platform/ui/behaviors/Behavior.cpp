#include "platform/ui/behaviors/Behavior.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/styling/StylingData.h"
#include "platform/ui/tree/Visual.h"

#include <algorithm>

namespace Ostrel::UI {

namespace {
constexpr const char* BehaviorAttachedElsewhere =
    "An instance of a behavior cannot be attached to more than one object at a time.";
}

namespace Detail {
void ThrowWrongAssociatedObjectType() { throw InvalidOperationException("Wrong AssociatedObject Type"); }
} // namespace Detail

OSTREL_UI_OBJECT_IMPL(Behavior) {}

void Behavior::Attach(UIObject* associatedObject) {
    if (associatedObject == m_associatedObject) return;
    if (m_associatedObject) throw InvalidOperationException(BehaviorAttachedElsewhere);
    if (!associatedObject) throw ArgumentNullException("associatedObject");
    m_associatedObject = associatedObject;
    OnAttached();
}

void Behavior::Detach() {
    OnDetaching();
    m_associatedObject = nullptr;
}

// ---- BehaviorCollection

namespace {

// Fails a change of a list while it is walked.
struct BehaviorWalk {
    explicit BehaviorWalk(int& count) : m_count(count) { ++m_count; }
    ~BehaviorWalk() { --m_count; }
    int& m_count;
};

} // namespace

BehaviorCollection::BehaviorCollection() {
    m_self = m_changed.Subscribe(
        [this](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) { OnChanged(e); });
}

BehaviorCollection::~BehaviorCollection() = default;

void BehaviorCollection::Attach(UIObject* associatedObject) {
    if (associatedObject == m_associatedObject) return;
    if (m_associatedObject) throw InvalidOperationException(BehaviorAttachedElsewhere);
    m_associatedObject = associatedObject;
    BehaviorWalk walk(m_walking);
    for (const auto& item : m_items) {
        auto* behavior = dynamic_cast<IBehavior*>(item.get());
        if (!behavior) throw InvalidCastException("The item is not a behavior.");
        behavior->Attach(associatedObject);
    }
}

void BehaviorCollection::Detach() {
    {
        BehaviorWalk walk(m_walking);
        for (const auto& item : m_items) {
            auto* behavior = dynamic_cast<IBehavior*>(item.get());
            if (behavior && behavior->AssociatedObject()) behavior->Detach();
        }
    }
    m_associatedObject = nullptr;
    m_mirror.clear();
}

void BehaviorCollection::AttachedToVisualTree() {
    BehaviorWalk walk(m_walking);
    for (const auto& item : m_items) {
        if (auto* behavior = dynamic_cast<Behavior*>(item.get())) behavior->OnAttachedToVisualTree();
    }
}

void BehaviorCollection::DetachedFromVisualTree() {
    BehaviorWalk walk(m_walking);
    for (const auto& item : m_items) {
        auto* behavior = dynamic_cast<Behavior*>(item.get());
        if (behavior && behavior->AssociatedObject()) behavior->OnDetachedFromVisualTree();
    }
}

void BehaviorCollection::Add(Item item) { Insert(m_items.size(), std::move(item)); }

void BehaviorCollection::Insert(std::size_t index, Item item) {
    if (m_walking) throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    index = std::min(index, m_items.size());
    m_items.insert(m_items.begin() + std::ptrdiff_t(index), item);
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs::Added(std::any(item), int(index)));
}

void BehaviorCollection::RemoveAt(std::size_t index) {
    if (m_walking) throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    Item old = m_items.at(index);
    m_items.erase(m_items.begin() + std::ptrdiff_t(index));
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs::Removed(std::any(old), int(index)));
}

void BehaviorCollection::Replace(std::size_t index, Item item) {
    if (m_walking) throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    Item old = std::exchange(m_items.at(index), item);
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs::Replaced(std::any(item), std::any(old), int(index)));
}

void BehaviorCollection::Clear() {
    if (m_walking) throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    m_items.clear();
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs{});
}

IBehavior* BehaviorCollection::VerifiedAttach(const Item& item) {
    auto* behavior = dynamic_cast<IBehavior*>(item.get());
    if (!behavior) throw InvalidOperationException("Only IBehavior types are supported in a BehaviorCollection.");
    if (std::find(m_mirror.begin(), m_mirror.end(), behavior) != m_mirror.end())
        throw InvalidOperationException("Cannot add an instance of a behavior to a BehaviorCollection more than once.");
    if (m_associatedObject) behavior->Attach(m_associatedObject);
    return behavior;
}

void BehaviorCollection::OnChanged(const NotifyCollectionChangedEventArgs& e) {
    auto itemOf = [](const std::any& a) { return std::any_cast<Item>(a); };
    switch (e.Action) {
        case NotifyCollectionChangedAction::Reset:
            for (IBehavior* behavior : m_mirror) {
                if (behavior->AssociatedObject()) behavior->Detach();
            }
            m_mirror.clear();
            for (const auto& item : m_items) m_mirror.push_back(VerifiedAttach(item));
            break;
        case NotifyCollectionChangedAction::Add: {
            // Only the first new item of a notice.
            IBehavior* behavior = VerifiedAttach(itemOf(e.NewItems.front()));
            size_t at = std::min(size_t(std::max(0, e.NewStartingIndex)), m_mirror.size());
            m_mirror.insert(m_mirror.begin() + std::ptrdiff_t(at), behavior);
            break;
        }
        case NotifyCollectionChangedAction::Remove: {
            size_t at = size_t(std::max(0, e.OldStartingIndex));
            if (at >= m_mirror.size()) break; // never read past the mirror
            if (m_mirror[at]->AssociatedObject()) m_mirror[at]->Detach();
            m_mirror.erase(m_mirror.begin() + std::ptrdiff_t(at));
            break;
        }
        case NotifyCollectionChangedAction::Replace: {
            size_t at = e.OldStartingIndex == -1 ? 0 : size_t(e.OldStartingIndex);
            if (at < m_mirror.size() && m_mirror[at]->AssociatedObject()) m_mirror[at]->Detach();
            IBehavior* behavior = VerifiedAttach(itemOf(e.NewItems.front()));
            if (at < m_mirror.size())
                m_mirror[at] = behavior;
            else
                m_mirror.push_back(behavior);
            break;
        }
        case NotifyCollectionChangedAction::Move: break;
    }
}

// ---- Interaction

namespace {

// The visual-tree handlers an element carries for its behaviours: the initial pair (collections made by
// views: attach on entering, detach on leaving) or the runtime pair (assigned collections: forward only).
// Setting one pair drops the other, so an element never carries a handler twice.
struct BehaviorTreeHandlers {
    Subscription attached, detached;
};

void SetVisualTreeHandlers(UIObject* object, bool initial) {
    auto* visual = dynamic_cast<Visual*>(object);
    if (!visual) return;
    auto handlers = std::make_shared<BehaviorTreeHandlers>();
    handlers->attached =
        visual->AttachedToVisualTree().Subscribe([visual, initial](const VisualTreeAttachmentEventArgs&) {
            auto behaviors = Interaction::GetBehaviors(visual);
            if (initial) behaviors->Attach(visual);
            behaviors->AttachedToVisualTree();
        });
    handlers->detached =
        visual->DetachedFromVisualTree().Subscribe([visual, initial](const VisualTreeAttachmentEventArgs&) {
            auto behaviors = Interaction::GetBehaviors(visual);
            behaviors->DetachedFromVisualTree();
            if (initial) behaviors->Detach();
        });
    visual->Styling().behaviorHandlers = std::move(handlers);
}

} // namespace

const AttachedProperty<std::shared_ptr<BehaviorCollection>> Interaction::BehaviorsProperty{"Behaviors",
                                                                                           Owner<Interaction>};

OSTREL_UI_OBJECT_IMPL(Interaction) {
    PropertyRegistry::Register(BehaviorsProperty);
    BehaviorsProperty.AddClassHandler(UIObject::StaticType(),
                                      [](UIObject& sender, const UIPropertyChangedEventArgs& e) {
                                          auto oldCollection = e.OldValue.GetObject<BehaviorCollection>();
                                          auto newCollection = e.NewValue.GetObject<BehaviorCollection>();
                                          if (oldCollection == newCollection) return;
                                          if (oldCollection && oldCollection->AssociatedObject())
                                              oldCollection->Detach();
                                          if (newCollection) {
                                              newCollection->Attach(&sender);
                                              SetVisualTreeHandlers(&sender, false);
                                          }
                                      });
}

std::shared_ptr<BehaviorCollection> Interaction::GetBehaviors(UIObject* object) {
    if (!object) throw ArgumentNullException("obj");
    StaticType();
    if (auto existing = object->GetValue(BehaviorsProperty)) return existing;
    auto collection = std::make_shared<BehaviorCollection>();
    object->SetValue(BehaviorsProperty, collection);
    SetVisualTreeHandlers(object, true);
    return collection;
}

} // namespace Ostrel::UI
