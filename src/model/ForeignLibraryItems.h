#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "model/components/ForeignComponent.h"

namespace Ostrel {
class ColorVariable;
class IDocBase;
class SharedStyle;
} // namespace Ostrel

namespace Ostrel::Vaz {

class DocumentLayer;

// What the document keeps about the library documents its foreign items come from. A library is known by its
// id alone: the same library under another name or address is the same library.
class LibInfoExtensions {
public:
    LibInfoExtensions() = delete;

    // The record of a document: its workspace address (empty for a library loaded for its items), its name
    // and its id.
    static LibInfo FromDocument(const DocumentLayer& document);
    static bool Equals(const LibInfo& a, const LibInfo& b) { return a.Id == b.Id; }
    static std::size_t Hash(const LibInfo& info);
    // The address immediately followed by the name.
    static std::string ToString(const LibInfo& info) { return info.Url + info.Name; }
};

// A library's shared style as this document keeps it: a foreign copy of its own, with the library it
// came from.
class ForeignSharedStyle {
public:
    // A new shared style of `document`, flagged foreign, taking every property of `style` (id and name
    // included). ArgumentNullException for a missing library or style.
    ForeignSharedStyle(std::shared_ptr<const LibInfo> library, const SharedStyle& style,
                       std::weak_ptr<IDocBase> document);

    const std::shared_ptr<const LibInfo>& Library() const { return m_library; }
    const std::shared_ptr<SharedStyle>& Style() const { return m_style; }
    // The style's text form.
    std::string ToString() const;

private:
    std::shared_ptr<const LibInfo> m_library;
    std::shared_ptr<SharedStyle> m_style;
};

// A library's colour variable as this document keeps it. Equal when the same instance, or when both come
// from the same library (by id) and their variables are equal; undo states compare and hash through this.
class ForeignVariable {
public:
    ForeignVariable(std::shared_ptr<const LibInfo> library, std::shared_ptr<ColorVariable> variable);

    const std::shared_ptr<const LibInfo>& Library() const { return m_library; }
    const std::shared_ptr<ColorVariable>& Variable() const { return m_variable; }

    bool Equals(const ForeignVariable& other) const;
    bool operator==(const ForeignVariable& other) const { return Equals(other); }
    std::size_t GetHashCode() const;

private:
    std::shared_ptr<const LibInfo> m_library;
    std::shared_ptr<ColorVariable> m_variable;
};

} // namespace Ostrel::Vaz
