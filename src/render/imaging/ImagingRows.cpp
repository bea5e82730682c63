#include "render/imaging/ImagingRows.h"

#include "app/container/GeneratedTypeFactory.h"
#include "app/entry/OstrelProgram.h"
#include "model/IRenderServiceBase.h"
#include "render/canvas/ImageToolsService.h"
#include "render/imaging/AvatarCacheService.h"
#include "render/imaging/ImageCacheService.h"
#include "render/imaging/InMemoryImageCacheService.h"
#include "storage/CryptographyService.h"

namespace Ostrel::Rendering {

void AddImagingRegistrations() {
    GeneratedTypeFactory::AddRowSource([](GeneratedTypeFactory& factory) {
        factory.Row<AvatarCacheService>();
        factory.Row<InMemoryImageCacheService>(
            [](PicoContainer&) { return std::make_shared<InMemoryImageCacheService>(); });
        factory.Row<ImageToolsService>();
        factory.Row<ImageCacheService>([](PicoContainer& container) {
            ImageCacheService::Options options;
            options.RenderService = container.TryGet<Vaz::IRenderServiceBase>();
            options.Cryptography = container.TryGet<Storage::ICryptographyService>();
            return std::make_shared<ImageCacheService>(std::move(options));
        });
    });
    OstrelProgram::AddServiceRegistration([](PicoContainer& container) {
        container.Register<IAvatarCacheService, AvatarCacheService>();
        container.Register<IInMemoryImageCacheService, InMemoryImageCacheService>();
        container.Register<ImageToolsService>();
    });
}

} // namespace Ostrel::Rendering
