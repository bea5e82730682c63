#include "platform/ui/controls/JustifyPanel.h"

#include <algorithm>

namespace Ostrel::Controls {

using namespace UI;

namespace {
// The narrowest a shrunk child gets.
constexpr double kJustifyMinWidth = 8;
} // namespace

OSTREL_UI_OBJECT_IMPL(JustifyPanel) {}

Size JustifyPanel::ArrangeOverride(Size finalSize) {
    std::vector<Control*> children;
    for (auto& child : Children())
        if (child->IsVisible()) children.push_back(child.get());
    if (children.empty()) return finalSize;
    double share = finalSize.Width / double(children.size());
    bool allFit = std::all_of(children.begin(), children.end(),
                              [share](const Control* c) { return c->DesiredSize().Width < share; });
    if (allFit) {
        ArrangeEqual(children, finalSize);
        return finalSize;
    }
    double total = 0;
    for (const Control* c : children) total += c->DesiredSize().Width;
    if (finalSize.Width < total)
        ArrangeShrinkingWidest(children, finalSize, total);
    else
        ArrangeDistributingSpace(children, finalSize, total);
    return finalSize;
}

void JustifyPanel::ArrangeEqual(const std::vector<Control*>& children, Size finalSize) {
    double share = finalSize.Width / double(children.size());
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->Arrange(Rect(share * double(i), 0, share, finalSize.Height));
}

void JustifyPanel::ArrangeShrinkingWidest(const std::vector<Control*>& children, Size finalSize, double total) {
    const Control* widest = children.front();
    for (const Control* c : children)
        if (c->DesiredSize().Width > widest->DesiredSize().Width) widest = c;
    double x = 0;
    for (Control* c : children) {
        double w = c->DesiredSize().Width;
        if (c == widest) w -= total - finalSize.Width;
        w = std::max(w, kJustifyMinWidth);
        c->Arrange(Rect(x, 0, w, finalSize.Height));
        x += w;
    }
}

void JustifyPanel::ArrangeDistributingSpace(const std::vector<Control*>& children, Size finalSize, double total) {
    double extra = (finalSize.Width - total) / double(children.size());
    double x = 0;
    for (Control* c : children) {
        double w = c->DesiredSize().Width + extra;
        c->Arrange(Rect(x, 0, w, finalSize.Height));
        x += w;
    }
}

} // namespace Ostrel::Controls
