#include "text/TextFormatter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "fonts/GlyphTypeface.h"
#include "style/TextStyle.h"
#include "text/BidiAlgorithm.h"
#include "text/BidiData.h"
#include "text/FormattingObjectPool.h"
#include "text/ITextSource.h"
#include "text/LineBreakEnumerator.h"
#include "text/ShapedBuffer.h"
#include "text/ShapedTextRun.h"
#include "text/TextCharacters.h"
#include "text/TextLine.h"
#include "text/TextLineBreak.h"
#include "text/TextServices.h"
#include "text/TextShaper.h"
#include "text/UnshapedTextRun.h"

namespace Ostrel::Text {

namespace {

using RunList = TextFormatter::RunList;
using RunLease = FormattingObjectPool::ListPool<std::shared_ptr<TextRun>>::Lease;

const std::shared_ptr<const std::u16string>& EmptyLineText() {
    static const auto text = std::make_shared<const std::u16string>(u" ");
    return text;
}

RunLease RentRuns() { return FormattingObjectPool::Instance().TextRunLists.RentLease(); }

// Where the line that ends at the first mandatory break of the characters gives way to the next one: breaks are
// mandatory exactly after BK (U+000B, U+000C, U+2028, U+2029), LF, NL (U+0085) and a CR that no LF follows, and
// after the LF of a CR LF pair.
bool TryGetLineBreak(std::u16string_view characters, std::int32_t& wrapPosition) {
    const auto size = static_cast<std::int32_t>(characters.size());
    for (std::int32_t i = 0; i < size; ++i) {
        const char16_t c = characters[i];
        if ((c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029) {
            wrapPosition = c == 0x0D && i + 1 < size && characters[i + 1] == 0x0A ? i + 2 : i + 1;
            return true;
        }
    }
    return false;
}

// The runs of one paragraph from the index: up to and including its line terminator.
void FetchTextRuns(const ITextSource& source, std::int32_t firstTextSourceIndex, RunList& runs,
                   std::int32_t& sourceLength) {
    sourceLength = 0;
    std::int32_t index = firstTextSourceIndex;
    while (true) {
        std::shared_ptr<TextRun> run = source.GetTextRun(index);
        if (!run || run->Length() == 0) return;
        index += run->Length();
        std::int32_t wrapPosition;
        if (run->AsCharacters() && TryGetLineBreak(run->Text().Span(), wrapPosition)) {
            runs.push_back(std::make_shared<TextCharacters>(run->Text().Slice(0, wrapPosition), run->Properties()));
            sourceLength += wrapPosition;
            return;
        }
        sourceLength += run->Length();
        runs.push_back(std::move(run));
    }
}

// Cuts the paragraph's runs at every change of resolved level and makes the pieces shapeable (font fallback).
void CoalesceLevels(const RunList& runs, ArraySlice<std::int8_t> levels, RunList& results) {
    const std::int32_t levelCount = levels.Length();
    if (levelCount == 0) return;
    std::int8_t currentLevel = levels[0];
    std::int32_t levelIndex = 0;
    std::shared_ptr<TextStyle> previousProperties;
    const TextCharacters* lastCharacters = nullptr;
    TextMemory remaining;
    for (const auto& run : runs) {
        const auto* characters = run->AsCharacters();
        if (!characters) {
            results.push_back(run);
            levelIndex += run->Length();
            lastCharacters = nullptr;
            continue;
        }
        lastCharacters = characters;
        remaining = run->Text();
        std::int32_t position = 0;
        while (position < remaining.Length()) {
            const std::int32_t nextLevelIndex = levelIndex + 1;
            if (nextLevelIndex >= levelCount) break; // the paragraph's last code point: emitted below
            std::int32_t count;
            Codepoint::ReadAt(remaining.Span(), position, count);
            position += count;
            if (position >= remaining.Length()) {
                characters->GetShapeableCharacters(remaining, currentLevel, previousProperties, results);
                remaining = TextMemory();
            } else if (levels[nextLevelIndex] == currentLevel) {
                levelIndex = nextLevelIndex;
                continue;
            } else {
                characters->GetShapeableCharacters(remaining.Slice(0, position), currentLevel, previousProperties,
                                                   results);
                remaining = remaining.Slice(position);
                position = 0;
            }
            currentLevel = levels[nextLevelIndex];
            levelIndex = nextLevelIndex;
        }
    }
    if (lastCharacters && !remaining.IsEmpty()) {
        lastCharacters->GetShapeableCharacters(remaining, currentLevel, previousProperties, results);
    }
}

float ClampedSize(float size) { return std::isnan(size) ? 12.0f : std::clamp(size, 1.0f, 9999.0f); }

// Shapes neighbouring runs in one call and splits the buffer back into one shaped run per run.
void ShapeTogether(const RunList& runs, std::size_t first, std::size_t end, const TextMemory& characters,
                   RunList& results) {
    const auto& firstRun = static_cast<const UnshapedTextRun&>(*runs[first]);
    const TextStyle& style = *firstRun.Properties();
    TextShaperOptions options;
    options.Typeface =
        firstRun.Typeface() ? firstRun.Typeface() : TextServices::GlyphTypefaceOf(style.FontFace().get());
    options.FontRenderingEmSize = style.ResultFontSize();
    options.LetterSpacing = style.Kerning();
    options.BidiLevel = firstRun.BidiLevel();
    std::shared_ptr<ShapedBuffer> buffer = TextShaper::ShapeText(characters, options);
    for (std::size_t i = first; i < end; ++i) {
        const auto& run = runs[i];
        if (i + 1 == end) {
            results.push_back(std::make_shared<ShapedTextRun>(buffer, run->Properties()));
            break;
        }
        ShapedBuffer::SplitResult parts = buffer->Split(run->Length());
        results.push_back(std::make_shared<ShapedTextRun>(parts.First, run->Properties()));
        buffer = parts.Second;
    }
}

// Resolves the paragraph's bidi levels, cuts its runs by level and face, and shapes them.
void ShapeTextRuns(const RunList& runs, const TextStyle& paragraphProperties, RunList& results,
                   FlowDirection& resolvedFlowDirection) {
    const bool rightToLeft = HasFlag(paragraphProperties.Flags(), TextStyleFlags::RTL);
    resolvedFlowDirection = rightToLeft ? FlowDirection::RightToLeft : FlowDirection::LeftToRight;
    if (runs.empty()) return;

    thread_local BidiData bidiData;
    thread_local BidiAlgorithm bidiAlgorithm;
    RunLease coalesced = RentRuns();
    struct ResetBidi {
        ~ResetBidi() {
            bidiData.Reset();
            bidiAlgorithm.Reset();
        }
    } resetBidi;
    bidiData.Reset();
    bidiData.SetParagraphEmbeddingLevel(rightToLeft ? 1 : 0);
    for (const auto& run : runs) {
        if (run->Text().IsEmpty() && run->Length() > 0) {
            bidiData.Append(std::u16string(static_cast<std::size_t>(run->Length()), u'a'));
        } else {
            bidiData.Append(run->Text().Span());
        }
    }
    bidiAlgorithm.Process(bidiData);
    resolvedFlowDirection = (bidiAlgorithm.ResolveEmbeddingLevel(bidiData.Classes()) & 1) != 0
                                ? FlowDirection::RightToLeft
                                : FlowDirection::LeftToRight;
    CoalesceLevels(runs, bidiAlgorithm.ResolvedLevels(), *coalesced);

    const RunList& pieces = *coalesced;
    for (std::size_t i = 0; i < pieces.size();) {
        const auto* unshaped = pieces[i]->AsUnshaped();
        if (!unshaped) {
            results.push_back(pieces[i]);
            ++i;
            continue;
        }
        TextMemory joined = unshaped->Text();
        std::size_t end = i + 1;
        for (; end < pieces.size(); ++end) {
            const auto* next = pieces[end]->AsUnshaped();
            TextMemory candidate;
            if (!next || next->BidiLevel() != unshaped->BidiLevel() ||
                !TextMemory::TryJoinContiguous(joined, next->Text(), candidate) ||
                !TextFormatter::CanShapeTogether(*unshaped->Properties(), *next->Properties())) {
                break;
            }
            joined = candidate;
        }
        ShapeTogether(pieces, i, end, joined, results);
        i = end;
    }
}

std::shared_ptr<TextLine> MakeLine(const RunList& runs, std::int32_t first, std::int32_t length,
                                   const std::shared_ptr<TextStyle>& style, FlowDirection direction,
                                   std::shared_ptr<TextLineBreak> lineBreak, float width, float minWidth) {
    auto line =
        std::make_shared<TextLine>(runs, first, length, style, direction, std::move(lineBreak), false, width, minWidth);
    line->FinalizeLine();
    return line;
}

// SplitTextRuns that moves the runs before the split out of runs and leaves the rest in it; false when nothing is
// left.
bool SplitTextRunsInPlace(RunList& runs, std::int32_t length, RunList& before) {
    std::int32_t current = 0;
    std::size_t i = 0;
    for (; i < runs.size(); ++i) {
        const std::int32_t runLength = runs[i]->Length();
        if (current + runLength >= length) break;
        current += runLength;
    }
    if (i == runs.size()) {
        std::move(runs.begin(), runs.end(), std::back_inserter(before));
        runs.clear();
        return false;
    }
    std::move(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(i), std::back_inserter(before));
    ShapedTextRun* shaped = runs[i]->AsShaped();
    if (current + runs[i]->Length() == length) {
        before.push_back(std::move(runs[i]));
        ++i;
    } else if (shaped && length > current) {
        ShapedTextRun::SplitResult parts = shaped->SplitInTextOrder(length - current);
        before.push_back(std::move(parts.First));
        runs[i] = std::move(parts.Second);
    }
    runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(i));
    return !runs.empty();
}

// Ends the line at the last break opportunity that fits the width (or inside a word when none does) and keeps the
// runs after it for the next line. reusable, when given, is the list that holds runs and may carry the rest.
std::shared_ptr<TextLine> PerformTextWrapping(RunList& runs, std::unique_ptr<RunList> reusable,
                                              std::int32_t firstTextSourceIndex,
                                              const std::shared_ptr<TextStyle>& paragraphProperties,
                                              FlowDirection flowDirection,
                                              const std::shared_ptr<TextLineBreak>& currentLineBreak,
                                              float paragraphWidth, float minWidth) {
    if (runs.empty()) {
        return TextFormatter::CreateEmptyTextLine(firstTextSourceIndex, paragraphProperties, paragraphWidth);
    }
    const std::int32_t measured = TextFormatter::MeasureLength(runs, paragraphWidth);
    std::int32_t end = measured;
    std::int32_t current = 0;
    std::int32_t lastWrap = 0;
    bool stopped = false;
    for (const auto& run : runs) {
        LineBreakEnumerator breaks(run->Text().Span());
        LineBreak lineBreak;
        while (breaks.MoveNext(lineBreak)) {
            if (lineBreak.IsRequired && current + lineBreak.MeasurePosition <= measured) {
                end = current + lineBreak.WrapPosition;
                stopped = true;
                break;
            }
            if (current + lineBreak.MeasurePosition > measured) {
                end = lastWrap != 0 ? lastWrap : measured;
                stopped = true;
                break;
            }
            // The end of a run without trailing blanks: the next run may go on with the same word.
            const bool runEnd =
                lineBreak.MeasurePosition == lineBreak.WrapPosition && lineBreak.WrapPosition == run->Length();
            if (!runEnd) lastWrap = current + lineBreak.WrapPosition;
        }
        if (stopped) break;
        current += run->Length();
    }
    if (!stopped) end = measured;

    // The runs of this line are moved out of the list; what is left stays in it for the next line.
    RunLease before = RentRuns();
    std::shared_ptr<TextLineBreak> lineBreak;
    if (SplitTextRunsInPlace(runs, end, *before)) {
        std::unique_ptr<RunList> remaining = std::move(reusable);
        if (!remaining) {
            remaining = std::make_unique<RunList>();
            remaining->swap(runs);
        }
        lineBreak = std::make_shared<WrappingTextLineBreak>(flowDirection, std::move(remaining));
    } else if (currentLineBreak && currentLineBreak->TextEndOfLine()) {
        lineBreak = std::make_shared<TextLineBreak>(currentLineBreak->TextEndOfLine(), flowDirection, false);
    }
    return MakeLine(*before, firstTextSourceIndex, end, paragraphProperties, flowDirection, std::move(lineBreak),
                    paragraphWidth, minWidth);
}

} // namespace

std::shared_ptr<TextLine> TextFormatter::FormatLine(const ITextSource& textSource, std::int32_t firstTextSourceIndex,
                                                    const std::shared_ptr<TextStyle>& paragraphProperties,
                                                    const std::shared_ptr<TextLineBreak>& previousLineBreak,
                                                    float paragraphWidth, float minWidth) {
    const bool wrap = HasFlag(paragraphProperties->Flags(), TextStyleFlags::Wrap);
    if (auto* wrapping = dynamic_cast<WrappingTextLineBreak*>(previousLineBreak.get());
        wrapping && wrapping->HasRemainingRuns()) {
        std::unique_ptr<RunList> taken = wrapping->AcquireRemainingRuns();
        if (wrap) {
            RunList& runs = *taken;
            return PerformTextWrapping(runs, std::move(taken), firstTextSourceIndex, paragraphProperties,
                                       wrapping->FlowDirection(), previousLineBreak, paragraphWidth, minWidth);
        }
        // Without wrapping the rest of the paragraph is formatted afresh from the source.
    }

    RunLease fetched = RentRuns();
    std::int32_t sourceLength = 0;
    FetchTextRuns(textSource, firstTextSourceIndex, *fetched, sourceLength);
    if (fetched->empty()) return nullptr;

    RunLease shaped = RentRuns();
    FlowDirection flowDirection;
    ShapeTextRuns(*fetched, *paragraphProperties, *shaped, flowDirection);
    if (wrap) {
        return PerformTextWrapping(*shaped, nullptr, firstTextSourceIndex, paragraphProperties, flowDirection, nullptr,
                                   paragraphWidth, minWidth);
    }
    return MakeLine(*shaped, firstTextSourceIndex, sourceLength, paragraphProperties, flowDirection, nullptr,
                    paragraphWidth, minWidth);
}

std::int32_t TextFormatter::MeasureLength(const RunList& runs, float width) {
    float currentWidth = 0;
    std::int32_t measured = 0;
    bool counted = false;
    for (const auto& run : runs) {
        auto* shaped = run->AsShaped();
        if (!shaped) {
            measured += run->Length();
            counted = counted || run->Length() > 0;
            continue;
        }
        const auto glyphs = shaped->ShapedBuffer()->GlyphInfos();
        const auto n = static_cast<std::int32_t>(glyphs.size());
        // A right-to-left run holds its glyphs in visual order, its clusters descending: walk it backwards so
        // that clusters come in text order and their lengths add up to the run's.
        const bool reversed = n > 1 && glyphs[0].GlyphCluster > glyphs[n - 1].GlyphCluster;
        auto glyph = [&](std::int32_t k) -> const auto& { return glyphs[reversed ? n - 1 - k : k]; };
        const std::int32_t runLength = shaped->Length();
        std::int32_t runCounted = 0;
        for (std::int32_t i = 0; i < n && runCounted < runLength;) {
            const std::int32_t cluster = glyph(i).GlyphCluster;
            float clusterWidth = 0;
            std::int32_t next = i;
            while (next < n && glyph(next).GlyphCluster == cluster) clusterWidth += glyph(next++).GlyphAdvance;
            std::int32_t clusterLength = next < n ? std::max(0, glyph(next).GlyphCluster - cluster) : 0;
            if (clusterLength == 0) clusterLength = runLength - runCounted;
            clusterLength = std::min(clusterLength, runLength - runCounted);
            if (currentWidth + clusterWidth > width) {
                if (!counted && runCounted == 0) return clusterLength; // a line keeps its first cluster
                return measured + runCounted;
            }
            currentWidth += clusterWidth;
            runCounted += clusterLength;
            i = next;
        }
        measured += runCounted;
        counted = counted || runCounted > 0;
    }
    return measured;
}

bool TextFormatter::SplitTextRuns(const RunList& runs, std::int32_t length, RunList& before, RunList& after) {
    std::int32_t current = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& run = runs[i];
        if (current + run->Length() < length) {
            before.push_back(run);
            current += run->Length();
            continue;
        }
        if (current + run->Length() == length) {
            before.push_back(run);
        } else if (auto* shaped = run->AsShaped(); shaped && length > current) {
            ShapedTextRun::SplitResult parts = shaped->SplitInTextOrder(length - current);
            before.push_back(parts.First);
            after.push_back(parts.Second);
        } else {
            after.push_back(run);
        }
        after.insert(after.end(), runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, runs.end());
        return !after.empty();
    }
    return false;
}

std::shared_ptr<TextLine> TextFormatter::CreateEmptyTextLine(std::int32_t firstTextSourceIndex,
                                                             const std::shared_ptr<TextStyle>& paragraphProperties,
                                                             float paragraphWidth) {
    const bool rightToLeft = HasFlag(paragraphProperties->Flags(), TextStyleFlags::RTL);
    const auto typeface = TextServices::LoadGlyphTypeface(paragraphProperties->FontFace());
    auto buffer = std::make_shared<ShapedBuffer>(TextMemory(EmptyLineText()), 1, typeface,
                                                 FontDesignMetrics::From(typeface->Metrics()),
                                                 ClampedSize(paragraphProperties->FontSize()), rightToLeft ? 1 : 0);
    GlyphInfo& glyph = buffer->GlyphInfos()[0];
    glyph.GlyphIndex = typeface->GetGlyph(U' ');
    glyph.GlyphCluster = firstTextSourceIndex;
    const RunList runs{std::make_shared<ShapedTextRun>(std::move(buffer), paragraphProperties)};
    auto line = std::make_shared<TextLine>(runs, firstTextSourceIndex, 0, paragraphProperties,
                                           rightToLeft ? FlowDirection::RightToLeft : FlowDirection::LeftToRight,
                                           nullptr, false, paragraphWidth, 0.0f);
    line->FinalizeLine();
    return line;
}

std::shared_ptr<ShapedTextRun> TextFormatter::CreateSymbol(const TextCharacters& symbol, FlowDirection flowDirection) {
    const TextStyle& style = *symbol.Properties();
    TextShaperOptions options;
    options.Typeface = TextServices::GlyphTypefaceOf(style.FontFace().get());
    options.FontRenderingEmSize = style.ResultFontSize();
    options.BidiLevel = static_cast<std::int8_t>(flowDirection);
    return std::make_shared<ShapedTextRun>(TextShaper::ShapeText(symbol.Text(), options), symbol.Properties());
}

bool TextFormatter::CanShapeTogether(const TextStyle& a, const TextStyle& b) {
    return std::fabs(a.ResultFontSize() - b.ResultFontSize()) < 0.01f && std::fabs(a.Kerning() - b.Kerning()) < 0.01f &&
           IFontFace::Same(a.FontFace(), b.FontFace()) && a.VerticalAlignment() == b.VerticalAlignment() &&
           a.BaselinePosition() == b.BaselinePosition();
}

} // namespace Ostrel::Text
