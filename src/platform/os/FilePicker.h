// The operating system's file pickers: open one or several files, save a file, pick a folder. Results are
// local paths; a cancelled picker gives no path. ZenityStorageProvider shows the desktop's pickers through
// the zenity program; ScriptedStorageProvider answers from a script, for tests.
#pragma once

#include "platform/base/Task.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {

// A named group of patterns ("*.png") offered as one choice of the picker's type list.
struct FilePickerFileType {
    std::string Name;
    std::vector<std::string> Patterns;
    bool operator==(const FilePickerFileType&) const = default;
};

struct FilePickerOpenOptions {
    std::string Title;
    bool AllowMultiple = false;
    std::vector<FilePickerFileType> FileTypeFilter;
    // A folder to start in; empty for the picker's own choice.
    std::string SuggestedStartLocation;
};

struct FilePickerSaveOptions {
    std::string Title;
    std::string SuggestedFileName;
    // Without its dot ("vuru").
    std::string DefaultExtension;
    std::vector<FilePickerFileType> FileTypeChoices;
    bool ShowOverwritePrompt = true;
    std::string SuggestedStartLocation;
};

struct FolderPickerOpenOptions {
    std::string Title;
    bool AllowMultiple = false;
    std::string SuggestedStartLocation;
};

class IStorageProvider {
public:
    virtual ~IStorageProvider() = default;

    // The chosen files in the picker's order; empty when cancelled. Picker failures fault the task.
    virtual Task<std::vector<std::string>> OpenFilePickerAsync(FilePickerOpenOptions options) = 0;
    // The chosen path; none when cancelled.
    virtual Task<std::optional<std::string>> SaveFilePickerAsync(FilePickerSaveOptions options) = 0;
    // The chosen folders; empty when cancelled.
    virtual Task<std::vector<std::string>> OpenFolderPickerAsync(FolderPickerOpenOptions options) = 0;
};

// Shows the pickers by running zenity (on a worker thread; the task completes there). The program's
// arguments are built as a vector, never through a shell.
class ZenityStorageProvider final : public IStorageProvider {
public:
    explicit ZenityStorageProvider(std::string program = "zenity");

    // True when the program is found on PATH (or at its path).
    static bool IsAvailable(const std::string& program = "zenity");

    Task<std::vector<std::string>> OpenFilePickerAsync(FilePickerOpenOptions options) override;
    Task<std::optional<std::string>> SaveFilePickerAsync(FilePickerSaveOptions options) override;
    Task<std::vector<std::string>> OpenFolderPickerAsync(FolderPickerOpenOptions options) override;

    // The arguments after the program's name.
    static std::vector<std::string> OpenArguments(const FilePickerOpenOptions& options);
    static std::vector<std::string> SaveArguments(const FilePickerSaveOptions& options);
    static std::vector<std::string> FolderArguments(const FolderPickerOpenOptions& options);

private:
    Task<std::vector<std::string>> RunAsync(std::vector<std::string> arguments);
    std::string m_program;
};

// Answers each request with the next scripted answer (a cancel when none is left) and records the
// options it was asked with.
class ScriptedStorageProvider final : public IStorageProvider {
public:
    std::deque<std::vector<std::string>> Answers;
    std::vector<FilePickerOpenOptions> OpenRequests;
    std::vector<FilePickerSaveOptions> SaveRequests;
    std::vector<FolderPickerOpenOptions> FolderRequests;
    // When set, requests stay open until Complete is called (to test callers while a picker shows).
    bool Hold = false;

    Task<std::vector<std::string>> OpenFilePickerAsync(FilePickerOpenOptions options) override;
    Task<std::optional<std::string>> SaveFilePickerAsync(FilePickerSaveOptions options) override;
    Task<std::vector<std::string>> OpenFolderPickerAsync(FolderPickerOpenOptions options) override;
    // Completes the held requests, oldest first, with the next answers.
    void Complete();

private:
    // The next scripted answer (none when the script has run out), or a held one when Hold is set.
    Task<std::vector<std::string>> Answer();
    std::vector<std::string> NextAnswer();
    std::deque<TaskCompletionSource<std::vector<std::string>>> m_held;
};

} // namespace Ostrel
