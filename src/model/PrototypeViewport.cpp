#include "model/PrototypeViewport.h"

#include <functional>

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
    std::size_t seed = 0;
    auto combine = [&seed](std::size_t value) { seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2); };
    combine(std::hash<std::string>{}(Name));
    combine(std::hash<float>{}(Size.width));
    combine(std::hash<float>{}(Size.height));
    combine(LibraryId.Hash());
    combine(TemplateId.Hash());
    return seed;
}

} // namespace Ostrel::Vaz
