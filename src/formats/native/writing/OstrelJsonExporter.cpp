#include "formats/native/writing/OstrelJsonExporter.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/logging/Logger.h"
#include "formats/native/records/LayerRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "platform/base/Exceptions.h"
#include "storage/content/IFileContentSource.h"
#include "storage/io/MemoryStream.h"

namespace Ostrel::Formats {

namespace {

constexpr const char* ExportFeature = "Export     ";

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::unique_ptr<Storage::Stream> Utf8Stream(const std::string& text) {
    auto stream = std::make_unique<Storage::MemoryStream>(std::vector<std::uint8_t>(text.begin(), text.end()));
    stream->SetPosition(0);
    return stream;
}

std::string WriteText(std::span<const std::shared_ptr<Vaz::Layer>> layers) {
    Storage::MemoryStream stream;
    {
        VuruWriter writer(stream, true);
        if (layers.size() == 1) {
            WriteLayer(writer, *layers[0]);
        } else {
            writer.StartArray();
            for (const auto& layer : layers) WriteLayer(writer, *layer);
            writer.EndArray();
        }
        writer.Dispose();
    }
    auto bytes = stream.ToArray();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

Task<std::string> OstrelJsonExporter::ExportToText(std::span<const std::shared_ptr<Vaz::Layer>> layers) const {
    if (layers.empty()) return Task<std::string>::FromResult(std::string());
    try {
        for (const auto& layer : layers)
            if (!layer) throw ArgumentNullException("layer");
        return Task<std::string>::FromResult(WriteText(layers));
    } catch (const std::exception& e) {
        Logger::Log(e, ExportFeature);
        return Task<std::string>::FromResult(std::string());
    }
}

Task<std::unique_ptr<Storage::Stream>> OstrelJsonExporter::GetContent(
    std::span<const std::shared_ptr<Vaz::Layer>> layers) const {
    if (layers.empty()) co_return nullptr;
    auto text = co_await ExportToText(layers);
    if (IsBlank(text)) co_return nullptr;
    co_return Utf8Stream(text);
}

Task<> OstrelJsonExporter::ExportToFileAsync(std::shared_ptr<Storage::IFileContentSource> target,
                                             std::vector<std::shared_ptr<Vaz::Layer>> layers) const {
    if (layers.empty()) co_return;
    std::exception_ptr failure;
    try {
        if (!target) throw ArgumentNullException("target");
        auto text = co_await ExportToText(layers);
        if (IsBlank(text)) co_return;
        auto stream = Utf8Stream(text);
        co_await target->Save(*stream);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Logger::Log(failure, ExportFeature);
}

} // namespace Ostrel::Formats
