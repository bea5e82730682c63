#include "model/LegacyVazExportOptions.h"

#include "model/ExportOption.h"

namespace Ostrel::Vaz {

LegacyVazExportOptions::LegacyVazExportOptions() : m_exportFormats(EmptyOptions()), m_includedLayerIds(EmptyIds()) {}

const std::shared_ptr<const LegacyVazExportOptions::OptionArray>& LegacyVazExportOptions::EmptyOptions() {
    static const std::shared_ptr<const OptionArray> empty = std::make_shared<const OptionArray>();
    return empty;
}

const std::shared_ptr<const LegacyVazExportOptions::IdArray>& LegacyVazExportOptions::EmptyIds() {
    static const std::shared_ptr<const IdArray> empty = std::make_shared<const IdArray>();
    return empty;
}

void LegacyVazExportOptions::SetExportFormats(std::shared_ptr<const OptionArray> value) {
    m_exportFormats = value ? std::move(value) : EmptyOptions();
}

void LegacyVazExportOptions::SetIncludedLayerIds(std::shared_ptr<const IdArray> value) {
    m_includedLayerIds = value ? std::move(value) : EmptyIds();
}

} // namespace Ostrel::Vaz
