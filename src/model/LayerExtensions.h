#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "geometry/Vector2.h"
#include "gfx/SKRect.h"
#include "model/Layer.h"
#include "model/LayerSequence.h"
#include "model/TraverseExtensions.h"
#include "platform/base/Guid.h"
#include "style/StyleEnums.h"

namespace Ostrel {
class ILaunchService;
}
namespace Ostrel::Vaz {
class FrameLayer;
class GroupLayer;
class LayersBag;
struct NestedFrameInfo;
class PathLayer;
} // namespace Ostrel::Vaz

namespace Ostrel::Vaz {

// A lazy sequence of a layer's ancestors (parent first). Each parent link is read when the sequence
// advances to it, so a change of the tree during an enumeration is seen by the rest of it.
template <class T>
class AncestorSequence {
public:
    // Ends the sequence before the first ancestor for which it returns true.
    using StopFn = std::function<bool(Layer&)>;

    class Sentinel {};
    class Iterator {
    public:
        using value_type = std::shared_ptr<T>;
        using difference_type = std::ptrdiff_t;

        Iterator(Layer* from, StopFn stop) : m_cursor(from), m_stop(std::move(stop)) { Advance(); }
        const std::shared_ptr<T>& operator*() const { return m_current; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const Iterator& it, Sentinel) { return it.m_current == nullptr; }

    private:
        void Advance() {
            m_current.reset();
            while (m_cursor) {
                m_cursor = m_cursor->ParentLayer();
                if (!m_cursor || (m_stop && m_stop(*m_cursor))) {
                    m_cursor = nullptr;
                    return;
                }
                if (T* typed = dynamic_cast<T*>(m_cursor)) {
                    m_current = std::shared_ptr<T>(m_cursor->weak_from_this().lock(), typed);
                    return;
                }
            }
        }

        Layer* m_cursor;
        StopFn m_stop;
        std::shared_ptr<T> m_current;
    };

    // from: the layer whose ancestors are walked (null gives an empty sequence).
    AncestorSequence(Layer* from, StopFn stop) : m_from(from), m_stop(std::move(stop)) {}

    Iterator begin() const { return Iterator(m_from, m_stop); }
    Sentinel end() const { return {}; }
    std::vector<std::shared_ptr<T>> ToVector() const {
        std::vector<std::shared_ptr<T>> result;
        for (auto it = begin(); !(it == end()); ++it) result.push_back(*it);
        return result;
    }

private:
    Layer* m_from;
    StopFn m_stop;
};

// The tree walks of a layer: its ancestors, what lies under a point or in a rectangle, and tree order.
// The ancestor chain is the parent, its parent and so on while each is a layer; the layer itself is not
// part of it. Render thread.
class LayerExtensions {
public:
    LayerExtensions() = delete;

    // Hit tolerance of GetNodesUnderPoint, in document units.
    static constexpr float PointTolerance = 6.0f;

    // ---- Ancestors ("a T" includes subclasses of T)
    // The nearest ancestor that is a T, or null.
    template <class T>
    static std::shared_ptr<T> GetParent(const Layer& layer) {
        auto it = GetParents<T>(layer).begin();
        return *it;
    }
    // The farthest ancestor that is a T, or null.
    template <class T>
    static std::shared_ptr<T> GetTopParent(const Layer& layer) {
        std::shared_ptr<T> top;
        for (const auto& parent : GetParents<T>(layer)) top = parent;
        return top;
    }
    template <class T>
    static bool HasParent(const Layer& layer) {
        return GetParent<T>(layer) != nullptr;
    }
    // Every ancestor that is a T, nearest first.
    template <class T = Layer>
    static AncestorSequence<T> GetParents(const Layer& layer) {
        return AncestorSequence<T>(const_cast<Layer*>(&layer), {});
    }
    // The ancestors while each is exactly a plain group or exactly a boolean shape group.
    static AncestorSequence<Layer> GetParentGroups(const Layer& layer);
    // The ancestors up to (not including) the first that is exactly a page, or to the end of the chain.
    static AncestorSequence<Layer> GetParentsUpToPage(const Layer& layer);
    // Empty when the predicate fails for the layer itself; otherwise the ancestors while it holds.
    static AncestorSequence<Layer> GetParentsWithCondition(const Layer& layer, std::function<bool(Layer&)> predicate);

    // ---- Hit queries
    // The Ts under a document-space point, top-most first. A layer that is hidden, inside a boolean shape
    // group, off screen for visibleArea or missed by the point (tolerance 6) hides its whole subtree.
    template <class T = Layer>
    static std::vector<std::shared_ptr<T>> GetNodesUnderPoint(const std::shared_ptr<Layer>& root,
                                                              const gfx::SKRect& visibleArea, float x, float y) {
        std::vector<std::shared_ptr<Layer>> hits =
            TraverseExtensions::TraverseStopOnNotCondition<Layer>(root, PointCondition(visibleArea, x, y)).ToVector();
        std::vector<std::shared_ptr<T>> result;
        for (auto& layer : OrderByTreeIndexDescending(std::move(hits)))
            if (T* typed = dynamic_cast<T*>(layer.get())) result.push_back(std::shared_ptr<T>(layer, typed));
        return result;
    }
    // The Ts of the subtree (root, hidden and locked layers included) whose outlined bounds overlap or
    // contain the rectangle, edges included.
    template <class T = Layer>
    static LayerSequence<T> GetRectIntersectedNodes(const std::shared_ptr<Layer>& root, const gfx::SKRect& rect) {
        return TraverseExtensions::Traverse<T>(
            root, std::function<bool(T&)>([rect](T& layer) { return BoundsMeet(layer, rect); }));
    }

    // ---- Tree order (stable: equal positions keep their input order)
    // Drawing order: element by element, smaller index first, an ancestor before its descendants.
    template <class T>
    static std::vector<std::shared_ptr<T>> OrderByTreeIndex(std::vector<std::shared_ptr<T>> layers) {
        return Sorted(std::move(layers), [](const auto& a, const auto& b) { return CompareIndex(a, b) < 0; });
    }
    // Top-most first, children before their parents.
    template <class T>
    static std::vector<std::shared_ptr<T>> OrderByTreeIndexDescending(std::vector<std::shared_ptr<T>> layers) {
        return Sorted(std::move(layers), [](const auto& a, const auto& b) { return CompareIndex(a, b) > 0; });
    }
    // Parents before their children, the top-most sibling first.
    template <class T>
    static std::vector<std::shared_ptr<T>> OrderByTreePosition(std::vector<std::shared_ptr<T>> layers) {
        return Sorted(std::move(layers), [](const auto& a, const auto& b) { return ComparePosition(a, b) < 0; });
    }
    // Bottom-most first, children before their parents.
    template <class T>
    static std::vector<std::shared_ptr<T>> OrderByTreePositionDescending(std::vector<std::shared_ptr<T>> layers) {
        return Sorted(std::move(layers), [](const auto& a, const auto& b) { return ComparePosition(a, b) > 0; });
    }

    // ---- Place of a layer
    // The top-level frame (standing directly on a page) that holds the layer, or null.
    static std::shared_ptr<Layer> GetRootFrame(Layer& layer);
    // The component the layer belongs to (a component gives itself), or null.
    static std::shared_ptr<Layer> GetComponentOfLayer(Layer& layer);
    // The outermost instance at or above the layer, or null.
    static std::shared_ptr<Layer> GetTopInstance(Layer& layer);

    // ---- Components
    // Exactly an instance built from exactly that component.
    static bool IsInstanceOf(const Layer* instance, const Layer* component);
    // The id path naming the layer for selection and navigation.
    static std::vector<Guid> GetNodeSelectionIdArray(const Layer& layer);
    // The layer a selection id path names: the registered layer of the first id or, when that is an instance
    // and more ids follow, the layer they name inside it (the instance itself when they name none). Null for
    // an empty path or an unknown first id.
    static std::shared_ptr<Layer> GetNodeByIdArray(std::span<const Guid> ids, const LayersBag& registry);

    // ---- Lines (a path layer of exactly two straight vertices in the unit square of its box)
    static bool IsLine(const Layer* layer);
    // Puts the two vertices at the box points matching the direction from (x1, y1) to (x2, y2).
    static void SetLinePoints(PathLayer& layer, float x1, float y1, float x2, float y2);
    // One end in parent space, or in document space with useRenderTransform; (0, 0) without vertices.
    static Vector2 GetLinePointPosition(const PathLayer* layer, bool first, bool useRenderTransform);
    static float GetLineLength(const PathLayer* layer);
    // Radians, −π to π; positive turns towards +y.
    static float GetLineAngle(const PathLayer* layer);
    // The unit-square mirror of a flipped layer (horizontal wins), or none.
    static std::optional<Maths::Matrix> GetFlipMatrix(const Layer& layer);

    // ---- Style and content
    static BlendingMode GetBlendMode(const Layer& layer);
    static bool IsNodeWithTint(const Layer& layer);
    // A styled layer outside boolean shape groups whose style has an image fill.
    static bool IsNodeWithSpriteInFill(const Layer* layer);
    // The name begins with "https://" or "tarnex-ostrel://" and the layer has no children or is locked.
    static bool IsHyperlink(const Layer& layer);
    // Opens a link layer's address through the launch service; false (nothing opened) for any layer that
    // is not a link, or whose address is not a well-formed link of those two schemes.
    static bool OpenHyperlink(const Layer& layer, ILaunchService& launcher);
    static bool CanChangeBooleanOperation(const Layer& layer);

    // ---- Several layers
    // The union of the layers' boxes of that kind (IEEE: NaN spreads); (0, 0, 0, 0) for none.
    static gfx::SKRect GetBounds(const std::vector<std::shared_ptr<Layer>>& layers, BoundsType type);
    // The container's children that the frame covers (edges open), not the frame itself, not components,
    // not those containing it whole.
    static std::vector<std::shared_ptr<Layer>> GetNodesUnderFrame(const Layer& frame, const Layer& container);
    // The frame a group stored with nested-frame data stands for: a new frame, in no tree, that takes the
    // group's state, style, place, size and copies of its children with their ids, then the frame
    // settings of the record (background, provenance, export and clipping flags, prototype viewport,
    // layout grids when there are any, and auto layout). The caller disposes the group.
    static std::shared_ptr<FrameLayer> ConvertToNestedFrame(GroupLayer& group, const NestedFrameInfo& info);

private:
    static std::function<bool(Layer&)> PointCondition(const gfx::SKRect& visibleArea, float x, float y);
    static bool BoundsMeet(const Layer& layer, const gfx::SKRect& rect);
    static int CompareIndex(const std::vector<int>& a, const std::vector<int>& b);
    static int ComparePosition(const std::vector<int>& a, const std::vector<int>& b);

    template <class T, class Less>
    static std::vector<std::shared_ptr<T>> Sorted(std::vector<std::shared_ptr<T>> layers, Less less) {
        // Positions are read once per layer; the cached vectors stay put while nothing changes the tree.
        std::vector<std::pair<const std::vector<int>*, std::shared_ptr<T>>> keyed;
        keyed.reserve(layers.size());
        for (auto& layer : layers) keyed.emplace_back(&layer->TreePosition(), std::move(layer));
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&less](const auto& a, const auto& b) { return less(*a.first, *b.first); });
        layers.clear();
        for (auto& [key, layer] : keyed) layers.push_back(std::move(layer));
        return layers;
    }
};

} // namespace Ostrel::Vaz
