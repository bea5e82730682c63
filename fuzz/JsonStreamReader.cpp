// Fuzzes the streaming JSON reader (and the tokenizer under it) with documents delivered in pieces of every
// size: any input either reads or fails with a JsonException, never crashes or loops.
// Links: ostrel_storage (and what it depends on). Seeds: fuzz/corpus/json_stream_reader.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>

#include "platform/json/Utf8JsonReader.h"
#include "storage/io/Stream.h"
#include "storage/json/Utf8JsonStreamReader.h"

namespace {

// Hands out the input in pieces of a size the input's first byte chose.
class PieceStream final : public Ostrel::Storage::Stream {
public:
    PieceStream(const std::uint8_t* data, std::size_t size, std::size_t piece) : m_data(data), m_size(size), m_piece(piece) {}
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    bool CanSeek() const override { return false; }
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        std::size_t n = std::min({buffer.size(), m_piece, m_size - m_at});
        std::copy_n(m_data + m_at, n, buffer.data());
        m_at += n;
        return n;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_piece;
    std::size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::size_t piece = 1 + data[0] % 17;
    std::size_t segment = 8 + (data[0] >> 4) * 8;
    ++data;
    --size;
    try {
        PieceStream stream(data, size, piece);
        Ostrel::Storage::Utf8JsonStreamReader reader(stream, segment);
        int step = 0;
        while (reader.Read()) {
            switch (++step % 5) {
                case 0: reader.Skip(); break;
                case 1: reader.GetSpan(); break;
                case 2:
                    if (reader.TokenType() == Ostrel::JsonTokenType::StartArray) reader.ReadRawText();
                    break;
                case 3:
                    if (reader.TokenType() == Ostrel::JsonTokenType::String) (void)reader.GetSingleFromSingleOrString();
                    break;
                default:
                    if (reader.TokenType() == Ostrel::JsonTokenType::String) (void)reader.GetString();
            }
        }
    } catch (const Ostrel::Exception&) {
    }
    try {
        Ostrel::Utf8JsonReader whole(std::string_view(reinterpret_cast<const char*>(data), size));
        while (whole.Read()) {
            if (whole.TokenType() == Ostrel::JsonTokenType::Number) (void)whole.GetDouble();
        }
    } catch (const Ostrel::Exception&) {
    }
    return 0;
}
