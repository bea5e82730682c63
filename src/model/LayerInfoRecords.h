#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/ILayerInfo.h"

namespace Ostrel::Vaz {

// Where a layer's content came from. Immutable value records: equal only to a record of the same type with
// equal fields; each has a fixed text form for logs and undo states.

class LayerPhotoInfo final : public ILayerInfo {
public:
    LayerPhotoInfo(std::optional<std::string> tovikPhotoId, std::optional<std::string> illustrationId,
                   std::optional<std::string> contentName, std::int32_t width, std::int32_t height,
                   std::optional<std::string> url)
        : TovikPhotoId(std::move(tovikPhotoId)),
          IllustrationId(std::move(illustrationId)),
          ContentName(std::move(contentName)),
          Width(width),
          Height(height),
          Url(std::move(url)) {}

    const std::optional<std::string> TovikPhotoId;
    const std::optional<std::string> IllustrationId;
    const std::optional<std::string> ContentName;
    const std::int32_t Width;
    const std::int32_t Height;
    const std::optional<std::string> Url;

    bool Equals(const ILayerInfo& other) const override;
    std::string ToString() const;
};

class LayerIconInfo final : public ILayerInfo {
public:
    LayerIconInfo(std::string id, std::int32_t size, bool isMulticolor, std::string url)
        : Id(std::move(id)), Size(size), IsMulticolor(isMulticolor), Url(std::move(url)) {}

    const std::string Id;
    const std::int32_t Size;
    const bool IsMulticolor;
    const std::string Url;

    bool Equals(const ILayerInfo& other) const override;
    std::string ToString() const;
};

enum class BackgroundRemovalState : std::uint8_t { None = 0, InProgress = 1, Done = 2, Failed = 3 };

class LayerBitmapInfo final : public ILayerInfo {
public:
    LayerBitmapInfo(bool upscalerApplied, BackgroundRemovalState state)
        : UpscalerApplied(upscalerApplied), BackgroundRemoval(state) {}

    const bool UpscalerApplied;
    const BackgroundRemovalState BackgroundRemoval;

    bool Equals(const ILayerInfo& other) const override;
    std::string ToString() const;
};

enum class AvatarType : std::uint8_t { Morvane = 0, Local = 1 };

class LayerAvatarInfo final : public ILayerInfo {
public:
    LayerAvatarInfo(Vaz::AvatarType type, std::string photoId) : AvatarType(type), AvatarPhotoId(std::move(photoId)) {}

    const Vaz::AvatarType AvatarType;
    const std::string AvatarPhotoId;

    bool Equals(const ILayerInfo& other) const override;
    bool IsAvatarInfo() const override { return true; }
    std::string ToString() const;
};

enum class DataType : std::uint8_t {
    Unknown = 0,
    Address = 1,
    Article = 2,
    Business = 3,
    Country = 4,
    Date = 5,
    Language = 6,
    Person = 7,
    Technology = 8,
    Time = 9,
};

enum class DataFieldType : std::uint8_t {
    Unknown = 0,
    FullName = 1,
    FirstName = 2,
    LastName = 3,
    Phone = 4,
    Email = 5,
    FullAddress = 6,
    State = 7,
    City = 8,
    ZipCode = 9,
    Theme = 10,
    Header = 11,
    Paragraph = 12,
    Company = 13,
    Department = 14,
    JobTitle = 15,
    Amount = 16,
    CreditCard = 17,
    Day = 18,
    DayOfWeek = 19,
    Year = 20,
    Month = 21,
    DateSlash = 22,
    DateDot = 23,
    DateFull = 24,
    Time12 = 25,
    Time24 = 26,
    Country = 27,
    Language = 28,
    Url = 29,
    UserName = 30,
    FileName = 31,
};

class LayerTextGenerationInfo final : public ILayerInfo {
public:
    LayerTextGenerationInfo(Vaz::DataType dataType, Vaz::DataFieldType fieldType, std::string format)
        : DataType(dataType), DataFieldType(fieldType), Format(std::move(format)) {}

    const Vaz::DataType DataType;
    const Vaz::DataFieldType DataFieldType;
    const std::string Format;

    bool Equals(const ILayerInfo& other) const override;
    std::string ToString() const;
};

enum class FigmaFlag : std::uint8_t {
    None = 0,
    GeneratedFillFromShape = 4,
    GeneratedBorderFromShape = 5,
    GeneratedInstanceFromComponent = 6,
};

class LayerFigmaInfo final : public ILayerInfo {
public:
    LayerFigmaInfo(std::string id, std::string type, FigmaFlag flag = FigmaFlag::None)
        : Flag(flag), Id(std::move(id)), Type(std::move(type)) {}

    const FigmaFlag Flag;
    const std::string Id;
    const std::string Type;

    bool Equals(const ILayerInfo& other) const override;
    std::string ToString() const;
};

// Equal when both are null or Equals holds.
bool InfoEquals(const ILayerInfo* a, const ILayerInfo* b);

// The menu text and the fixed example shown beside each sample-data field.
class DataFieldTypeExtensions {
public:
    DataFieldTypeExtensions() = delete;
    // The name of the field's menu text key (the data autocomplete looks it up); std::out_of_range for a
    // value outside 0..31.
    static const char* GetLocalizationKeyName(DataFieldType type);
    static std::string GetExample(DataFieldType type);
};

} // namespace Ostrel::Vaz
