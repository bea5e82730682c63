#include <gtest/gtest.h>

#include "ImagingTestSupport.h"
#include "app/container/GeneratedTypeFactory.h"
#include "render/canvas/ImageToolsService.h"
#include "render/imaging/AvatarCacheService.h"
#include "render/imaging/ImageCacheService.h"
#include "render/imaging/ImagingRows.h"
#include "render/imaging/InMemoryImageCacheService.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Testing;

TEST(ImagingRowsTests, TheCompositionRootBuildsTheImageServices) {
    ImageFolders folders;
    AddImagingRegistrations();
    auto container = std::make_shared<PicoContainer>(std::make_shared<GeneratedTypeFactory>());
    EXPECT_TRUE(container->Make<AvatarCacheService>());
    EXPECT_TRUE(container->Make<InMemoryImageCacheService>());
    EXPECT_TRUE(container->Make<ImageToolsService>());
    auto cache = container->Make<ImageCacheService>();
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->Storages().size(), 2u); // the built-in images, then the local image cache
    EXPECT_EQ(cache->Storages()[0], folders.Internal);
    EXPECT_EQ(cache->Storages()[1], folders.Local);
}
