#pragma once
#include "app/localization/LocalizationIndex.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace Ostrel::Testing {

// Quotes text as a JSON string (enough for the plain texts of these tests).
inline std::string Quote(const std::string& text) { return text == "null" ? text : "\"" + text + "\""; }

// Writes a localization file in the layout the program is compiled for: "[", then each culture's
// array of LocalizationIndex::Count elements at its offset, blanks between. element(culture, k)
// gives the JSON text of element k ("" elements by default); a culture may be given raw bytes
// instead of an array through rawArray.
inline void WriteLocalizationFile(const std::filesystem::path& path,
                                  const std::function<std::string(const std::string&, int)>& element,
                                  const std::function<std::string(const std::string&)>& rawArray = {}) {
    const auto& offsets = LocalizationIndex::Offsets();
    std::string file = "[";
    for (size_t i = 0; i < offsets.size(); ++i) {
        const auto& [culture, offset] = offsets[i];
        std::string array = rawArray ? rawArray(culture) : std::string();
        if (array.empty()) {
            array = "[";
            for (int k = 0; k < LocalizationIndex::Count; ++k) array += (k ? "," : "") + element(culture, k);
            array += "]";
        }
        if (file.size() > offset)
            throw std::runtime_error("fixture texts of " + culture + " do not fit before their offset");
        file.resize(offset, ' ');
        file += array;
        file += i + 1 < offsets.size() ? "," : "]";
    }
    std::ofstream(path, std::ios::binary) << file;
}

} // namespace Ostrel::Testing
