#include "text/BidiAlgorithm.h"

#include <algorithm>

#include "platform/base/Exceptions.h"
#include "text/BidiData.h"

namespace Ostrel::Text {

namespace {

using BC = BidiClass;

bool IsRemovedByX9(BC t) {
    switch (t) {
        case BC::BoundaryNeutral:
        case BC::RightToLeftEmbedding:
        case BC::LeftToRightEmbedding:
        case BC::RightToLeftOverride:
        case BC::LeftToRightOverride:
        case BC::PopDirectionalFormat: return true;
        default: return false;
    }
}

bool IsIsolateInitiator(BC t) {
    return t == BC::LeftToRightIsolate || t == BC::RightToLeftIsolate || t == BC::FirstStrongIsolate;
}

// Classes that L1 resets before a segment or paragraph separator and at the end of the paragraph.
bool IsWhitespaceForL1(BC t) {
    return t == BC::WhiteSpace || IsIsolateInitiator(t) || t == BC::PopDirectionalIsolate || IsRemovedByX9(t);
}

// N1-N2 neutrals.
bool IsNeutralOrIsolate(BC t) {
    switch (t) {
        case BC::ParagraphSeparator:
        case BC::SegmentSeparator:
        case BC::WhiteSpace:
        case BC::OtherNeutral:
        case BC::LeftToRightIsolate:
        case BC::RightToLeftIsolate:
        case BC::FirstStrongIsolate:
        case BC::PopDirectionalIsolate: return true;
        default: return false;
    }
}

// The strong direction of a resolved class for N0: numbers count as right to left.
BC StrongDirection(BC t) {
    switch (t) {
        case BC::LeftToRight: return BC::LeftToRight;
        case BC::RightToLeft:
        case BC::ArabicLetter:
        case BC::EuropeanNumber:
        case BC::ArabicNumber: return BC::RightToLeft;
        default: return BC::OtherNeutral;
    }
}

BC DirectionOfLevel(int level) { return (level & 1) ? BC::RightToLeft : BC::LeftToRight; }

} // namespace

void BidiAlgorithm::Process(const BidiData& data) {
    Process(data.Classes(), data.PairedBracketTypes(), data.PairedBracketValues(), data.ParagraphEmbeddingLevel(),
            data.HasBrackets(), data.HasEmbeddings(), data.HasIsolates());
}

void BidiAlgorithm::Process(ArraySlice<BidiClass> types, ArraySlice<BidiPairedBracketType> pairTypes,
                            ArraySlice<std::int32_t> pairValues, std::int8_t paragraphEmbeddingLevel,
                            std::optional<bool> hasBrackets, std::optional<bool> hasEmbeddings,
                            std::optional<bool> hasIsolates, std::optional<ArraySlice<std::int8_t>> outLevels) {
    Reset();
    if (types.Length() == 0) return;
    m_isClean = false;
    m_types = types;
    m_pairTypes = pairTypes;
    m_pairValues = pairValues;
    m_workingClasses.Clear();
    m_workingClasses.Add(types);
    m_hasBrackets = hasBrackets.value_or(pairTypes.Length() == types.Length());
    m_hasEmbeddings = hasEmbeddings.value_or(true);
    m_hasIsolates = hasIsolates.value_or(true);

    FindIsolatePairs();
    m_paragraphEmbeddingLevel =
        paragraphEmbeddingLevel == 2 ? ResolveEmbeddingLevel(0, types.Length()) : paragraphEmbeddingLevel;

    if (outLevels) {
        if (outLevels->Length() != types.Length()) {
            throw ArgumentException("Out levels must be the same length as the input data");
        }
        m_resolvedLevels = *outLevels;
    } else {
        m_ownLevels.Clear();
        m_resolvedLevels = m_ownLevels.Add(types.Length(), false);
    }
    for (std::int8_t& level : m_resolvedLevels.Span()) level = m_paragraphEmbeddingLevel;

    // Without right-to-left classes or explicit directions a left-to-right paragraph is all level 0.
    if (m_paragraphEmbeddingLevel == 0 && !m_hasEmbeddings && !m_hasIsolates) {
        const auto classes = types.Span();
        const bool anyRightToLeft = std::any_of(classes.begin(), classes.end(), [](BC t) {
            return t == BC::RightToLeft || t == BC::ArabicLetter || t == BC::ArabicNumber ||
                   (t >= BC::LeftToRightEmbedding && t <= BC::LeftToRightOverride) ||
                   (t >= BC::RightToLeftEmbedding && t <= BC::RightToLeftOverride) || t == BC::FirstStrongIsolate ||
                   t == BC::PopDirectionalFormat || t == BC::PopDirectionalIsolate;
        });
        if (!anyRightToLeft) return;
    }
    ResolveExplicitEmbeddingLevels();
    BuildX9RemovalMap();
    ProcessIsolatedRunSequences();
    ResetWhitespaceLevels();
    AssignLevelsToCodePointsRemovedByX9();
}

void BidiAlgorithm::FindIsolatePairs() {
    if (!m_hasIsolates) return;
    m_hasIsolates = false;
    m_pendingIsolateOpenings.clear();
    for (std::int32_t i = 0; i < m_types.Length(); ++i) {
        const BC t = InputClass(i);
        if (IsIsolateInitiator(t)) {
            m_pendingIsolateOpenings.push_back(i);
            m_hasIsolates = true;
        } else if (t == BC::ParagraphSeparator) {
            // An isolate never matches a PDI past a paragraph separator: such a pair would link level runs
            // that do not meet, and the run sequence could not be built.
            m_pendingIsolateOpenings.clear();
        } else if (t == BC::PopDirectionalIsolate) {
            m_hasIsolates = true;
            if (!m_pendingIsolateOpenings.empty()) {
                m_isolatePairs.Add(m_pendingIsolateOpenings.back(), i);
                m_pendingIsolateOpenings.pop_back();
            }
        }
    }
}

std::int8_t BidiAlgorithm::ResolveEmbeddingLevel(ArraySlice<BidiClass> data) const {
    const std::int32_t offset = data.Start() - m_types.Start();
    const auto classes = data.Span();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(classes.size()); ++i) {
        const BC t = classes[i];
        if (t == BC::LeftToRight) return 0;
        if (t == BC::ArabicLetter || t == BC::RightToLeft) return 1;
        if (IsIsolateInitiator(t)) {
            std::int32_t pdi;
            if (!m_isolatePairs.TryGetValue(offset + i, pdi)) return 0;
            i = pdi - offset;
        }
    }
    return 0;
}

std::int8_t BidiAlgorithm::ResolveEmbeddingLevel(std::int32_t start, std::int32_t end) const {
    for (std::int32_t i = start; i < end; ++i) {
        const BC t = InputClass(i);
        if (t == BC::LeftToRight) return 0;
        if (t == BC::ArabicLetter || t == BC::RightToLeft) return 1;
        if (IsIsolateInitiator(t)) {
            std::int32_t pdi;
            if (!m_isolatePairs.TryGetValue(i, pdi)) return 0;
            i = pdi;
        }
    }
    return 0;
}

void BidiAlgorithm::ResolveExplicitEmbeddingLevels() {
    if (!m_hasEmbeddings && !m_hasIsolates) return;
    m_statusStack.clear();
    int overflowIsolates = 0;
    int overflowEmbeddings = 0;
    int validIsolates = 0;
    m_statusStack.push_back({m_paragraphEmbeddingLevel, BC::OtherNeutral, false});
    auto applyTop = [&](std::int32_t i) {
        const Status& top = m_statusStack.back();
        m_resolvedLevels[i] = top.EmbeddingLevel;
        if (top.OverrideStatus != BC::OtherNeutral) m_workingClasses[i] = top.OverrideStatus;
    };
    auto nextLevel = [&](bool rightToLeft) {
        const int level = m_statusStack.back().EmbeddingLevel;
        return rightToLeft ? (level + 1) | 1 : (level + 2) & ~1;
    };

    for (std::int32_t i = 0; i < m_types.Length(); ++i) {
        const BC t = InputClass(i);
        switch (t) {
            case BC::RightToLeftEmbedding:
            case BC::LeftToRightEmbedding:
            case BC::RightToLeftOverride:
            case BC::LeftToRightOverride: {
                const int level = nextLevel(t == BC::RightToLeftEmbedding || t == BC::RightToLeftOverride);
                if (level <= MaxDepth && overflowIsolates == 0 && overflowEmbeddings == 0) {
                    const BC override = t == BC::RightToLeftOverride   ? BC::RightToLeft
                                        : t == BC::LeftToRightOverride ? BC::LeftToRight
                                                                       : BC::OtherNeutral;
                    m_statusStack.push_back({static_cast<std::int8_t>(level), override, false});
                    m_resolvedLevels[i] = static_cast<std::int8_t>(level);
                } else if (overflowIsolates == 0) {
                    ++overflowEmbeddings;
                }
                break;
            }
            case BC::RightToLeftIsolate:
            case BC::LeftToRightIsolate:
            case BC::FirstStrongIsolate: {
                bool rightToLeft = t == BC::RightToLeftIsolate;
                if (t == BC::FirstStrongIsolate) {
                    std::int32_t end = m_types.Length();
                    m_isolatePairs.TryGetValue(i, end);
                    rightToLeft = ResolveEmbeddingLevel(i + 1, end) == 1;
                }
                applyTop(i);
                const int level = nextLevel(rightToLeft);
                if (level <= MaxDepth && overflowIsolates == 0 && overflowEmbeddings == 0) {
                    ++validIsolates;
                    m_statusStack.push_back({static_cast<std::int8_t>(level), BC::OtherNeutral, true});
                } else {
                    ++overflowIsolates;
                }
                break;
            }
            case BC::PopDirectionalIsolate:
                if (overflowIsolates > 0) {
                    --overflowIsolates;
                } else if (validIsolates > 0) {
                    overflowEmbeddings = 0;
                    while (true) {
                        const bool isolate = m_statusStack.back().IsolateStatus;
                        m_statusStack.pop_back();
                        if (isolate) break;
                    }
                    --validIsolates;
                }
                applyTop(i);
                break;
            case BC::PopDirectionalFormat:
                if (overflowIsolates == 0) {
                    if (overflowEmbeddings > 0) {
                        --overflowEmbeddings;
                    } else if (!m_statusStack.back().IsolateStatus && m_statusStack.size() >= 2) {
                        m_statusStack.pop_back();
                    }
                }
                break;
            case BC::ParagraphSeparator: m_resolvedLevels[i] = m_paragraphEmbeddingLevel; break;
            case BC::BoundaryNeutral: break;
            default: applyTop(i); break;
        }
    }
}

void BidiAlgorithm::BuildX9RemovalMap() {
    // Boundary neutrals are removed also from paragraphs without explicit embeddings: kept in the rules, a
    // zero-width joiner or soft hyphen between right-to-left neighbours takes another level than they do, which
    // splits emoji sequences and words into separate runs.
    m_x9Map.SetLength(m_types.Length());
    std::int32_t* map = m_x9Map.Data();
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < m_types.Length(); ++i) {
        if (!IsRemovedByX9(InputClass(i))) map[count++] = i;
    }
    m_x9Map.SetLength(count);
}

void BidiAlgorithm::FindLevelRuns() {
    m_levelRuns.clear();
    m_levelRunByStart.clear();
    const std::int32_t count = m_x9Map.Length();
    std::int32_t start = 0;
    while (start < count) {
        const std::int8_t level = m_resolvedLevels[m_x9Map[start]];
        std::int32_t end = start + 1;
        while (end < count && m_resolvedLevels[m_x9Map[end]] == level) ++end;
        AddLevelRun(start, end - start, level);
        start = end;
    }
    m_levelRunTaken.assign(m_levelRuns.size(), false);
}

void BidiAlgorithm::AddLevelRun(std::int32_t start, std::int32_t length, std::int8_t level) {
    const std::int32_t first = m_x9Map[start];
    const std::int32_t last = m_x9Map[start + length - 1];

    int before = m_paragraphEmbeddingLevel;
    for (std::int32_t j = first - 1; j >= 0; --j) {
        if (!IsRemovedByX9(InputClass(j))) {
            before = m_resolvedLevels[j];
            break;
        }
    }
    int after = m_paragraphEmbeddingLevel;
    if (!IsIsolateInitiator(m_workingClasses[last])) {
        for (std::int32_t j = last + 1; j < m_types.Length(); ++j) {
            if (!IsRemovedByX9(InputClass(j))) {
                after = m_resolvedLevels[j];
                break;
            }
        }
    }
    if (m_hasIsolates) m_levelRunByStart.emplace(first, static_cast<std::int32_t>(m_levelRuns.size()));
    m_levelRuns.push_back({start, length, level, DirectionOfLevel(std::max<int>(before, level)),
                           DirectionOfLevel(std::max<int>(after, level))});
}

void BidiAlgorithm::ProcessIsolatedRunSequences() {
    FindLevelRuns();
    for (std::size_t r = 0; r < m_levelRuns.size(); ++r) {
        if (m_levelRunTaken[r]) continue;
        m_isolatedRunBuffer.Clear();
        const LevelRun& first = m_levelRuns[r];
        BC eos = first.Eos;
        std::size_t current = r;
        while (true) {
            m_levelRunTaken[current] = true;
            const LevelRun& run = m_levelRuns[current];
            ArraySlice<std::int32_t> indexes = m_isolatedRunBuffer.Add(run.Length, false);
            for (std::int32_t k = 0; k < run.Length; ++k) indexes[k] = m_x9Map[run.Start + k];
            eos = run.Eos;
            const std::int32_t last = indexes[run.Length - 1];
            std::int32_t pdi;
            if (!IsIsolateInitiator(InputClass(last)) || !m_isolatePairs.TryGetValue(last, pdi)) break;
            auto next = m_levelRunByStart.find(pdi);
            if (next == m_levelRunByStart.end() || m_levelRunTaken[next->second]) {
                throw InvalidOperationException("Internal error");
            }
            current = static_cast<std::size_t>(next->second);
        }
        ProcessIsolatedRunSequence(first.Sos, eos, first.Level);
    }
}

void BidiAlgorithm::ProcessIsolatedRunSequence(BidiClass sos, BidiClass eos, std::int8_t level) {
    m_runLevel = level;
    m_runDirection = DirectionOfLevel(level);
    m_runLength = m_isolatedRunBuffer.Length();
    const std::int32_t n = m_runLength;
    const std::int32_t* indexes = m_isolatedRunBuffer.Data();

    // The rules work on a contiguous copy of the sequence's classes; only the levels go back.
    m_sequenceClasses.SetLength(n);
    BidiClass* types = m_sequenceClasses.Data();
    for (std::int32_t k = 0; k < n; ++k) types[k] = m_workingClasses[indexes[k]];

    // W1, noting which classes occur (marks not counted).
    bool hasAL = false, hasAN = false, hasCS = false, hasEN = false, hasES = false, hasET = false;
    BC previous = sos;
    for (std::int32_t k = 0; k < n; ++k) {
        const BC t = types[k];
        switch (t) {
            case BC::NonspacingMark: types[k] = previous; continue;
            case BC::LeftToRightIsolate:
            case BC::RightToLeftIsolate:
            case BC::FirstStrongIsolate:
            case BC::PopDirectionalIsolate: previous = BC::OtherNeutral; continue;
            case BC::ArabicLetter: hasAL = true; break;
            case BC::ArabicNumber: hasAN = true; break;
            case BC::CommonSeparator: hasCS = true; break;
            case BC::EuropeanNumber: hasEN = true; break;
            case BC::EuropeanSeparator: hasES = true; break;
            case BC::EuropeanTerminator: hasET = true; break;
            default: break;
        }
        previous = t;
    }

    // W2 and W3 in one walk: the last strong class is taken before an AL becomes R.
    if (hasAL) {
        BC lastStrong = BC::OtherNeutral;
        for (std::int32_t k = 0; k < n; ++k) {
            BC& t = types[k];
            if (t == BC::ArabicLetter) {
                lastStrong = t;
                t = BC::RightToLeft;
            } else if (t == BC::LeftToRight || t == BC::RightToLeft) {
                lastStrong = t;
            } else if (t == BC::EuropeanNumber && lastStrong == BC::ArabicLetter) {
                t = BC::ArabicNumber;
                hasAN = true;
            }
        }
    }
    // W4
    if ((hasES || hasCS) && (hasEN || hasAN)) {
        for (std::int32_t k = 1; k + 1 < n; ++k) {
            BC& t = types[k];
            if (t != BC::EuropeanSeparator && t != BC::CommonSeparator) continue;
            const BC before = types[k - 1];
            const BC after = types[k + 1];
            if (before == BC::EuropeanNumber && after == BC::EuropeanNumber) {
                t = BC::EuropeanNumber;
            } else if (t == BC::CommonSeparator && before == BC::ArabicNumber && after == BC::ArabicNumber) {
                t = BC::ArabicNumber;
            }
        }
    }
    // W5
    if (hasET && hasEN) {
        for (std::int32_t k = 0; k < n;) {
            if (types[k] != BC::EuropeanTerminator) {
                ++k;
                continue;
            }
            std::int32_t end = k;
            while (end < n && types[end] == BC::EuropeanTerminator) ++end;
            if ((k > 0 && types[k - 1] == BC::EuropeanNumber) || (end < n && types[end] == BC::EuropeanNumber)) {
                std::fill(types + k, types + end, BC::EuropeanNumber);
            }
            k = end;
        }
    }
    // W6 and W7 in one walk (W7 reads only L, R and EN, which W6 does not make).
    if (hasES || hasET || hasCS || hasEN) {
        BC strong = sos;
        for (std::int32_t k = 0; k < n; ++k) {
            BC& t = types[k];
            switch (t) {
                case BC::EuropeanSeparator:
                case BC::EuropeanTerminator:
                case BC::CommonSeparator: t = BC::OtherNeutral; break;
                case BC::LeftToRight:
                case BC::RightToLeft: strong = t; break;
                case BC::EuropeanNumber:
                    if (strong == BC::LeftToRight) t = BC::LeftToRight;
                    break;
                default: break;
            }
        }
    }
    // N0
    if (m_hasBrackets) {
        LocatePairedBrackets();
        for (const BracketPair& pair : m_pairPositions) {
            const BC inside = InspectPairedBracket(pair);
            if (inside == BC::OtherNeutral) continue;
            BC direction = m_runDirection;
            if (inside != m_runDirection && InspectBeforePairedBracket(pair, sos) != m_runDirection) {
                direction = inside;
            }
            SetPairedBracketDirection(pair, direction);
        }
    }
    // N1 and N2, then I1 and I2, in one walk.
    const bool odd = (level & 1) != 0;
    auto levelOf = [&](BC t) {
        if (odd) return t == BC::RightToLeft ? level : static_cast<std::int8_t>(level + 1);
        if (t == BC::RightToLeft) return static_cast<std::int8_t>(level + 1);
        if (t == BC::EuropeanNumber || t == BC::ArabicNumber) return static_cast<std::int8_t>(level + 2);
        return level;
    };
    auto numbersAsRtl = [](BC t) { return t == BC::EuropeanNumber || t == BC::ArabicNumber ? BC::RightToLeft : t; };
    for (std::int32_t k = 0; k < n;) {
        if (!IsNeutralOrIsolate(types[k])) {
            m_resolvedLevels[indexes[k]] = levelOf(types[k]);
            ++k;
            continue;
        }
        std::int32_t end = k;
        while (end < n && IsNeutralOrIsolate(types[end])) ++end;
        const BC before = k == 0 ? sos : numbersAsRtl(types[k - 1]);
        const BC after = end == n ? eos : numbersAsRtl(types[end]);
        const BC resolved = before == after ? before : m_runDirection;
        const std::int8_t resolvedLevel = levelOf(resolved);
        for (std::int32_t j = k; j < end; ++j) {
            types[j] = resolved;
            m_resolvedLevels[indexes[j]] = resolvedLevel;
        }
        k = end;
    }
}

void BidiAlgorithm::LocatePairedBrackets() {
    // Openers are kept newest last.
    static constexpr std::size_t MaxPendingOpeners = 63;
    m_pendingOpeners.clear();
    m_pairPositions.clear();
    for (std::int32_t k = 0; k < m_runLength; ++k) {
        if (SequenceType(k) != BC::OtherNeutral) continue;
        const std::int32_t index = m_isolatedRunBuffer[k];
        const BidiPairedBracketType type = m_pairTypes[index];
        if (type == BidiPairedBracketType::Open) {
            if (m_pendingOpeners.size() == MaxPendingOpeners) break;
            m_pendingOpeners.push_back(k);
        } else if (type == BidiPairedBracketType::Close) {
            for (std::size_t j = m_pendingOpeners.size(); j-- > 0;) {
                const std::int32_t opener = m_pendingOpeners[j];
                if (m_pairValues[m_isolatedRunBuffer[opener]] == m_pairValues[index]) {
                    m_pairPositions.push_back({opener, k});
                    m_pendingOpeners.resize(j);
                    break;
                }
            }
        }
    }
    std::sort(m_pairPositions.begin(), m_pairPositions.end(),
              [](const BracketPair& a, const BracketPair& b) { return a.CompareTo(b) < 0; });
}

BidiClass BidiAlgorithm::InspectPairedBracket(const BracketPair& pair) const {
    BC opposite = BC::OtherNeutral;
    for (std::int32_t k = pair.OpeningIndex + 1; k < pair.ClosingIndex; ++k) {
        const BC direction = StrongDirection(SequenceType(k));
        if (direction == BC::OtherNeutral) continue;
        if (direction == m_runDirection) return m_runDirection;
        opposite = direction;
    }
    return opposite;
}

BidiClass BidiAlgorithm::InspectBeforePairedBracket(const BracketPair& pair, BidiClass sos) const {
    for (std::int32_t k = pair.OpeningIndex - 1; k >= 0; --k) {
        const BC direction = StrongDirection(SequenceType(k));
        if (direction != BC::OtherNeutral) return direction;
    }
    return sos;
}

void BidiAlgorithm::SetPairedBracketDirection(const BracketPair& pair, BidiClass direction) {
    for (std::int32_t bracket : {pair.OpeningIndex, pair.ClosingIndex}) {
        SequenceType(bracket) = direction;
        for (std::int32_t k = bracket + 1; k < m_runLength; ++k) {
            const BC input = InputClass(m_isolatedRunBuffer[k]);
            if (input == BC::NonspacingMark) {
                SequenceType(k) = direction;
            } else if (input != BC::BoundaryNeutral) {
                break;
            }
        }
    }
}

void BidiAlgorithm::ResetWhitespaceLevels() {
    const std::int32_t n = m_types.Length();
    auto resetBefore = [&](std::int32_t end) {
        for (std::int32_t j = end - 1; j >= 0 && IsWhitespaceForL1(InputClass(j)); --j) {
            m_resolvedLevels[j] = m_paragraphEmbeddingLevel;
        }
    };
    for (std::int32_t i = 0; i < n; ++i) {
        const BC t = InputClass(i);
        if (t == BC::ParagraphSeparator || t == BC::SegmentSeparator) {
            m_resolvedLevels[i] = m_paragraphEmbeddingLevel;
            resetBefore(i);
        }
    }
    resetBefore(n);
}

void BidiAlgorithm::AssignLevelsToCodePointsRemovedByX9() {
    if (m_x9Map.Length() == m_types.Length()) return;
    if (m_resolvedLevels[0] < 0) m_resolvedLevels[0] = m_paragraphEmbeddingLevel;
    for (std::int32_t i = 0; i < m_types.Length(); ++i) {
        const BC t = InputClass(i);
        if (!IsRemovedByX9(t)) continue;
        m_workingClasses[i] = t;
        if (i >= 1) m_resolvedLevels[i] = m_resolvedLevels[i - 1];
    }
}

void BidiAlgorithm::Reset() {
    if (m_isClean) return;
    m_types = {};
    m_pairTypes = {};
    m_pairValues = {};
    m_resolvedLevels = {};
    m_hasBrackets = m_hasEmbeddings = m_hasIsolates = false;
    m_isolatePairs.ClearThenResetIfTooLarge();
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_workingClasses);
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_ownLevels);
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_x9Map);
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_isolatedRunBuffer);
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_sequenceClasses);
    FormattingBufferHelper::ClearStackThenResetIfTooLarge(m_statusStack);
    FormattingBufferHelper::ClearStackThenResetIfTooLarge(m_pendingIsolateOpenings);
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_levelRuns);
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_levelRunByStart);
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_pendingOpeners);
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_pairPositions);
    m_levelRunTaken.clear();
    m_paragraphEmbeddingLevel = 0;
    m_isClean = true;
}

} // namespace Ostrel::Text
