// The seeds of the native_layers target, written by the layer record writers: pages' layer lists as
// {"layers":[...]}. Included by MakeSeeds.cpp.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/native/records/LayerRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/IGroupLayout.h"
#include "model/ILayersCollection.h"
#include "model/LayoutGrids.h"
#include "model/OvalLayer.h"
#include "model/OverlaySettings.h"
#include "model/PageLayer.h"
#include "model/PolygonLayer.h"
#include "model/PrototypeViewport.h"
#include "model/RectangleLayer.h"
#include "model/ShapeLayer.h"
#include "model/StarLayer.h"
#include "model/TextLayer.h"
#include "model/TriangleLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentLink.h"
#include "model/components/InstanceLayer.h"
#include "model/components/NodeOverride.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "storage/io/MemoryStream.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"

namespace Ostrel::Fuzz {

inline void NativeLayerSeeds(const std::function<void(const std::string& name, const std::string& bytes)>& write) {
    using namespace Ostrel::Vaz;
    const std::weak_ptr<IDoc> none;
    auto page = [&](const std::string& name, const std::vector<std::shared_ptr<Layer>>& layers) {
        auto owner = std::make_shared<PageLayer>(none);
        for (const auto& layer : layers) owner->Layers().AddSilent(layer);
        Storage::MemoryStream stream;
        {
            Formats::VuruWriter w(stream);
            w.StartObject();
            Formats::WriteLayers(w, Formats::EncodedName::Layers, *owner);
            w.EndObject();
        }
        auto bytes = stream.ToArray();
        write(name, std::string(bytes.begin(), bytes.end()));
    };
    auto sized = [](auto layer, float w, float h) {
        layer->Resize(ResizeReasons::Silent, w, h);
        return layer;
    };

    // Frames with their sub-records, and every path kind.
    auto frame = sized(std::make_shared<FrameLayer>(none), 400, 300);
    frame->SetName("Screen");
    frame->SetLayerFlag(LayerFlags::IsNameFixed, true);
    frame->SetCornerRadius(std::vector<float>{4, 4, 0, 0});
    frame->SetHasBackground(true);
    frame->SetBackgroundColor(gfx::SKColor(0xFF112233u));
    frame->Rulers().SetGuides(std::make_shared<const Rulers::GuideArray>(Rulers::GuideArray{10, 20}));
    frame->SetLayouts(std::make_shared<const LayoutGrid::List>(
        LayoutGrid::List{std::make_shared<Grid>(), Columns::MakeDefault(), Rows::MakeDefault()}));
    frame->SetOverlaySettings(std::make_shared<OverlaySettings>());
    auto viewport = std::make_shared<PrototypeViewport>();
    viewport->Name = "Phone";
    viewport->Size = {375, 812};
    frame->SetPrototypeViewport(viewport);
    frame->SetGroupLayout(std::make_shared<InferredGroupLayout>());
    auto layout = std::make_shared<AutoLayoutStrategy>(*frame);
    frame->SetLayoutStrategy(layout);
    layout->SetSpacing(8);
    layout->SetPadding(Maths::Thickness(4, 4, 4, 4));
    auto rect = sized(std::make_shared<RectangleLayer>(none), 40, 40);
    rect->UpdatePaths();
    rect->SetRectangleCornerRadius(std::vector<float>{0, 6, 0, 0});
    rect->Style().AddFill(std::make_shared<VazFill>(gfx::SKColor(0xFF3366FFu)));
    rect->SetLayerFlag(LayerFlags::LayoutStretch, true);
    frame->Layers().AddSilent(rect);
    auto text = sized(std::make_shared<TextLayer>(none), 80, 20);
    text->SetText("Hello\nthere");
    frame->Layers().AddSilent(text);
    auto star = sized(std::make_shared<StarLayer>(none), 30, 30);
    star->SetVertexCount(6);
    auto polygon = sized(std::make_shared<PolygonLayer>(none), 30, 30);
    polygon->SetVertexCount(7);
    auto triangle = sized(std::make_shared<TriangleLayer>(none), 30, 30);
    triangle->UpdatePaths();
    auto oval = sized(std::make_shared<OvalLayer>(none), 30, 30);
    oval->SetArcAngle(2);
    auto path = sized(std::make_shared<PathLayer>(none), 30, 30);
    path->SetLayerFlag(LayerFlags::IsEdited, true);
    path->Path().Vertexes() = {
        Ostrel::Paths::Vertex({0, 0}, {0, 0}, {0, 0}, 0, Ostrel::Paths::CurveMode::Straight, false, false),
        Ostrel::Paths::Vertex({1, 1}, {0.8f, 1}, {1.2f, 1}, 2, Ostrel::Paths::CurveMode::Mirrored, true, true),
    };
    auto shape = sized(std::make_shared<ShapeLayer>(none), 30, 30);
    shape->Layers().AddSilent(oval);
    shape->Layers().AddSilent(path);
    auto group = sized(std::make_shared<GroupLayer>(none), 60, 60);
    group->Layers().AddSilent(star);
    group->Layers().AddSilent(polygon);
    group->Layers().AddSilent(triangle);
    group->Layers().AddSilent(shape);
    page("every-kind.json", {frame, group});

    // A component and an instance with overrides on two targets.
    auto component = sized(std::make_shared<ComponentLayer>(none), 120, 40);
    component->SetSmoothCorners(true);
    auto instance = std::make_shared<InstanceLayer>(none);
    instance->SetComponentLink(std::make_shared<UnresolvedComponentLink>(component->GetComponentId()));
    auto label = std::make_shared<StringValueOverride>();
    label->SetTargetIds(std::vector<Guid>{text->Id()});
    label->Text = "Hi";
    auto hidden = std::make_shared<VisibilityOverride>();
    hidden->SetTargetIds(std::vector<Guid>{rect->Id(), text->Id()});
    auto sizes = std::make_shared<LayoutMinMaxOverride>();
    sizes->MinWidth = 10;
    auto arc = std::make_shared<ArcOverride>();
    arc->Ratio = 0.5f;
    instance->SetOverrides(std::vector<std::shared_ptr<NodeOverride>>{label, hidden, sizes, arc});
    page("component-and-instance.json", {component, instance});

    // Nested groups.
    std::shared_ptr<Layer> inner = sized(std::make_shared<RectangleLayer>(none), 5, 5);
    for (int depth = 0; depth < 20; ++depth) {
        auto outer = sized(std::make_shared<GroupLayer>(none), 10, 10);
        outer->Layers().AddSilent(inner);
        inner = outer;
    }
    page("nested-groups.json", {inner});
}

} // namespace Ostrel::Fuzz
