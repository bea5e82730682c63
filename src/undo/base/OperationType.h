#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/EnumFlags.h"

namespace Ostrel::UndoBase {

// Hints that subscribers of undo events act on; fixed per operation type.
enum class OperationFlags : std::uint32_t {
    None = 0,
    DocumentChange = 1,
    RefreshRender = 2,
    StructureUpdated = 4,
    RefreshActiveEditors = 8,
    UpdatesStyle = 16,
    UpdatesSharedStyle = 32,
    Overrides = 128,
    WithoutViewState = 256,
    IgnoreRestore = 512,
    UpdatesStyleItem = 1024,
    UpdateLayout = 2048,
    InPathEditor = 4096,
    InTextEditor = 8192,
    FinishAllEditing = 16384,
    LlmRename = 16384,
    All = 18623,
};
OSTREL_ENUM_FLAGS(OperationFlags)

constexpr bool HasFlag(OperationFlags flags, OperationFlags bit) { return (flags & bit) != OperationFlags::None; }

enum class OperationCategoryType : std::uint8_t {
    Unknown = 0,
    Select = 1,
    Move = 2,
    Create = 3,
    Edit = 4,
    Delete = 5,
    Transform = 6,
    Convert = 7,
    Duplicate = 8,
    Construct = 9,
    Deconstruct = 10,
    Override = 11,
    Prototyping = 14,
    SharedStyle = 15,
    Assets = 16,
};

enum class OperationEventType : std::uint8_t { Undo = 0, Redo = 1, Push = 2, Restore = 3, Receive = 4 };

// Which layers the transform snapshot covers.
enum class TransformationType : std::uint8_t { MoveOrRotate = 1, Resize = 2, All = 3 };
OSTREL_ENUM_FLAGS(TransformationType)

enum class TransformOperationType : std::uint8_t {
    KeyboardMoveLeft = 0,
    KeyboardMoveRight = 1,
    KeyboardMoveUp = 2,
    KeyboardMoveDown = 3,
    KeyboardMoveLeftX10 = 4,
    KeyboardMoveRightX10 = 5,
    KeyboardMoveUpX10 = 6,
    KeyboardMoveDownX10 = 7,
    KeyboardResizeLeft = 8,
    KeyboardResizeRight = 9,
    KeyboardResizeUp = 10,
    KeyboardResizeDown = 11,
    KeyboardResizeLeftX10 = 12,
    KeyboardResizeRightX10 = 13,
    KeyboardResizeUpX10 = 14,
    KeyboardResizeDownX10 = 15,
};

// The kind of an undo operation. Stored in histories and sent to collaborators by number.
enum class OperationType : std::uint16_t {
    Unknown = 0,
    ExecuteBoolOperation = 1,
    ChangeBoolOperation = 2,
    Flatten = 3,
    UnionAndFlatten = 4,
    OutlineStroke = 5,
    Rasterize = 6,
    Group = 7,
    Ungroup = 8,
    Mask = 9,
    Unmask = 10,
    ChangeMask = 11,
    ChangeFramePreset = 12,
    ChangeFrameOrientation = 13,
    ChangeCommentPosition = 14,
    CreateLayers = 15,
    InsertTextIntoShape = 16,
    ChangeWorkspaceColor = 17,
    ChangeLayerOpacity = 18,
    ChangeLayerBlendMode = 19,
    EditLayerName = 20,
    SetFlowHome = 21,
    ChangeFills = 22,
    ChangeBorders = 23,
    ChangeBorderOptions = 24,
    ChangeShadows = 25,
    ChangeInnerShadows = 26,
    ChangeBlur = 27,
    ChangeImageFilters = 28,
    SetWindingRule = 29,
    SetEndArrowhead = 30,
    SetStartArrowhead = 31,
    DocumentColors = 32,
    DocumentGradients = 33,
    DocumentImages = 34,
    ChangeExportOptions = 35,
    EditSlice = 36,
    CreateSliceFromLayer = 37,
    ChangeBorderStyle = 38,
    ChangeEffectStyle = 39,
    CreateParentComment = 40,
    CreateChildComment = 41,
    DeleteComment = 42,
    ChangeCommentText = 43,
    ChangeResolveComment = 44,
    CreateSharedStyle = 45,
    AttachSharedStyle = 46,
    DetachSharedStyle = 47,
    DeleteSharedStyle = 48,
    ResetSharedStyle = 49,
    DetachSharedStyleFromLibrary = 50,
    RenameSharedStyle = 51,
    EditSharedStyle = 52,
    DuplicateSharedStyles = 53,
    PasteSharedStyles = 54,
    FlipHorizontal = 55,
    FlipVertical = 56,
    ChangeStructure = 57,
    ChangePrototypingAnimationType = 58,
    ChangePrototypingFixPosition = 59,
    ChangeKeepScrollPosition = 60,
    ChangePrototypingTarget = 61,
    CreatePrototypingLink = 62,
    CreateSeparateHotspot = 63,
    DeletePrototypingLink = 65,
    AddPage = 66,
    MovePage = 67,
    DuplicatePage = 68,
    DeletePage = 69,
    PastePage = 70,
    SelectComponentsPage = 71,
    PasteLayers = 72,
    ReplaceFillImage = 73,
    ReplaceFirstFill = 74,
    ReplaceIcon = 75,
    ReplaceImage = 76,
    DuplicateAndReorderLayers = 77,
    DuplicateLayersInTree = 78,
    DuplicateLayers = 79,
    DeleteLayers = 80,
    LayerLock = 81,
    LayerVisible = 82,
    LayerLockAspect = 84,
    LayerStarRatio = 85,
    LayerVertexCount = 86,
    EditStar = 87,
    ChangePath = 88,
    PathPointRadiusBehavior = 89,
    RefreshAvatars = 90,
    ChangeShapeCornerRadius = 91,
    ConvertTextToOutlines = 92,
    Crop = 93,
    ChangeGridColor = 94,
    ChangeFrameGrid = 95,
    ChangeFrameLayout = 96,
    ChangeLayoutColor = 97,
    CreateGuideline = 98,
    DeleteGuideline = 99,
    ChangeGuidelinePosition = 100,
    CreateExportPreset = 101,
    DeleteExportPreset = 102,
    EditExportPreset = 103,
    ChangeLayerStyle = 104,
    CreateFramePreset = 105,
    DeleteFramePreset = 106,
    EditFramePreset = 107,
    PathOpenClose = 108,
    PathVertices = 109,
    ChangeConstraint = 110,
    ChangeIncludeBackgroundInExport = 111,
    ChangeFrameIsResizeContent = 112,
    ChangeFrameBackgroundColor = 113,
    ChangeFrameHasBackground = 114,
    ChangeIncludeBackgroundInInstance = 115,
    ChangeFrameProperties = 116,
    ChangeComponentType = 117,
    ConvertFramesToComponents = 120,
    ConvertComponentsToFrames = 121,
    ApplySuggestionStyle = 122,
    DragDropLayersInTree = 123,
    DetachFromComponent = 124,
    CreateFrame = 125,
    Vectorize = 126,
    TransformLayers = 127,
    ResetInstanceSize = 128,
    RenameComponent = 129,
    ReplaceComponents = 130,
    SendToComponentsPage = 131,
    OverrideInstance = 132,
    OverrideImage = 133,
    OverrideHotspot = 134,
    OverrideText = 135,
    OverrideTint = 136,
    ResizeToFitFrame = 137,
    ResetOverrides = 138,
    DetachComponentFromLibrary = 139,
    CreateInstance = 140,
    CreateMainComponent = 141,
    CreateComponent = 142,
    CreateComponentState = 143,
    ImportAndReplaceComponent = 144,
    EditUserInfo = 145,
    ChangeTextLayer = 146,
    ScaleLayers = 147,
    PasteLayerStyle = 148,
    ReplaceMissingFonts = 149,
    ChangeProjectExportOptions = 150,
    ReplaceColors = 152,
    ColorVariables = 153,
    DeleteComponentState = 154,
    MoveToPage = 155,
    ChangeLayerEffects = 156,
    Initialize = 157,
    IgnoreMask = 158,
    ChangeHasClickThrough = 159,
    GenerateText = 160,
    RefreshGeneratedData = 161,
    ChangeTint = 162,
    ChangeClipContent = 163,
    AutoLayout = 164,
    Layout = 165,
    LayerArc = 166,
    FrameSelection = 167,
    EditText = 168,
    SwapFillsAndBorders = 169,
    Nudge = 170,
    MaskType = 171,
    TextTruncate = 172,
    TextMaxLines = 173,
    DrawTextOnPath = 174,
    TextWarpGlyphs = 175,
    SyncLibrary = 176,
    LlmLayout = 177,
    ConvertGroupToFrame = 178,
};

class UndoOperation;

class OperationTypeExtensions {
public:
    OperationTypeExtensions() = delete;

    // Unknown for a value without an entry.
    static OperationCategoryType GetCategory(OperationType type);
    // All for a value without an entry.
    static OperationFlags GetFlags(OperationType type);
    // The member's identifier with spaces before its words ("Execute Bool Operation"); the digits of a
    // value that is not a member.
    static std::string GetName(OperationType type);
    // The identifier alone ("ExecuteBoolOperation"), or the digits of a value that is not a member.
    static std::string Identifier(OperationType type);
    static std::string InsertSpacesBeforeCapitalLetters(std::string_view text);
    // The operation's states are in memory.
    static bool IsLoaded(const UndoOperation& operation);
    static bool IsIgnoreRestore(const UndoOperation& operation);
    // The six comment operations, the only ones a view-only document may undo.
    static const OperationType (&CommentOperationTypes())[6];
};

} // namespace Ostrel::UndoBase
