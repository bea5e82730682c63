#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "text/ArrayBuilder.h"
#include "text/BidiDictionary.h"
#include "text/UnicodeEnums.h"

namespace Ostrel::Text {

class BidiData;

// Resolves an embedding level for every code point of one paragraph (the Unicode Bidirectional Algorithm:
// P2-P3, X1-X10, W1-W7, N0-N2, I1-I2 and the line-independent part of L1). Brackets are not mirrored; code
// points removed by X9 take the level of the code point before them. Steps with nothing to do are skipped.
// Reused across paragraphs (one per thread in the formatter); not thread-safe.
class BidiAlgorithm {
public:
    struct Status {
        std::int8_t EmbeddingLevel = 0;
        // OtherNeutral for none, else LeftToRight or RightToLeft.
        BidiClass OverrideStatus = BidiClass::OtherNeutral;
        bool IsolateStatus = false;
    };
    struct LevelRun {
        std::int32_t Start = 0; // index into the X9 map
        std::int32_t Length = 0;
        std::int8_t Level = 0;
        BidiClass Sos = BidiClass::LeftToRight;
        BidiClass Eos = BidiClass::LeftToRight;
    };
    struct BracketPair {
        std::int32_t OpeningIndex = 0; // positions in the isolating run sequence
        std::int32_t ClosingIndex = 0;
        int CompareTo(const BracketPair& other) const {
            return OpeningIndex < other.OpeningIndex ? -1 : OpeningIndex > other.OpeningIndex ? 1 : 0;
        }
    };

    static constexpr std::int8_t MaxDepth = 125;

    // With the data's slices, paragraph level and flags.
    void Process(const BidiData& data);
    // Resolves the levels of the classes. An absent flag means: brackets when the bracket types cover the
    // classes, embeddings and isolates always. The level buffer, when given, must be as long as the classes
    // (ArgumentException otherwise) and receives the levels.
    void Process(ArraySlice<BidiClass> types, ArraySlice<BidiPairedBracketType> pairTypes,
                 ArraySlice<std::int32_t> pairValues, std::int8_t paragraphEmbeddingLevel,
                 std::optional<bool> hasBrackets = std::nullopt, std::optional<bool> hasEmbeddings = std::nullopt,
                 std::optional<bool> hasIsolates = std::nullopt,
                 std::optional<ArraySlice<std::int8_t>> outLevels = std::nullopt);

    // One level per code point of the last Process; valid until Reset.
    ArraySlice<std::int8_t> ResolvedLevels() const { return m_resolvedLevels; }

    // 0 or 1 from the first strong character of a slice of the processed classes (P2-P3), skipping isolates by
    // the pairs the last Process found.
    std::int8_t ResolveEmbeddingLevel(ArraySlice<BidiClass> data) const;

    void Reset();

private:
    BidiClass InputClass(std::int32_t i) const { return m_types[i]; }
    std::int8_t ResolveEmbeddingLevel(std::int32_t start, std::int32_t end) const;
    void FindIsolatePairs();
    void ResolveExplicitEmbeddingLevels();
    void BuildX9RemovalMap();
    void FindLevelRuns();
    void AddLevelRun(std::int32_t start, std::int32_t length, std::int8_t level);
    void ProcessIsolatedRunSequences();
    void ProcessIsolatedRunSequence(BidiClass sos, BidiClass eos, std::int8_t level);
    void LocatePairedBrackets();
    BidiClass InspectPairedBracket(const BracketPair& pair) const;
    BidiClass InspectBeforePairedBracket(const BracketPair& pair, BidiClass sos) const;
    void SetPairedBracketDirection(const BracketPair& pair, BidiClass direction);
    void ResetWhitespaceLevels();
    void AssignLevelsToCodePointsRemovedByX9();

    // The classes of the isolating run sequence in work, by position in it.
    BidiClass& SequenceType(std::int32_t k) { return m_sequenceClasses[k]; }
    BidiClass SequenceType(std::int32_t k) const { return m_sequenceClasses[k]; }

    ArraySlice<BidiClass> m_types;
    ArraySlice<BidiPairedBracketType> m_pairTypes;
    ArraySlice<std::int32_t> m_pairValues;
    ArrayBuilder<BidiClass> m_workingClasses;
    ArrayBuilder<std::int8_t> m_ownLevels;
    ArraySlice<std::int8_t> m_resolvedLevels;
    std::int8_t m_paragraphEmbeddingLevel = 0;
    bool m_hasBrackets = false;
    bool m_hasEmbeddings = false;
    bool m_hasIsolates = false;
    BidiDictionary<std::int32_t, std::int32_t> m_isolatePairs;
    std::vector<Status> m_statusStack;
    std::vector<std::int32_t> m_pendingIsolateOpenings;
    ArrayBuilder<std::int32_t> m_x9Map;
    std::vector<LevelRun> m_levelRuns;
    std::vector<bool> m_levelRunTaken;
    // The level run that starts at a code point, for linking isolates with their PDIs.
    std::unordered_map<std::int32_t, std::int32_t> m_levelRunByStart;
    ArrayBuilder<std::int32_t> m_isolatedRunBuffer;
    ArrayBuilder<BidiClass> m_sequenceClasses;
    std::int8_t m_runLevel = 0;
    BidiClass m_runDirection = BidiClass::LeftToRight;
    std::int32_t m_runLength = 0;
    std::vector<std::int32_t> m_pendingOpeners;
    std::vector<BracketPair> m_pairPositions;
    bool m_isClean = true;
};

} // namespace Ostrel::Text
