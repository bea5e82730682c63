// Styled text from documents, clipboards and peers is laid out, hit-tested, drawn and turned into outlines. The
// input gives the layout's settings, two inline styles and the text as UTF-16 units (lone surrogates included);
// every operation must finish, cover the text it was given and stay within it. Faces: the default font (no
// fallback catalogue), so the run is independent of the machine's fonts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "style/InlineStyle.h"
#include "style/TextStyle.h"
#include "text/FormattedTextSource.h"
#include "text/TextDrawing.h"
#include "text/TextLayout.h"
#include "text/TextLine.h"
#include "text/TextPathBuilder.h"

using namespace Ostrel;
using namespace Ostrel::Text;

namespace {

// Names the broken invariant's line, so a crash report says which one failed.
void CheckAt(bool condition, int line) {
    if (condition) return;
    std::fprintf(stderr, "text_layout: invariant at line %d broken\n", line);
    std::abort();
}
#define Check(condition) CheckAt(condition, __LINE__)

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
};

std::shared_ptr<TextStyle> StyleFrom(Reader& in) {
    auto style = std::make_shared<TextStyle>();
    const std::uint8_t flags = in.Byte();
    style->SetFlags(static_cast<TextStyleFlags>(flags & 0x7F));
    style->SetFontSize(static_cast<float>(static_cast<std::int8_t>(in.Byte()))); // 0 and below included
    style->SetKerning(static_cast<float>(static_cast<std::int8_t>(in.Byte())) / 8);
    style->SetHorizontalAlignment(static_cast<TextHorizontalAlignment>(in.Byte() % 8));
    style->SetParagraphSpacing(static_cast<float>(in.Byte() % 32));
    if (flags & 0x80) {
        style->SetIsAutoLineHeight(false);
        style->SetLineHeight(static_cast<float>(in.Byte()));
    }
    return style;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    const auto paragraph = StyleFrom(in);
    const auto first = StyleFrom(in);
    const auto second = StyleFrom(in);
    const std::uint8_t limits = in.Byte();
    const float maxWidth = limits & 1 ? INFINITY : static_cast<float>(in.Byte()) * 2;
    const float maxHeight = limits & 2 ? static_cast<float>(in.Byte()) : INFINITY;
    const std::int32_t maxLines = (limits >> 2) & 3;
    const bool trimming = (limits & 0x10) != 0;
    const float minWidth = limits & 0x20 ? static_cast<float>(in.Byte()) : 0;
    std::u16string text;
    for (; in.at + 1 < size; in.at += 2) text += static_cast<char16_t>(data[in.at] | (data[in.at + 1] << 8));
    const auto length = static_cast<std::int32_t>(text.size());
    const std::int32_t split = length / 3;
    std::vector<std::shared_ptr<const InlineStyle>> spans{
        std::make_shared<const InlineStyle>(0, split, *first, nullptr),
        std::make_shared<const InlineStyle>(split + 1, length - split - 1, *second, nullptr)};

    auto source = std::make_shared<FormattedTextSource>(std::make_shared<const std::u16string>(text), paragraph, spans);
    const TextLayout layout(source, paragraph, trimming, maxLines, minWidth, maxWidth, maxHeight);
    Check(!layout.TextLines().empty());
    Check(layout.TextSourceLength() >= 0 && layout.TextSourceLength() <= length);
    std::int32_t covered = 0;
    for (const auto& line : layout.TextLines()) {
        Check(line->FirstTextSourceIndex() == covered || line->Length() == 0);
        covered = line->FirstTextSourceIndex() + line->Length();
        Check(std::isfinite(line->Height()) && line->Height() >= 0);
        // Caret stops move forward until they stop, and stay on the line.
        CharacterHit hit(line->FirstTextSourceIndex());
        for (int step = 0; step <= line->Length() + 2; ++step) {
            const CharacterHit next = line->GetNextCaretCharacterHit(hit);
            if (next == hit) break;
            Check(next.CaretIndex() > hit.CaretIndex());
            hit = next;
        }
        const CharacterHit back = line->GetPreviousCharacterHit(hit, true);
        Check(back.CaretIndex() <= hit.CaretIndex());
        Check(line->GetDistanceFromCharacterHit(hit) >= 0);
        for (const TextBounds& bounds : line->GetTextBounds(line->FirstTextSourceIndex(), line->Length()))
            Check(bounds.Rectangle.left <= bounds.Rectangle.right);
    }
    layout.HitTestPoint(static_cast<float>(limits), static_cast<float>(limits) / 2);
    layout.HitTestTextRange(0, length);
    const TextDrawing drawing(layout, std::nullopt, TextVerticalAlignment::Middle, 100);
    Check(drawing.Bounds().right >= drawing.Bounds().left);
    TextPathBuilder::BuildPathsFromText(layout);
    gfx::SKPath guide;
    guide.MoveTo(0, 0);
    guide.QuadTo(50, 80, 100, 0);
    TextOnPathBuilder::CreateWarpedTextOnPath(guide, layout, limits % 3, 0, 0);
    return 0;
}
