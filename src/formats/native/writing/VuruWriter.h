#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/native/writing/EncodedNames.h"
#include "gfx/SKColor.h"
#include "gfx/SKPoint.h"
#include "gfx/SKSize.h"
#include "platform/base/Guid.h"

namespace Ostrel {
class ICachedImage;
class JsonWriter;
struct Vector2;
} // namespace Ostrel
namespace Ostrel::Maths {
class Matrix;
class Thickness;
} // namespace Ostrel::Maths
namespace Ostrel::Rendering {
class CachedImage;
}
namespace Ostrel::Storage {
class Stream;
}

namespace Ostrel::Formats {

// Writes the JSON records of the native format (packages, undo history, cloud changes, the JSON text export)
// straight into a stream, a few kilobytes at a time; no record is built as a whole text.
//
// How a record writer uses it: one line per property, the name taken from EncodedName, which the
// writers never spell as text (`using enum EncodedName;` at the top of a writer function keeps the lines
// short; not at namespace scope, where it would reach the other sources of a unity batch):
//
//     w.StartObject(Fill);                   // "fill":{   (Empty: a bare object, as an array element)
//     w.WriteBool(Enabled, false);           // "enabled":false
//     w.WriteColor(Color, fill.Color());     // "color":"80"
//     w.WriteFloat(Opacity, fill.Opacity()); // "opacity":0.5
//     w.WriteEnum(BlendMode, mode);          // "blendMode":3
//     w.WriteId(StyleId, id);                // "styleId":"<22 characters>"
//     w.EndObject();
//
// Every Write<Value>(name, value) writes the named property, or with EncodedName::Empty the bare value, the
// form for array elements. Leaving out defaults is the record writer's business (write only when the value
// differs). Kind tokens ("_t", always the first property of a record that carries one) go through
// WriteTypeField. A record family's writers are free functions in a file of their own, taking the writer by
// reference.
//
// Nesting is limited to what the reader takes (512 levels): deeper output throws InvalidOperationException
// instead of producing a file that cannot be opened. Non-finite numbers throw ArgumentException (JSON cannot
// hold them), except in matrices, which write 0. One thread at a time.
class VuruWriter {
public:
    // Objects and arrays nest at most this deep: the reader's limit.
    static const int MaxDepth;

    // Writes into stream (never closed by the writer); indented only for the JSON text export, where points
    // and matrices still stand on one line.
    explicit VuruWriter(Storage::Stream& stream, bool indented = false);
    // Writes into a JSON writer the caller owns; nothing is flushed or closed by this writer.
    explicit VuruWriter(JsonWriter& json);
    // Disposes (flushes) the owned JSON writer.
    ~VuruWriter();
    VuruWriter(const VuruWriter&) = delete;
    VuruWriter& operator=(const VuruWriter&) = delete;

    // Hands everything written so far to the stream when the writer owns its JSON writer; otherwise nothing.
    // The destructor does the same.
    void Dispose();

    JsonWriter& Json() { return *m_json; }
    bool IsIndented() const { return m_indented; }

    // Structure. The named forms write the property name first; Empty gives the bare object or array.
    void StartObject(EncodedName name = EncodedName::Empty);
    void EndObject();
    void StartArray(EncodedName name = EncodedName::Empty);
    void EndArray();
    // A property name alone; its value follows through the JSON writer or a nested record writer.
    void WriteName(EncodedName name);

    // "_t" and the kind token: the first property of a record that names its kind.
    void WriteTypeField(NodeTypeToken token);
    void WriteTypeField(LayoutTypeToken token);
    void WriteTypeField(GridLayoutTypeToken token);
    void WriteTypeField(StateName state);

    // Plain values.
    void WriteString(EncodedName name, std::string_view utf8);
    // None is written as null.
    void WriteNullableString(EncodedName name, const std::optional<std::string>& utf8);
    void WriteNull(EncodedName name);
    void WriteBool(EncodedName name, bool value);
    void WriteInt(EncodedName name, std::int64_t value);
    void WriteFloat(EncodedName name, float value);
    void WriteDouble(EncodedName name, double value);
    template <typename E>
    void WriteEnum(EncodedName name, E value) {
        WriteInt(name, static_cast<std::int64_t>(value));
    }
    // The id's 22-character short form.
    void WriteId(EncodedName name, const Guid& id);
    // Already complete JSON text, written as it stands.
    void WriteRaw(EncodedName name, std::string_view json);

    // The primitives of the format.
    // [x, y].
    void WritePoint(EncodedName name, gfx::SKPoint point);
    void WritePoint(EncodedName name, Vector2 point);
    void WritePoint(EncodedName name, gfx::SKSize size);
    // [x, y] of whole numbers (character ranges), exact beyond a float's range.
    void WritePoint(EncodedName name, std::int64_t x, std::int64_t y);
    // [TransX, TransY] for a pure translation (by more than 1e-10), else the six numbers ScaleX, SkewX,
    // TransX, SkewY, ScaleY, TransY with 0 for a component that is not finite.
    void WriteMatrix(EncodedName name, const Maths::Matrix& matrix);
    // [TransX, TransY].
    void WriteSimpleMatrix(EncodedName name, const Maths::Matrix& matrix);
    // The shortest upper-case hex form: F, 80, 123, 123456, 8F00 or 80FF0000 (ARGB, alpha in the top byte).
    void WriteColor(EncodedName name, gfx::SKColor color);
    // The image's file name in the package; with a name and no image "", with Empty and no image nothing.
    // A written image joins the used images. Images come from the document's image cache: another kind of
    // image throws ArgumentException.
    void WriteImageLink(EncodedName name, const std::shared_ptr<ICachedImage>& image);
    // [left, top, right, bottom].
    void WriteThicknessArray(EncodedName name, const Maths::Thickness& thickness);
    void WriteStringArray(EncodedName name, std::span<const std::string> values);
    void WriteFloatArray(EncodedName name, std::span<const float> values);
    void WriteIntArray(EncodedName name, std::span<const std::int32_t> values);
    void WriteGuidArray(EncodedName name, std::span<const Guid> values);
    // {"key": number, ...}, keys in the map's order.
    void WriteStringFloatDictionary(EncodedName name, const std::map<std::string, float>& values);

    // The images that image links name, each once, in first-link order; set by the package writer, which
    // stores them (none: links are written and not collected).
    void SetUsedImages(std::vector<std::shared_ptr<Rendering::CachedImage>>* usedImages) { m_usedImages = usedImages; }
    void AddToUsedImages(const std::shared_ptr<Rendering::CachedImage>& image);
    // Image links name every image "<hash>.webp", whatever its format (the package writer re-encodes them).
    void SetForceWebp(bool forceWebp) { m_forceWebp = forceWebp; }
    bool ForceWebp() const { return m_forceWebp; }

    // The file name an image link writes for image.
    std::string ImageLinkName(const Rendering::CachedImage& image) const;

private:
    void Name(EncodedName name);
    // Writes the text of a compact array value: directly, or under indentation through a one-line buffer.
    template <typename Fn>
    void CompactArray(EncodedName name, Fn&& elements);

    std::unique_ptr<JsonWriter> m_owned;
    JsonWriter* m_json = nullptr;
    bool m_indented = false;
    bool m_forceWebp = false;
    std::vector<std::shared_ptr<Rendering::CachedImage>>* m_usedImages = nullptr;
    char m_scratch[8] = {};
};

} // namespace Ostrel::Formats
