#include "model/DefaultNodeNames.h"

#include <array>
#include <mutex>

#include "app/container/IoC.h"
#include "app/localization/ILocalizationService.h"
#include "app/localization/LocKey.h"

namespace Ostrel::Vaz {

namespace {

struct NameEntry {
    LocKey key;
    const char* english;
};

enum NameSlot {
    ComponentSlot,
    ComponentInstanceSlot,
    FrameSlot,
    GroupSlot,
    HotspotSlot,
    ImageSlot,
    PageSlot,
    PathSlot,
    ShapeSlot,
    SliceSlot,
    TextSlot,
    IconSlot,
    VectorSlot,
    MaskSlot,
    LineSlot,
    CircleSlot,
    OvalSlot,
    RectangleSlot,
    PolygonSlot,
    MaskGroupSlot,
    ArrowSlot,
    StarSlot,
    ClipSlot,
    TriangleSlot,
    AvatarSlot,
    BackgroundSlot,
    StyleSlot,
    NewTextStyleSlot,
    NewLayerStyleSlot,
    UntitledSlot,
    FigmaDocumentSlot,
    CopySuffixSlot,
    NameSlotCount
};

constexpr std::array<NameEntry, NameSlotCount> NameEntries{{
    {LocKey::LayerName_Component, "Component"},
    {LocKey::LayerName_ComponentInstance, "Component Instance"},
    {LocKey::LayerName_Frame, "Frame"},
    {LocKey::LayerName_Group, "Group"},
    {LocKey::LayerName_Hotspot, "Hotspot"},
    {LocKey::LayerName_Image, "Image"},
    {LocKey::LayerName_Page, "Page"},
    {LocKey::LayerName_Path, "Path"},
    {LocKey::LayerName_Shape, "Shape"},
    {LocKey::LayerName_Slice, "Slice"},
    {LocKey::LayerName_Text, "Text"},
    {LocKey::LayerName_Icon, "Icon"},
    {LocKey::LayerName_Vector, "Vector"},
    {LocKey::LayerName_Mask, "Mask"},
    {LocKey::LayerName_Line, "Line"},
    {LocKey::LayerName_Circle, "Circle"},
    {LocKey::LayerName_Oval, "Ellipse"},
    {LocKey::LayerName_Rectangle, "Rectangle"},
    {LocKey::LayerName_Polygon, "Polygon"},
    {LocKey::LayerName_MaskGroup, "Mask Group"},
    {LocKey::LayerName_Arrow, "Arrow"},
    {LocKey::LayerName_Star, "Star"},
    {LocKey::LayerName_Clip, "Clip"},
    {LocKey::LayerName_Triangle, "Triangle"},
    {LocKey::LayerName_Avatar, "Avatar"},
    {LocKey::LayerName_Background, "Background"},
    {LocKey::LayerName_Style, "Style"},
    {LocKey::LayerName_NewTextStyle, "New Text Style"},
    {LocKey::LayerName_NewLayerStyle, "New Layer Style"},
    {LocKey::LayerName_Untitled, "Untitled"},
    {LocKey::LayerName_FigmaDocument, "Figma Document"},
    {LocKey::LayerName_CopySuffix, "Copy"},
}};

struct NamesTable {
    std::mutex mutex;
    std::array<std::string, NameSlotCount> texts;
    bool initialized = false;
    // The followed service; the global one lives as long as the program, others until Reset.
    ILocalizationService* followed = nullptr;
    std::shared_ptr<ILocalizationService> keepAlive;
};

NamesTable& TheNamesTable() {
    static NamesTable table;
    return table;
}

void FillEnglishNames(NamesTable& t) {
    for (int i = 0; i < NameSlotCount; ++i) t.texts[i] = NameEntries[i].english;
    t.texts[CopySuffixSlot] = std::string(" ") + NameEntries[CopySuffixSlot].english;
}

// A missing or empty text keeps the English one.
void ReadNamesFrom(NamesTable& t, const ILocalizationService& service) {
    FillEnglishNames(t);
    for (int i = 0; i < NameSlotCount; ++i) {
        std::string text;
        try {
            text = service.GetString(NameEntries[i].key);
        } catch (const std::exception&) {
            continue;
        }
        if (text.empty()) continue;
        t.texts[i] = i == CopySuffixSlot ? " " + text : text;
    }
    t.initialized = true;
}

void OnNamesCultureChanged();

const OstrelHandler<>& NamesCultureHandler() {
    static const OstrelHandler<> handler(&OnNamesCultureChanged);
    return handler;
}

void UnfollowNames(NamesTable& t) {
    if (t.followed) t.followed->CultureChanged().Unsubscribe(NamesCultureHandler());
    t.followed = nullptr;
    t.keepAlive.reset();
}

void FollowNames(NamesTable& t, ILocalizationService& service) {
    if (t.followed == &service) return;
    UnfollowNames(t);
    service.CultureChanged().Subscribe(NamesCultureHandler());
    t.followed = &service;
}

void OnNamesCultureChanged() {
    NamesTable& t = TheNamesTable();
    std::lock_guard lock(t.mutex);
    if (t.followed) ReadNamesFrom(t, *t.followed);
}

std::string Lookup(NameSlot slot) {
    NamesTable& t = TheNamesTable();
    std::shared_ptr<ILocalizationService> service;
    {
        std::lock_guard lock(t.mutex);
        if (t.initialized) return t.texts[slot];
    }
    try {
        service = IoC::TryGet<ILocalizationService>();
    } catch (const std::exception&) {
        // No global container (tools and tests): the English texts.
    }
    std::lock_guard lock(t.mutex);
    if (!t.initialized) {
        if (service) {
            ReadNamesFrom(t, *service);
            FollowNames(t, *service);
            t.keepAlive = service;
        } else {
            FillEnglishNames(t);
            t.initialized = true;
        }
    }
    return t.texts[slot];
}

} // namespace

void DefaultNodeNames::Initialize(ILocalizationService& service) {
    NamesTable& t = TheNamesTable();
    std::lock_guard lock(t.mutex);
    ReadNamesFrom(t, service);
    FollowNames(t, service);
}

void DefaultNodeNames::Reset() {
    NamesTable& t = TheNamesTable();
    std::lock_guard lock(t.mutex);
    UnfollowNames(t);
    FillEnglishNames(t);
    t.initialized = true;
}

std::string DefaultNodeNames::Component() { return Lookup(ComponentSlot); }
std::string DefaultNodeNames::ComponentInstance() { return Lookup(ComponentInstanceSlot); }
std::string DefaultNodeNames::Frame() { return Lookup(FrameSlot); }
std::string DefaultNodeNames::Group() { return Lookup(GroupSlot); }
std::string DefaultNodeNames::Hotspot() { return Lookup(HotspotSlot); }
std::string DefaultNodeNames::Image() { return Lookup(ImageSlot); }
std::string DefaultNodeNames::Page() { return Lookup(PageSlot); }
std::string DefaultNodeNames::Path() { return Lookup(PathSlot); }
std::string DefaultNodeNames::Shape() { return Lookup(ShapeSlot); }
std::string DefaultNodeNames::Slice() { return Lookup(SliceSlot); }
std::string DefaultNodeNames::Text() { return Lookup(TextSlot); }
std::string DefaultNodeNames::Icon() { return Lookup(IconSlot); }
std::string DefaultNodeNames::Vector() { return Lookup(VectorSlot); }
std::string DefaultNodeNames::Mask() { return Lookup(MaskSlot); }
std::string DefaultNodeNames::Line() { return Lookup(LineSlot); }
std::string DefaultNodeNames::Circle() { return Lookup(CircleSlot); }
std::string DefaultNodeNames::Oval() { return Lookup(OvalSlot); }
std::string DefaultNodeNames::Rectangle() { return Lookup(RectangleSlot); }
std::string DefaultNodeNames::Polygon() { return Lookup(PolygonSlot); }
std::string DefaultNodeNames::MaskGroup() { return Lookup(MaskGroupSlot); }
std::string DefaultNodeNames::Arrow() { return Lookup(ArrowSlot); }
std::string DefaultNodeNames::Star() { return Lookup(StarSlot); }
std::string DefaultNodeNames::Clip() { return Lookup(ClipSlot); }
std::string DefaultNodeNames::Triangle() { return Lookup(TriangleSlot); }
std::string DefaultNodeNames::Avatar() { return Lookup(AvatarSlot); }
std::string DefaultNodeNames::Background() { return Lookup(BackgroundSlot); }
std::string DefaultNodeNames::Style() { return Lookup(StyleSlot); }
std::string DefaultNodeNames::NewTextStyle() { return Lookup(NewTextStyleSlot); }
std::string DefaultNodeNames::NewLayerStyle() { return Lookup(NewLayerStyleSlot); }
std::string DefaultNodeNames::Untitled() { return Lookup(UntitledSlot); }
std::string DefaultNodeNames::FigmaDocument() { return Lookup(FigmaDocumentSlot); }
std::string DefaultNodeNames::CopySuffix() { return Lookup(CopySuffixSlot); }

} // namespace Ostrel::Vaz
