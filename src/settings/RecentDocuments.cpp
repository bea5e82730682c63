#include "settings/RecentDocuments.h"

#include <filesystem>

#include "platform/base/Exceptions.h"

namespace Ostrel::Settings {

namespace {

std::string Quoted(const std::optional<std::string>& text) { return text ? *text : std::string(); }

} // namespace

RecentLocalDocument::RecentLocalDocument(std::string filePath)
    : m_filePath(std::move(filePath)), m_openedAt(DateTime::UtcNow()) {}

std::string RecentLocalDocument::Name() const {
    if (!m_filePath) return {};
    return std::filesystem::path(*m_filePath).stem().string();
}

bool RecentLocalDocument::SameDocument(const IRecentDocument& other) const {
    auto* local = dynamic_cast<const RecentLocalDocument*>(&other);
    return local && local->m_filePath == m_filePath;
}

std::string RecentLocalDocument::ToString() const {
    return "RecentLocalDocument { IsCloud = False, Name = " + Name() + ", OpenedAt = " + m_openedAt.ToIsoString() +
           ", FilePath = " + Quoted(m_filePath) + " }";
}

RecentCloudDocument::RecentCloudDocument(std::shared_ptr<const Cloud::DocumentInfo> info,
                                         std::optional<std::string> filePath)
    : m_info(std::move(info)), m_filePath(std::move(filePath)) {
    if (!m_info) throw ArgumentNullException("documentInfo");
    m_openedAt = m_info->UpdatedAt;
}

bool RecentCloudDocument::SameDocument(const IRecentDocument& other) const {
    auto* cloud = dynamic_cast<const RecentCloudDocument*>(&other);
    return cloud && cloud->DocumentId() == DocumentId();
}

std::string RecentCloudDocument::ToString() const {
    return "RecentCloudDocument { IsCloud = True, Name = " + Name() + ", DocumentId = " + DocumentId().ToString() +
           ", OpenedAt = " + m_openedAt.ToIsoString() + ", FilePath = " + Quoted(m_filePath) + " }";
}

} // namespace Ostrel::Settings
