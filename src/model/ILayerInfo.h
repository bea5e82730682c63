#pragma once

namespace Ostrel::Vaz {

// Where a layer's content came from (a provenance record). Records compare by value.
class ILayerInfo {
public:
    virtual ~ILayerInfo() = default;
    // Value equality, including the same runtime type.
    virtual bool Equals(const ILayerInfo& other) const = 0;
};

} // namespace Ostrel::Vaz
