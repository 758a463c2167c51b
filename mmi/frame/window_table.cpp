/*
 * Looks up rows of one static table by command, layout name or open window, and walks it in order.
 * The table is chosen at compile time, one for each program variant. The searches stop at the
 * first row of kind 0, and a failed one returns the last row, so the zero row must stay last and
 * be the only one of its kind. The walk keeps its position in one shared index.
 */
#include "mmi/frame/window_table.h"

#include <cstring>

namespace kvt {

#if defined(KVT_VARIANT_QM230KVT)
// The table of QM230KVT. Its kinds are numbered differently from the other table: W_RADIO_INFO is
// 9 here and 26 there, which is why the header picks the kind constants by variant. A new row
// needs a kind inside the range that IsChildKind or IsTuningKind tests if it is to count as such a
// window.
WindowTableEntry windowTable[] = {
    {10, 20060, "W_PRINT_START", nullptr},
    {10, 20700, "W_CONFIGURE", nullptr},
    {10, 20920, "W_FIND_FIELD", nullptr},
    {10, 20950, "W_STARTUP", nullptr},
    {10, 20000, "W_FILE_NEW", nullptr},
    {10, 20010, "W_FILE_OPEN", nullptr},
    {10, 20020, "W_FILE_SAVE", nullptr},
    {10, 20120, "W_ADD_CHANNEL", nullptr},
    {10, 20130, "W_DELETE_CHANNEL", nullptr},
    {10, 20900, "W_LOG", nullptr},
    {10, 20990, "W_RADIO_DIALOG", nullptr},
    {10, 20040, "W_RADIO_READ", nullptr},
    {10, 21010, "W_RADIO_READ", nullptr},
    {10, 21020, "W_RADIO_READ", nullptr},
    {10, 21040, "W_RADIO_WRITE", nullptr},
    {10, 21050, "W_RADIO_WRITE", nullptr},
    {10, 21060, "W_RADIO_WRITE", nullptr},
    {10, 21030, "W_RADIO_WRITE", nullptr},
    {10, 20050, "W_RADIO_WRITE", nullptr},
    {4, 20100, "W_PER_RADIO", nullptr},
    {3, 20110, "W_PER_CHANNEL", nullptr},
    {6, 20140, "W_SINGLE_TONE", nullptr},
    {5, 20150, "W_SCAN", nullptr},
    {7, 20170, "W_GP_LINES", nullptr},
    {8, 20180, "W_OVERVIEW", nullptr},
    {9, 20200, "W_RADIO_INFO", nullptr},
    {12, 20300, "W_BIAS_VOLTAGE", nullptr},
    {13, 20305, "W_BIAS_VOLTAGE", nullptr},
    {14, 20310, "W_BATTERY_THRESHOLDS", nullptr},
    {15, 20320, "W_RF_POWER", nullptr},
    {16, 20330, "W_REFERENCE_OSCILLATOR", nullptr},
    {17, 20340, "W_REFERENCE_DEVIATION", nullptr},
    {18, 20350, "W_REFERENCE_DEVIATION", nullptr},
    {19, 20360, "W_DEVIATION_LIMIT", nullptr},
    {20, 20370, "W_DEVIATION_LIMIT", nullptr},
    {21, 20380, "W_MODULATION_BALANCE", nullptr},
    {22, 20390, "W_MODULATION_BALANCE", nullptr},
    {23, 20395, "W_CONTROL_VOLTAGE_LIMIT", nullptr},
    {24, 20400, "W_FRONT_END_FILTER", nullptr},
    {25, 20410, "W_SQUELCH", nullptr},
    {26, 20420, "W_SQUELCH", nullptr},
    {27, 20430, "W_RATED_VOLUME", nullptr},
    {10, 20500, "W_PROGRAM_DEFAULT", nullptr},
    {0, 0, nullptr, nullptr},
};
#else
// The table of KVTW. A command code need not mean the same layout in both tables: 20140 opens
// W_SIG_STD here but W_SINGLE_TONE in QM230KVT, and the single tone window has 20145 here. The
// rows are not sorted by kind or command, so only a linear search works. Where rows share a
// layout, their order decides which one a search by name finds.
WindowTableEntry windowTable[] = {
    {19, 20060, "W_PRINT_START", nullptr},
    {19, 20700, "W_CONFIGURE", nullptr},
    {19, 20920, "W_FIND_FIELD", nullptr},
    {19, 20950, "W_STARTUP", nullptr},
    {1, 20675, "W_SETUP", nullptr},
    {19, 20000, "W_FILE_NEW", nullptr},
    {19, 20010, "W_FILE_OPEN", nullptr},
    {19, 20020, "W_FILE_SAVE", nullptr},
    {19, 20120, "W_ADD_CHANNEL", nullptr},
    {19, 20130, "W_DELETE_CHANNEL", nullptr},
    {19, 20121, "W_ADD_CHANNEL", nullptr},
    {19, 20122, "W_ADD_SIGNALLING", nullptr},
    {19, 20123, "W_ADD_CALL_LIST", nullptr},
    {19, 20131, "W_DELETE_CHANNEL", nullptr},
    {19, 20132, "W_DELETE_SIGNALLING", nullptr},
    {19, 20133, "W_DELETE_CALL_LIST", nullptr},
    {19, 20900, "W_LOG", nullptr},
    {19, 20990, "W_RADIO_DIALOG", nullptr},
    {19, 20040, "W_RADIO_READ", nullptr},
    {19, 21010, "W_RADIO_READ", nullptr},
    {19, 21020, "W_RADIO_READ", nullptr},
    {19, 21040, "W_RADIO_WRITE", nullptr},
    {19, 21050, "W_RADIO_WRITE", nullptr},
    {19, 21060, "W_RADIO_WRITE", nullptr},
    {19, 21030, "W_RADIO_WRITE", nullptr},
    {19, 20050, "W_RADIO_WRITE", nullptr},
    {5, 20100, "W_PER_RADIO", nullptr},
    {4, 20110, "WFI_PER_CHANNEL", nullptr},
    {8, 20150, "W_PER_SCAN", nullptr},
    {27, 20166, "W_VOTING_DATA", nullptr},
    {6, 20170, "W_GP_LINES", nullptr},
    {7, 20180, "W_OVERVIEW", nullptr},
    {26, 20200, "W_RADIO_INFO", nullptr},
    {9, 20190, "W_EMERGENCY", nullptr},
    {10, 20185, "W_ENCODER_SEQS", nullptr},
    {11, 20186, "W_MULTICALL", nullptr},
    {12, 20187, "W_ENCODE_TGMS", nullptr},
    {13, 20181, "W_DECODE_NOTEBOOK", nullptr},
    {14, 20183, "W_AUTO_ACK", nullptr},
    {15, 20182, "W_GROUP", nullptr},
    {16, 20145, "W_SINGLE_TONE", nullptr},
    {17, 20140, "W_SIG_STD", nullptr},
    {18, 20141, "W_GR_REDEF", nullptr},
    {21, 20161, "W_XKD_RADIO_WIDE", nullptr},
    {22, 20162, "W_XKD_EMERGENCY", nullptr},
    {23, 20163, "W_XKD_STATUS", nullptr},
    {24, 20164, "W_SIGNALLING", nullptr},
    {25, 20165, "W_CALL_LIST", nullptr},
    {28, 20300, "W_BIAS_VOLTAGE", nullptr},
    {29, 20305, "W_BIAS_VOLTAGE", nullptr},
    {30, 20310, "W_BATTERY_THRESHOLDS", nullptr},
    {31, 20320, "W_RF_POWER", nullptr},
    {32, 20330, "W_REFERENCE_OSCILLATOR", nullptr},
    {33, 20340, "W_REFERENCE_DEVIATION", nullptr},
    {34, 20350, "W_REFERENCE_DEVIATION", nullptr},
    {35, 20360, "W_DEVIATION_LIMIT", nullptr},
    {36, 20380, "W_MODULATION_BALANCE", nullptr},
    {37, 20395, "W_CONTROL_VOLTAGE_LIMIT", nullptr},
    {42, 20650, "W_TONE_DEVIATION", nullptr},
    {43, 20999, "W_XKD_DEVIATION", nullptr},
    {38, 20400, "W_FRONT_END_FILTER", nullptr},
    {39, 20410, "W_SQUELCH", nullptr},
    {40, 20420, "W_SQUELCH", nullptr},
    {41, 20430, "W_RATED_VOLUME", nullptr},
    {45, 20440, "W_RSSI_THRESHOLDS", nullptr},
    {19, 20500, "W_PROGRAM_DEFAULT", nullptr},
    {0, 0, nullptr, nullptr},
};
#endif

// Taken from the array itself, so adding or removing a row needs no second change here.
const std::uint16_t windowTableRows = static_cast<std::uint16_t>(sizeof windowTable / sizeof windowTable[0]);

namespace {
// The walk's one position: the index of the row NextWindowEntry gives next.
std::uint16_t walkPosition = 0;
}  // namespace

// With 67 rows this is index 66.
WindowTableEntry* EndWindowEntry() { return &windowTable[windowTableRows - 1]; }

// The row's 16-bit code is widened for the comparison, so a larger argument does not wrap round:
// 85596, which is 20060 plus 65536, finds the end row. So does 0, because the loop stops before it
// compares that row.
WindowTableEntry* FindWindowByCommand(std::int32_t commandCode) {
  for (WindowTableEntry* row = windowTable; row->kind != 0; ++row) {
    if (row->commandCode == commandCode) return row;
  }
  return EndWindowEntry();
}

// Several commands can share one layout, and the first row wins: "W_RADIO_WRITE" gives the row of
// command 21040, not 20050. To reach a certain command, search by its code.
WindowTableEntry* FindWindowByName(const char* windowName) {
  if (windowName == nullptr) return EndWindowEntry();
  for (WindowTableEntry* row = windowTable; row->kind != 0; ++row) {
    if (std::strcmp(row->windowName, windowName) == 0) return row;
  }
  return EndWindowEntry();
}

// Only addresses are compared; the window itself is not read. Without the null test, a null
// argument would match the first row whose window is closed.
WindowTableEntry* FindWindowByObject(const UIW_WINDOW* window) {
  if (window == nullptr) return EndWindowEntry();
  for (WindowTableEntry* row = windowTable; row->kind != 0; ++row) {
    if (row->openWindow == window) return row;
  }
  return EndWindowEntry();
}

WindowTableEntry* FirstWindowEntry() {
  // Row 0 is handed out here, so the next call must give row 1. Starting a second walk inside a
  // running one moves the position of both.
  walkPosition = 1;
  return &windowTable[0];
}

WindowTableEntry* NextWindowEntry() {
  // The position stops at the end row's index and is not advanced there, so it cannot run past the
  // table. With 44 rows the last command row is index 42, and index 43 is the end row. A loop over
  // the walk ends when it gets kind 0.
  if (walkPosition >= windowTableRows - 1) return EndWindowEntry();
  return &windowTable[walkPosition++];
}

}  // namespace kvt
