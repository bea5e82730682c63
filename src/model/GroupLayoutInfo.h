#pragma once

#include <cstdint>
#include <limits>
#include <memory>

namespace Ostrel::Vaz {

// A group layout record kept from imported files: carried, cloned and written back, never applied.
class GroupLayoutInfo {
public:
    virtual ~GroupLayoutInfo() = default;
    virtual std::shared_ptr<GroupLayoutInfo> Clone() const = 0;
};

// The inferred kind: axis and anchor, minimum and maximum size.
class InferredGroupLayout final : public GroupLayoutInfo {
public:
    std::uint8_t Axis = 0;
    std::uint8_t LayoutAnchor = 0;
    float MinSize = 0;
    float MaxSize = std::numeric_limits<float>::infinity();

    std::shared_ptr<GroupLayoutInfo> Clone() const override { return std::make_shared<InferredGroupLayout>(*this); }
};

// The free-form kind: stateless, one shared instance.
class VuruFormGroupLayout final : public GroupLayoutInfo {
public:
    static const std::shared_ptr<VuruFormGroupLayout>& Instance() {
        static const auto instance = std::make_shared<VuruFormGroupLayout>();
        return instance;
    }
    std::shared_ptr<GroupLayoutInfo> Clone() const override { return Instance(); }
};

} // namespace Ostrel::Vaz
