#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/native/reading/IVariableResolver.h"
#include "geometry/Matrix.h"
#include "geometry/Thickness.h"
#include "geometry/Vector2.h"
#include "gfx/SKColor.h"
#include "gfx/SKSize.h"
#include "platform/base/Guid.h"
#include "platform/json/Utf8JsonReader.h"
#include "storage/json/Utf8JsonStreamReader.h"

namespace Ostrel::Storage {
class Stream;
}
namespace Ostrel::Vaz {
class DocumentLayer;
}
namespace Ostrel::Rendering {
class IImageCacheService;
}
namespace Ostrel::Fonts {
class FontFace;
class IFontsService;
class IMissingFontsService;
} // namespace Ostrel::Fonts

namespace Ostrel::Formats {

// Reads the JSON records of the native format from a stream, 65536 bytes at a time, nesting up to 512 levels.
// One reader serves a whole read: record readers take it by reference and advance the same position.
//
// A record reader stands on its value. For an object:
//
//     r.ExpectStartObject();                 // the current token must open an object
//     while (r.Read()) {                     // false at the object's end
//         auto name = r.ReadNameValue();     // now on the property's value
//         if (name == "opacity") fill.SetOpacity(r.GetSingle());
//         else r.SkipProperty();             // unknown: skipped with its whole value
//     }
//
// and for an array `while (r.ArrayRead()) { ...element... }`. A value of the wrong JSON kind throws (a
// JsonException or an InvalidOperationException, both std::exception) and ends the read; malformed JSON
// throws JsonException. Nothing is caught here. One thread at a time; the stream belongs to the caller.
class VuruReader {
public:
    static constexpr std::size_t ChunkSize = 65536;
    // The longest property name or kind token, in UTF-8 bytes.
    static constexpr std::size_t NameBufferSize = 512;

    // document: the document whose pages and layers are read; none for records that make no layers.
    explicit VuruReader(Storage::Stream& stream, std::shared_ptr<Vaz::DocumentLayer> document = nullptr);
    // Over a JSON reader the caller has positioned on a record (the colour presets keep their colour and
    // gradient assets in JSON of their own): no stream and no document; the caller's data counts as all of
    // the data. After the record, Position() is where the caller goes on from.
    explicit VuruReader(const Utf8JsonReader& positioned);
    VuruReader(const VuruReader&) = delete;
    VuruReader& operator=(const VuruReader&) = delete;

    const std::shared_ptr<Vaz::DocumentLayer>& Document() const { return m_document; }

    // What the records link to, set by the loader for the document being read. Without variables a "colorId"
    // is read and the element keeps its own colour; without an image cache an image link is read and not
    // followed.
    void SetVariables(std::shared_ptr<IVariableResolver> variables) { m_variables = std::move(variables); }
    const std::shared_ptr<IVariableResolver>& Variables() const { return m_variables; }
    void SetImageCache(std::shared_ptr<Rendering::IImageCacheService> cache) { m_imageCache = std::move(cache); }
    const std::shared_ptr<Rendering::IImageCacheService>& ImageCache() const { return m_imageCache; }
    // The font catalogue that turns face names into faces: the one set here, else the application's (from the
    // global container, looked up once), else none, and the document's missing fonts, which record the names
    // no provider knows.
    void SetFontsService(std::shared_ptr<Fonts::IFontsService> fonts) { m_fonts = std::move(fonts); }
    const std::shared_ptr<Fonts::IFontsService>& FontsService();
    void SetMissingFonts(std::shared_ptr<Fonts::IMissingFontsService> missing) { m_missingFonts = std::move(missing); }
    const std::shared_ptr<Fonts::IMissingFontsService>& MissingFonts() const { return m_missingFonts; }
    // The face of a stored font name through the catalogue (IFontsService::FindFace with the missing fonts),
    // asked once per distinct name in this read; none without a catalogue.
    std::shared_ptr<Fonts::FontFace> FindFace(std::string_view name);
    Storage::Utf8JsonStreamReader& StreamReader() { return m_json; }
    // The tokenizer where the reader stands, to hand the position back to a caller's JSON reader.
    const Utf8JsonReader& Position() const { return m_json.Tokenizer(); }
    JsonTokenType TokenType() const { return m_json.TokenType(); }

    // Advances one token: false at the end of an object or of the data.
    bool Read();
    // Advances one token: false at the end of an array or of the data.
    bool ArrayRead();
    // The current token must be a property name: decodes it into the name buffer and advances onto its value.
    // The view is valid until the next ReadNameValue or ReadTypeToken. FormatException for a name longer
    // than the buffer.
    std::string_view ReadNameValue();
    // From the start of an object or array to its matching end; a plain value needs nothing.
    void SkipProperty();

    // Throws JsonException unless the current token opens an object (an array).
    void ExpectStartObject() const;
    void ExpectStartArray() const;

    // Plain values of the current token, with the JSON reader's error for another kind.
    float GetSingle() const { return m_json.GetSingle(); }
    double GetDouble() const { return m_json.Tokenizer().GetDouble(); }
    std::int32_t GetInt32() const { return m_json.GetInt32(); }
    std::int64_t GetInt64() const { return m_json.Tokenizer().GetInt64(); }
    bool GetBoolean() const { return m_json.GetBoolean(); }
    // A one-byte enumeration: read as a 32-bit integer, its low eight bits kept.
    std::uint8_t GetByteEnum() const { return static_cast<std::uint8_t>(m_json.GetInt32()); }
    template <typename E>
    E GetEnum() const {
        if constexpr (sizeof(E) == 1)
            return static_cast<E>(GetByteEnum());
        else
            return static_cast<E>(GetInt32());
    }
    // A string, unescaped; null reads as "".
    std::string GetString() const;
    // A string, or none for null.
    std::optional<std::string> GetNullableString() const;
    // A string decoded into the name buffer, as ReadNameValue does for names: for kind tokens ("_t").
    std::string_view ReadTypeToken();

    // The primitives of the format, each read from the current value.
    // An id: 22 characters of the short form, else a GUID in text form, else a new random id.
    Guid ReadGuid();
    // [x, y]; the reader ends on the closing bracket, which is not checked.
    Vector2 ReadVector2();
    // [TransX, TransY] or [ScaleX, SkewX, TransX, SkewY, ScaleY, TransY].
    Maths::Matrix ReadMatrix();
    // 1, 2, 3, 4, 6 or 8 hex digits; any other count reads as opaque black.
    gfx::SKColor ReadColor();
    // The value of a hex digit: the character less 48 below "A", otherwise less 55 (only 0-9 and A-F mean
    // a digit; anything else gives a value outside 0-15 and is merged in without an error).
    static std::uint8_t HexDigitToByte(std::uint8_t c);
    // [width, height]: 0 by 0 with fewer than two numbers; further numbers ignored.
    gfx::SKSize ReadSKSize();
    // [left, top, right, bottom]: the default thickness with fewer than four numbers; further ones ignored.
    Maths::Thickness ReadThicknessArray();
    // Null elements read as "".
    std::vector<std::string> ReadStringArray();
    std::vector<float> ReadFloatArray();
    std::vector<Guid> ReadGuidArray();
    std::vector<std::int32_t> ReadIntArray();
    // {"key": number, ...}: a repeated key keeps its last value; {} gives an empty map.
    std::map<std::string, float> ReadStringFloatDictionary();

private:
    void Advance();
    void Expect(JsonTokenType type, const char* what) const;
    std::string_view DecodeIntoNameBuffer();

    std::shared_ptr<Vaz::DocumentLayer> m_document;
    std::shared_ptr<IVariableResolver> m_variables;
    std::shared_ptr<Rendering::IImageCacheService> m_imageCache;
    std::shared_ptr<Fonts::IFontsService> m_fonts;
    bool m_fontsLookedUp = false;
    std::shared_ptr<Fonts::IMissingFontsService> m_missingFonts;
    std::map<std::string, std::shared_ptr<Fonts::FontFace>, std::less<>> m_faces;
    Storage::Utf8JsonStreamReader m_json;
    std::string m_name;
    std::vector<float> m_floats;
};

} // namespace Ostrel::Formats
