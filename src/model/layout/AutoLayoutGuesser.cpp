#include "model/layout/AutoLayoutGuesser.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "geometry/Thickness.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/layout/AutoLayoutStrategy.h"

namespace Ostrel::Vaz {

namespace {

float RoundEven(double v) { return static_cast<float>(std::nearbyint(v)); }

bool ShareColumn(const gfx::SKRect& a, const gfx::SKRect& b) {
    return std::fabs(a.left - b.left) < 0.25f * a.Width() + 0.25f * b.Width();
}

bool ShareRow(const gfx::SKRect& a, const gfx::SKRect& b) {
    return std::fabs(a.top - b.top) < 0.25f * a.Height() + 0.25f * b.Height();
}

std::vector<gfx::SKRect> ChildBoxes(const Layer& container) {
    std::vector<gfx::SKRect> rects;
    rects.reserve(static_cast<std::size_t>(container.Layers().Count()));
    for (const auto& child : container.Layers()) rects.push_back(child->BoundsLocal());
    return rects;
}

struct MarginGuess {
    int Alignment = 0; // 0 near, 1 centre, 2 far
    float Padding = 0;
};

// Alignment and padding along one axis from the margins before and after the content.
MarginGuess GuessMargins(float nearMargin, float farMargin, float size) {
    MarginGuess guess;
    float side = farMargin;
    if (std::fabs(nearMargin) < 1e-10f && std::fabs(farMargin) < 1e-10f) {
        guess.Alignment = 0;
    } else if (std::fabs(farMargin - nearMargin) < 1e-10f) {
        guess.Alignment = 1;
    } else if (farMargin > nearMargin) {
        guess.Alignment = farMargin - nearMargin < 0.1f * size ? 1 : 0;
        side = nearMargin;
    } else {
        guess.Alignment = nearMargin - farMargin < 0.1f * size ? 1 : 2;
        side = farMargin;
    }
    float rounded = RoundEven(side);
    guess.Padding = rounded > 0 ? rounded : 0.0f;
    return guess;
}

// The rounded average of the gaps between neighbours along one axis; 0 when negative.
float AverageGap(const std::vector<gfx::SKRect>& rects, bool horizontal) {
    double sum = 0;
    for (std::size_t i = 1; i < rects.size(); ++i)
        sum += horizontal ? rects[i].left - rects[i - 1].right : rects[i].top - rects[i - 1].bottom;
    float gap = RoundEven(sum / static_cast<double>(rects.size() - 1));
    return gap < 0 ? 0.0f : gap;
}

float RoundedMean(double sum, int count) {
    if (count == 0) return 0;
    float mean = RoundEven(sum / count);
    return mean < 0 ? 0.0f : mean;
}

} // namespace

AutoLayoutGuesser::OrientationGuess AutoLayoutGuesser::GuessOrientation(std::span<const gfx::SKRect> rects) {
    if (rects.size() < 2) return {true, false};
    bool column = false;
    bool row = false;
    for (std::size_t a = 0; a < rects.size(); ++a) {
        for (std::size_t b = 0; b < rects.size(); ++b) {
            if (a == b) continue;
            column = column || ShareColumn(rects[a], rects[b]);
            row = row || ShareRow(rects[a], rects[b]);
        }
    }
    if (!column) return {true, false};
    if (!row) return {false, false};
    return {true, true};
}

void AutoLayoutGuesser::GuessAutoLayout(Layer& container, AutoLayoutStrategy& strategy, float largeNudge,
                                        float smallNudge) {
    ILayersCollection& children = container.Layers();
    if (children.Count() == 0) {
        strategy.SetPadding(Maths::Thickness(largeNudge));
        strategy.SetSpacing(smallNudge);
        return;
    }

    std::vector<gfx::SKRect> rects = ChildBoxes(container);
    gfx::SKRect u = rects.front();
    for (const auto& r : rects)
        u = {std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right),
             std::max(u.bottom, r.bottom)};
    OrientationGuess orientation = GuessOrientation(rects);
    bool horizontal = orientation.IsHorizontal;
    bool wrap = orientation.IsWrap;

    // Reading order, keeping the current order among equal keys.
    std::vector<int> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return horizontal ? rects[a].left < rects[b].left : rects[a].top < rects[b].top;
    });
    if (!std::is_sorted(order.begin(), order.end())) {
        std::vector<std::shared_ptr<Layer>> sorted;
        sorted.reserve(order.size());
        for (int i : order) sorted.push_back(children.At(i));
        for (int i = 0; i < static_cast<int>(sorted.size()); ++i) {
            int at = children.IndexOf(*sorted[i]);
            if (at == i) continue;
            sorted[i]->SetFlag(NodeFlags::AddSilently, true);
            children.Move(at, i);
            sorted[i]->SetFlag(NodeFlags::AddSilently, false);
        }
        rects = ChildBoxes(container);
    }

    MarginGuess x = GuessMargins(u.left, container.Width() - u.right, container.Width());
    MarginGuess y = GuessMargins(u.top, container.Height() - u.bottom, container.Height());

    float spacing = 0;
    float wrapSpacing = 0;
    if (rects.size() >= 2) {
        if (!wrap) {
            spacing = AverageGap(rects, horizontal);
        } else {
            double rowSum = 0, columnSum = 0;
            int rowPairs = 0, columnPairs = 0;
            for (std::size_t a = 0; a < rects.size(); ++a) {
                for (std::size_t b = 0; b < rects.size(); ++b) {
                    if (a == b) continue;
                    const gfx::SKRect& ra = rects[a];
                    const gfx::SKRect& rb = rects[b];
                    if (ShareRow(ra, rb)) {
                        rowSum += ra.left >= rb.left ? ra.left - rb.right : rb.left - ra.right;
                        ++rowPairs;
                    }
                    if (ShareColumn(ra, rb)) {
                        columnSum += ra.top >= rb.top ? ra.top - rb.bottom : rb.top - ra.bottom;
                        ++columnPairs;
                    }
                }
            }
            spacing = RoundedMean(rowSum, rowPairs);
            wrapSpacing = RoundedMean(columnSum, columnPairs);
        }
    }

    static constexpr Vaz::HorizontalAlignment kHorizontal[] = {
        Vaz::HorizontalAlignment::Left, Vaz::HorizontalAlignment::Center, Vaz::HorizontalAlignment::Right};
    static constexpr Vaz::VerticalAlignment kVertical[] = {Vaz::VerticalAlignment::Top, Vaz::VerticalAlignment::Center,
                                                           Vaz::VerticalAlignment::Bottom};
    strategy.SetOrientation(horizontal ? LayoutOrientation::Horizontal : LayoutOrientation::Vertical);
    strategy.SetSpacing(spacing);
    strategy.SetWrapSpacing(wrapSpacing);
    strategy.SetPadding(Maths::Thickness(x.Padding, y.Padding, x.Padding, y.Padding));
    strategy.SetHorizontalAlignment(kHorizontal[x.Alignment]);
    strategy.SetVerticalAlignment(kVertical[y.Alignment]);
    strategy.SetHorizontalSizing(wrap ? SizingMode::Fixed : SizingMode::Auto);
    strategy.SetVerticalSizing(SizingMode::Auto);
    strategy.SetIsWrap(wrap);
    if (wrap) container.Resize(ResizeReasons::AutoLayout, u.Width(), u.Height());
}

} // namespace Ostrel::Vaz
