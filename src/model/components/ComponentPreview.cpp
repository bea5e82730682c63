// Component previews and the components page arrangement.
#include "model/components/ComponentPreview.h"

#include <algorithm>
#include <cmath>

#include "app/logging/Logger.h"
#include "gfx/SKImage.h"
#include "model/ILayersCollection.h"
#include "model/components/ComponentLayer.h"
#include "model/components/InstanceLayer.h"

namespace Ostrel::Vaz {

Task<std::shared_ptr<const gfx::SKImage>> PreviewHelper::GetComponentPreviewImage(const GetPreviewImageArgs& args,
                                                                                  ISnapshotService& snapshots) {
    using Result = std::shared_ptr<const gfx::SKImage>;
    try {
        SnapshotSettings settings;
        settings.MaxSize = args.MaxSize;
        settings.Scale = args.Scale;
        settings.UseGpu = false;
        settings.ForPreview = true;
        if (!args.Component) throw std::invalid_argument("No component to preview.");
        std::shared_ptr<Layer> chosen = args.Component;
        if (!args.Component->InsideDocument()) {
            auto instances = args.Component->Instances();
            if (!instances.empty()) chosen = instances.front();
        }
        std::vector<Layer*> pending{chosen.get()};
        while (!pending.empty()) {
            Layer* layer = pending.back();
            pending.pop_back();
            if (layer->IsComponentGenerated()) continue;
            if (auto* instance = dynamic_cast<InstanceLayer*>(layer); instance && !instance->IsBuilt())
                instance->Rebuild();
            for (const auto& child : layer->Layers()) pending.push_back(child.get());
        }
        return Task<Result>::FromResult(snapshots.GetSnapshot(*chosen, settings));
    } catch (const std::exception& e) {
        Logger::Log(e, std::string("Components "));
        return Task<Result>::FromResult(Result());
    }
}

void ComponentsAligner::AlignNodesOnComponentsPage(Layer& page) {
    std::vector<std::shared_ptr<Layer>> children;
    for (const auto& child : page.Layers()) children.push_back(child);
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        if (a->Width() != b->Width()) return a->Width() < b->Width();
        if (a->Height() != b->Height()) return a->Height() < b->Height();
        return a->Name() < b->Name();
    });
    float x = 0, y = 0, top = 0, bottom = 0, pw = 0, ph = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Layer& layer = *children[i];
        float w = layer.Width(), h = layer.Height();
        layer.SetIsVisible(true);
        layer.SetIsLocked(false);
        if (w != pw || h != ph) {
            y = top;
            x = x + pw + 40;
        }
        layer.SetTransform(Maths::Matrix{1, 0, x, 0, 1, y});
        y += h + 20;
        bottom = std::max(bottom, y);
        if (x > 60000) {
            top = std::ceil(bottom / 1000) * 1000;
            y = top;
            x = 0;
        }
        if (y > top + 2000) {
            y = top;
            x = x + w + 20;
        }
        pw = w;
        ph = h;
        int index = page.Layers().IndexOf(layer);
        if (index != static_cast<int>(i)) {
            layer.SetFlag(NodeFlags::AddSilently, true);
            page.Layers().Move(index, static_cast<int>(i));
            layer.SetFlag(NodeFlags::AddSilently, false);
        }
    }
    page.AnnounceChildrenChanged();
}

} // namespace Ostrel::Vaz
