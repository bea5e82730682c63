// Text positions as the toolkit counts them: UTF-16 code units of UTF-8 strings (what text layouts, caret
// indices and selections use), and moves between characters and words.
#pragma once

#include <string>
#include <string_view>

namespace Ostrel::UI::Utf16Text {

// The number of UTF-16 units of text (a character outside the basic plane counts two).
int Length(std::string_view text);
// The byte offset in text of a UTF-16 index (clamped to the text; an index inside a pair rounds down).
std::size_t ByteOffset(std::string_view text, int index);
// The UTF-16 index of a byte offset (clamped to the text).
int IndexOfByte(std::string_view text, std::size_t byteOffset);
// The part [start, start + length) in UTF-16 units.
std::string Substring(std::string_view text, int start, int length);

// The index one character before or after index (a pair moves as one).
int PreviousCharacter(std::string_view text, int index);
int NextCharacter(std::string_view text, int index);
// The start of the word before index, or the start of the next word after index (blanks and punctuation
// separate words), as Ctrl with the arrow keys moves.
int PreviousWordStart(std::string_view text, int index);
int NextWordStart(std::string_view text, int index);
// The word around index: [start, end) (a run of blanks or punctuation counts as a word of its own).
void WordAt(std::string_view text, int index, int& start, int& end);

} // namespace Ostrel::UI::Utf16Text
