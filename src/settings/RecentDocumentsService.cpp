#include "settings/RecentDocumentsService.h"

#include <algorithm>
#include <filesystem>

#include "settings/Setting.h"
#include "storage/settings/ISettingsService.h"

namespace Ostrel::Settings {

namespace {

const IRecentDocument& Entry(const IRecentDocument& d) { return d; }
const IRecentDocument& Entry(const std::shared_ptr<IRecentDocument>& d) { return *d; }

// Stable: entries with equal times keep their order.
template <class T>
void SortNewestFirst(std::vector<T>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return Entry(a).OpenedAt() > Entry(b).OpenedAt(); });
}

template <class T>
void KeepFirst(std::vector<T>& entries, std::size_t count) {
    if (entries.size() > count) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(count), entries.end());
}

template <class T>
std::vector<T> Copy(const SharedArray<T>& stored) {
    return stored ? *stored : std::vector<T>();
}

template <class T>
SharedArray<T> Share(std::vector<T> entries) {
    return std::make_shared<const std::vector<T>>(std::move(entries));
}

// A local file that can be listed: a path that is not blank and names a file that exists now.
bool FileIsThere(const RecentLocalDocument& entry) {
    const auto& path = entry.FilePath();
    if (!path || path->find_first_not_of(" \t\r\n") == std::string::npos) return false;
    std::error_code ec;
    return std::filesystem::exists(*path, ec) && !ec;
}

bool Listed(const RecentCloudDocument& entry) { return !entry.DocumentInfo()->IsRemoved; }

} // namespace

RecentDocumentsService::RecentDocumentsService(std::shared_ptr<Storage::ISettingsService> settings)
    : m_settings(std::move(settings)) {
    Refresh();
}

void RecentDocumentsService::Add(std::shared_ptr<IRecentDocument> document) {
    for (int i = 0; i < m_documents.Count(); ++i) {
        if (m_documents[i]->SameDocument(*document)) {
            m_documents.RemoveAt(i);
            break;
        }
    }
    m_documents.Insert(0, document);
    if (auto* cloud = dynamic_cast<const RecentCloudDocument*>(document.get())) {
        m_settings->Update(Setting::RecentCloudDocuments, [&](const SharedArray<RecentCloudDocument>& stored) {
            std::vector<RecentCloudDocument> next;
            for (const auto& entry : Copy(stored))
                if (entry.DocumentId() != cloud->DocumentId() && Listed(entry)) next.push_back(entry);
            next.push_back(*cloud);
            SortNewestFirst(next);
            KeepFirst(next, MaxStored);
            return Share(std::move(next));
        });
    } else if (auto* local = dynamic_cast<const RecentLocalDocument*>(document.get())) {
        m_settings->Update(Setting::RecentLocalDocuments, [&](const SharedArray<RecentLocalDocument>& stored) {
            std::vector<RecentLocalDocument> next;
            for (const auto& entry : Copy(stored))
                if (entry.FilePath() != local->FilePath()) next.push_back(entry);
            next.push_back(*local);
            std::erase_if(next, [](const RecentLocalDocument& e) { return !FileIsThere(e); });
            SortNewestFirst(next);
            KeepFirst(next, MaxStored);
            return Share(std::move(next));
        });
    }
}

void RecentDocumentsService::Remove(const IRecentDocument& document) {
    for (int i = 0; i < m_documents.Count(); ++i) {
        if (m_documents[i]->SameDocument(document)) {
            m_documents.RemoveAt(i);
            break;
        }
    }
    if (auto* cloud = dynamic_cast<const RecentCloudDocument*>(&document)) {
        m_settings->Update(Setting::RecentCloudDocuments, [&](const SharedArray<RecentCloudDocument>& stored) {
            std::vector<RecentCloudDocument> next;
            for (const auto& entry : Copy(stored))
                if (entry.DocumentId() != cloud->DocumentId() && Listed(entry)) next.push_back(entry);
            SortNewestFirst(next);
            return Share(std::move(next));
        });
    } else if (auto* local = dynamic_cast<const RecentLocalDocument*>(&document)) {
        m_settings->Update(Setting::RecentLocalDocuments, [&](const SharedArray<RecentLocalDocument>& stored) {
            std::vector<RecentLocalDocument> next;
            for (const auto& entry : Copy(stored))
                if (entry.FilePath() != local->FilePath() && FileIsThere(entry)) next.push_back(entry);
            SortNewestFirst(next);
            return Share(std::move(next));
        });
    }
}

void RecentDocumentsService::ResetCloud() {
    std::vector<std::shared_ptr<IRecentDocument>> cloud;
    for (const auto& entry : m_documents)
        if (entry->IsCloud()) cloud.push_back(entry);
    for (const auto& entry : cloud) {
        for (int i = 0; i < m_documents.Count(); ++i) {
            if (m_documents[i] == entry) {
                m_documents.RemoveAt(i);
                break;
            }
        }
    }
    m_settings->Set(Setting::RecentCloudDocuments, Share(std::vector<RecentCloudDocument>()));
}

void RecentDocumentsService::ResetCloud(Cloud::OstrelApiEndpointType endpoint) {
    m_settings->Update(Setting::RecentCloudDocuments, [&](const SharedArray<RecentCloudDocument>& stored) {
        std::vector<RecentCloudDocument> next;
        for (const auto& entry : Copy(stored))
            if (entry.DocumentInfo()->EndpointType != endpoint) next.push_back(entry);
        return Share(std::move(next));
    });
    Refresh();
}

void RecentDocumentsService::AddCloudDocuments(const std::vector<RecentCloudDocument>& documents) {
    m_settings->Update(Setting::RecentCloudDocuments, [&](const SharedArray<RecentCloudDocument>& stored) {
        std::vector<RecentCloudDocument> next;
        auto add = [&](const RecentCloudDocument& entry) {
            if (next.size() >= MaxStored) return;
            for (const auto& kept : next)
                if (kept.DocumentId() == entry.DocumentId()) return;
            next.push_back(entry);
        };
        for (const auto& entry : Copy(stored)) add(entry);
        for (const auto& entry : documents) add(entry);
        return Share(std::move(next));
    });
    Refresh();
}

void RecentDocumentsService::Refresh() {
    m_documents.Clear();
    std::vector<std::shared_ptr<IRecentDocument>> entries;
    for (const auto& entry : Copy(m_settings->Get(Setting::RecentLocalDocuments)))
        entries.push_back(std::make_shared<RecentLocalDocument>(entry));
    for (const auto& entry : Copy(m_settings->Get(Setting::RecentCloudDocuments)))
        if (Listed(entry)) entries.push_back(std::make_shared<RecentCloudDocument>(entry));
    SortNewestFirst(entries);
    for (auto& entry : entries) m_documents.Add(std::move(entry));
}

} // namespace Ostrel::Settings
