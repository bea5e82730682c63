#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "geometry/Matrix.h"
#include "style/ICachedImage.h"
#include "style/StyleEnums.h"

namespace Ostrel {

class VazStyle;

// The image pattern of a fill.
class VazPattern {
public:
    VazPattern() = default;
    explicit VazPattern(VazStyle* parent) : m_parent(parent) {}
    VazPattern(const VazPattern&) = delete;
    VazPattern& operator=(const VazPattern&) = delete;

    const std::shared_ptr<ICachedImage>& Image() const { return m_image; }
    // Another image starts a wait for its load; then the owner of the style this pattern had at that
    // moment is told on the render pipe (if the style still lives). The same image again does nothing.
    void SetImage(std::shared_ptr<ICachedImage> image);

    PatternFillType FillType() const { return m_fillType; }
    void SetFillType(PatternFillType type) { m_fillType = type; }
    float TileScale() const { return m_tileScale; }
    void SetTileScale(float value) { m_tileScale = value; }
    // Radians.
    float Rotation() const { return m_rotation; }
    void SetRotation(float value) { m_rotation = value; }
    // Maps the layer's unit square onto the image's.
    const Maths::Matrix& Transform() const { return m_transform; }
    void SetTransform(const Maths::Matrix& value) { m_transform = value; }

    VazStyle* Parent() const { return m_parent; }
    void SetParent(VazStyle* parent) { m_parent = parent; }

    // Image (through SetImage), fill type, rotation, tile scale and transform; not the parent.
    void ApplyPropertiesFrom(const VazPattern& other);
    bool Equals(const VazPattern& other) const;
    bool operator==(const VazPattern& other) const { return Equals(other); }
    std::size_t GetHashCode() const;
    // "Fill <image text>".
    std::string ToString() const;

private:
    std::shared_ptr<ICachedImage> m_image;
    PatternFillType m_fillType = PatternFillType::Fill;
    float m_tileScale = 1.0f;
    float m_rotation = 0.0f;
    Maths::Matrix m_transform = Maths::Matrix::Identity();
    VazStyle* m_parent = nullptr;
};

} // namespace Ostrel
