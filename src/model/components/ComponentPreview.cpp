// Component previews and the components page arrangement.
#include "model/components/ComponentPreview.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "app/container/IoC.h"
#include "app/logging/Logger.h"
#include "app/threading/GlThread.h"
#include "gfx/SKImage.h"
#include "model/ILayersCollection.h"
#include "model/components/ComponentLayer.h"
#include "model/components/InstanceLayer.h"

namespace Ostrel::Vaz {

namespace {

using PreviewImage = std::shared_ptr<const gfx::SKImage>;

// The preview drawn on the calling thread, which is the render thread; null on failure, logged.
PreviewImage RenderPreview(const GetPreviewImageArgs& args, ISnapshotService& snapshots) {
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
        return snapshots.GetSnapshot(*chosen, settings);
    } catch (const std::exception& e) {
        Logger::Log(e, std::string("Components "));
        return nullptr;
    }
}

} // namespace

Task<PreviewImage> PreviewHelper::GetComponentPreviewImage(const GetPreviewImageArgs& args,
                                                           ISnapshotService& snapshots) {
    return Task<PreviewImage>::FromResult(RenderPreview(args, snapshots));
}

Task<PreviewImage> PreviewHelper::GetComponentPreviewImage(const GetPreviewImageArgs& args) {
    try {
        return GlThread::InvokeAsync([args]() -> PreviewImage {
            std::shared_ptr<ISnapshotService> snapshots;
            try {
                snapshots = IoC::TryGet<ISnapshotService>();
            } catch (const std::exception& e) {
                Logger::Log(e, std::string("Components "));
                return nullptr;
            }
            if (!snapshots) {
                Logger::Log("No snapshot service is registered for component previews.", LogStatus::Fail,
                            "Components ");
                return nullptr;
            }
            return RenderPreview(args, *snapshots);
        });
    } catch (const std::exception& e) {
        // No render pipe to reach the render thread through.
        Logger::Log(e, std::string("Components "));
        return Task<PreviewImage>::FromResult(nullptr);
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
