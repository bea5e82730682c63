#include "model/Selection.h"

#include <typeinfo>

#include "model/CropLayer.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/LayerInfoRecords.h"
#include "model/PageLayer.h"
#include "model/PathLayer.h"
#include "model/ShapeLayer.h"
#include "model/SliceLayer.h"
#include "model/StyledLayer.h"
#include "model/TextLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentLink.h"
#include "model/components/InstanceLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

namespace {

template <class T>
bool PickExactly(const Layer& layer) {
    return typeid(layer) == typeid(T);
}

bool PickIsFrameFamily(const Layer* layer) { return layer && dynamic_cast<const FrameLayer*>(layer); }

Pick PickKindFlags(const Layer& l) {
    if (PickExactly<CropLayer>(l)) return Pick::Crop;
    if (PickExactly<HotspotLayer>(l)) return Pick::Hotspot;
    if (PickExactly<TextLayer>(l)) return Pick::Text;
    if (PickExactly<InstanceLayer>(l)) {
        const auto& link = static_cast<const InstanceLayer&>(l).ComponentLink();
        return link && link->IsForeign() ? Pick::Instance | Pick::ForeignComponent : Pick::Instance;
    }
    if (dynamic_cast<const PathLayer*>(&l)) return Pick::Path | Pick::Shape;
    if (PickExactly<GroupLayer>(l)) return Pick::Group;
    if (PickExactly<ShapeLayer>(l)) return Pick::Shape;
    if (PickExactly<SliceLayer>(l)) return Pick::Slice;
    if (PickExactly<ComponentLayer>(l)) return Pick::Component | Pick::Frame;
    if (PickIsFrameFamily(&l)) return Pick::Frame;
    return Pick::None;
}

// The flags every layer adds, with or without the kinds of record that only a single layer shows.
Pick PickStateFlags(const Layer& l, bool single) {
    Pick f = Pick::None;
    if (auto* styled = dynamic_cast<const StyledLayer*>(&l); styled && styled->Style().Image()) f |= Pick::Image;
    if (PickIsFrameFamily(&l)) {
        const Layer* parent = l.ParentLayer();
        f |= parent && PickExactly<PageLayer>(*parent) ? Pick::RootFrame : Pick::NestedFrame;
    }
    if (l.InsideInstance()) f |= Pick::ComponentGenerated;
    if (l.IsLocked()) f |= Pick::Locked;
    if (l.IsVisible()) f |= Pick::Visible;
    if (l.InsideLock()) f |= Pick::ParentLocked;
    if (const ILayerInfo* info = l.Info().get()) {
        if (dynamic_cast<const LayerAvatarInfo*>(info)) f |= Pick::Avatar;
        if (dynamic_cast<const LayerTextGenerationInfo*>(info)) f |= Pick::DataGeneration;
        if (single) {
            if (dynamic_cast<const LayerIconInfo*>(info)) f |= Pick::Icon;
            if (auto* photo = dynamic_cast<const LayerPhotoInfo*>(info)) {
                if (photo->TovikPhotoId)
                    f |= Pick::Photo;
                else if (photo->IllustrationId)
                    f |= Pick::Illustration;
            }
        }
    }
    if (!l.Flows()->empty()) f |= Pick::Flow;
    if (l.HasLayoutFlag(LayoutFlags::InstanceChildrenBuilt)) f |= Pick::Initialized;
    if (l.CanLayoutAndNotInGroup()) f |= Pick::CanLayoutNotGroup;
    if (l.IsLayoutLayer() && l.LayoutStrategy() && typeid(*l.LayoutStrategy()) == typeid(AutoLayoutStrategy))
        f |= Pick::AutoLayoutContainer;
    return f;
}

bool PickTakesConstraints(const Layer* parent) {
    return parent &&
           (PickIsFrameFamily(parent) || PickExactly<ShapeLayer>(*parent) || PickExactly<GroupLayer>(*parent));
}

} // namespace

Selection::Selection(std::vector<std::shared_ptr<Layer>> nodes, bool exportOnly, bool viewOnly)
    : m_nodes(std::move(nodes)) {
    if (m_nodes.empty()) {
        m_flags = Pick::Empty;
        return;
    }
    if (m_nodes.size() == 1) {
        const Layer& l = *m_nodes.front();
        m_flags = PickKindFlags(l) | Pick::Single | PickStateFlags(l, true);
        if (PickTakesConstraints(l.ParentLayer())) m_flags |= Pick::AllInGroup;
    } else {
        m_flags = Pick::Multi;
        if (m_nodes.size() > 100) m_flags |= Pick::Huge;
        bool allInFrames = true;
        for (const auto& node : m_nodes) {
            m_flags |= PickKindFlags(*node) | PickStateFlags(*node, false);
            Layer* parent = node->ParentLayer();
            if (!PickIsFrameFamily(parent) || PickExactly<ComponentLayer>(*parent)) allInFrames = false;
        }
        if (allInFrames) m_flags |= Pick::AllInGroup;
    }
    if (exportOnly) m_flags |= Pick::ExportOnly;
    if (viewOnly) m_flags |= Pick::ViewOnly;
}

const Selection& Selection::Empty() {
    static const Selection empty({}, false, false);
    return empty;
}

bool Selection::IsAlignChildNodes() const {
    if (m_nodes.size() != 1) return false;
    auto container = [](const Layer* l) {
        return l && (PickExactly<ShapeLayer>(*l) || PickExactly<GroupLayer>(*l) || PickIsFrameFamily(l));
    };
    const Layer& l = *m_nodes.front();
    return container(&l) && !container(l.ParentLayer());
}

bool Selection::operator==(const Selection& other) const {
    return m_flags == other.m_flags && m_nodes == other.m_nodes;
}

std::size_t Selection::GetHashCode() const {
    std::size_t h = std::hash<std::uint64_t>()(static_cast<std::uint64_t>(m_flags));
    for (const auto& node : m_nodes) h = h * 31 + std::hash<std::string>()(node->Id().ToString());
    return h;
}

const char* ToString(CanvasEditMode mode) {
    switch (mode) {
        case CanvasEditMode::None: return "None";
        case CanvasEditMode::BoundingBox: return "BoundingBox";
        case CanvasEditMode::LineEditor: return "LineEditor";
        case CanvasEditMode::Text: return "Text";
        case CanvasEditMode::Path: return "Path";
        case CanvasEditMode::Icon: return "Icon";
        case CanvasEditMode::Gradient: return "Gradient";
        case CanvasEditMode::Crop: return "Crop";
        case CanvasEditMode::LassoCrop: return "LassoCrop";
        case CanvasEditMode::AngularGradient: return "AngularGradient";
        case CanvasEditMode::Pattern: return "Pattern";
        case CanvasEditMode::CopyRotation: return "CopyRotation";
    }
    return "";
}

std::string EditModeChangedArgs::ToString() const {
    return std::string(Vaz::ToString(EditMode)) + " " + Vaz::ToString(PreviousEditMode);
}

std::string EditComponentsInfo::ToString() const {
    return "EditComponentsInfo { EditedInstance = Guid[], EditedComponent = " + EditedComponent.ToString() +
           ", PreviousPage = " + PreviousPage.ToString() + ", DestinationPage = " + DestinationPage.ToString() + " }";
}

} // namespace Ostrel::Vaz
