#include "model/TextLayer.h"

#include <algorithm>
#include <utility>

#include "fonts/MissingFontFace.h"
#include "model/DefaultNodeNames.h"
#include "model/Pca.h"
#include "style/TextStyle.h"
#include "text/ListHelper.h"
#include "text/ListMarker.h"
#include "text/TextDrawing.h"
#include "text/TextLayout.h"
#include "text/Utf16.h"

namespace Ostrel::Vaz {

namespace {

bool TlIsMissingFace(const TextStyle& style) {
    return dynamic_cast<const Fonts::MissingFontFace*>(style.FontFace().get()) != nullptr;
}

bool TlIsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0 || c == 0x3000; }

// The layer name a text gives itself: a link whole, otherwise its first 30 characters with line breaks and
// tabs as blanks, trimmed.
std::u16string TlCleanTextLayerName(const std::u16string& text) {
    if (text.starts_with(u"http://") || text.starts_with(u"https://")) return text;
    std::u16string name = text.substr(0, 30);
    for (auto& c : name)
        if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    std::size_t first = 0;
    while (first < name.size() && TlIsBlank(name[first])) ++first;
    std::size_t last = name.size();
    while (last > first && TlIsBlank(name[last - 1])) --last;
    return name.substr(first, last - first);
}

} // namespace

TextLayer::TextLayer(std::weak_ptr<IDoc> document) : StyledLayer(std::move(document), false) {
    m_baseTextStyle = std::make_shared<TextStyle>();
    m_baseTextStyle->SetParent(this);
    SetLayerFlag(LayerFlags::ClipContent, true);
    SetName(DefaultNodeNames::Text());
}

TextLayer::~TextLayer() {
    if (m_textDrawing) m_textDrawing->Dispose();
    m_baseTextStyle->SetParent(nullptr);
    for (const auto& run : m_inlines) run->Style()->SetParent(nullptr);
}

std::shared_ptr<TextLayer> TextLayer::Self() { return std::static_pointer_cast<TextLayer>(shared_from_this()); }

std::shared_ptr<TextStyle> TextLayer::NewStyle(const TextStyle& style) {
    auto copy = std::make_shared<TextStyle>();
    copy->ApplyPropertiesFrom(style);
    copy->SetParent(this);
    return copy;
}

std::shared_ptr<InlineStyle> TextLayer::NewRun(std::int32_t start, std::int32_t length, const TextStyle& style) {
    return std::make_shared<InlineStyle>(start, length, style, this);
}

void TextLayer::Dispose(bool disposing) {
    if (m_textDrawing) {
        m_textDrawing->Dispose();
        m_textDrawing.reset();
    }
    StyledLayer::Dispose(disposing);
}

// ---- Content and attributes

std::string TextLayer::Text() const { return Ostrel::Text::ToUtf8(m_text); }

void TextLayer::SetText(std::string_view utf8) { m_text = Ostrel::Text::ToUtf16(utf8); }

void TextLayer::SetBaseTextStyle(const TextStyle& style) {
    bool wasMissing = TlIsMissingFace(*m_baseTextStyle);
    m_baseTextStyle->ApplyPropertiesFrom(style);
    TryFixInlines(false);
    (void)RefreshAsync(true);
    if (TlIsMissingFace(style) != wasMissing) RaisePropertyChanged(Pca::IsFontMissing());
}

bool TextLayer::IsFontMissing() const { return TlIsMissingFace(*m_baseTextStyle); }

TextHorizontalAlignment TextLayer::HorizontalAlignment() const { return m_baseTextStyle->HorizontalAlignment(); }

void TextLayer::SetHorizontalAlignment(TextHorizontalAlignment value) {
    if (value == HorizontalAlignment()) return;
    m_baseTextStyle->SetHorizontalAlignment(value);
    (void)RefreshAsync(true);
    RaisePropertyChanged(Pca::HorizontalAlignment());
}

TextVerticalAlignment TextLayer::VerticalAlignment() const { return m_baseTextStyle->VerticalAlignment(); }

void TextLayer::SetVerticalAlignment(TextVerticalAlignment value) {
    if (value == VerticalAlignment()) return;
    m_baseTextStyle->SetVerticalAlignment(value);
    (void)RefreshAsync(true);
    RaisePropertyChanged(Pca::VerticalAlignment());
}

void TextLayer::UpdateNameFromText() {
    if (InsideInstance() || m_text.empty()) return;
    if (Name().empty())
        SetLayerFlag(LayerFlags::IsNameFixed, false);
    else if (HasLayerFlag(LayerFlags::IsNameFixed))
        return;
    SetName(Ostrel::Text::ToUtf8(TlCleanTextLayerName(m_text)));
}

void TextLayer::SetValuesToTargetProperty(TextStyle& style, const Helpers::TextStyleParameter& parameter) {
    Helpers::ApplyTo(style, parameter);
}

// ---- Style changes

void TextLayer::ChangeBaseStyle(const Helpers::TextStyleParameter& parameter) {
    AddInlineTextStyle({nullptr, parameter, 0, std::int32_t(m_text.size()) - 1, false, true});
    if (std::holds_alternative<Helpers::TextStyleParameterFontFace>(parameter))
        RaisePropertyChanged(Pca::IsFontMissing());
    if (std::holds_alternative<Helpers::TextStyleParameterHorizontalAlignment>(parameter) ||
        std::holds_alternative<Helpers::TextStyleParameterVerticalAlignment>(parameter))
        RaisePropertyChanged(Pca::HorizontalAlignment());
}

Task<> TextLayer::ChangeBaseStyleAsync(Helpers::TextStyleParameter parameter, bool refresh, bool raiseBaseStyle) {
    auto self = Self();
    AddInlineTextStyle({nullptr, parameter, 0, std::int32_t(m_text.size()) - 1, false, true});
    if (refresh) {
        Task<> refreshed = RefreshAsync(true);
        co_await refreshed;
    }
    if (std::holds_alternative<Helpers::TextStyleParameterFontFace>(parameter))
        RaisePropertyChanged(Pca::IsFontMissing());
    if (std::holds_alternative<Helpers::TextStyleParameterHorizontalAlignment>(parameter) ||
        std::holds_alternative<Helpers::TextStyleParameterVerticalAlignment>(parameter))
        RaisePropertyChanged(Pca::HorizontalAlignment());
    if (raiseBaseStyle) RaisePropertyChanged(Pca::BaseTextStyle());
}

Task<> TextLayer::ChangeInlineTextStyle(Helpers::TextStyleParameter parameter, std::int32_t start, std::int32_t end,
                                        bool refresh, bool raiseBaseStyle) {
    auto self = Self();
    AddInlineTextStyle({nullptr, std::move(parameter), start, end, IsTextEditing(), true});
    if (refresh) {
        Task<> refreshed = RefreshAsync(true);
        co_await refreshed;
    }
    if (raiseBaseStyle) RaisePropertyChanged(Pca::BaseTextStyle());
}

Task<> TextLayer::ChangeHorizontalAlignment(TextHorizontalAlignment alignment) {
    return ChangeBaseStyleAsync(Helpers::TextStyleParameterHorizontalAlignment(alignment), true, false);
}

Task<> TextLayer::ChangeVerticalAlignment(TextVerticalAlignment alignment) {
    return ChangeBaseStyleAsync(Helpers::TextStyleParameterVerticalAlignment(alignment), true, false);
}

Task<> TextLayer::ApplyLineHeightOrParagraphSpacing(Helpers::TextStyleParameter parameter, bool raiseBaseStyle,
                                                    std::optional<std::pair<std::int32_t, std::int32_t>> selection) {
    auto self = Self();
    std::int32_t start = 0;
    std::int32_t end = std::int32_t(m_text.size()) - 1;
    bool editing = IsTextEditing();
    if (editing && selection) {
        start = std::min(selection->first, selection->second);
        end = std::max(selection->first, selection->second);
        if (start != end) --end;
        Task<std::shared_ptr<Ostrel::Text::TextLayout>> build = BuildTextLayout();
        std::shared_ptr<Ostrel::Text::TextLayout> layout = co_await build;
        std::int32_t first = layout->GetParagraphIndexFromCharacterIndex(start, false);
        std::int32_t last = layout->GetParagraphIndexFromCharacterIndex(end, false);
        const auto& paragraphs = layout->TextParagraphs();
        if (first >= 0 && first < std::int32_t(paragraphs.size()) && last >= 0 &&
            last < std::int32_t(paragraphs.size())) {
            start = paragraphs[std::size_t(first)]->FirstTextSourceIndex();
            end = paragraphs[std::size_t(last)]->FirstTextSourceIndex() + paragraphs[std::size_t(last)]->Length();
        }
        layout->Dispose();
    }
    AddInlineTextStyle({nullptr, std::move(parameter), start, end, editing, true});
    Task<> refreshed = RefreshAsync(true);
    co_await refreshed;
    if (raiseBaseStyle) RaisePropertyChanged(Pca::BaseTextStyle());
}

// ---- Lists

void TextLayer::RemoveMarkers(std::u16string& buffer) {
    if (m_appliedListMarkerType == ListMarkerType::None) return;
    auto markers = Ostrel::Text::ListHelper::GetMarkersFromParagraphs(m_appliedListMarkerType, buffer);
    std::int32_t removed = 0;
    for (const auto& marker : markers) {
        std::int32_t position = marker.Index - removed;
        std::u16string text = buffer.substr(std::size_t(position), std::size_t(marker.Length));
        buffer.erase(std::size_t(position), std::size_t(marker.Length));
        m_textChanged.Raise(text, std::u16string(), position);
        OffsetInlineStyles(position, -marker.Length, RemoveKind);
        removed += marker.Length;
    }
}

void TextLayer::AddMarkers(std::u16string& buffer, ListMarkerType type, ListMarkerType appliedType) {
    auto blockers = Ostrel::Text::ListHelper::GetMarkersFromParagraphs(appliedType, buffer);
    std::u16string marker = Ostrel::Text::ListMarker(type, 0).Text;
    buffer.insert(0, marker);
    m_textChanged.Raise(std::u16string(), marker, 0);
    OffsetInlineStyles(0, std::int32_t(marker.size()), InsertKind);
    std::int32_t inserted = 0;
    for (std::int32_t i = 0;; ++i) {
        // the i-th line feed of the buffer as it is now
        std::size_t r = std::u16string::npos;
        std::size_t from = 0;
        for (std::int32_t k = 0; k <= i; ++k) {
            r = buffer.find(u'\n', from);
            if (r == std::u16string::npos) break;
            from = r + 1;
        }
        if (r == std::u16string::npos) break;
        if (type == ListMarkerType::Numbered) marker = Ostrel::Text::ListMarker(type, i + 1).Text;
        auto at = std::int32_t(r);
        auto length = std::int32_t(marker.size());
        if (at + length < std::int32_t(buffer.size())) {
            bool blocked = std::any_of(blockers.begin(), blockers.end(),
                                       [&](const auto& b) { return b.Index + inserted == at + 1; });
            if (blocked) continue;
            buffer.insert(r + 1, marker);
            m_textChanged.Raise(std::u16string(), marker, at + 1);
            OffsetInlineStyles(at + 1, length, InsertKind);
            inserted += length;
        } else {
            buffer.erase(r, 1);
            buffer.insert(r, u"\n" + marker);
            m_textChanged.Raise(std::u16string(), marker, at);
            OffsetInlineStyles(at, length, InsertKind);
        }
    }
}

void TextLayer::UpdateLists() {
    std::u16string buffer = m_text;
    ListMarkerType applied = m_appliedListMarkerType;
    RemoveMarkers(buffer);
    ListMarkerType type = m_baseTextStyle->ListMarkerType();
    if (type != ListMarkerType::None) AddMarkers(buffer, type, applied);
    m_appliedListMarkerType = type;
    RaisePropertyChanged(Pca::ListMarkerType());
    m_text = std::move(buffer);
}

void TextLayer::SetListMarkerType(ListMarkerType type, bool apply, bool raiseBaseStyle) {
    if (m_baseTextStyle->ListMarkerType() == type) return;
    auto self = Self();
    m_baseTextStyle->SetListMarkerType(type);
    if (!apply) {
        if (raiseBaseStyle) RaisePropertyChanged(Pca::BaseTextStyle());
        return;
    }
    UpdateLists();
    Task<> refreshed = RefreshAsync(true);
    refreshed.OnCompleted([self, raiseBaseStyle] {
        if (raiseBaseStyle) self->RaisePropertyChanged(Pca::BaseTextStyle());
    });
}

Task<> TextLayer::SetListMarkerTypeAsync(ListMarkerType type, bool apply, bool raiseBaseStyle) {
    if (m_baseTextStyle->ListMarkerType() == type) co_return;
    auto self = Self();
    if (!apply) {
        m_baseTextStyle->SetListMarkerType(type);
    } else {
        Task<> changed = ChangeBaseStyleAsync(Helpers::TextStyleParameterListMarkerType(type), false, false);
        co_await changed;
        UpdateLists();
        Task<> refreshed = RefreshAsync(true);
        co_await refreshed;
    }
    if (raiseBaseStyle) RaisePropertyChanged(Pca::BaseTextStyle());
}

void TextLayer::TryResetListMarkerType() {
    ListMarkerType type = m_baseTextStyle->ListMarkerType();
    if (type == ListMarkerType::None) return;
    if (!Ostrel::Text::ListHelper::GetAllMarkersFromText(type, m_text).empty()) return;
    for (const auto& run : m_inlines) run->Style()->SetListMarkerType(ListMarkerType::None);
    m_baseTextStyle->SetListMarkerType(ListMarkerType::None);
}

// ---- Cloning

std::shared_ptr<Layer> TextLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<TextLayer>(document);
}

void TextLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    auto* text = dynamic_cast<TextLayer*>(&target);
    if (!text) {
        StyledLayer::CloneFill(target, keepIds, forInstance);
        return;
    }
    {
        auto hold = text->m_refreshBlocker.Block();
        StyledLayer::CloneFill(target, keepIds, forInstance);
        text->SetBaseTextStyle(*m_baseTextStyle);
        text->ApplyInlinesFrom(m_inlines);
        text->SetClipContent(ClipContent());
        text->m_text = m_text;
        text->SetTextBehavior(m_textBehavior, true, true);
        text->SetTruncate(Truncate());
        text->m_maxLines = m_maxLines;
        text->SetDrawOnPath(DrawOnPath());
        text->SetWarpGlyphs(WarpGlyphs());
        text->m_appliedListMarkerType = m_appliedListMarkerType;
    }
    if (text->m_textDrawing) text->m_textDrawing->Dispose();
    if (IsLayoutIdle() && m_textDrawing)
        text->m_textDrawing = std::make_shared<Ostrel::Text::TextDrawing>(*m_textDrawing);
    else
        text->m_textDrawing.reset();
}

// ---- Fonts

std::vector<std::shared_ptr<TextStyle>> TextLayer::FontTextStyles() {
    std::vector<std::shared_ptr<TextStyle>> styles{m_baseTextStyle};
    for (const auto& run : m_inlines) styles.push_back(run->Style());
    return styles;
}

void TextLayer::RefreshAfterFontChange() {
    RaisePropertyChanged(Pca::IsFontMissing());
    (void)RefreshAsync(true);
}

} // namespace Ostrel::Vaz
