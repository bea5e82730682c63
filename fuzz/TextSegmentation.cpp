// Text from documents, clipboards and peers is read by the engine's segmentation, bidi and casing code. The
// input is taken as UTF-16 units (lone surrogates included); every walk must cover the text exactly and keep its
// stated invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "style/TextStyle.h"
#include "text/BidiAlgorithm.h"
#include "text/BidiData.h"
#include "text/FormattedTextSource.h"
#include "text/GraphemeEnumerator.h"
#include "text/LineBreakEnumerator.h"
#include "text/ListHelper.h"
#include "text/TextStringUtils.h"
#include "text/Utf16.h"

using namespace Ostrel;
using namespace Ostrel::Text;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t options = data[0];
    std::u16string text;
    for (std::size_t i = 1; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    const auto length = static_cast<std::int32_t>(text.size());

    LineBreakEnumerator breaks(text);
    LineBreak lineBreak;
    std::int32_t last = 0;
    bool any = false;
    while (breaks.MoveNext(lineBreak)) {
        Check(lineBreak.WrapPosition > last || (!any && lineBreak.WrapPosition >= last));
        Check(lineBreak.MeasurePosition >= 0 && lineBreak.MeasurePosition <= lineBreak.WrapPosition);
        last = lineBreak.WrapPosition;
        any = true;
    }
    Check(any ? last == length : length == 0);

    GraphemeEnumerator graphemes(text);
    Grapheme grapheme;
    std::int32_t end = 0;
    while (graphemes.MoveNext(grapheme)) {
        Check(grapheme.Offset == end && grapheme.Length > 0);
        end += grapheme.Length;
    }
    Check(end == length);

    BidiData bidi;
    bidi.SetParagraphEmbeddingLevel(static_cast<std::int8_t>(options % 3));
    bidi.Append(text);
    BidiAlgorithm algorithm;
    algorithm.Process(bidi);
    Check(algorithm.ResolvedLevels().Length() == bidi.Length());
    for (std::int8_t level : algorithm.ResolvedLevels().Span()) Check(level >= 0 && level <= 126);

    const auto shared = std::make_shared<const std::u16string>(text);
    const auto casing = static_cast<CharacterCasing>(options >> 2 & 3);
    Check(FormattedTextSource::GetText(shared, 0, length, casing).Length() == length);

    for (std::int32_t p : {0, length / 2, length}) {
        const std::int32_t previous = TextStringUtils::PreviousWord(text, p);
        const std::int32_t next = TextStringUtils::NextWord(text, p);
        Check(previous >= 0 && previous <= length && next >= 0 && next <= length);
    }
    ListHelper::GetMarkersFromParagraphs(options & 0x10 ? ListMarkerType::Bullet : ListMarkerType::Numbered, text);
    Check(ToUtf16(ToUtf8(text)).size() <= text.size());
    return 0;
}
