#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gfx/SKColor.h"
#include "platform/base/Guid.h"

namespace Ostrel {
class VazGradient;
}

namespace Ostrel::Vaz {

// The per-document asset lists.
enum class DocumentAssetsType : std::uint8_t { Colors = 0, Gradients = 1, Images = 2 };

// A named reusable item of a document's asset lists; every asset gets a new id when it is made.
class DocumentAssetBase {
public:
    virtual ~DocumentAssetBase() = default;

    const std::optional<std::string>& Name() const { return m_name; }
    void SetName(std::optional<std::string> name) { m_name = std::move(name); }
    const Guid& Id() const { return m_id; }
    void SetId(const Guid& id) { m_id = id; }

protected:
    DocumentAssetBase() = default;
    DocumentAssetBase(const DocumentAssetBase&) = default;
    DocumentAssetBase& operator=(const DocumentAssetBase&) = default;

private:
    std::optional<std::string> m_name;
    Guid m_id = Guid::NewGuid();
};

class VazColorAsset final : public DocumentAssetBase {
public:
    VazColorAsset() = default;
    VazColorAsset(std::optional<std::string> name, gfx::SKColor color);

    gfx::SKColor Color() const { return m_color; }
    void SetColor(gfx::SKColor color) { m_color = color; }

    // Same name and colour; the id is this one's with keepId, else a new one.
    std::shared_ptr<VazColorAsset> Clone(bool keepId) const;

private:
    gfx::SKColor m_color;
};

class VazGradientAsset final : public DocumentAssetBase {
public:
    // Holds a new default gradient.
    VazGradientAsset();

    // Never null.
    const std::shared_ptr<VazGradient>& Gradient() const { return m_gradient; }
    // Null is refused (ArgumentNullException): an asset always has a gradient.
    void SetGradient(std::shared_ptr<VazGradient> gradient);

    // Same name and a gradient of its own with the same properties and new stops, so editing either leaves
    // the other alone; the id is this one's with keepId, else a new one.
    std::shared_ptr<VazGradientAsset> Clone(bool keepId) const;

private:
    std::shared_ptr<VazGradient> m_gradient;
};

} // namespace Ostrel::Vaz
