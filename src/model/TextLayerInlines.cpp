// The style runs of a text layer: range changes that split, rewrite and merge runs, and runs following
// insertions and removals of characters.
#include <algorithm>
#include <cstdlib>

#include "model/TextLayer.h"
#include "style/TextStyle.h"

namespace Ostrel::Vaz {

void TextLayer::TryFixInlines(bool fixFace) {
    auto length = std::int32_t(m_text.size());
    if (m_inlines.empty()) {
        m_inlines = {NewRun(0, length, *m_baseTextStyle)};
        return;
    }
    if (m_inlines.size() != 1) return;
    const auto& run = m_inlines.front();
    run->SetStart(0);
    run->SetLength(length);
    if (fixFace && !IFontFace::Same(run->Style()->FontFace(), m_baseTextStyle->FontFace()))
        m_baseTextStyle->SetFontFace(run->Style()->FontFace());
}

void TextLayer::AddInlineTextStyle(const InlineStyleRequest& request) {
    TryFixInlines(false);
    const std::int32_t a = request.Start;
    const std::int32_t b = request.End;
    if ((a == 0 && b == std::int32_t(m_text.size()) - 1) || !request.RangeOnly) {
        if (!std::holds_alternative<std::monostate>(request.Parameter)) {
            for (const auto& run : m_inlines) SetValuesToTargetProperty(*run->Style(), request.Parameter);
            SetValuesToTargetProperty(*m_baseTextStyle, request.Parameter);
        } else if (request.Style && m_inlines.size() == 1) {
            m_inlines.front()->Style()->ApplyPropertiesFrom(*request.Style);
        }
        MergeDuplicateStyles();
        return;
    }
    auto newStyle = [&](const InlineStyle& run) {
        if (request.Style) return request.Style;
        auto style = std::make_shared<TextStyle>();
        style->ApplyPropertiesFrom(*run.Style());
        SetValuesToTargetProperty(*style, request.Parameter);
        return style;
    };
    std::shared_ptr<InlineStyle> run = m_inlines.empty() ? nullptr : m_inlines.front();
    while (run) {
        // hold the run: the steps below may replace the list
        const std::int32_t c = run->Start();
        const std::int32_t e = run->Start() + run->Length() - 1;
        bool stop = false;
        if (a == c && e == b) {
            SetValuesToTargetProperty(*run->Style(), request.Parameter);
            if (c == 0) SetBaseTextStyle(*run->Style());
        } else if (c < a && b < e) {
            SplitTextStyle(*run, *newStyle(*run), a, b);
            stop = true;
        } else if (a >= c && e >= b) {
            auto style = newStyle(*run);
            ReformatInlineTextStyles(*style, a, b);
            if (a == 0) SetBaseTextStyle(*style);
        } else if (c < a && a <= e && e < b) {
            auto style = newStyle(*run);
            ReformatInlineTextStyles(*style, a, e);
            if (c == 0) SetBaseTextStyle(*style);
        } else if (a < c && c <= b && b <= e) {
            auto style = newStyle(*run);
            ReformatInlineTextStyles(*style, c, b);
            if (c == 0) SetBaseTextStyle(*style);
        } else if (a <= c && e <= b) {
            SetValuesToTargetProperty(*run->Style(), request.Parameter);
            if (c == 0) SetBaseTextStyle(*run->Style());
        }
        if (stop) break;
        auto next = std::find_if(m_inlines.begin(), m_inlines.end(), [c](const auto& r) { return r->Start() > c; });
        run = next == m_inlines.end() ? nullptr : *next;
    }
    if (request.Merge) MergeDuplicateStyles();
}

std::vector<std::shared_ptr<InlineStyle>> TextLayer::GetStylesAttributesBySelection(std::int32_t start,
                                                                                    std::int32_t end) const {
    std::vector<std::shared_ptr<InlineStyle>> found;
    for (const auto& run : m_inlines) {
        std::int32_t s = run->Start();
        if (run->Length() == 0) {
            if (start <= s && s <= end + 1) found.push_back(run);
        } else if (s <= end && s + run->Length() - 1 >= start) {
            found.push_back(run);
        }
    }
    return found;
}

void TextLayer::OffsetInlineStyles(std::int32_t index, std::int32_t count, int kind) {
    if (m_inlines.empty()) return;
    std::int32_t h = 0;
    std::int32_t l = 0;
    std::int32_t n = 0;
    if (kind == InsertKind) {
        h = index;
    } else if (kind == RemoveKind) {
        n = std::abs(count);
        h = index;
        l = index + n - 1;
    }
    // Only a removal of every character empties the list: an insertion keeps the runs it grows.
    if ((kind == RemoveKind && h == 0 && l == std::int32_t(m_text.size()) - 1) || m_text.empty()) {
        m_inlines.clear();
        return;
    }
    const auto list = m_inlines;
    auto moveLater = [&](std::size_t i, std::int32_t d) {
        for (std::size_t k = i + 1; k < list.size(); ++k) list[k]->SetStart(list[k]->Start() + d);
    };
    auto drop = [&](const std::shared_ptr<InlineStyle>& run) { std::erase(m_inlines, run); };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& run = list[i];
        std::int32_t s = run->Start();
        std::int32_t length = run->Length();
        std::int32_t e = s + length - 1;
        if (kind == InsertKind) {
            if (s <= h && (e >= h || s + length == 0)) {
                run->SetLength(length + count);
                moveLater(i, count);
            }
        } else if (kind == RemoveKind && n == 1) {
            if (s <= h && h <= e) {
                run->SetLength(length - 1);
                moveLater(i, -1);
                if (run->Length() == 0) drop(run);
                h = l = h - 1;
            }
        } else if (kind == RemoveKind) {
            if (h <= s && e <= l) {
                moveLater(i, -length);
                l -= length;
                drop(run);
            } else if (s <= h && e >= l) {
                std::int32_t cut = l - h + 1;
                run->SetLength(length - cut);
                moveLater(i, -cut);
                h = l = h - 1;
            } else if (s < h && h <= e && e < l) {
                std::int32_t cut = e - h + 1;
                run->SetLength(length - cut);
                moveLater(i, -cut);
                l -= cut;
            }
        }
    }
}

void TextLayer::ApplyInlinesFrom(const std::vector<std::shared_ptr<InlineStyle>>& source) {
    std::vector<std::shared_ptr<InlineStyle>> runs = m_inlines;
    if (source.size() < runs.size()) runs.erase(runs.begin(), runs.end() - std::ptrdiff_t(source.size()));
    while (runs.size() < source.size()) runs.push_back(std::make_shared<InlineStyle>(this));
    for (std::size_t i = 0; i < source.size(); ++i) runs[i]->ApplyPropertiesFrom(*source[i]);
    m_inlines = std::move(runs);
}

std::vector<std::shared_ptr<InlineStyle>> TextLayer::GetInlinesClone(
    const std::vector<std::shared_ptr<InlineStyle>>& source) {
    std::vector<std::shared_ptr<InlineStyle>> copies;
    copies.reserve(source.size());
    for (const auto& run : source) copies.push_back(std::make_shared<InlineStyle>(*run, nullptr));
    return copies;
}

void TextLayer::ReformatInlineTextStyles(const TextStyle& style, std::int32_t from, std::int32_t to) {
    const auto list = m_inlines;
    if (list.empty()) {
        if (&style == m_baseTextStyle.get() || style.EqualsByProperties(m_baseTextStyle.get())) return;
    }
    struct Piece {
        std::int32_t start;
        std::int32_t length;
        const TextStyle* style;
    };
    std::vector<Piece> pieces;
    const auto length = std::int32_t(m_text.size());
    std::size_t j = 0;
    std::int32_t boundary = list.empty() ? length : list[0]->Length();
    for (std::int32_t i = 0; i < length; ++i) {
        bool ended = false;
        while (i == boundary) {
            if (j + 1 >= list.size()) {
                ended = true;
                break;
            }
            ++j;
            boundary += list[j]->Length();
        }
        if (ended) break;
        const TextStyle* current = (from <= i && i <= to) || list.empty() ? &style : list[j]->Style().get();
        if (pieces.empty() || !current->EqualsByProperties(pieces.back().style))
            pieces.push_back({i, 1, current});
        else
            ++pieces.back().length;
    }
    if (length == 0) pieces.push_back({0, 0, &style});
    std::vector<std::shared_ptr<InlineStyle>> runs;
    runs.reserve(pieces.size());
    for (const auto& piece : pieces) runs.push_back(NewRun(piece.start, piece.length, *piece.style));
    m_inlines = std::move(runs);
}

void TextLayer::SplitTextStyle(const InlineStyle& run, const TextStyle& style, std::int32_t from, std::int32_t to) {
    // keep the run's values: it leaves the list below
    const InlineStyle original(run, nullptr);
    const std::int32_t last = original.Start() + original.Length() - 1;
    std::int32_t m = 0;
    for (std::int32_t i = 0; i < std::int32_t(m_text.size()); ++i) {
        if (i == from && from != 0) {
            RemoveStyle(original);
            AddStyle(*original.Style(), original.Start(), from - original.Start());
            m = i;
        }
        if (i == to) {
            AddStyle(style, from, to - from + 1);
            m = to + 1;
        }
        if (i == last) {
            AddStyle(*original.Style(), m, i - m + 1);
            m = i;
        }
    }
    SortInlineStyleAttributes();
}

void TextLayer::AddStyle(const TextStyle& style, std::int32_t start, std::int32_t length) {
    auto runs = m_inlines;
    runs.push_back(NewRun(start, length, style));
    m_inlines = std::move(runs);
}

void TextLayer::RemoveStyle(const InlineStyle& run) {
    std::vector<std::shared_ptr<InlineStyle>> runs;
    runs.reserve(m_inlines.size());
    for (const auto& r : m_inlines)
        if (!r->Equals(run)) runs.push_back(r);
    m_inlines = std::move(runs);
}

void TextLayer::SortInlineStyleAttributes() {
    auto runs = m_inlines;
    std::stable_sort(runs.begin(), runs.end(), [](const auto& x, const auto& y) { return x->Start() < y->Start(); });
    m_inlines = std::move(runs);
}

void TextLayer::MergeDuplicateStyles() {
    std::vector<std::shared_ptr<InlineStyle>> group;
    for (std::size_t i = 0; i + 1 < m_inlines.size(); ++i) {
        const auto& a = m_inlines[i];
        const auto& b = m_inlines[i + 1];
        if (a->Style()->EqualsByProperties(b->Style().get())) {
            bool present = std::any_of(group.begin(), group.end(), [&](const auto& g) { return g->Equals(*a); });
            if (!present) group.push_back(a);
            group.push_back(b);
        } else if (!group.empty()) {
            break;
        }
    }
    if (!group.empty()) {
        const auto first = group.front();
        const auto lastRun = group.back();
        for (const auto& run : group) RemoveStyle(*run);
        AddStyle(*first->Style(), first->Start(), lastRun->Start() + lastRun->Length() - first->Start());
        SortInlineStyleAttributes();
    }
    if (m_inlines.size() == 1) {
        TextVerticalAlignment alignment = m_baseTextStyle->VerticalAlignment();
        auto style = m_inlines.front()->Style();
        SetBaseTextStyle(*style);
        m_baseTextStyle->SetVerticalAlignment(alignment);
    }
}

} // namespace Ostrel::Vaz
