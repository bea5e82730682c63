#pragma once

#include <memory>
#include <vector>

#include "editing/adorners/Adorner.h"
#include "render/Forward.h"

namespace Ostrel::Adorners {

// The hit and order queries of the overlay tree. Render thread.
class AdornerQueries {
public:
    AdornerQueries() = delete;

    // The top-most T under the document point (x, y), or null. Only visible, hit-testable adorners that are
    // on screen for the view port's visible area are entered (one that is not hides its subtree); of those
    // whose ContainsPoint (point, tolerance) holds, the one drawn last that is a T wins.
    template <class T = Adorner>
    static std::shared_ptr<T> GetTopAdornerNodeUnderPoint(const std::shared_ptr<Adorner>& root,
                                                          const Rendering::ViewPort& viewPort, float x, float y,
                                                          float tolerance) {
        for (auto& hit : HitsTopmostFirst(root, viewPort, x, y, tolerance))
            if (T* typed = dynamic_cast<T*>(hit.get())) return std::shared_ptr<T>(std::move(hit), typed);
        return nullptr;
    }

    // By TreePosition compared element by element, descending: the node drawn last first, children before
    // their parents. Stable: equal positions keep their input order.
    static std::vector<std::shared_ptr<Adorner>> AdornersOrderByTreeIndexDescending(
        std::vector<std::shared_ptr<Adorner>> adorners);

private:
    // Every adorner the point query keeps, top-most first.
    static std::vector<std::shared_ptr<Adorner>> HitsTopmostFirst(const std::shared_ptr<Adorner>& root,
                                                                  const Rendering::ViewPort& viewPort, float x, float y,
                                                                  float tolerance);
};

} // namespace Ostrel::Adorners
