#include "style/StyleExtensions.h"

#include <cstdlib>

#include "style/SharedStyle.h"
#include "style/TextStyle.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel {

int StyleExtensions::Luma(gfx::SKColor c) { return (299 * c.Red() + 587 * c.Green() + 114 * c.Blue()) / 1000; }

bool StyleExtensions::IsVisibleOnBackground(gfx::SKColor color, gfx::SKColor background) {
    return std::abs(Luma(color) - Luma(background)) > 50;
}

bool StyleExtensions::IsTooWhite(gfx::SKColor color) {
    return static_cast<float>(Luma(color)) > static_cast<float>(color.Alpha()) / 255.0f * 192.0f;
}

bool StyleExtensions::IsTooBlack(gfx::SKColor color) {
    return static_cast<float>(Luma(color)) < static_cast<float>(color.Alpha()) / 255.0f * 63.0f;
}

namespace {

template <class ColorTest>
bool IsStyleToo(const VazStyle& style, ColorTest tooMuch) {
    if (auto tint = style.Tint()) return tooMuch(tint->Color());
    bool anyVisible = false;
    for (const auto& border : style.Borders()) {
        if (!border || !border->IsVisible()) continue;
        anyVisible = true;
        if (border->FillType() != FillType::Color || !tooMuch(border->Color())) return false;
    }
    for (const auto& fill : style.Fills()) {
        if (!fill || !fill->IsVisible()) continue;
        anyVisible = true;
        if (!tooMuch(fill->Color())) return false;
    }
    for (const auto& shadows : {style.Shadows(), style.InnerShadows()}) {
        for (const auto& shadow : shadows) {
            if (!shadow || !shadow->IsVisible()) continue;
            anyVisible = true;
            if (!tooMuch(shadow->Color())) return false;
        }
    }
    return anyVisible;
}

} // namespace

bool StyleExtensions::IsTooWhite(const VazStyle& style) {
    return IsStyleToo(style, [](gfx::SKColor c) { return IsTooWhite(c); });
}

bool StyleExtensions::IsTooBlack(const VazStyle& style) {
    return IsStyleToo(style, [](gfx::SKColor c) { return IsTooBlack(c); });
}

bool StyleExtensions::IsTooWhite(const SharedStyle& style) {
    if (const auto& text = style.TextStyle(); text && IsTooWhite(text->Color())) return true;
    return IsTooWhite(style.Style());
}

bool StyleExtensions::IsTooBlack(const SharedStyle& style) {
    if (const auto& text = style.TextStyle(); text && IsTooBlack(text->Color())) return true;
    return IsTooBlack(style.Style());
}

} // namespace Ostrel
