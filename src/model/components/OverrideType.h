#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Ostrel::Vaz {

// The kind of an instance override. Value 5 is not used.
enum class OverrideType : std::uint8_t {
    Unknown = 0,
    Size = 1,
    NestedComponent = 2,
    StringValue = 3,
    Style = 4,
    Image = 6,
    Hotspot = 7,
    Tint = 8,
    Color = 9,
    TextColor = 10,
    TextWeight = 11,
    CornerRadius = 12,
    Fills = 13,
    Borders = 14,
    BorderOptions = 15,
    Effects = 16,
    Blending = 17,
    Inlines = 18,
    ExportOptions = 19,
    Lock = 20,
    Visibility = 21,
    ClipContent = 22,
    RadiusBehavior = 23,
    StartArrowhead = 24,
    EndArrowhead = 25,
    LayoutOrientation = 26,
    LayoutSpacing = 27,
    LayoutPadding = 28,
    LayoutAlign = 29,
    LayoutSizing = 30,
    LayoutTextBaseline = 31,
    LayoutIncludeBorders = 32,
    LayoutReverseZIndex = 33,
    LayoutStretch = 34,
    Arc = 35,
    LayoutWrap = 36,
    LayoutWrapDistribute = 37,
    LayoutWrapSpacing = 38,
    LockAspect = 39,
    StarRatio = 40,
    VertexCount = 41,
    LayoutMinMax = 42,
    ImageFilters = 43,
    TextBehavior = 44,
    GridLayouts = 45,
    TextTruncate = 46,
    TextMaxLines = 47,
};

// Which style list of its target a colour override addresses.
enum class ColorOverrideType : std::int32_t { Unknown = 0, Fill = 1, Border = 2, Shadow = 3, InnerShadow = 4 };

// The member name of a kind ("Unknown" for a value outside the enumeration).
std::string_view ToString(OverrideType type);
std::string_view ToString(ColorOverrideType type);

class ComponentOverrideTypeExtensions {
public:
    // The kinds that change auto-layout settings or the fill flags of a layout child.
    static bool IsLayoutOverride(OverrideType type);
};

// The semantic kind a component declares. Stored values outside the members are valid.
enum class ComponentType : std::uint8_t {
    None = 0,
    Button = 10,
    RadioButton = 11,
    CheckBox = 12,
    Toggle = 13,
    ToggleButton = 14,
    SpinButton = 15,
    SplitButton = 16,
    SpeedDial = 17,
    SocialButton = 18,
    TextInput = 40,
    TextArea = 41,
    TextEditor = 42,
    NumberInput = 43,
    DateInput = 44,
    TimeInput = 45,
    DateTimeInput = 46,
    PasswordInput = 47,
    SearchBar = 48,
    DropDownInput = 49,
    DropDown = 70,
    ProgressBar = 71,
    Slider = 72,
    Knob = 73,
    Rating = 74,
    ScrollBar = 75,
    Paginator = 76,
    Preloader = 77,
    NavigationBar = 80,
    StatusBar = 81,
    ToolBar = 82,
    SideBar = 83,
    MenuBar = 90,
    ContextMenu = 91,
    MenuItem = 92,
    Breadcrumbs = 100,
    List = 101,
    ListItem = 102,
    Tree = 103,
    TreeItem = 104,
    TabStrip = 105,
    TabItem = 106,
    Table = 110,
    TreeTable = 111,
    TableHeader = 112,
    TableRow = 113,
    TableCell = 114,
    Window = 120,
    Dialog = 121,
    Popup = 122,
    ToolTip = 123,
    Notification = 124,
    Toast = 125,
    Message = 126,
    Avatar = 130,
    Badge = 131,
    Chip = 132,
    Skeleton = 133,
    Tag = 134,
    Card = 135,
    DropArea = 136,
    Ad = 137,
    Expander = 140,
    Splitter = 141,
    Carousel = 142,
    GroupBox = 143,
    Map = 150,
    Browser = 151,
    Calendar = 152,
    ColorPicker = 153,
    MediaPlayer = 154,
    ImageGallery = 155,
    Timeline = 156,
    Graph = 157,
    Diagram = 158,
    SourceCode = 159,
    Barcode = 160,
    Gauge = 161,
    Captcha = 162,
    Keyboard = 200,
    Cursor = 201,
    DeviceFrame = 202,
};

class ComponentTypes {
public:
    // The value of a stored component-type name (exact, case-sensitive); None for any other name.
    static ComponentType ToType(std::string_view name);
};

} // namespace Ostrel::Vaz
