#include "gfx/SKTypeface.h"

#include <cmath>

#include "gfx/SKFontManager.h"
#include "gfx/text/TypefaceImpl.h"
#include "gfx/text/Utf8.h"

#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>
#include <freetype/tttables.h>

namespace gfx {

using text::FacePtr;
using text::OpenFace;
using text::TypefaceImpl;

namespace {

std::string FreeTypeErrorText(FT_Error error) {
    const char* s = FT_Error_String(error);
    return s ? std::string(s) : "FreeType error " + std::to_string(error);
}

SKFontStyle StyleOf(FT_Face face) {
    SKFontStyle style;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) {
        int weight = os2->usWeightClass;
        if (weight >= 1 && weight <= 9) weight *= 100; // some old fonts store the class index
        if (weight >= 1 && weight <= 1000) style.weight = weight;
        if (os2->usWidthClass >= 1 && os2->usWidthClass <= 9) style.width = os2->usWidthClass;
        if (os2->fsSelection & (1u << 9)) style.slant = SKFontStyleSlant::Oblique;
        if (os2->fsSelection & 1u) style.slant = SKFontStyleSlant::Italic;
    } else {
        if (face->style_flags & FT_STYLE_FLAG_BOLD) style.weight = 700;
        if (face->style_flags & FT_STYLE_FLAG_ITALIC) style.slant = SKFontStyleSlant::Italic;
    }
    return style;
}

void ReadMetrics(TypefaceImpl& t) {
    FT_Face face = t.face.get();
    auto& m = t.metrics;
    m.ascender = face->ascender;
    m.descender = face->descender;
    m.lineGap = std::max<float>(0, float(face->height) - float(face->ascender - face->descender));
    // FreeType gives bitmap-only faces no design metrics: take them from the tables.
    if (!FT_IS_SCALABLE(face)) {
        if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
            m.ascender = hhea->Ascender;
            m.descender = hhea->Descender;
            m.lineGap = std::max<float>(0, hhea->Line_Gap);
            m.maxAdvance = hhea->advance_Width_Max;
        }
        if (const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD))) {
            m.xMin = head->xMin;
            m.yMin = head->yMin;
            m.xMax = head->xMax;
            m.yMax = head->yMax;
        }
    }
    m.xMin = face->bbox.xMin;
    m.yMin = face->bbox.yMin;
    m.xMax = face->bbox.xMax;
    m.yMax = face->bbox.yMax;
    m.maxAdvance = face->max_advance_width;
    if (face->underline_thickness > 0) {
        m.hasUnderline = true;
        m.underlineThickness = face->underline_thickness;
        // FreeType gives the centre of the bar.
        m.underlineTop = float(face->underline_position) + float(face->underline_thickness) / 2;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) {
        m.averageWidth = os2->xAvgCharWidth;
        if (os2->yStrikeoutSize > 0) {
            m.hasStrikeout = true;
            m.strikeoutThickness = os2->yStrikeoutSize;
            m.strikeoutTop = os2->yStrikeoutPosition;
        }
        if (os2->version >= 2) {
            m.xHeight = os2->sxHeight;
            m.capHeight = os2->sCapHeight;
        }
    }
    // Older fonts lack the heights: measure the letters.
    auto heightOf = [&t](char32_t c) {
        const uint16_t g = t.GlyphOf(c);
        if (g == 0) return 0.0f;
        const SKRect b = t.Outline(g, false).TightBounds();
        return -b.top;
    };
    if (m.xHeight <= 0) m.xHeight = heightOf(U'x');
    if (m.capHeight <= 0) m.capHeight = heightOf(U'H');
}

SKTypeface::Ptr Open(SKData::Ptr data, const std::filesystem::path& path, int index, std::string* error) {
    if (index < 0) {
        if (error) *error = "negative face index";
        return nullptr;
    }
    auto impl = std::make_unique<TypefaceImpl>();
    FT_Error err = 0;
    impl->face = data ? OpenFace(data->Data(), data->Size(), index, &err) : OpenFace(path, index, &err);
    if (!impl->face) {
        if (error) *error = "cannot open font: " + FreeTypeErrorText(err);
        return nullptr;
    }
    FT_Face face = impl->face.get();
    // Colour bitmap fonts (emoji) have no outlines but real design units: keep them.
    int unitsPerEm = face->units_per_EM;
    if (!FT_IS_SCALABLE(face)) {
        const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
        if (!FT_IS_SFNT(face) || !FT_HAS_COLOR(face) || !head || head->Units_Per_EM == 0) {
            if (error) *error = "cannot open font: not a scalable font";
            return nullptr;
        }
        unitsPerEm = head->Units_Per_EM;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
        impl->symbolCharmap = true;
    impl->data = std::move(data);
    impl->path = impl->data ? std::filesystem::path() : path;
    impl->index = index;
    impl->family = face->family_name ? face->family_name : "";
    impl->style = face->style_name ? face->style_name : "";
    const char* ps = FT_Get_Postscript_Name(face);
    impl->postScriptName = ps ? ps : "";
    impl->fontStyle = StyleOf(face);
    impl->fixedPitch = FT_IS_FIXED_WIDTH(face);
    impl->unitsPerEm = unitsPerEm > 0 ? unitsPerEm : 1000;
    impl->glyphCount = int(face->num_glyphs);
    ReadMetrics(*impl);
    return SKTypeface::Ptr(new SKTypeface(std::move(impl)));
}

} // namespace

// ---- TypefaceImpl

text::TypefaceImpl::~TypefaceImpl() = default;

uint16_t TypefaceImpl::GlyphOf(char32_t codepoint) const {
    std::lock_guard lock(mutex);
    FT_UInt g = FT_Get_Char_Index(face.get(), codepoint);
    // Symbol fonts map their characters into the private use area.
    if (g == 0 && symbolCharmap && codepoint <= 0xFF) g = FT_Get_Char_Index(face.get(), 0xF000 + codepoint);
    return g <= 0xFFFF ? uint16_t(g) : 0;
}

float TypefaceImpl::Advance(uint16_t glyph) const {
    if (glyph >= glyphCount) return 0;
    std::lock_guard lock(mutex);
    if (m_advances.empty()) m_advances.assign(size_t(glyphCount), NAN);
    float& a = m_advances[glyph];
    if (std::isnan(a)) {
        FT_Fixed advance = 0;
        a = FT_Get_Advance(face.get(), glyph, FT_LOAD_NO_SCALE, &advance) == 0 ? float(advance) : 0.0f;
    }
    return a;
}

SKPath TypefaceImpl::Outline(uint16_t glyph, bool embolden) const {
    if (glyph >= glyphCount) return {};
    std::lock_guard lock(mutex);
    return Load(glyph, embolden).outline;
}

SKRect TypefaceImpl::Bounds(uint16_t glyph, bool embolden) const {
    if (glyph >= glyphCount) return {};
    std::lock_guard lock(mutex);
    return Load(glyph, embolden).bounds;
}

const TypefaceImpl::Glyph& TypefaceImpl::Load(uint16_t glyph, bool embolden) const {
    const uint32_t key = uint32_t(glyph) | (embolden ? 0x10000u : 0u);
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end()) {
        SKPath path = LoadOutline(glyph, embolden);
        const SKRect bounds = path.TightBounds();
        it = m_glyphs.emplace(key, Glyph{std::move(path), bounds}).first;
    }
    return it->second;
}

namespace {
struct Decomposer {
    SKPath* path;
    bool open = false;
};
int MoveToCb(const FT_Vector* to, void* user) {
    auto* d = static_cast<Decomposer*>(user);
    if (d->open) d->path->Close();
    d->path->MoveTo(float(to->x), -float(to->y));
    d->open = true;
    return 0;
}
int LineToCb(const FT_Vector* to, void* user) {
    static_cast<Decomposer*>(user)->path->LineTo(float(to->x), -float(to->y));
    return 0;
}
int ConicToCb(const FT_Vector* c, const FT_Vector* to, void* user) {
    static_cast<Decomposer*>(user)->path->QuadTo(float(c->x), -float(c->y), float(to->x), -float(to->y));
    return 0;
}
int CubicToCb(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    static_cast<Decomposer*>(user)->path->CubicTo(float(c1->x), -float(c1->y), float(c2->x), -float(c2->y),
                                                  float(to->x), -float(to->y));
    return 0;
}
} // namespace

SKPath TypefaceImpl::LoadOutline(uint16_t glyph, bool embolden) const {
    SKPath path;
    if (FT_Load_Glyph(face.get(), glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return path;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours <= 0) return path;
    if (embolden) {
        // Synthetic bold: widen the strokes by a twenty-fourth of the em.
        const FT_Pos strength = std::max<FT_Pos>(1, unitsPerEm / 24);
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
    }
    static const FT_Outline_Funcs funcs = {MoveToCb, LineToCb, ConicToCb, CubicToCb, 0, 0};
    Decomposer d{&path};
    if (FT_Outline_Decompose(&slot->outline, &funcs, &d) != 0) return SKPath();
    if (d.open) path.Close();
    if (slot->outline.flags & FT_OUTLINE_EVEN_ODD_FILL) path.SetFillType(SKPathFillType::EvenOdd);
    return path;
}

// ---- SKTypeface

SKTypeface::SKTypeface(std::unique_ptr<TypefaceImpl> impl) : m_impl(std::move(impl)) {}
SKTypeface::~SKTypeface() = default;

SKTypeface::Ptr SKTypeface::FromFile(const std::filesystem::path& path, int index, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "font file not found: " + path.string();
        return nullptr;
    }
    return Open(nullptr, path, index, error);
}

SKTypeface::Ptr SKTypeface::FromData(SKData::Ptr data, int index, std::string* error) {
    if (!data || data->IsEmpty()) {
        if (error) *error = "no font data";
        return nullptr;
    }
    return Open(std::move(data), {}, index, error);
}

SKTypeface::Ptr SKTypeface::FromFamilyName(std::string_view familyName, SKFontStyle style) {
    return SKFontManager::Default()->MatchFamily(familyName, style);
}

SKTypeface::Ptr SKTypeface::Default() {
    static const Ptr typeface = SKFontManager::Default()->MatchFamily("sans-serif", SKFontStyle::Normal(), true);
    return typeface;
}

int SKTypeface::FaceCount(const SKData& data) {
    if (data.IsEmpty()) return 0;
    FacePtr face = OpenFace(data.Data(), data.Size(), -1);
    return face ? int(face->num_faces) : 0;
}

const std::string& SKTypeface::FamilyName() const { return m_impl->family; }
const std::string& SKTypeface::StyleName() const { return m_impl->style; }
const std::string& SKTypeface::PostScriptName() const { return m_impl->postScriptName; }
SKFontStyle SKTypeface::FontStyle() const { return m_impl->fontStyle; }
bool SKTypeface::IsFixedPitch() const { return m_impl->fixedPitch; }
int SKTypeface::GlyphCount() const { return m_impl->glyphCount; }
int SKTypeface::UnitsPerEm() const { return m_impl->unitsPerEm; }
int SKTypeface::TtcIndex() const { return m_impl->index; }
const std::filesystem::path& SKTypeface::FilePath() const { return m_impl->path; }

uint16_t SKTypeface::GetGlyph(char32_t codepoint) const { return m_impl->GlyphOf(codepoint); }

std::vector<uint16_t> SKTypeface::GetGlyphs(std::string_view utf8) const { return GetGlyphs(text::DecodeUtf8(utf8)); }

std::vector<uint16_t> SKTypeface::GetGlyphs(std::u32string_view codepoints) const {
    std::vector<uint16_t> glyphs(codepoints.size());
    CharsToGlyphs(codepoints, glyphs);
    return glyphs;
}

int SKTypeface::CharsToGlyphs(std::u32string_view codepoints, std::span<uint16_t> glyphs) const {
    const size_t n = std::min(codepoints.size(), glyphs.size());
    for (size_t i = 0; i < n; ++i) glyphs[i] = m_impl->GlyphOf(codepoints[i]);
    return int(codepoints.size());
}

bool SKTypeface::ContainsGlyphs(std::string_view utf8) const {
    for (char32_t c : text::DecodeUtf8(utf8))
        if (m_impl->GlyphOf(c) == 0) return false;
    return true;
}

std::vector<uint32_t> SKTypeface::GetTableTags() const {
    std::vector<uint32_t> tags;
    std::lock_guard lock(m_impl->mutex);
    FT_ULong count = 0;
    if (FT_Sfnt_Table_Info(m_impl->face.get(), 0, nullptr, &count) != 0) return tags;
    for (FT_UInt i = 0; i < count; ++i) {
        FT_ULong tag = 0, length = 0;
        if (FT_Sfnt_Table_Info(m_impl->face.get(), i, &tag, &length) == 0) tags.push_back(uint32_t(tag));
    }
    return tags;
}

SKData::Ptr SKTypeface::GetTableData(uint32_t tag) const {
    std::lock_guard lock(m_impl->mutex);
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(m_impl->face.get(), tag, 0, nullptr, &length) != 0) return nullptr;
    std::vector<uint8_t> bytes(length);
    if (length > 0 && FT_Load_Sfnt_Table(m_impl->face.get(), tag, 0, bytes.data(), &length) != 0) return nullptr;
    return SKData::Create(std::move(bytes));
}

SKData::Ptr SKTypeface::OpenStream(int* ttcIndex) const {
    if (ttcIndex) *ttcIndex = m_impl->index;
    if (m_impl->data) return m_impl->data;
    return SKData::Create(m_impl->path);
}

} // namespace gfx
