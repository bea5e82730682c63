// The Unicode property values the text engine reads, numbered as they are packed into its tables.
#pragma once

#include <cstdint>

namespace Ostrel::Text {

// General_Category, in the ascending order of the short aliases, group values included (only Other of the
// groups comes out of a lookup).
enum class GeneralCategory : std::uint8_t {
    Other = 0,
    Control = 1,
    Format = 2,
    Unassigned = 3,
    PrivateUse = 4,
    Surrogate = 5,
    Letter = 6,
    CasedLetter = 7,
    LowercaseLetter = 8,
    ModifierLetter = 9,
    OtherLetter = 10,
    TitlecaseLetter = 11,
    UppercaseLetter = 12,
    Mark = 13,
    SpacingMark = 14,
    EnclosingMark = 15,
    NonspacingMark = 16,
    Number = 17,
    DecimalNumber = 18,
    LetterNumber = 19,
    OtherNumber = 20,
    Punctuation = 21,
    ConnectorPunctuation = 22,
    DashPunctuation = 23,
    ClosePunctuation = 24,
    FinalPunctuation = 25,
    InitialPunctuation = 26,
    OtherPunctuation = 27,
    OpenPunctuation = 28,
    Symbol = 29,
    CurrencySymbol = 30,
    ModifierSymbol = 31,
    MathSymbol = 32,
    OtherSymbol = 33,
    Separator = 34,
    LineSeparator = 35,
    ParagraphSeparator = 36,
    SpaceSeparator = 37,
};

// Script by its four-letter code: Zzzz (no script), Zyyy (Common), Zinh (Inherited), then every other script
// in alphabetical order. The table generator checks this list against the Unicode data.
// clang-format off
enum class Script : std::uint8_t {
    Zzzz = 0, Zyyy = 1, Zinh = 2, Adlm = 3, Aghb = 4, Ahom = 5, Arab = 6, Armi = 7, Armn = 8, Avst = 9, Bali = 10,
    Bamu = 11, Bass = 12, Batk = 13, Beng = 14, Bhks = 15, Bopo = 16, Brah = 17, Brai = 18, Bugi = 19, Buhd = 20,
    Cakm = 21, Cans = 22, Cari = 23, Cham = 24, Cher = 25, Chrs = 26, Copt = 27, Cpmn = 28, Cprt = 29, Cyrl = 30,
    Deva = 31, Diak = 32, Dogr = 33, Dsrt = 34, Dupl = 35, Egyp = 36, Elba = 37, Elym = 38, Ethi = 39, Geor = 40,
    Glag = 41, Gong = 42, Gonm = 43, Goth = 44, Gran = 45, Grek = 46, Gujr = 47, Guru = 48, Hang = 49, Hani = 50,
    Hano = 51, Hatr = 52, Hebr = 53, Hira = 54, Hluw = 55, Hmng = 56, Hmnp = 57, Hrkt = 58, Hung = 59, Ital = 60,
    Java = 61, Kali = 62, Kana = 63, Kawi = 64, Khar = 65, Khmr = 66, Khoj = 67, Kits = 68, Knda = 69, Kthi = 70,
    Lana = 71, Laoo = 72, Latn = 73, Lepc = 74, Limb = 75, Lina = 76, Linb = 77, Lisu = 78, Lyci = 79, Lydi = 80,
    Mahj = 81, Maka = 82, Mand = 83, Mani = 84, Marc = 85, Medf = 86, Mend = 87, Merc = 88, Mero = 89, Mlym = 90,
    Modi = 91, Mong = 92, Mroo = 93, Mtei = 94, Mult = 95, Mymr = 96, Nagm = 97, Nand = 98, Narb = 99, Nbat = 100,
    Newa = 101, Nkoo = 102, Nshu = 103, Ogam = 104, Olck = 105, Orkh = 106, Orya = 107, Osge = 108, Osma = 109,
    Ougr = 110, Palm = 111, Pauc = 112, Perm = 113, Phag = 114, Phli = 115, Phlp = 116, Phnx = 117, Plrd = 118,
    Prti = 119, Rjng = 120, Rohg = 121, Runr = 122, Samr = 123, Sarb = 124, Saur = 125, Sgnw = 126, Shaw = 127,
    Shrd = 128, Sidd = 129, Sind = 130, Sinh = 131, Sogd = 132, Sogo = 133, Sora = 134, Soyo = 135, Sund = 136,
    Sylo = 137, Syrc = 138, Tagb = 139, Takr = 140, Tale = 141, Talu = 142, Taml = 143, Tang = 144, Tavt = 145,
    Telu = 146, Tfng = 147, Tglg = 148, Thaa = 149, Thai = 150, Tibt = 151, Tirh = 152, Tnsa = 153, Toto = 154,
    Ugar = 155, Vaii = 156, Vith = 157, Wara = 158, Wcho = 159, Xpeo = 160, Xsux = 161, Yezi = 162, Yiii = 163,
    Zanb = 164,
};
// clang-format on

// Line_Break: first the 33 classes of the pair table in its order, then those resolved before it.
enum class LineBreakClass : std::uint8_t {
    OP = 0,
    CL = 1,
    CP = 2,
    QU = 3,
    GL = 4,
    NS = 5,
    EX = 6,
    SY = 7,
    IS = 8,
    PR = 9,
    PO = 10,
    NU = 11,
    AL = 12,
    HL = 13,
    ID = 14,
    IN = 15,
    HY = 16,
    BA = 17,
    BB = 18,
    B2 = 19,
    ZW = 20,
    CM = 21,
    WJ = 22,
    H2 = 23,
    H3 = 24,
    JL = 25,
    JV = 26,
    JT = 27,
    RI = 28,
    EB = 29,
    EM = 30,
    ZWJ = 31,
    CB = 32,
    XX = 33,
    AI = 34,
    BK = 35,
    CJ = 36,
    CR = 37,
    LF = 38,
    NL = 39,
    SA = 40,
    SG = 41,
    SP = 42,
};

// Grapheme_Cluster_Break; 3, 4, 5 and 7 are numbered but no code point has them.
enum class GraphemeBreakClass : std::uint8_t {
    Other = 0,
    Control = 1,
    CR = 2,
    E_Base = 3,
    E_Base_GAZ = 4,
    E_Modifier = 5,
    Extend = 6,
    Glue_After_Zwj = 7,
    L = 8,
    LF = 9,
    LV = 10,
    LVT = 11,
    Prepend = 12,
    Regional_Indicator = 13,
    SpacingMark = 14,
    T = 15,
    V = 16,
    ZWJ = 17,
    Extended_Pictographic = 18,
};

enum class BidiClass : std::uint8_t {
    LeftToRight = 0,            // L
    ArabicLetter = 1,           // AL
    ArabicNumber = 2,           // AN
    ParagraphSeparator = 3,     // B
    BoundaryNeutral = 4,        // BN
    CommonSeparator = 5,        // CS
    EuropeanNumber = 6,         // EN
    EuropeanSeparator = 7,      // ES
    EuropeanTerminator = 8,     // ET
    FirstStrongIsolate = 9,     // FSI
    LeftToRightEmbedding = 10,  // LRE
    LeftToRightIsolate = 11,    // LRI
    LeftToRightOverride = 12,   // LRO
    NonspacingMark = 13,        // NSM
    OtherNeutral = 14,          // ON
    PopDirectionalFormat = 15,  // PDF
    PopDirectionalIsolate = 16, // PDI
    RightToLeft = 17,           // R
    RightToLeftEmbedding = 18,  // RLE
    RightToLeftIsolate = 19,    // RLI
    RightToLeftOverride = 20,   // RLO
    SegmentSeparator = 21,      // S
    WhiteSpace = 22,            // WS
};

enum class BidiPairedBracketType : std::uint8_t {
    None = 0,
    Close = 1,
    Open = 2,
};

} // namespace Ostrel::Text
