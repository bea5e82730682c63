// The table of state record kinds that the dispatch reads and writes: one entry per kind, filled by the
// record families. Private to the state record files.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "formats/native/reading/VuruReader.h"
#include "formats/native/states/StateRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Formats {

// What a record reader gets: the reader, standing just after the record's "_t" value, and the nesting depth of
// the list the record sits in.
struct StateReadContext {
    VuruReader& R;
    int Depth = 0;
};

struct StateRecordKind {
    StateName Name;
    std::type_index Type;
    // Writes the properties after "_t".
    void (*Write)(VuruWriter&, const UndoBase::IState&);
    // Reads the rest of the object up to its closing brace; null for a kind that is never stored.
    UndoBase::StatePtr (*Read)(StateReadContext&);
};

using StateKindTable = std::vector<StateRecordKind>;

void AddLayerStateKinds(StateKindTable& table);
void AddStyleStateKinds(StateKindTable& table);
void AddTreeStateKinds(StateKindTable& table);
void AddComponentStateKinds(StateKindTable& table);
void AddPostActionStateKinds(StateKindTable& table);
void AddLayoutStateKinds(StateKindTable& table);
void AddTextStateKinds(StateKindTable& table);

// The most elements one list inside a record may hold (ids, id paths, fills, overrides, vertices).
inline constexpr std::size_t MaxRecordElements = 100000;

// Throws FormatException once a record's list grows beyond its limit.
inline void CheckRecordElements(std::size_t count, std::string_view what) {
    if (count > MaxRecordElements)
        throw FormatException("state record has more than " + std::to_string(MaxRecordElements) + " " +
                              std::string(what));
}

// An id array read into ids, within the record element limit.
std::vector<Guid> ReadBoundedIdArray(VuruReader& r, std::string_view what);

// The writer of the kinds kept only for imported legacy histories: "_t" alone, never read back.
template <class T>
void WriteNothing(VuruWriter&, const T&) {}

// The record type of an entry, for the table.
template <class T, void (*W)(VuruWriter&, const T&), UndoBase::StatePtr (*R)(StateReadContext&)>
StateRecordKind Kind(StateName name) {
    return {name, std::type_index(typeid(T)),
            [](VuruWriter& w, const UndoBase::IState& s) { W(w, static_cast<const T&>(s)); }, R};
}

} // namespace Ostrel::Formats

namespace Ostrel::Formats {
// The list the reader stands on, one level deeper than the record that holds it.
void ReadNestedStates(StateReadContext& context, UndoBase::StateList& list);
} // namespace Ostrel::Formats

namespace Ostrel::Formats {
// Calls take(name) for each property of the rest of the object, the reader on the value; a property that take
// does not read (it returns false) is skipped with its whole value. Ends after the object's closing brace.
template <class Fn>
void ReadStateFields(VuruReader& r, Fn&& take) {
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (!take(name)) r.SkipProperty();
    }
}
// The writer and reader of a state record that holds an "id" and one more value. Expanded where the
// names N (EncodedName) and StatePtr are in scope.
#define OSTREL_ONE_VALUE_STATE(State, Field, Property, WriteCall, ReadCall, Default) \
    void Write##State(VuruWriter& w, const State& s) {                               \
        w.WriteId(N::Id, s.Id);                                                      \
        w.WriteCall(N::Property, s.Field);                                           \
    }                                                                                \
    StatePtr Read##State(StateReadContext& c) {                                      \
        auto& r = c.R;                                                               \
        Guid id;                                                                     \
        decltype(State::Field) value = Default;                                      \
        ReadStateFields(r, [&](std::string_view name) {                              \
            if (name == "id")                                                        \
                id = r.ReadGuid();                                                   \
            else if (name == EncodedText(N::Property))                               \
                value = ReadCall;                                                    \
            else                                                                     \
                return false;                                                        \
            return true;                                                             \
        });                                                                          \
        return std::make_shared<const State>(id, std::move(value));                  \
    }

} // namespace Ostrel::Formats
