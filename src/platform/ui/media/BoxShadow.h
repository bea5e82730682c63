#pragma once

#include "platform/ui/core/Type.h"
#include "platform/ui/media/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::UI {

// One shadow of a box: offset, blur radius, spread and colour; an inset shadow falls inside the box.
struct BoxShadow {
    double OffsetX = 0;
    double OffsetY = 0;
    double Blur = 0;
    double Spread = 0;
    UI::Color Color;
    bool IsInset = false;

    constexpr bool operator==(const BoxShadow&) const = default;
    // "[inset] x y [blur [spread]] colour"; FormatException otherwise.
    static BoxShadow Parse(std::string_view text);
    std::string ToString() const;
};

// The shadows of a box, drawn in order: "inset 0 0 2 0 #55FFFFFF, 0 0 4 0 #33000000".
struct BoxShadows {
    std::vector<BoxShadow> Items;

    BoxShadows() = default;
    explicit BoxShadows(std::vector<BoxShadow> items) : Items(std::move(items)) {}
    bool IsEmpty() const { return Items.empty(); }
    bool HasInset() const;
    bool operator==(const BoxShadows&) const = default;

    static BoxShadows Parse(std::string_view text);
    std::string ToString() const;
};

} // namespace Ostrel::UI
