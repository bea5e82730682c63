#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Task.h"

namespace Ostrel {

// What a text style needs of a font face (implemented by the font catalogue).
class IFontFace {
public:
    virtual ~IFontFace() = default;

    virtual std::string FamilyName() const = 0;
    virtual bool IsItalic() const = 0;
    // Face equality of the font catalogue; GetHashCode agrees with it.
    virtual bool Equals(const IFontFace& other) const = 0;
    virtual std::size_t GetHashCode() const = 0;
    // Line spacing per unit of font size of the face's glyph typeface; nothing until that is loaded.
    virtual std::optional<float> LineSpacingPerSize() const = 0;
    // Loads the glyph typeface (off the calling thread when needed) and yields its line spacing per unit of
    // size; faults when loading fails.
    virtual Task<float> LoadLineSpacingPerSizeAsync() = 0;

    // Both none, or equal faces.
    static bool Same(const std::shared_ptr<IFontFace>& a, const std::shared_ptr<IFontFace>& b) {
        if (!a || !b) return !a && !b;
        return a == b || a->Equals(*b);
    }

    // The application's default face, the face of every new text style; none until the font catalogue
    // sets it at start-up. Thread-safe.
    static std::shared_ptr<IFontFace> DefaultFace();
    static void SetDefaultFace(std::shared_ptr<IFontFace> face);
};

} // namespace Ostrel
