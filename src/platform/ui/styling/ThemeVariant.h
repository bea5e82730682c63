// Theme variants: Light and Dark, and Default (follow the nearest ancestor, else the application).
#pragma once

#include <string>
#include <string_view>

namespace Ostrel::UI {

class ThemeVariant {
public:
    ThemeVariant() = default;
    explicit ThemeVariant(std::string key) : m_key(std::move(key)) {}

    static ThemeVariant Default() { return ThemeVariant(); }
    static ThemeVariant Light() { return ThemeVariant("Light"); }
    static ThemeVariant Dark() { return ThemeVariant("Dark"); }

    // Empty for Default.
    const std::string& Key() const { return m_key; }
    bool IsDefault() const { return m_key.empty(); }
    bool operator==(const ThemeVariant&) const = default;

    std::string ToString() const { return m_key.empty() ? std::string("Default") : m_key; }
    static ThemeVariant Parse(std::string_view text) {
        return text == "Default" || text.empty() ? ThemeVariant() : ThemeVariant(std::string(text));
    }

private:
    std::string m_key;
};

} // namespace Ostrel::UI
