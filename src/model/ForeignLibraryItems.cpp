#include "model/ForeignLibraryItems.h"

#include "model/DocumentLayer.h"
#include "platform/base/Exceptions.h"
#include "platform/base/HashCombine.h"
#include "style/ColorVariable.h"
#include "style/SharedStyle.h"

namespace Ostrel::Vaz {

LibInfo LibInfoExtensions::FromDocument(const DocumentLayer& document) {
    return LibInfo{document.WorkspaceUrl(), document.Name(), document.Id()};
}

std::size_t LibInfoExtensions::Hash(const LibInfo& info) { return info.Id.Hash(); }

ForeignSharedStyle::ForeignSharedStyle(std::shared_ptr<const LibInfo> library, const SharedStyle& style,
                                       std::weak_ptr<IDocBase> document)
    : m_library(std::move(library)) {
    if (!m_library) throw ArgumentNullException("library");
    m_style = SharedStyle::Create(std::move(document));
    m_style->SetIsForeign(true);
    m_style->ApplyPropertiesFrom(style);
}

std::string ForeignSharedStyle::ToString() const { return m_style->ToString(); }

ForeignVariable::ForeignVariable(std::shared_ptr<const LibInfo> library, std::shared_ptr<ColorVariable> variable)
    : m_library(std::move(library)), m_variable(std::move(variable)) {}

bool ForeignVariable::Equals(const ForeignVariable& other) const {
    if (this == &other) return true;
    bool sameLibrary =
        m_library && other.m_library ? m_library->Id == other.m_library->Id : !m_library && !other.m_library;
    return sameLibrary && ColorVariable::Same(m_variable, other.m_variable);
}

std::size_t ForeignVariable::GetHashCode() const {
    std::size_t seed = m_library ? LibInfoExtensions::Hash(*m_library) : 0;
    HashCombine(seed, m_variable ? m_variable->GetHashCode() : 0);
    return seed;
}

} // namespace Ostrel::Vaz
