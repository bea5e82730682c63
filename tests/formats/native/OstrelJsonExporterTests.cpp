// Layers as JSON text: the records a package stores, indented, one object or an array.
#include <gtest/gtest.h>

#include "LayerRecordsTestSupport.h"
#include "VuruTestSupport.h"
#include "formats/native/records/LayerRecords.h"
#include "formats/native/writing/OstrelJsonExporter.h"
#include "model/ModelTestSupport.h"
#include "model/RectangleLayer.h"
#include "model/ResizeReasons.h"
#include "platform/base/Exceptions.h"
#include "storage/content/IFileContentSource.h"
#include "storage/io/FileStream.h"
#include "support/TempDir.h"

namespace Ostrel::Formats::Testing {
namespace {

using Layers = std::vector<std::shared_ptr<Vaz::Layer>>;

std::shared_ptr<Vaz::Layer> Rect(std::uint8_t id, const char* name) {
    auto layer = std::make_shared<Vaz::RectangleLayer>(std::weak_ptr<Vaz::IDoc>());
    layer->SetId(IdOf(id));
    layer->SetName(name);
    layer->Resize(Vaz::ResizeReasons::Silent, 30, 20);
    return layer;
}

std::string StreamText(Storage::Stream& stream) {
    std::string text;
    std::uint8_t buffer[256];
    while (auto n = stream.Read(buffer)) text.append(reinterpret_cast<const char*>(buffer), n);
    return text;
}

// The file content source that fails every save.
class FailingTarget final : public Storage::IFileContentSource {
public:
    const std::string& Path() const override { return m_path; }
    std::unique_ptr<Storage::Stream> GetContentStream() const override { return nullptr; }
    Task<> Save(Storage::Stream&) override { throw IOException("disk full"); }

private:
    std::string m_path = "failing";
};

TEST(OstrelJsonExporterTests, OneLayerIsAnObjectAndSeveralAnArrayOfTheirRecords) {
    OstrelJsonExporter exporter;
    auto a = Rect(1, "A"), b = Rect(2, "B");
    auto one = exporter.ExportToText(Layers{a}).Get();
    EXPECT_EQ(one, Ostrel::Testing::Written([&](VuruWriter& w) { WriteLayer(w, *a); }, true));
    EXPECT_EQ(one.front(), '{');
    EXPECT_NE(one.find("\n  \"size\": [30,20]"), std::string::npos) << one; // indented

    // A kind the record writer does not handle contributes nothing.
    auto two = exporter.ExportToText(Layers{a, Vaz::Testing::Box(0, 0, 5, 5), b}).Get();
    EXPECT_EQ(two.front(), '[');
    auto page = ReadLayerList("{\"layers\":" + two + "}");
    ASSERT_EQ(page->Layers().Count(), 2);
    EXPECT_EQ(page->Layers().At(0)->Id(), IdOf(1));
    EXPECT_EQ(page->Layers().At(1)->Id(), IdOf(2));

    auto content = exporter.GetContent(Layers{a}).Get();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(StreamText(*content), one); // no byte order mark

    EXPECT_EQ(exporter.ExportToText(Layers{}).Get(), "");
    EXPECT_EQ(exporter.GetContent(Layers{}).Get(), nullptr);
    EXPECT_EQ(exporter.GetContent(Layers{Vaz::Testing::Box(0, 0, 5, 5)}).Get(), nullptr);
}

TEST(OstrelJsonExporterTests, SavesThroughTheTargetAndNeverFailsTowardsTheCaller) {
    OstrelJsonExporter exporter;
    Ostrel::Testing::TempDir temp;
    auto path = temp / "layers.json";
    auto target = std::make_shared<Storage::VazFileSource>(path.string());
    exporter.ExportToFileAsync(target, Layers{Rect(1, "A"), Rect(2, "B")}).Get();
    auto saved = Storage::FileSystem::ReadAllBytes(path);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), exporter.ExportToText(Layers{Rect(1, "A"), Rect(2, "B")}).Get());

    // Nothing to export: nothing is saved.
    auto untouched = temp / "none.json";
    exporter.ExportToFileAsync(std::make_shared<Storage::VazFileSource>(untouched.string()), Layers{}).Get();
    EXPECT_FALSE(std::filesystem::exists(untouched));

    // A failing save and a failing write are logged, not thrown.
    EXPECT_NO_THROW(exporter.ExportToFileAsync(std::make_shared<FailingTarget>(), Layers{Rect(1, "A")}).Get());
    EXPECT_EQ(exporter.ExportToText(Layers{nullptr}).Get(), "");
}

} // namespace
} // namespace Ostrel::Formats::Testing
