#pragma once
#include <cstdint>

#include "formats/native/writing/EncodedNames.h"
#include "undo/base/IState.h"

namespace Ostrel::Formats {

class VuruReader;
class VuruWriter;

// Bounds on a state list read from a file or a peer, so that a hostile list cannot make the reader build an
// unbounded object graph. Each record kind also bounds its own element lists (ids, fills, overrides).
struct StateReadLimits {
    // Records of one list (a nested "actions" list counts on its own).
    static constexpr std::size_t MaxStatesPerList = 100000;
    // "PostActions" lists inside "PostActions" lists.
    static constexpr int MaxNesting = 8;
};

// The state list "[ {"_t": ..., ...}, ... ]" of undo operations and cloud changes.
//
// WriteAnyState writes "_t" and the record's properties into the object the caller opened. A record whose
// exact type has no stored form throws ArgumentOutOfRangeException ("state") before anything is written.
void WriteAnyState(VuruWriter& w, const UndoBase::IState& state);
// The property `name` with the list as its value (also [] when empty).
void WriteUndoState(VuruWriter& w, EncodedName name, const UndoBase::StateList& states);
// The list as a bare array value.
void WriteStateList(VuruWriter& w, const UndoBase::StateList& states);

// Reads the list the reader stands on (its "[") and appends its records to `list`; the reader ends on the
// closing "]". Every element must be an object naming its kind in "_t" (properties before "_t" are skipped).
// Only the kinds with a stored form are read: an unknown kind or an element without one throws
// FormatException; a kind that is never stored throws NotSupportedException; a list or a record beyond its
// size limit throws FormatException. A value of the wrong JSON kind throws the JSON reader's error.
void ReadStates(VuruReader& r, UndoBase::StateList& list);

} // namespace Ostrel::Formats
