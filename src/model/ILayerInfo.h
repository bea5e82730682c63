#pragma once

namespace Ostrel::Vaz {

// Where a layer's content came from (a provenance record). Records compare by value.
class ILayerInfo {
public:
    virtual ~ILayerInfo() = default;
    // Value equality, including the same runtime type.
    virtual bool Equals(const ILayerInfo& other) const = 0;
    // A generated-avatar record: path layers keep such a picture's rounded look when resized.
    virtual bool IsAvatarInfo() const { return false; }
};

} // namespace Ostrel::Vaz
