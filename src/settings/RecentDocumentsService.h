#pragma once
#include <memory>
#include <vector>

#include "mvvm/core/ObservableCollection.h"
#include "settings/RecentDocuments.h"

namespace Ostrel::Storage {
class ISettingsService;
}

namespace Ostrel::Settings {

// The documents the user worked with, local files and cloud documents, newest first: one merged observable list
// for the home screen and, behind it, one stored list per kind (at most 64 entries each) that every change
// writes through at once. One thread at a time.
class IRecentDocumentsService {
public:
    using DocumentList = ObservableCollection<std::shared_ptr<IRecentDocument>>;

    virtual ~IRecentDocumentsService() = default;

    virtual DocumentList& Documents() = 0;
    // Puts the document at the top (replacing the entry of the same document) and into its stored list.
    virtual void Add(std::shared_ptr<IRecentDocument> document) = 0;
    // Takes the entry of the same document out of the list and its stored list.
    virtual void Remove(const IRecentDocument& document) = 0;
    // Removes every cloud entry and stores an empty cloud list.
    virtual void ResetCloud() = 0;
    // Drops the stored cloud entries of one server and rebuilds the list.
    virtual void ResetCloud(Cloud::OstrelApiEndpointType endpoint) = 0;
    // Merges documents the server lists into the stored cloud list (stored entries win) and rebuilds the list.
    virtual void AddCloudDocuments(const std::vector<RecentCloudDocument>& documents) = 0;
    // Rebuilds the list from the stored lists.
    virtual void Refresh() = 0;
};

class RecentDocumentsService final : public IRecentDocumentsService {
public:
    static constexpr std::size_t MaxStored = 64;

    explicit RecentDocumentsService(std::shared_ptr<Storage::ISettingsService> settings);

    DocumentList& Documents() override { return m_documents; }
    void Add(std::shared_ptr<IRecentDocument> document) override;
    void Remove(const IRecentDocument& document) override;
    void ResetCloud() override;
    void ResetCloud(Cloud::OstrelApiEndpointType endpoint) override;
    void AddCloudDocuments(const std::vector<RecentCloudDocument>& documents) override;
    void Refresh() override;

private:
    std::shared_ptr<Storage::ISettingsService> m_settings;
    DocumentList m_documents;
};

} // namespace Ostrel::Settings
