#pragma once

#include <memory>
#include <vector>

#include "geometry/Arrowhead.h"
#include "geometry/Vector2.h"
#include "gfx/SKPathTypes.h"
#include "platform/base/Guid.h"
#include "style/StrokeEnums.h"
#include "style/StyleEnums.h"
#include "undo/base/IState.h"

namespace Ostrel {
class TextStyle;
class ImageFilters;
class VazBlurEffect;
class VazBorder;
class VazFill;
class VazShadowEffect;
class VazStyle;
} // namespace Ostrel

namespace Ostrel::Undo {

// Each record names the styled layer by id and holds a value copy of one part of its style; the lists and
// effect objects are the record's own copies (compared by identity).
#define OSTREL_STYLE_STATE(Name, Type, Field)                          \
    struct Name : UndoBase::StateRecord<Name> {                        \
        Name(Guid id, Type value) : Id(id), Field(std::move(value)) {} \
        Guid Id;                                                       \
        Type Field;                                                    \
        bool operator==(const Name&) const = default;                  \
    };

OSTREL_STYLE_STATE(FillsState, std::vector<std::shared_ptr<const VazFill>>, Fills)
OSTREL_STYLE_STATE(BordersState, std::vector<std::shared_ptr<const VazBorder>>, Borders)
OSTREL_STYLE_STATE(ShadowsState, std::vector<std::shared_ptr<const VazShadowEffect>>, Shadows)
OSTREL_STYLE_STATE(InnerShadowsState, std::vector<std::shared_ptr<const VazShadowEffect>>, Shadows)
OSTREL_STYLE_STATE(BlurState, std::shared_ptr<const VazBlurEffect>, Blur)
OSTREL_STYLE_STATE(ImageFiltersState, std::shared_ptr<const Ostrel::ImageFilters>, ImageFilters)
OSTREL_STYLE_STATE(TintState, std::shared_ptr<const VazFill>, Tint)
OSTREL_STYLE_STATE(OpacityState, float, Opacity)
OSTREL_STYLE_STATE(BlendModeState, BlendingMode, BlendMode)
OSTREL_STYLE_STATE(WindingRuleState, gfx::SKPathFillType, WindingRule)
OSTREL_STYLE_STATE(StartArrowheadState, Paths::Arrowhead, StartArrowhead)
OSTREL_STYLE_STATE(EndArrowheadState, Paths::Arrowhead, EndArrowhead)
#undef OSTREL_STYLE_STATE

struct BorderOptionsState : UndoBase::StateRecord<BorderOptionsState> {
    BorderOptionsState(Guid id, Vector2 dash, Ostrel::LineCap cap, Ostrel::LineJoin join)
        : Id(id), Dash(dash), LineCap(cap), LineJoin(join) {}
    Guid Id;
    Vector2 Dash;
    Ostrel::LineCap LineCap;
    Ostrel::LineJoin LineJoin;
    bool operator==(const BorderOptionsState&) const = default;
};

// The whole appearance, a text layer's base text style, and the linked shared style (empty: keep the link).
struct StyleState : UndoBase::StateRecord<StyleState> {
    StyleState(Guid id, std::shared_ptr<const VazStyle> style, std::shared_ptr<const Ostrel::TextStyle> textStyle,
               Guid styleId)
        : Id(id), Style(std::move(style)), TextStyle(std::move(textStyle)), StyleId(styleId) {}
    Guid Id;
    std::shared_ptr<const VazStyle> Style;
    std::shared_ptr<const Ostrel::TextStyle> TextStyle;
    Guid StyleId;
    bool operator==(const StyleState&) const = default;
};

} // namespace Ostrel::Undo
