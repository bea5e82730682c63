#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Ostrel {
class JsonWriter;
}

namespace Ostrel::Vaz {

// Where the option's name goes in the file name.
enum class ExportNamingScheme : std::uint8_t { Suffix = 0, SecondaryPrefix = 1, PrimaryPrefix = 2 };
// What sizes the export.
enum class ExportVisibleScaleType : std::uint8_t { Scale = 0, Width = 1, Height = 2 };

// One export setting of a layer: one file the export produces. Layers keep their option objects across
// updates (views bind to them), so options are held by shared_ptr and changed in place.
class ExportOption {
public:
    const std::string& Format() const { return m_format; }
    void SetFormat(std::string value) { m_format = std::move(value); }
    const std::string& Name() const { return m_name; }
    void SetName(std::string value) { m_name = std::move(value); }
    float Size() const { return m_size; }
    void SetSize(float value) { m_size = value; }
    float Scale() const { return m_scale; }
    // Stores the value truncated toward zero to two decimals.
    void SetScale(float value);
    ExportNamingScheme Naming() const { return m_naming; }
    void SetNaming(ExportNamingScheme value) { m_naming = value; }
    ExportVisibleScaleType Type() const { return m_type; }
    void SetType(ExportVisibleScaleType value) { m_type = value; }

    // Copies every field (the scale through its truncating setter).
    void ApplyPropertiesFrom(const ExportOption& other);

    // Field-wise; two NaN floats count as equal.
    bool Equals(const ExportOption& other) const;
    bool operator==(const ExportOption& other) const { return Equals(other); }
    // Consistent with Equals (NaN and signed zeros hash alike).
    std::size_t Hash() const;

    // The stored form: an object with the keys Size, Format, Name, Naming, Scale, Type in that order
    // (the two enumerations as their numbers). A NaN or infinite size cannot be stored: ArgumentException.
    void WriteJson(JsonWriter& writer) const;
    std::string ToJson() const;
    // Reads the stored form; missing keys keep their defaults, unknown keys are ignored, the scale goes
    // through the truncating setter. FormatException for anything that is not such an object.
    static std::shared_ptr<ExportOption> FromJson(std::string_view json);

private:
    std::string m_format = "png";
    std::string m_name;
    float m_size = 0;
    float m_scale = 1;
    ExportNamingScheme m_naming = ExportNamingScheme::Suffix;
    ExportVisibleScaleType m_type = ExportVisibleScaleType::Scale;
};

} // namespace Ostrel::Vaz

template <>
struct std::hash<Ostrel::Vaz::ExportOption> {
    std::size_t operator()(const Ostrel::Vaz::ExportOption& o) const noexcept { return o.Hash(); }
};
