#pragma once
// UI_RECORD: one stored window object of a screen file, and its encoding.
//
// The layout compiler (res/) writes windows with EncodeWindow and the kit's
// loader reads them back with DecodeWindow, so the format has one definition.
// The stored bytes are outside input: the decoder checks every size, length
// and count against the bytes that are left and never reads past them.
// Nothing here depends on Qt.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace kvt {

class C_DATA_FILE_OBJECT;

// Where windows live in a screen file.
inline constexpr const char* kWindowDirectory = "~UIW_WINDOW";
inline constexpr std::uint16_t kWindowObjectId = 1007;
inline constexpr std::uint16_t kWindowSignature = 0x574B;
inline constexpr std::uint16_t kWindowFormatVersion = 1;

// Class identifiers as the object tables and the stored records give them.
inline constexpr std::uint16_t kClassBorder = 1;
inline constexpr std::uint16_t kClassButton = 2;
inline constexpr std::uint16_t kClassFormattedString = 4;
inline constexpr std::uint16_t kClassIcon = 5;
inline constexpr std::uint16_t kClassInteger = 6;
inline constexpr std::uint16_t kClassMaximizeButton = 7;
inline constexpr std::uint16_t kClassMinimizeButton = 8;
inline constexpr std::uint16_t kClassPrompt = 11;
inline constexpr std::uint16_t kClassReal = 12;
inline constexpr std::uint16_t kClassString = 13;
inline constexpr std::uint16_t kClassText = 15;
inline constexpr std::uint16_t kClassTitle = 17;
inline constexpr std::uint16_t kClassPopUpItem = 19;
inline constexpr std::uint16_t kClassGroup = 23;
inline constexpr std::uint16_t kClassBignum = 24;
inline constexpr std::uint16_t kClassPopUpMenu = 1002;
inline constexpr std::uint16_t kClassPullDownItem = 1003;
inline constexpr std::uint16_t kClassPullDownMenu = 1004;
inline constexpr std::uint16_t kClassScrollBar = 1005;
inline constexpr std::uint16_t kClassSystemButton = 1006;
inline constexpr std::uint16_t kClassWindow = 1007;
inline constexpr std::uint16_t kClassComboBox = 1008;
inline constexpr std::uint16_t kClassToolBar = 1009;
inline constexpr std::uint16_t kClassVtList = 1010;
inline constexpr std::uint16_t kClassTable = 1013;
inline constexpr std::uint16_t kClassTableRecord = 1014;
inline constexpr std::uint16_t kClassStatusBar = 1015;
inline constexpr std::uint16_t kClassSpinControl = 1017;
inline constexpr std::uint16_t kClassNotebook = 1018;
inline constexpr std::uint16_t kClassAttachment = 1020;
inline constexpr std::uint16_t kClassRelativeConstraint = 1022;
inline constexpr std::uint16_t kClassTableHeader = 1023;
inline constexpr std::uint16_t kClassGeometryManager = 2003;
inline constexpr std::uint16_t kClassFirstProgram = 3500;

// Kit flags: behaviour that layouts choose and the Parts have no bit for.
inline constexpr std::uint16_t kKitFlagFrame = 0x0001;
inline constexpr std::uint16_t kKitFlagPage = 0x0002;
inline constexpr std::uint16_t kKitFlagModal = 0x0004;
inline constexpr std::uint16_t kKitFlagNoDestroy = 0x0008;
inline constexpr std::uint16_t kKitFlagViewOnly = 0x0010;
inline constexpr std::uint16_t kKitFlagEditable = 0x0020;
// The object shows names of the file system: its texts are the names' own
// bytes, read as UTF-8, where every other text of the kit is ISO 8859-1.
inline constexpr std::uint16_t kKitFlagUtf8Text = 0x0040;

// Button styles and pop-up item styles.
inline constexpr std::uint8_t kButtonPush = 0;
inline constexpr std::uint8_t kButtonCheck = 1;
inline constexpr std::uint8_t kButtonOption = 2;
inline constexpr std::uint8_t kButtonTool = 3;
inline constexpr std::uint8_t kItemPlain = 0;
inline constexpr std::uint8_t kItemSeparator = 1;

// Limits of the stored form.
inline constexpr std::size_t kMaxRecordStringId = 64;
inline constexpr std::size_t kMaxRecordUserFunction = 31;
inline constexpr std::size_t kMaxRecordText = 4095;
inline constexpr std::size_t kMaxRecordShortcut = 31;
inline constexpr std::size_t kMaxRecordMask = 64;
inline constexpr std::size_t kMaxRecordRange = 63;
inline constexpr std::size_t kMaxRecordImage = 31;
inline constexpr std::size_t kMaxRecordChildren = 2048;
inline constexpr int kMaxRecordDepth = 16;
inline constexpr std::int16_t kMaxRecordCell = 1000;

// Decode results; 0 is success.
inline constexpr std::int16_t kRecordShort = -1;  // the bytes end inside a field
inline constexpr std::int16_t kRecordBadSignature = -2;
inline constexpr std::int16_t kRecordBadVersion = -3;
inline constexpr std::int16_t kRecordBadSize = -4;  // a size that does not fit its parent
inline constexpr std::int16_t kRecordLongString = -5;
inline constexpr std::int16_t kRecordTooManyChildren = -6;
inline constexpr std::int16_t kRecordTooDeep = -7;
inline constexpr std::int16_t kRecordTrailing = -8;    // bytes left over after the root record
inline constexpr std::int16_t kRecordReadFailed = -9;  // the data file object could not be read

// The two programs differ in the numbers of their own classes (3501 is a
// frequency field in KVTW and a plain combo box in QM230KVT), so the class
// part of a program class depends on the program.
enum class UI_PROGRAM { KVTW, QM230KVT };
inline constexpr UI_PROGRAM kThisProgram = kIsQm230 ? UI_PROGRAM::QM230KVT : UI_PROGRAM::KVTW;

// The kit class whose stored class part a class identifier has: the
// identifier itself for kit classes, the base class for program classes, 0
// for an identifier that no table of that program holds.
std::uint16_t RecordBaseClass(std::uint16_t classId, UI_PROGRAM program = kThisProgram);

struct UI_RECORD {
  std::uint16_t classId = 0;
  std::string stringId;
  std::int16_t numberId = 0;
  std::uint16_t woFlags = 0;
  std::uint16_t status = 0;
  std::uint16_t kitFlags = 0;
  // Character cells, inclusive, relative to the parent's client area.
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  std::uint8_t font = 0;
  std::string userFunction;
  std::uint16_t helpContext = 0;
  std::string text;

  // Class parts; only the members of the record's base class are stored.
  std::uint16_t buttonFlags = 0;  // button
  std::int32_t value = 0;         // button, pop-up item, scroll bar
  std::uint8_t style = 0;         // button (kButton...), pop-up item (kItem...)
  std::string shortcut;           // pop-up item: Qt key-sequence text
  std::uint16_t maxLength = 0;    // string, text, formatted string, number fields
  std::string mask;               // formatted string
  std::uint16_t numberFlags = 0;  // number fields
  std::string rangeText;          // number fields: "min..max" or empty
  std::uint16_t rows = 0;         // combo box
  std::int32_t delta = 0;         // spin control
  std::uint8_t orientation = 0;   // scroll bar: 0 vertical, 1 horizontal
  std::int32_t minimum = 0;       // scroll bar
  std::int32_t maximum = 0;       // scroll bar
  std::string imageName;          // icon
  std::uint16_t recordCount = 0;  // table

  std::vector<UI_RECORD> children;

  friend bool operator==(const UI_RECORD&, const UI_RECORD&) = default;
};

// Appends the stored form of the window rooted at root (signature, version,
// records) to out. False when a field exceeds its stored limit (a string
// too long, too many children, nesting too deep); out is then unspecified.
bool EncodeWindow(const UI_RECORD& root, std::vector<std::uint8_t>& out, UI_PROGRAM program = kThisProgram);

// Decodes a stored window. 0, or a kRecord... error with root left cleared.
// Regions are clamped to 0..kMaxRecordCell cells.
std::int16_t DecodeWindowBytes(const std::uint8_t* data, std::size_t size, UI_RECORD& root,
                               UI_PROGRAM program = kThisProgram);
// Reads the whole object from its current position and decodes it.
std::int16_t DecodeWindow(C_DATA_FILE_OBJECT& object, UI_RECORD& root, UI_PROGRAM program = kThisProgram);

// A short English text for a decode result, for reports.
const char* RecordErrorText(std::int16_t error);

}  // namespace kvt
