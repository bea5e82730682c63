#pragma once
#include <memory>
#include <optional>
#include <string>

#include "settings/cloud/DocumentInfo.h"
#include "storage/DateTime.h"

namespace Ostrel::Settings {

// An entry of the recent documents list: a local file or a cloud document.
class IRecentDocument {
public:
    virtual ~IRecentDocument() = default;

    virtual bool IsCloud() const = 0;
    virtual std::string Name() const = 0;
    virtual DateTime OpenedAt() const = 0;
    virtual const std::optional<std::string>& FilePath() const = 0;
    // Whether other is the same document (not whether the entries are equal).
    virtual bool SameDocument(const IRecentDocument& other) const = 0;
    virtual std::string ToString() const = 0;
};

// A local file: the same document as another local entry with exactly the same path (case-sensitive).
class RecentLocalDocument final : public IRecentDocument {
public:
    // As read from storage: an empty path, the zero time.
    RecentLocalDocument() : m_filePath(std::string()) {}
    // Opened now.
    explicit RecentLocalDocument(std::string filePath);
    RecentLocalDocument(std::optional<std::string> filePath, DateTime openedAt)
        : m_filePath(std::move(filePath)), m_openedAt(openedAt) {}

    bool IsCloud() const override { return false; }
    // The file name without its extension; "" without a path.
    std::string Name() const override;
    DateTime OpenedAt() const override { return m_openedAt; }
    void SetOpenedAt(DateTime value) { m_openedAt = value; }
    const std::optional<std::string>& FilePath() const override { return m_filePath; }
    void SetFilePath(std::optional<std::string> value) { m_filePath = std::move(value); }
    bool SameDocument(const IRecentDocument& other) const override;
    std::string ToString() const override;

    bool operator==(const RecentLocalDocument& other) const {
        return m_filePath == other.m_filePath && m_openedAt == other.m_openedAt;
    }

private:
    std::optional<std::string> m_filePath;
    DateTime m_openedAt;
};

// A cloud document: the same document as another cloud entry with the same document id.
class RecentCloudDocument final : public IRecentDocument {
public:
    // Opened at the document's last update on the server. ArgumentNullException without a document info.
    explicit RecentCloudDocument(std::shared_ptr<const Cloud::DocumentInfo> info,
                                 std::optional<std::string> filePath = std::nullopt);

    bool IsCloud() const override { return true; }
    std::string Name() const override { return m_info->Name.value_or(""); }
    DateTime OpenedAt() const override { return m_openedAt; }
    void SetOpenedAt(DateTime value) { m_openedAt = value; }
    const std::optional<std::string>& FilePath() const override { return m_filePath; }
    const std::shared_ptr<const Cloud::DocumentInfo>& DocumentInfo() const { return m_info; }
    Guid DocumentId() const { return m_info->Id; }
    bool SameDocument(const IRecentDocument& other) const override;
    std::string ToString() const override;

    bool operator==(const RecentCloudDocument& other) const {
        return *m_info == *other.m_info && m_openedAt == other.m_openedAt && m_filePath == other.m_filePath;
    }

private:
    std::shared_ptr<const Cloud::DocumentInfo> m_info;
    std::optional<std::string> m_filePath;
    DateTime m_openedAt;
};

} // namespace Ostrel::Settings
