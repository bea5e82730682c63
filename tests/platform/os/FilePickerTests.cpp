// File pickers through zenity: the arguments each picker is asked with, and real runs of a stand-in program
// (a script) for chosen files, a cancel and a failure.
#include "platform/base/Exceptions.h"
#include "platform/os/FilePicker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Ostrel {

namespace {

using Args = std::vector<std::string>;

// A program that prints what it is told and exits with the given code.
class FakePicker {
public:
    FakePicker(const std::string& output, int exitCode) {
        m_dir = std::filesystem::temp_directory_path() /
                ("ostrel-picker-" + std::to_string(getpid()) + "-" + std::to_string(s_count++));
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "picker").string();
        std::ofstream script(m_path);
        script << "#!/bin/sh\nprintf '%s' '" << output << "'\nexit " << exitCode << "\n";
        script.close();
        chmod(m_path.c_str(), 0755);
    }
    ~FakePicker() { std::filesystem::remove_all(m_dir); }
    const std::string& Path() const { return m_path; }

private:
    static inline int s_count = 0;
    std::filesystem::path m_dir;
    std::string m_path;
};

} // namespace

TEST(ZenityPickerArguments, CarryTitleFiltersStartFolderAndChoices) {
    FilePickerOpenOptions open;
    open.AllowMultiple = true;
    open.FileTypeFilter = {{".png, .jpg", {"*.png", "*.jpg"}}, {".PNG", {"*.png"}}};
    open.SuggestedStartLocation = "/home/me/Pictures";
    EXPECT_EQ(ZenityStorageProvider::OpenArguments(open),
              (Args{"--file-selection", "--multiple", "--separator=\n", "--filename=/home/me/Pictures/",
                    "--file-filter=.png, .jpg | *.png *.jpg", "--file-filter=.PNG | *.png"}));

    FilePickerSaveOptions save;
    save.Title = "Save as";
    save.SuggestedFileName = "Poster.vuru";
    save.SuggestedStartLocation = "/tmp/";
    save.FileTypeChoices = {{".vuru", {"*.vuru"}}};
    EXPECT_EQ(ZenityStorageProvider::SaveArguments(save),
              (Args{"--file-selection", "--save", "--title=Save as", "--confirm-overwrite",
                    "--filename=/tmp/Poster.vuru", "--file-filter=.vuru | *.vuru"}));

    EXPECT_EQ(ZenityStorageProvider::FolderArguments({}), (Args{"--file-selection", "--directory"}));
}

TEST(ZenityPicker, ReturnsTheChosenPathsInOrderAndNothingOnCancel) {
    FakePicker chosen("/a/one file.png\n/b/two.png\n", 0);
    ASSERT_TRUE(ZenityStorageProvider::IsAvailable(chosen.Path()));
    ZenityStorageProvider provider(chosen.Path());
    FilePickerOpenOptions options;
    options.AllowMultiple = true;
    EXPECT_EQ(provider.OpenFilePickerAsync(options).Get(), (Args{"/a/one file.png", "/b/two.png"}));
    EXPECT_EQ(provider.SaveFilePickerAsync({}).Get(), std::optional<std::string>("/a/one file.png"));

    FakePicker cancelled("", 1);
    ZenityStorageProvider cancelling(cancelled.Path());
    EXPECT_TRUE(cancelling.OpenFolderPickerAsync({}).Get().empty());
    EXPECT_EQ(cancelling.SaveFilePickerAsync({}).Get(), std::nullopt);
}

TEST(ZenityPicker, AFailingOrMissingProgramFaultsTheTask) {
    FakePicker failing("", 5);
    ZenityStorageProvider provider(failing.Path());
    EXPECT_THROW(provider.OpenFilePickerAsync({}).Get(), IOException);

    EXPECT_FALSE(ZenityStorageProvider::IsAvailable("ostrel-no-such-picker"));
    ZenityStorageProvider missing("ostrel-no-such-picker");
    EXPECT_THROW(missing.OpenFilePickerAsync({}).Get(), IOException);
}

} // namespace Ostrel
