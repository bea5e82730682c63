#pragma once

#include <memory>
#include <string>

#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

class ComponentLayer;
class IDoc;

// The record of an attached library document.
struct LibInfo {
    std::string Url;
    std::string Name;
    Guid Id;
};

// A document's own copy of a library component, with the library it comes from. Making one marks the
// copy foreign; disposing it disposes the copy.
class ForeignComponent {
public:
    ForeignComponent(std::shared_ptr<const LibInfo> library, std::shared_ptr<ComponentLayer> component);
    ~ForeignComponent();
    ForeignComponent(const ForeignComponent&) = delete;
    ForeignComponent& operator=(const ForeignComponent&) = delete;

    const std::shared_ptr<const LibInfo>& Library() const { return m_library; }
    const std::shared_ptr<ComponentLayer>& Component() const { return m_component; }
    // The same library and a copy of the component for the document, ids kept.
    std::shared_ptr<ForeignComponent> FullClone(const std::shared_ptr<IDoc>& document) const;
    void Dispose();
    std::string ToString() const;

private:
    std::shared_ptr<const LibInfo> m_library;
    std::shared_ptr<ComponentLayer> m_component;
};

} // namespace Ostrel::Vaz
