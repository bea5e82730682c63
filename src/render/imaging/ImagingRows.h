#pragma once

namespace Ostrel::Rendering {

// Adds the images' composition-root rows and services: the avatar and preview caches and the image tools as
// application-wide services, and the row of the per-document image cache (each document's container
// registers one when its services are made). Call from the executable's main before start-up.
void AddImagingRegistrations();

} // namespace Ostrel::Rendering
