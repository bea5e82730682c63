// The records of a layer's appearance: paints, effects, options and the whole style.
#include "formats/native/records/StyleRecords.h"
#include "formats/native/records/TextStyleRecords.h"
#include "formats/native/states/StateRecordKinds.h"
#include "style/ImageFilters.h"
#include "style/TextStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"
#include "undo/StyleStates.h"

namespace Ostrel::Formats {

namespace {

using N = EncodedName;
using UndoBase::StatePtr;
using namespace Undo;

// The record holds its own read-only copies; the style writers take the model's mutable form.
template <class T>
std::vector<std::shared_ptr<T>> Mutable(const std::vector<std::shared_ptr<const T>>& list) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(list.size());
    for (const auto& item : list) out.push_back(std::const_pointer_cast<T>(item));
    return out;
}

// An array of style elements, each read into a new element that make() gives, within the element limit.
template <class T, class Make, class ReadOne>
std::vector<std::shared_ptr<const T>> ReadStyleList(VuruReader& r, Make make, ReadOne readOne, std::string_view what) {
    std::vector<std::shared_ptr<const T>> list;
    r.ExpectStartArray();
    while (r.ArrayRead()) {
        CheckRecordElements(list.size() + 1, what);
        std::shared_ptr<T> element = make();
        readOne(r, *element);
        list.push_back(std::move(element));
    }
    return list;
}

template <class State, class T, class Make, auto ReadOne>
StatePtr ReadPaintList(StateReadContext& c, std::string_view property, Make make) {
    auto& r = c.R;
    Guid id;
    std::vector<std::shared_ptr<const T>> list;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id") {
            id = r.ReadGuid();
        } else if (name == property) {
            auto more = ReadStyleList<T>(
                r, make, [](VuruReader& rr, T& e) { ReadOne(rr, e); }, property);
            list.insert(list.end(), more.begin(), more.end());
            CheckRecordElements(list.size(), property);
        } else {
            return false;
        }
        return true;
    });
    return std::make_shared<const State>(id, std::move(list));
}

auto NewFill = [] { return std::make_shared<VazFill>(); };
auto NewBorder = [] { return std::make_shared<VazBorder>(); };
auto NewShadow = [] { return NewReadShadow(); };

void WriteFillsState(VuruWriter& w, const FillsState& s) {
    w.WriteId(N::Id, s.Id);
    WriteFills(w, N::Fills, Mutable(s.Fills));
}
StatePtr ReadFillsState(StateReadContext& c) {
    return ReadPaintList<FillsState, VazFill, decltype(NewFill), ReadFill>(c, "fills", NewFill);
}
void WriteBordersState(VuruWriter& w, const BordersState& s) {
    w.WriteId(N::Id, s.Id);
    WriteBorders(w, N::Borders, Mutable(s.Borders));
}
StatePtr ReadBordersState(StateReadContext& c) {
    return ReadPaintList<BordersState, VazBorder, decltype(NewBorder), ReadBorder>(c, "borders", NewBorder);
}
// Drop and inner shadows share the property name; only "_t" tells them apart.
void WriteShadowsState(VuruWriter& w, const ShadowsState& s) {
    w.WriteId(N::Id, s.Id);
    WriteShadows(w, N::Shadows, Mutable(s.Shadows));
}
StatePtr ReadShadowsState(StateReadContext& c) {
    return ReadPaintList<ShadowsState, VazShadowEffect, decltype(NewShadow), ReadShadow>(c, "shadows", NewShadow);
}
void WriteInnerShadowsState(VuruWriter& w, const InnerShadowsState& s) {
    w.WriteId(N::Id, s.Id);
    WriteShadows(w, N::Shadows, Mutable(s.Shadows));
}
StatePtr ReadInnerShadowsState(StateReadContext& c) {
    return ReadPaintList<InnerShadowsState, VazShadowEffect, decltype(NewShadow), ReadShadow>(c, "shadows", NewShadow);
}

void WriteBlurState(VuruWriter& w, const BlurState& s) {
    w.WriteId(N::Id, s.Id);
    WriteBlur(w, N::Blur, s.Blur ? *s.Blur : VazBlurEffect());
}
StatePtr ReadBlurState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    auto blur = std::make_shared<VazBlurEffect>();
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id") {
            id = r.ReadGuid();
        } else if (name == "blur") {
            // A stored blur without "enabled" is an enabled one.
            blur->SetIsEnabled(true);
            ReadBlur(r, *blur);
        } else {
            return false;
        }
        return true;
    });
    return std::make_shared<const BlurState>(id, std::move(blur));
}

void WriteImageFiltersState(VuruWriter& w, const ImageFiltersState& s) {
    w.WriteId(N::Id, s.Id);
    WriteImageFilters(w, N::ImageFilters, s.ImageFilters ? *s.ImageFilters : Ostrel::ImageFilters());
}
StatePtr ReadImageFiltersState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    auto filters = std::make_shared<Ostrel::ImageFilters>();
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id")
            id = r.ReadGuid();
        else if (name == "imageFilters")
            ReadImageFilters(r, *filters);
        else
            return false;
        return true;
    });
    return std::make_shared<const ImageFiltersState>(id, std::move(filters));
}

void WriteTintState(VuruWriter& w, const TintState& s) {
    w.WriteId(N::Id, s.Id);
    if (s.Tint) WriteFill(w, N::Tint, *s.Tint);
}
StatePtr ReadTintState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    std::shared_ptr<VazFill> tint;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id") {
            id = r.ReadGuid();
        } else if (name == "tint") {
            tint = std::make_shared<VazFill>();
            ReadFill(r, *tint);
        } else {
            return false;
        }
        return true;
    });
    return std::make_shared<const TintState>(id, std::move(tint));
}

OSTREL_ONE_VALUE_STATE(OpacityState, Opacity, Opacity, WriteFloat, r.GetSingle(), 0.0f)
OSTREL_ONE_VALUE_STATE(BlendModeState, BlendMode, BlendMode, WriteEnum, r.GetEnum<BlendingMode>(), BlendingMode{})
OSTREL_ONE_VALUE_STATE(WindingRuleState, WindingRule, Winding, WriteEnum,
                       static_cast<gfx::SKPathFillType>(r.GetInt32()), gfx::SKPathFillType{})
OSTREL_ONE_VALUE_STATE(StartArrowheadState, StartArrowhead, StartArrowhead, WriteEnum, r.GetEnum<Paths::Arrowhead>(),
                       Paths::Arrowhead{})
OSTREL_ONE_VALUE_STATE(EndArrowheadState, EndArrowhead, EndArrowhead, WriteEnum, r.GetEnum<Paths::Arrowhead>(),
                       Paths::Arrowhead{})

void WriteBorderOptionsState(VuruWriter& w, const BorderOptionsState& s) {
    w.WriteId(N::Id, s.Id);
    w.StartObject(N::BorderOptions);
    if (s.Dash.X != 0 || s.Dash.Y != 0) w.WritePoint(N::Dash, s.Dash);
    if (static_cast<int>(s.LineCap) != 0) w.WriteEnum(N::LineCap, s.LineCap);
    if (static_cast<int>(s.LineJoin) != 0) w.WriteEnum(N::LineJoin, s.LineJoin);
    w.EndObject();
}
StatePtr ReadBorderOptionsState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    Vector2 dash{0, 0};
    auto cap = Ostrel::LineCap{};
    auto join = Ostrel::LineJoin{};
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id") {
            id = r.ReadGuid();
        } else if (name == "borderOptions") {
            r.ExpectStartObject();
            ReadStateFields(r, [&](std::string_view option) {
                if (option == "dash")
                    dash = r.ReadVector2();
                else if (option == "lineCap")
                    cap = r.GetEnum<Ostrel::LineCap>();
                else if (option == "lineJoin")
                    join = r.GetEnum<Ostrel::LineJoin>();
                else
                    return false;
                return true;
            });
        } else {
            return false;
        }
        return true;
    });
    return std::make_shared<const BorderOptionsState>(id, dash, cap, join);
}

void WriteStyleState(VuruWriter& w, const StyleState& s) {
    w.WriteId(N::Id, s.Id);
    WriteStyle(w, N::Style, s.Style ? *s.Style : VazStyle());
    WriteTextStyle(w, N::TextStyle, s.TextStyle.get());
    w.WriteId(N::StyleId, s.StyleId);
}
StatePtr ReadStyleState(StateReadContext& c) {
    auto& r = c.R;
    Guid id, styleId;
    auto style = std::make_shared<VazStyle>();
    std::shared_ptr<Ostrel::TextStyle> textStyle;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id") {
            id = r.ReadGuid();
        } else if (name == "style") {
            ReadStyle(r, *style);
        } else if (name == "textStyle") {
            textStyle = std::make_shared<Ostrel::TextStyle>();
            ReadTextStyle(r, *textStyle);
        } else if (name == "styleId") {
            styleId = r.ReadGuid();
        } else {
            return false;
        }
        return true;
    });
    return std::make_shared<const StyleState>(id, std::move(style), std::move(textStyle), styleId);
}

} // namespace

void AddStyleStateKinds(StateKindTable& table) {
    table.push_back(Kind<FillsState, WriteFillsState, ReadFillsState>(StateName::Fills));
    table.push_back(Kind<BordersState, WriteBordersState, ReadBordersState>(StateName::Borders));
    table.push_back(Kind<ShadowsState, WriteShadowsState, ReadShadowsState>(StateName::Shadows));
    table.push_back(Kind<InnerShadowsState, WriteInnerShadowsState, ReadInnerShadowsState>(StateName::InnerShadows));
    table.push_back(Kind<BlurState, WriteBlurState, ReadBlurState>(StateName::Blur));
    table.push_back(Kind<ImageFiltersState, WriteImageFiltersState, ReadImageFiltersState>(StateName::ImageFilters));
    table.push_back(Kind<TintState, WriteTintState, ReadTintState>(StateName::Tint));
    table.push_back(Kind<OpacityState, WriteOpacityState, ReadOpacityState>(StateName::Opacity));
    table.push_back(Kind<BlendModeState, WriteBlendModeState, ReadBlendModeState>(StateName::BlendMode));
    table.push_back(Kind<WindingRuleState, WriteWindingRuleState, ReadWindingRuleState>(StateName::WindingRule));
    table.push_back(
        Kind<StartArrowheadState, WriteStartArrowheadState, ReadStartArrowheadState>(StateName::StartArrowhead));
    table.push_back(Kind<EndArrowheadState, WriteEndArrowheadState, ReadEndArrowheadState>(StateName::EndArrowhead));
    table.push_back(
        Kind<BorderOptionsState, WriteBorderOptionsState, ReadBorderOptionsState>(StateName::BorderOptions));
    table.push_back(Kind<StyleState, WriteStyleState, ReadStyleState>(StateName::Style));
}

} // namespace Ostrel::Formats
