#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ostrel::Vaz {

class ExportOption;

// The export settings of old user-info records, converted by the file readers. The arrays are never
// null: empty ones are shared empty instances.
class LegacyVazExportOptions {
public:
    using OptionArray = std::vector<std::shared_ptr<ExportOption>>;
    using IdArray = std::vector<std::string>;

    LegacyVazExportOptions();

    const std::shared_ptr<const OptionArray>& ExportFormats() const { return m_exportFormats; }
    // Null stores the shared empty array.
    void SetExportFormats(std::shared_ptr<const OptionArray> value);
    const std::shared_ptr<const IdArray>& IncludedLayerIds() const { return m_includedLayerIds; }
    void SetIncludedLayerIds(std::shared_ptr<const IdArray> value);
    std::int32_t LayerOptions() const { return m_layerOptions; }
    void SetLayerOptions(std::int32_t value) { m_layerOptions = value; }
    bool ShouldTrim() const { return m_shouldTrim; }
    void SetShouldTrim(bool value) { m_shouldTrim = value; }

    static const std::shared_ptr<const OptionArray>& EmptyOptions();
    static const std::shared_ptr<const IdArray>& EmptyIds();

private:
    std::shared_ptr<const OptionArray> m_exportFormats;
    std::shared_ptr<const IdArray> m_includedLayerIds;
    std::int32_t m_layerOptions = 0;
    bool m_shouldTrim = false;
};

} // namespace Ostrel::Vaz
