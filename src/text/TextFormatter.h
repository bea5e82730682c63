#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "text/FlowDirection.h"

namespace Ostrel {
class TextStyle;
}

namespace Ostrel::Text {

class ITextSource;
class ShapedTextRun;
class TextCharacters;
class TextLine;
class TextLineBreak;
class TextRun;

// Turns the text of a text source, from an index, into formatted lines. The first line of a paragraph
// fetches the whole paragraph (up to and including its line terminator), resolves its bidi levels, cuts it
// into runs that one face can render and shapes them; when the paragraph style wraps, the line ends at the
// last break opportunity that fits the width and hands the rest of the paragraph, already shaped, to the next
// call through its line break. Stateless: its per-thread formatting state (bidi objects, list pools) lets any
// number of threads format at once.
class TextFormatter {
public:
    using RunList = std::vector<std::shared_ptr<TextRun>>;

    // The line that starts at firstTextSourceIndex; none where the source has no run. previousLineBreak is the
    // line break of the line before (none for the first line); its remaining runs are taken out and used once.
    // Errors of the source (a font size of 0 or less) propagate.
    static std::shared_ptr<TextLine> FormatLine(const ITextSource& textSource, std::int32_t firstTextSourceIndex,
                                                const std::shared_ptr<TextStyle>& paragraphProperties,
                                                const std::shared_ptr<TextLineBreak>& previousLineBreak,
                                                float paragraphWidth, float minWidth = 0);

    // Splits runs after length characters: the runs before go to before, the rest to after (a run that holds the
    // split point is split). False when nothing follows.
    static bool SplitTextRuns(const RunList& runs, std::int32_t length, RunList& before, RunList& after);

    // The line of a paragraph without characters: one zero-width space glyph in the paragraph font, so that the
    // line has the font's height.
    static std::shared_ptr<TextLine> CreateEmptyTextLine(std::int32_t firstTextSourceIndex,
                                                         const std::shared_ptr<TextStyle>& paragraphProperties,
                                                         float paragraphWidth);

    // A symbol (the ellipsis) shaped in its style's face, in the given direction.
    static std::shared_ptr<ShapedTextRun> CreateSymbol(const TextCharacters& symbol, FlowDirection flowDirection);

    // How many characters, in whole clusters, fit the width from the start of the runs; the first cluster always
    // counts.
    static std::int32_t MeasureLength(const RunList& runs, float width);

    // Whether two styles' runs can be shaped in one call: same result font size and letter spacing (within
    // 0.01), same face, vertical alignment and baseline position.
    static bool CanShapeTogether(const TextStyle& a, const TextStyle& b);
};

} // namespace Ostrel::Text
