#pragma once

#include <cstdint>
#include <memory>

namespace Ostrel::Text {

class TextRun;

// Where the formatter pulls its text from, run by run.
class ITextSource {
public:
    virtual ~ITextSource() = default;
    // The run that starts at the index (UTF-16), or none where the text ends.
    virtual std::shared_ptr<TextRun> GetTextRun(std::int32_t textSourceIndex) const = 0;
};

} // namespace Ostrel::Text
