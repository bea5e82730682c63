#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Task.h"

namespace Ostrel::Storage {
class IFileContentSource;
class Stream;
} // namespace Ostrel::Storage
namespace Ostrel::Vaz {
class Layer;
}

namespace Ostrel::Formats {

// Layers as the indented JSON text of the records a package stores for them: one layer gives one object,
// several give an array of their records in order (a kind without a record contributes nothing). Offered by
// the code panel as the language "VURU JSON". Holds no state; one instance serves every call.
//
// Never fails towards its callers: a failed write is logged under "Export     " and gives the empty text; a
// failed save is logged and dropped.
class OstrelJsonExporter {
public:
    // The JSON text; "" for no layers or when writing fails.
    Task<std::string> ExportToText(std::span<const std::shared_ptr<Vaz::Layer>> layers) const;
    // A stream over the text's UTF-8 bytes (no preamble) at its start; none for no layers or a blank text.
    Task<std::unique_ptr<Storage::Stream>> GetContent(std::span<const std::shared_ptr<Vaz::Layer>> layers) const;
    // Saves the text through target; nothing is saved for no layers or a blank text.
    Task<> ExportToFileAsync(std::shared_ptr<Storage::IFileContentSource> target,
                             std::vector<std::shared_ptr<Vaz::Layer>> layers) const;
};

} // namespace Ostrel::Formats
