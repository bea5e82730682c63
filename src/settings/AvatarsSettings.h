#pragma once
#include <cstdint>

namespace Ostrel::Settings {

enum class AvatarType : std::uint8_t { Morvane = 0, Local = 1 };
enum class AvatarsFilterGender : std::uint8_t { None = 0, Male = 1, Female = 2 };
enum class AvatarsFilterAge : std::uint8_t {
    None = 0,
    Infant = 1,
    Child = 2,
    YoungAdult = 3,
    Adult = 4,
    MiddleAged = 5
};
enum class AvatarsFilterEmotion : std::uint8_t { None = 0, Joy = 1, Neutral = 2 };
enum class AvatarsFilterEthnicity : std::uint8_t { None = 0, White = 1, Asian = 2, Latino = 3, Black = 4 };
enum class AvatarsFilterHairColor : std::uint8_t { None = 0, Brown = 1, Black = 2, Blond = 3, Gray = 4 };

// The generated-avatar filters (key "Avatars"); every member zero or false by default.
struct AvatarsSettings {
    Settings::AvatarType AvatarType = AvatarType::Morvane;
    Settings::AvatarsFilterGender AvatarsFilterGender = AvatarsFilterGender::None;
    Settings::AvatarsFilterAge AvatarsFilterAge = AvatarsFilterAge::None;
    Settings::AvatarsFilterEmotion AvatarsFilterEmotion = AvatarsFilterEmotion::None;
    Settings::AvatarsFilterEthnicity AvatarsFilterEthnicity = AvatarsFilterEthnicity::None;
    Settings::AvatarsFilterHairColor AvatarsFilterHairColor = AvatarsFilterHairColor::None;
    bool IsAvatarTransparentBackground = false;

    bool operator==(const AvatarsSettings&) const = default;
};

} // namespace Ostrel::Settings
