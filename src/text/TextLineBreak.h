#pragma once

#include <memory>
#include <vector>

#include "text/FlowDirection.h"

namespace Ostrel::Text {

class TextRun;

// What a formatted line hands to the formatting of the next line of its paragraph.
class TextLineBreak {
public:
    TextLineBreak(std::shared_ptr<TextRun> textEndOfLine, FlowDirection flowDirection, bool isSplit)
        : m_textEndOfLine(std::move(textEndOfLine)), m_flowDirection(flowDirection), m_isSplit(isSplit) {}
    virtual ~TextLineBreak() = default;

    // An end-of-line run; nothing produces one, so it is always none.
    const std::shared_ptr<TextRun>& TextEndOfLine() const { return m_textEndOfLine; }
    // The resolved direction of the paragraph.
    Text::FlowDirection FlowDirection() const { return m_flowDirection; }
    // The paragraph continues on the next line.
    bool IsSplit() const { return m_isSplit; }

private:
    std::shared_ptr<TextRun> m_textEndOfLine;
    Text::FlowDirection m_flowDirection;
    bool m_isSplit;
};

// A line break inside a paragraph, carrying the already shaped runs after the wrap position.
class WrappingTextLineBreak final : public TextLineBreak {
public:
    using RunList = std::vector<std::shared_ptr<TextRun>>;

    WrappingTextLineBreak(Text::FlowDirection flowDirection, std::unique_ptr<RunList> remainingRuns)
        : TextLineBreak(nullptr, flowDirection, true), m_remainingRuns(std::move(remainingRuns)) {}

    // Takes the remaining runs out: they are used once, and the record holds none afterwards.
    std::unique_ptr<RunList> AcquireRemainingRuns() { return std::move(m_remainingRuns); }
    bool HasRemainingRuns() const { return m_remainingRuns != nullptr; }

private:
    std::unique_ptr<RunList> m_remainingRuns;
};

} // namespace Ostrel::Text
