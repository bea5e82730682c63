#include "model/LayerInfoRecords.h"

#include <array>
#include <stdexcept>

namespace Ostrel::Vaz {

namespace {

template <class T>
const T* InfoSame(const ILayerInfo& other) {
    return dynamic_cast<const T*>(&other);
}

const char* InfoBool(bool b) { return b ? "True" : "False"; }

const char* RemovalStateName(BackgroundRemovalState s) {
    switch (s) {
        case BackgroundRemovalState::None: return "None";
        case BackgroundRemovalState::InProgress: return "InProgress";
        case BackgroundRemovalState::Done: return "Done";
        case BackgroundRemovalState::Failed: return "Failed";
    }
    return "";
}

constexpr std::array<const char*, 10> InfoDataTypeNames{"Unknown", "Address",  "Article", "Business",   "Country",
                                                        "Date",    "Language", "Person",  "Technology", "Time"};

struct FieldRow {
    const char* member;
    const char* key;
    const char* example;
};

constexpr std::array<FieldRow, 32> FieldRows{{
    {"Unknown", "Empty", ""},
    {"FullName", "DataGeneration_Menu_FullName", "Emma Johnson"},
    {"FirstName", "DataGeneration_Menu_FirstName", "Emma"},
    {"LastName", "DataGeneration_Menu_LastName", "Johnson"},
    {"Phone", "DataGeneration_Menu_Phone", "(555) 201-4837"},
    {"Email", "DataGeneration_Menu_Email", "emma.johnson@example.com"},
    {"FullAddress", "DataGeneration_Menu_FullAddress", "415 Oak Street, Bridgeton, Maryland 29680"},
    {"State", "DataGeneration_Menu_State", "Maryland"},
    {"City", "DataGeneration_Menu_City", "Bridgeton"},
    {"ZipCode", "DataGeneration_Menu_ZipCode", "29680"},
    {"Theme", "DataGeneration_Menu_Theme", "Quiet Harbour"},
    {"Header", "DataGeneration_Menu_Header", "The Innovation of Basic Rate"},
    {"Paragraph", "DataGeneration_Menu_Paragraph", "In the meantime a small part of..."},
    {"Company", "DataGeneration_Menu_Company", "Professional Products Inc."},
    {"Department", "DataGeneration_Menu_Department", "Finance"},
    {"JobTitle", "DataGeneration_Menu_JobTitle", "Project Supervisor"},
    {"Amount", "DataGeneration_Menu_Amount", "$421"},
    {"CreditCard", "DataGeneration_Menu_CreditCard", "4556 7375 8689 9855"},
    {"Day", "DataGeneration_Menu_Day", "13"},
    {"DayOfWeek", "DataGeneration_Menu_Week", "Friday"},
    {"Year", "DataGeneration_Menu_Year", "2023"},
    {"Month", "DataGeneration_Menu_Month", "February"},
    {"DateSlash", "DataGeneration_Menu_DateSlash", "02/20/08"},
    {"DateDot", "DataGeneration_Menu_DateDot", "06.12.02"},
    {"DateFull", "DataGeneration_Menu_DateFull", "September 11, 2023"},
    {"Time12", "DataGeneration_Menu_Time12", "11:00 PM"},
    {"Time24", "DataGeneration_Menu_Time24", "23:00"},
    {"Country", "DataGeneration_Menu_Country", "Belgium"},
    {"Language", "DataGeneration_Menu_Language", "Swedish"},
    {"Url", "DataGeneration_Menu_Url", "brightwave.net"},
    {"UserName", "DataGeneration_Menu_UserName", "emmaj4821"},
    {"FileName", "DataGeneration_Menu_FileName", "hismeouea00.xlsx"},
}};

const FieldRow& FieldRowOf(DataFieldType type) {
    auto index = static_cast<std::size_t>(type);
    if (index >= FieldRows.size()) throw std::out_of_range("type");
    return FieldRows[index];
}

} // namespace

bool LayerPhotoInfo::Equals(const ILayerInfo& other) const {
    auto* o = InfoSame<LayerPhotoInfo>(other);
    return o && TovikPhotoId == o->TovikPhotoId && IllustrationId == o->IllustrationId &&
           ContentName == o->ContentName && Width == o->Width && Height == o->Height && Url == o->Url;
}
std::string LayerPhotoInfo::ToString() const {
    if (TovikPhotoId) return "Tovik: " + *TovikPhotoId;
    if (IllustrationId) return "Skiv: " + *IllustrationId;
    return "Shit";
}

bool LayerIconInfo::Equals(const ILayerInfo& other) const {
    auto* o = InfoSame<LayerIconInfo>(other);
    return o && Id == o->Id && Size == o->Size && IsMulticolor == o->IsMulticolor && Url == o->Url;
}
std::string LayerIconInfo::ToString() const {
    return "Icon: " + Id + " " + std::to_string(Size) + " colored:" + InfoBool(IsMulticolor);
}

bool LayerBitmapInfo::Equals(const ILayerInfo& other) const {
    auto* o = InfoSame<LayerBitmapInfo>(other);
    return o && UpscalerApplied == o->UpscalerApplied && BackgroundRemoval == o->BackgroundRemoval;
}
std::string LayerBitmapInfo::ToString() const {
    return std::string("Bitmap: upscaler:") + InfoBool(UpscalerApplied) +
           " backgroundRemove:" + RemovalStateName(BackgroundRemoval);
}

bool LayerAvatarInfo::Equals(const ILayerInfo& other) const {
    auto* o = InfoSame<LayerAvatarInfo>(other);
    return o && AvatarType == o->AvatarType && AvatarPhotoId == o->AvatarPhotoId;
}
std::string LayerAvatarInfo::ToString() const {
    return "Avatar: " + AvatarPhotoId + " " + (AvatarType == Vaz::AvatarType::Local ? "Local" : "Morvane");
}

bool LayerTextGenerationInfo::Equals(const ILayerInfo& other) const {
    auto* o = InfoSame<LayerTextGenerationInfo>(other);
    return o && DataType == o->DataType && DataFieldType == o->DataFieldType && Format == o->Format;
}
std::string LayerTextGenerationInfo::ToString() const {
    auto dt = static_cast<std::size_t>(DataType);
    std::string type = dt < InfoDataTypeNames.size() ? InfoDataTypeNames[dt] : std::to_string(dt);
    auto ft = static_cast<std::size_t>(DataFieldType);
    std::string field = ft < FieldRows.size() ? FieldRows[ft].member : std::to_string(ft);
    return "TextGeneration: " + type + "." + field + " " + Format;
}

bool LayerFigmaInfo::Equals(const ILayerInfo& other) const {
    auto* o = InfoSame<LayerFigmaInfo>(other);
    return o && Flag == o->Flag && Id == o->Id && Type == o->Type;
}
std::string LayerFigmaInfo::ToString() const { return "Id: " + Id + " " + Type; }

bool InfoEquals(const ILayerInfo* a, const ILayerInfo* b) {
    if (!a || !b) return a == b;
    return a->Equals(*b);
}

const char* DataFieldTypeExtensions::GetLocalizationKeyName(DataFieldType type) { return FieldRowOf(type).key; }
std::string DataFieldTypeExtensions::GetExample(DataFieldType type) { return FieldRowOf(type).example; }

} // namespace Ostrel::Vaz
