#include "app/container/GeneratedTypeFactory.h"

#include <mutex>

#include "app/container/AppRows.h"
#include "app/container/TypeName.h"
#include "platform/base/Exceptions.h"

namespace Ostrel {

namespace {

struct RowSources {
    std::mutex mutex;
    std::vector<GeneratedTypeFactory::RowSource> list;
};

RowSources& ProcessRowSources() {
    static RowSources sources;
    return sources;
}

// The application host's own rows, then those of every area that added its source.
std::vector<GeneratedTypeFactory::RowSource> DefaultRowSources() {
    std::vector<GeneratedTypeFactory::RowSource> all{&AddAppRows};
    auto& sources = ProcessRowSources();
    std::lock_guard lock(sources.mutex);
    all.insert(all.end(), sources.list.begin(), sources.list.end());
    return all;
}

} // namespace

void GeneratedTypeFactory::AddRowSource(RowSource source) {
    if (!source) throw ArgumentNullException("source");
    auto& sources = ProcessRowSources();
    std::lock_guard lock(sources.mutex);
    sources.list.push_back(std::move(source));
}

GeneratedTypeFactory::GeneratedTypeFactory() : GeneratedTypeFactory(DefaultRowSources()) {}

GeneratedTypeFactory::GeneratedTypeFactory(const std::vector<RowSource>& sources) {
    for (const auto& source : sources)
        if (source) source(*this);
    m_sealed = true;
}

const GeneratedTypeFactory::Builder* GeneratedTypeFactory::Find(std::type_index type) const {
    auto it = m_rows.find(type);
    return it == m_rows.end() ? nullptr : &it->second;
}

void GeneratedTypeFactory::AddRow(std::type_index type, Builder builder) {
    if (m_sealed)
        throw InvalidOperationException("The builder table is complete; rows are added only while it is built.");
    if (!m_rows.emplace(type, std::move(builder)).second)
        throw InvalidOperationException("The builder table already has a row for " + ShortTypeName(type) + ".");
}

} // namespace Ostrel
