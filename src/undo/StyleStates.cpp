#include "undo/StyleStates.h"

#include "model/IDoc.h"
#include "model/IStyleService.h"
#include "model/PathLayer.h"
#include "model/StyleService.h"
#include "model/StyledLayer.h"
#include "model/TextLayer.h"
#include "style/ImageFilters.h"
#include "style/SharedStyle.h"
#include "style/TextStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"
#include "undo/HandlerTable.h"
#include "undo/LayerLookup.h"
#include "undo/MakeState.h"

namespace Ostrel::Undo {

using namespace UndoBase;
using Vaz::Layer;

namespace {

bool IsInstanceOrInside(const Layer& layer) {
    return layer.InsideInstance() || layer.Kind() == Vaz::LayerKind::Instance;
}

// The styled layer, or null for a layer without a style.
Vaz::StyledLayer* Styled(Layer& layer) { return dynamic_cast<Vaz::StyledLayer*>(&layer); }

template <class T>
std::vector<std::shared_ptr<const T>> CopyList(std::span<const std::shared_ptr<T>> items) {
    std::vector<std::shared_ptr<const T>> copies;
    copies.reserve(items.size());
    for (const auto& item : items) copies.push_back(std::make_shared<const T>(*item));
    return copies;
}

// Fresh mutable copies for a style to adopt: the record's own objects are never handed to a live style.
template <class T>
std::vector<std::shared_ptr<T>> FreshList(const std::vector<std::shared_ptr<const T>>& items) {
    std::vector<std::shared_ptr<T>> copies;
    copies.reserve(items.size());
    for (const auto& item : items) copies.push_back(std::make_shared<T>(*item));
    return copies;
}

// Affect, then the instance rule: inside an instance (or an instance itself) the top instance's overrides.
template <class Fn>
StatePtr WithOverridesRule(Layer& layer, MakeState::Op& op, Fn&& make) {
    layer.Affect(op.IsPerformed);
    if (IsInstanceOrInside(layer)) return MakeState::TopInstanceOverrides(layer, op);
    auto* styled = Styled(layer);
    return styled ? make(*styled) : nullptr;
}

// Affect, then nothing for a layer inside an instance.
template <class Fn>
StatePtr WithNothingRule(Layer& layer, MakeState::Op& op, Fn&& make) {
    layer.Affect(op.IsPerformed);
    if (layer.InsideInstance()) return nullptr;
    auto* styled = Styled(layer);
    return styled ? make(*styled) : nullptr;
}

} // namespace

StatePtr MakeState::Fills(Layer& layer, Op& op) {
    return WithOverridesRule(layer, op, [](Vaz::StyledLayer& l) {
        return std::make_shared<const FillsState>(l.Id(), CopyList<VazFill>(l.Style().Fills()));
    });
}

StatePtr MakeState::Borders(Layer& layer, Op& op) {
    return WithOverridesRule(layer, op, [](Vaz::StyledLayer& l) {
        return std::make_shared<const BordersState>(l.Id(), CopyList<VazBorder>(l.Style().Borders()));
    });
}

StatePtr MakeState::BorderOptions(Layer& layer, Op& op) {
    return WithOverridesRule(layer, op, [](Vaz::StyledLayer& l) {
        auto& s = l.Style();
        return std::make_shared<const BorderOptionsState>(l.Id(), s.Dash(), s.LineCap(), s.LineJoin());
    });
}

StatePtr MakeState::Shadows(Layer& layer, Op& op) {
    return WithOverridesRule(layer, op, [](Vaz::StyledLayer& l) {
        return std::make_shared<const ShadowsState>(l.Id(), CopyList<VazShadowEffect>(l.Style().Shadows()));
    });
}

StatePtr MakeState::InnerShadows(Layer& layer, Op& op) {
    return WithOverridesRule(layer, op, [](Vaz::StyledLayer& l) {
        return std::make_shared<const InnerShadowsState>(l.Id(), CopyList<VazShadowEffect>(l.Style().InnerShadows()));
    });
}

StatePtr MakeState::Blur(Layer& layer, Op& op) {
    return WithOverridesRule(layer, op, [](Vaz::StyledLayer& l) {
        auto blur = std::make_shared<VazBlurEffect>();
        blur->ApplyPropertiesFrom(l.Style().Blur());
        return std::make_shared<const BlurState>(l.Id(), std::move(blur));
    });
}

StatePtr MakeState::ImageFilters(Layer& layer, Op& op) {
    return WithOverridesRule(layer, op, [](Vaz::StyledLayer& l) {
        auto filters = std::make_shared<Ostrel::ImageFilters>();
        filters->ApplyPropertiesFrom(l.Style().ImageFilters());
        return std::make_shared<const ImageFiltersState>(l.Id(), std::move(filters));
    });
}

StatePtr MakeState::Tint(Layer& layer, Op& op) {
    layer.Affect(op.IsPerformed);
    auto* styled = Styled(layer);
    if (!styled) return nullptr;
    auto tint = styled->Style().Tint();
    return std::make_shared<const TintState>(layer.Id(), tint ? std::make_shared<const VazFill>(*tint) : nullptr);
}

StatePtr MakeState::Opacity(Layer& layer, Op& op) {
    return WithOverridesRule(layer, op, [](Vaz::StyledLayer& l) {
        return std::make_shared<const OpacityState>(l.Id(), l.Style().Opacity());
    });
}

StatePtr MakeState::BlendMode(Layer& layer, Op& op) {
    return WithOverridesRule(layer, op, [](Vaz::StyledLayer& l) {
        return std::make_shared<const BlendModeState>(l.Id(), l.Style().BlendMode());
    });
}

StatePtr MakeState::WindingRule(Layer& layer, Op& op) {
    return WithNothingRule(layer, op, [](Vaz::StyledLayer& l) {
        return std::make_shared<const WindingRuleState>(l.Id(), l.Style().WindingRule());
    });
}

StatePtr MakeState::HeadNozzle(Layer& layer, Op& op) {
    return WithNothingRule(layer, op, [](Vaz::StyledLayer& l) {
        return std::make_shared<const StartArrowheadState>(l.Id(), l.Style().StartArrowhead());
    });
}

StatePtr MakeState::TailNozzle(Layer& layer, Op& op) {
    return WithNothingRule(layer, op, [](Vaz::StyledLayer& l) {
        return std::make_shared<const EndArrowheadState>(l.Id(), l.Style().EndArrowhead());
    });
}

StatePtr MakeState::Style(Layer& layer, Op& op) {
    return WithOverridesRule(layer, op, [](Vaz::StyledLayer& l) {
        auto style = std::make_shared<VazStyle>();
        style->ApplyPropertiesFrom(l.Style());
        std::shared_ptr<const TextStyle> textStyle;
        if (auto* text = dynamic_cast<Vaz::TextLayer*>(&l); text && text->BaseTextStyle()) {
            auto copy = std::make_shared<TextStyle>();
            copy->ApplyPropertiesFrom(*text->BaseTextStyle());
            textStyle = std::move(copy);
        }
        Guid styleId;
        if (l.StyleLink())
            if (auto id = l.StyleLink()->SharedStyleId()) styleId = *id;
        return std::make_shared<const StyleState>(l.Id(), std::move(style), std::move(textStyle), styleId);
    });
}

namespace {

// Writes one value into the style of the registered styled layer, then refreshes it.
template <class Record, class Write>
class StyleHandler : public StateHandlerBase<Record> {
public:
    using StateHandlerBase<Record>::StateHandlerBase;
    void ApplyState(const Record& s) override {
        auto layer = GetLayer<Vaz::StyledLayer>(this->Doc(), s.Id);
        Write::Apply(*layer, s);
        if (Write::Dirty)
            layer->SetDirty();
        else
            layer->ClearRenderCache();
        StateHandlerCore::AffectAndRefreshRender(*layer);
    }
};

struct WriteFills {
    static constexpr bool Dirty = true;
    static void Apply(Vaz::StyledLayer& l, const FillsState& s) {
        auto fresh = FreshList<VazFill>(s.Fills);
        l.Style().ApplyFills(fresh);
    }
};
struct WriteBorders {
    static constexpr bool Dirty = true;
    static void Apply(Vaz::StyledLayer& l, const BordersState& s) {
        auto fresh = FreshList<VazBorder>(s.Borders);
        l.Style().ApplyBorders(fresh);
    }
};
struct WriteBorderOptions {
    static constexpr bool Dirty = true;
    static void Apply(Vaz::StyledLayer& l, const BorderOptionsState& s) {
        l.Style().SetDash(s.Dash);
        l.Style().SetLineCap(s.LineCap);
        l.Style().SetLineJoin(s.LineJoin);
    }
};
struct WriteShadows {
    static constexpr bool Dirty = false;
    static void Apply(Vaz::StyledLayer& l, const ShadowsState& s) {
        auto& style = l.Style();
        while (!style.Shadows().empty()) style.RemoveShadowAt(style.Shadows().size() - 1);
        for (const auto& shadow : s.Shadows) style.AddShadow(std::make_shared<VazShadowEffect>(*shadow));
    }
};
struct WriteInnerShadows {
    static constexpr bool Dirty = false;
    static void Apply(Vaz::StyledLayer& l, const InnerShadowsState& s) {
        auto& style = l.Style();
        while (!style.InnerShadows().empty()) style.RemoveInnerShadowAt(style.InnerShadows().size() - 1);
        for (const auto& shadow : s.Shadows) style.AddInnerShadow(std::make_shared<VazShadowEffect>(*shadow));
    }
};
struct WriteBlur {
    static constexpr bool Dirty = false;
    static void Apply(Vaz::StyledLayer& l, const BlurState& s) {
        if (s.Blur) l.Style().Blur().ApplyPropertiesFrom(*s.Blur);
    }
};
struct WriteImageFilters {
    static constexpr bool Dirty = false;
    static void Apply(Vaz::StyledLayer& l, const ImageFiltersState& s) {
        if (s.ImageFilters) l.Style().ImageFilters().ApplyPropertiesFrom(*s.ImageFilters);
    }
};
struct WriteTint {
    static constexpr bool Dirty = false;
    static void Apply(Vaz::StyledLayer& l, const TintState& s) {
        l.Style().SetTint(s.Tint ? std::make_shared<VazFill>(*s.Tint) : nullptr);
    }
};
struct WriteOpacity {
    static constexpr bool Dirty = false;
    static void Apply(Vaz::StyledLayer& l, const OpacityState& s) { l.Style().SetOpacity(s.Opacity); }
};
struct WriteBlendMode {
    static constexpr bool Dirty = false;
    static void Apply(Vaz::StyledLayer& l, const BlendModeState& s) { l.Style().SetBlendMode(s.BlendMode); }
};
struct WriteWindingRule {
    static constexpr bool Dirty = false;
    static void Apply(Vaz::StyledLayer& l, const WindingRuleState& s) {
        l.Style().SetWindingRule(s.WindingRule);
        if (auto* path = dynamic_cast<Vaz::PathLayer*>(&l)) path->Path().SetFillType(s.WindingRule);
    }
};
struct WriteStartArrowhead {
    static constexpr bool Dirty = false;
    static void Apply(Vaz::StyledLayer& l, const StartArrowheadState& s) {
        l.Style().SetStartArrowhead(s.StartArrowhead);
    }
};
struct WriteEndArrowhead {
    static constexpr bool Dirty = false;
    static void Apply(Vaz::StyledLayer& l, const EndArrowheadState& s) { l.Style().SetEndArrowhead(s.EndArrowhead); }
};
struct WriteStyle {
    static constexpr bool Dirty = false;
    static void Apply(Vaz::StyledLayer& l, const StyleState& s) {
        if (!s.StyleId.IsEmpty()) {
            auto* service = l.Document() ? l.Document()->StyleService() : nullptr;
            if (auto shared = service ? service->GetSharedStyleById(s.StyleId) : nullptr) {
                l.SetStyleLink(shared);
                if (auto* styles = dynamic_cast<Vaz::StyleService*>(service)) styles->ApplySharedStyle(l);
            }
        }
        auto* text = dynamic_cast<Vaz::TextLayer*>(&l);
        if (!text) {
            if (s.Style) l.Style().ApplyPropertiesFrom(*s.Style);
            return;
        }
        {
            auto hold = text->RefreshBlocker().Block();
            text->ClearInlineTextStyles();
            if (s.Style) l.Style().ApplyPropertiesFrom(*s.Style);
            const TextStyle* base = s.TextStyle ? s.TextStyle.get() : (s.Style ? s.Style->TextStyle().get() : nullptr);
            if (base) text->SetBaseTextStyle(*base);
            text->UpdateLists();
        }
        (void)text->RefreshAsync(true);
    }
};

} // namespace

void AddStyleHandlers(HandlerTable& table, IUndoDoc& doc) {
    AddHandler<StyleHandler<FillsState, WriteFills>, FillsState>(table, doc);
    AddHandler<StyleHandler<BordersState, WriteBorders>, BordersState>(table, doc);
    AddHandler<StyleHandler<BorderOptionsState, WriteBorderOptions>, BorderOptionsState>(table, doc);
    AddHandler<StyleHandler<ShadowsState, WriteShadows>, ShadowsState>(table, doc);
    AddHandler<StyleHandler<InnerShadowsState, WriteInnerShadows>, InnerShadowsState>(table, doc);
    AddHandler<StyleHandler<BlurState, WriteBlur>, BlurState>(table, doc);
    AddHandler<StyleHandler<ImageFiltersState, WriteImageFilters>, ImageFiltersState>(table, doc);
    AddHandler<StyleHandler<TintState, WriteTint>, TintState>(table, doc);
    AddHandler<StyleHandler<OpacityState, WriteOpacity>, OpacityState>(table, doc);
    AddHandler<StyleHandler<BlendModeState, WriteBlendMode>, BlendModeState>(table, doc);
    AddHandler<StyleHandler<WindingRuleState, WriteWindingRule>, WindingRuleState>(table, doc);
    AddHandler<StyleHandler<StartArrowheadState, WriteStartArrowhead>, StartArrowheadState>(table, doc);
    AddHandler<StyleHandler<EndArrowheadState, WriteEndArrowhead>, EndArrowheadState>(table, doc);
    AddHandler<StyleHandler<StyleState, WriteStyle>, StyleState>(table, doc);
}

} // namespace Ostrel::Undo
