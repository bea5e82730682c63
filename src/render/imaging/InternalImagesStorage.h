#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/imaging/IImageStorage.h"

namespace Ostrel::Rendering {

// The built-in images beside the executable: the placeholder picture shown for PDF images and five pictures
// that documents refer to under fixed names. One shared instance; stateless apart from its folder.
//
// PDF images are not claimed here: a document's PDF bytes must load from the document's own storage, and a
// ".pdf" name answered with the placeholder's PNG bytes would be written back over them on the next save.
// The image cache shows the placeholder for such images itself (PlaceholderStream).
class InternalImagesStorage final : public IImageStorage {
public:
    static constexpr std::string_view PlaceholderFileName = "5dd3b2fc9c49af1dbc48c5355bb7000c15ce78cf.png";

    // folder: where the built-in files lie (PathsHelper::SystemGlobalPatternFillsPath() for the shared one).
    explicit InternalImagesStorage(std::filesystem::path folder);
    // The process's instance, made on first use; tests put their own in its place with SetShared (null makes
    // the next use build it again).
    static std::shared_ptr<InternalImagesStorage> Shared();
    static void SetShared(std::shared_ptr<InternalImagesStorage> storage);

    ImageSourceType Type() const override { return ImageSourceType::InternalAsset; }
    std::optional<std::string> SourcePath() const override { return std::nullopt; }
    // PdfExists(name), completed at once.
    Task<bool> ContainsFile(std::string name) override;
    // The bytes of PdfLoadFunc(name) as a memory stream, or null.
    Task<std::unique_ptr<Storage::Stream>> GetStream(std::string name) override;

    // True for the placeholder's file name and for the five built-in names (any extension, any case).
    bool PdfExists(std::string_view name) const;
    // The bytes of the file PdfExists names, or none. A missing built-in file is the file system's error.
    Task<std::optional<std::vector<std::uint8_t>>> PdfLoadFunc(std::string name) const;
    // The bytes of a file of the built-in folder; IOErrorException when it cannot be read.
    Task<std::vector<std::uint8_t>> GetFileData(std::string file) const;
    // A stream of the placeholder picture, or null when the file is not there.
    std::unique_ptr<Storage::Stream> PlaceholderStream() const;

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    // The built-in file a name stands for, or none.
    std::optional<std::string> FileFor(std::string_view name) const;

    std::filesystem::path m_folder;
};

} // namespace Ostrel::Rendering
