// Component previews drawn by the snapshot service, reached the way the model reaches it.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "app/container/GeneratedTypeFactory.h"
#include "app/container/IoC.h"
#include "app/container/PicoContainer.h"
#include "app/threading/GlThread.h"
#include "app/threading/ThreadRenderPipe.h"
#include "gfx/SKImage.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentPreview.h"
#include "model/components/InstanceLayer.h"
#include "render/renderer/Renderer.h"
#include "render/snapshot/SnapshotRows.h"
#include "render/snapshot/SnapshotService.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Rendering::Testing;

namespace {

std::uint32_t PreviewPixel(const gfx::SKImage& image, int x, int y) {
    gfx::SKImageInfo info(1, 1, gfx::SKColorType::Bgra8888, gfx::SKAlphaType::Unpremul);
    std::uint32_t pixel = 0;
    image.ReadPixels(info, &pixel, 4, x, y);
    return pixel;
}

std::shared_ptr<Vaz::ComponentLayer> Component(const char* name, float w, float h) {
    auto component = std::make_shared<Vaz::ComponentLayer>(std::weak_ptr<Vaz::IDoc>{});
    component->SetComponentId(Guid::NewGuid());
    component->SetName(name);
    component->SetSize({w, h});
    return component;
}

// Component "Outer" (40 x 20: a blue square and, at (25, 5), an unbuilt instance of the red 10 x 10 "Inner").
struct PreviewScene {
    std::shared_ptr<TestPage> page = std::make_shared<TestPage>();
    std::shared_ptr<Vaz::ComponentLayer> inner = Component("Inner", 10, 10);
    std::shared_ptr<Vaz::ComponentLayer> outer = Component("Outer", 40, 20);
    std::shared_ptr<Vaz::InstanceLayer> nested;

    PreviewScene() {
        inner->Layers().Add(Shape(0, 0, 10, 10, SolidFill(0xFFFF0000u)));
        outer->Layers().Add(Shape(0, 0, 20, 20, SolidFill(0xFF0000FFu)));
        nested = std::make_shared<Vaz::InstanceLayer>(std::weak_ptr<Vaz::IDoc>{}, inner);
        nested->SetPos(25, 5);
        outer->Layers().Add(nested);
        page->Layers().AddRange({inner, outer});
    }
};

} // namespace

TEST(ComponentPreview, RendersTheComponentWithItsNestedInstancesBuilt) {
    PreviewScene scene;
    auto& outer = scene.outer;
    auto& nested = scene.nested;
    ASSERT_FALSE(nested->IsBuilt());

    // The composition root's registration: one service for both names, drawing with the shared renderer.
    PicoContainer container(std::make_shared<GeneratedTypeFactory>());
    container.Register<Renderer>(std::make_shared<Renderer>());
    RegisterSnapshotService(container);
    auto snapshots = container.TryGet<Vaz::ISnapshotService>();
    ASSERT_TRUE(snapshots);
    EXPECT_EQ(snapshots.get(), static_cast<Vaz::ISnapshotService*>(container.TryGet<SnapshotService>().get()));

    Vaz::GetPreviewImageArgs args{outer, nullptr, 256, 2};
    auto image = Vaz::PreviewHelper::GetComponentPreviewImage(args, *snapshots).Get();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 80);
    EXPECT_EQ(image->Height(), 40);
    EXPECT_TRUE(nested->IsBuilt());
    EXPECT_EQ(PreviewPixel(*image, 10, 10), 0xFF0000FFu);
    EXPECT_EQ(PreviewPixel(*image, 60, 20), 0xFFFF0000u);
    EXPECT_EQ(PreviewPixel(*image, 45, 2) >> 24, 0u); // transparent background

    // The size limit scales the image down.
    args.MaxSize = 20;
    image = Vaz::PreviewHelper::GetComponentPreviewImage(args, *snapshots).Get();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 20);
    EXPECT_EQ(image->Height(), 10);

    // Too small to render, or no component at all: null.
    args.Component = Component("Empty", 0.05f, 10);
    EXPECT_FALSE(Vaz::PreviewHelper::GetComponentPreviewImage(args, *snapshots).Get());
    args.Component = nullptr;
    EXPECT_FALSE(Vaz::PreviewHelper::GetComponentPreviewImage(args, *snapshots).Get());
}

// Without a service handed in, the preview runs on the render thread with the global container's service.
TEST(ComponentPreview, TheRegisteredServiceDrawsOnTheRenderThread) {
    PreviewScene scene;
    Vaz::GetPreviewImageArgs args{scene.outer, nullptr, 256, 1};
    // No render pipe yet: null, not a failure.
    EXPECT_FALSE(Vaz::PreviewHelper::GetComponentPreviewImage(args).Get());

    auto pipe = std::make_shared<ThreadRenderPipe>();
    GlThread::SetPipe(pipe);
    auto empty = std::make_shared<PicoContainer>(std::make_shared<GeneratedTypeFactory>());
    IoC::SetContainer(empty);
    EXPECT_FALSE(Vaz::PreviewHelper::GetComponentPreviewImage(args).Get()); // no snapshot service

    auto container = std::make_shared<PicoContainer>(std::make_shared<GeneratedTypeFactory>());
    RegisterSnapshotService(*container);
    IoC::SetContainer(container);
    auto image = Vaz::PreviewHelper::GetComponentPreviewImage(args).Get();
    GlThread::SetPipe(nullptr);
    IoC::SetContainer(nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 40);
    EXPECT_EQ(PreviewPixel(*image, 30, 10), 0xFFFF0000u);
    EXPECT_TRUE(scene.nested->IsBuilt());
}
