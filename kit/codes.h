#pragma once
// The kit's numbers: event codes, information requests, flag and status bits.
//
// The numbers are the ones the program's windows were written against; the
// names are the kit's own. Class identifiers and kit flags live with the
// stored window format (kit/record.h) and are included from there.

#include <cstdint>

#include "kit/record.h"

namespace kvt {

using EVENT_TYPE = std::int32_t;

// ---- Event codes --------------------------------------------------------
inline constexpr EVENT_TYPE kEvNone = 0;
inline constexpr EVENT_TYPE kEvNative = 1;         // with nativeMessage 0x0202: mouse released
inline constexpr EVENT_TYPE kEvTimer = 70;         // timer tick, event.timer set
inline constexpr EVENT_TYPE kEvExit = 1000;        // a dispatch returning it ends the loop
inline constexpr EVENT_TYPE kEvQuit = -3;          // likewise
inline constexpr EVENT_TYPE kEvAskExit = 1011;     // the exit function decides
inline constexpr EVENT_TYPE kEvContinue = -7;      // the exit function's "go on"
inline constexpr EVENT_TYPE kEvLoad = -9;          // attached (synchronous)
inline constexpr EVENT_TYPE kEvRewriteText = -10;  // number field: text from value
inline constexpr EVENT_TYPE kEvClose = -11;        // close a window
inline constexpr EVENT_TYPE kEvLeave = -13;        // stops being current
inline constexpr EVENT_TYPE kEvDeactivated = -14;  // a top-level window stopped being front
inline constexpr EVENT_TYPE kEvRedisplay = -17;    // repaint, region optional
inline constexpr EVENT_TYPE kEvRemoved = -20;      // detached (synchronous)
inline constexpr EVENT_TYPE kEvRestore = -25;      // restore a minimised window
inline constexpr EVENT_TYPE kEvMove = -200;        // move / resize to event.region
inline constexpr EVENT_TYPE kEvMovedByUser = -201;
inline constexpr EVENT_TYPE kEvRegionNotice = -202;       // repaint only
inline constexpr EVENT_TYPE kEvChildRegionNotice = -203;  // repaint only
inline constexpr EVENT_TYPE kEvEnter = -204;              // becomes current / front
inline constexpr EVENT_TYPE kEvScrollVertical = -300;
inline constexpr EVENT_TYPE kEvScrollHorizontal = -301;
inline constexpr EVENT_TYPE kEvScrollInfo = -303;  // spin control range from scrollInfo
inline constexpr EVENT_TYPE kEvScrollToCurrent = -304;
inline constexpr EVENT_TYPE kEvRebindRows = -308;
inline constexpr EVENT_TYPE kEvAddObject = -400;          // Add(event.object)
inline constexpr EVENT_TYPE kEvRemoveObject = -401;       // Subtract(event.object)
inline constexpr EVENT_TYPE kEvCloseCurrentChild = -511;  // a frame closes its current MDI child
inline constexpr EVENT_TYPE kEvPageBase = -600;           // -600 - k: turn to page k
inline constexpr EVENT_TYPE kEvRecordShow = -700;         // table row bound to the record template
// The kit's own: F1 was pressed; rawCode holds the help context (0: the index).
inline constexpr EVENT_TYPE kEvHelpRequest = -1990;

// Input events (made by the kit from user actions, targeted).
inline constexpr EVENT_TYPE kEvSelect = 1002;
inline constexpr EVENT_TYPE kEvChanged = 1005;
inline constexpr EVENT_TYPE kEvDoubleSelect = 1012;
inline constexpr EVENT_TYPE kEvStepUp = 1050;
inline constexpr EVENT_TYPE kEvStepDown = 1051;
inline constexpr EVENT_TYPE kEvActivate = 1055;
inline constexpr EVENT_TYPE kEvPageUp = 1058;
inline constexpr EVENT_TYPE kEvPageDown = 1059;

inline constexpr std::uint16_t kNativeMouseReleased = 0x0202;

// True for the codes above that the kit itself produces or interprets; a
// frame passes every other code on to its current MDI child.
bool IsKitEvent(EVENT_TYPE code);
// True for the input events that reach user functions.
bool IsInputEvent(EVENT_TYPE code);

// ---- Information requests -----------------------------------------------
inline constexpr std::int32_t kInfoSetFlags = 4;    // std::uint16_t*
inline constexpr std::int32_t kInfoClearFlags = 5;  // std::uint16_t*
inline constexpr std::int32_t kInfoFlagsChanged = 6;
inline constexpr std::int32_t kInfoSetStatus = 8;    // std::uint16_t*
inline constexpr std::int32_t kInfoClearStatus = 9;  // std::uint16_t*
inline constexpr std::int32_t kInfoStatusChanged = 10;
inline constexpr std::int32_t kInfoGetText = 11;   // std::string*
inline constexpr std::int32_t kInfoSetText = 12;   // const char*
inline constexpr std::int32_t kInfoGetValue = 24;  // type depends on the class
inline constexpr std::int32_t kInfoSetValue = 25;
inline constexpr std::int32_t kInfoStepUp = 26;    // std::int32_t* delta
inline constexpr std::int32_t kInfoStepDown = 27;  // std::int32_t* delta
inline constexpr std::int32_t kInfoEmptyList = 1004;
inline constexpr std::int32_t kInfoShowCurrentItem = 1500;
inline constexpr std::int32_t kInfoRebuild = 1600;  // std::int32_t* (-1)

// ---- Window-object flags ------------------------------------------------
inline constexpr std::uint16_t kFlagNonSelectable = 0x0400;

// ---- Status bits --------------------------------------------------------
inline constexpr std::uint16_t kStatusCurrent = 0x0002;
inline constexpr std::uint16_t kStatusSelected = 0x0008;
inline constexpr std::uint16_t kStatusMaximized = 0x0040;
inline constexpr std::uint16_t kStatusMinimized = 0x0080;
inline constexpr std::uint16_t kStatusReadError = 0x0200;
inline constexpr std::uint16_t kStatusValidating = 0x4000;

// ---- Button flags -------------------------------------------------------
inline constexpr std::uint16_t kButtonFlagDoubleClick = 0x0010;
inline constexpr std::uint16_t kButtonFlagSendMessage = 0x0200;
// The values of a window's OK and Cancel buttons (with the send flag): Enter
// presses the first, Escape the second.
inline constexpr std::int32_t kButtonValueOk = 10000;
inline constexpr std::int32_t kButtonValueCancel = 10001;

// ---- Number flags -------------------------------------------------------
inline constexpr std::uint16_t kNumberFlagDecimals = 0x000F;

// ---- Event manager ------------------------------------------------------
inline constexpr std::uint16_t kPutTail = 2;
inline constexpr std::uint16_t kGetNoWait = 1;
inline constexpr std::int32_t kGetEmpty = -2;  // Get(noWait) found no event
inline constexpr std::int32_t kDeviceCursor = 30;
inline constexpr std::int32_t kCursorWait = -1202;
inline constexpr std::int32_t kCursorNormal = -1200;

// Number identifier of a window's title.
inline constexpr std::int16_t kNumberIdTitle = -5;

}  // namespace kvt
