#include "model/PrototypeViewport.h"

#include "platform/base/HashCombine.h"

namespace Ostrel::Vaz {

std::shared_ptr<PrototypeViewport> PrototypeViewport::Clone() const {
    auto copy = std::make_shared<PrototypeViewport>();
    copy->Name = Name;
    copy->Size = Size;
    copy->LibraryId = LibraryId;
    copy->TemplateId = TemplateId;
    return copy;
}

bool PrototypeViewport::Equals(const PrototypeViewport& other) const {
    return Name == other.Name && Size.width == other.Size.width && Size.height == other.Size.height &&
           LibraryId == other.LibraryId && TemplateId == other.TemplateId;
}

std::size_t PrototypeViewport::GetHashCode() const {
    std::size_t seed = HashOf(Name, Size.width, Size.height);
    HashCombine(seed, LibraryId.Hash());
    HashCombine(seed, TemplateId.Hash());
    return seed;
}

} // namespace Ostrel::Vaz
