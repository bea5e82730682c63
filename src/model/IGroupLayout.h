#pragma once

#include <cstdint>
#include <memory>

namespace Ostrel::Vaz {

// A group layout record kept from imported files: carried, cloned and written back, never applied.
class IGroupLayout {
public:
    virtual ~IGroupLayout() = default;
    virtual std::shared_ptr<IGroupLayout> Clone() const = 0;
};

// The inferred kind: maximum and minimum size, axis and anchor. Cloning copies all four.
class InferredGroupLayout final : public IGroupLayout {
public:
    float MaxSize = 0;
    float MinSize = 0;
    std::uint8_t Axis = 0;
    std::uint8_t LayoutAnchor = 0;

    std::shared_ptr<IGroupLayout> Clone() const override { return std::make_shared<InferredGroupLayout>(*this); }
};

// The free-form kind: stateless, one shared instance; cloning returns that instance.
class VuruFormGroupLayout final : public IGroupLayout {
public:
    static const std::shared_ptr<VuruFormGroupLayout>& Instance() {
        static const auto instance = std::make_shared<VuruFormGroupLayout>();
        return instance;
    }
    std::shared_ptr<IGroupLayout> Clone() const override { return Instance(); }
};

} // namespace Ostrel::Vaz
