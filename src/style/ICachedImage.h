#pragma once

#include <cstddef>
#include <string>

#include "platform/base/Task.h"
#include "style/ImageHitMask.h"

namespace Ostrel {

// What the style model needs of a document image (implemented by the renderer's image cache).
class ICachedImage {
public:
    virtual ~ICachedImage() = default;

    // The decoded bitmap is loaded.
    virtual bool IsLoaded() const = 0;
    // Pixel size once decoded; 0 before.
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    // Completes once decoding has finished (already complete for a loaded image); faults when it fails.
    virtual Task<> Loaded() const = 0;
    virtual std::string ToString() const = 0;
    // Where the picture is opaque; hit everywhere until the picture is decoded.
    virtual const ImageHitMask& HitMask() const {
        static const ImageHitMask filled(true);
        return filled;
    }

    // Identity unless an image defines otherwise; GetHashCode must agree.
    virtual bool Equals(const ICachedImage& other) const { return this == &other; }
    virtual std::size_t GetHashCode() const { return std::hash<const void*>{}(this); }
};

} // namespace Ostrel
