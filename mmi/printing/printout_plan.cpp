/*
 * Decides, as constant tables, what a printout builds and prints, with one set of tables compiled
 * in for each program variant. The printout window's constructor first sizes its views vector from
 * the highest index, then walks the view rows and runs each maker whose type range holds the
 * current radio type. Later, printing asks for the section rows of its mode and calls their member
 * functions in row order. The tables only carry the type ranges; the window's two loops apply
 * them. Sections find their views by index, so a section's range and its view's range have to
 * agree.
 */
#include "mmi/printing/printout_plan.h"

#include <algorithm>

#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/printing/printout_window.h"
#include "platform/variant.h"

#if defined(KVT_VARIANT_KVTW)
#include "mmi/channels/w_chan.h"
#include "mmi/fivetone/w_aa_5t.h"
#include "mmi/fivetone/w_dec_5t.h"
#include "mmi/fivetone/w_enc_5t.h"
#include "mmi/fivetone/w_group.h"
#include "mmi/fivetone/w_multca.h"
#include "mmi/fivetone/w_sigstd.h"
#include "mmi/fivetone/w_tgmdef.h"
#include "mmi/fivetone/w_tone.h"
#include "mmi/radiowide/emergency_window.h"
#include "mmi/radiowide/gp_lines_window.h"
#include "mmi/radiowide/per_radio_window.h"
#include "mmi/radiowide/scan_window.h"
#include "mmi/radiowide/voting_window.h"
#include "mmi/xkd/w_calist.h"
#include "mmi/xkd/w_signal.h"
#include "mmi/xkd/w_status.h"
#include "mmi/xkd/w_xkd.h"
#include "mmi/xkd/w_xkd_e.h"
#else
#include "dm/c_nbx_co.h"
#include "mmi/channels/w_chan.h"
#include "mmi/fields/c_fwin.h"
#include "mmi/radiowide/w_radio.h"
#include "mmi/radiowide/w_scan.h"
#endif

namespace kvt {

namespace {

using P = C_PRINTOUT_WINDOW;

#if defined(KVT_VARIANT_KVTW)

// In build order: the status view after the four views of types 2 to 4.
constexpr PRINT_VIEW_ROW kViews[] = {
    {kViewRadioWide, kCommandPerRadio, 1, 4, &MakePrintView<C_PER_RADIO_WINDOW>},
    {kViewScan, kCommandScan, 1, 4, &MakePrintView<C_PER_SCAN_WINDOW>},
    {kViewGpLines, kCommandGpLines, 1, 4, &MakePrintView<C_GP_LINES_WINDOW>},
    {kViewEmergency, kCommandEmergency, 1, 4, &MakePrintView<C_EMERGENCY_WINDOW>},
    {kViewEncoder, kCommandEncoderSequences, 1, 4, &MakePrintView<C_ENCODER_WINDOW>},
    {kViewMulticall, kCommandMulticall, 1, 4, &MakePrintView<C_MULTICALL_WINDOW>},
    {kViewTelegram, kCommandTelegrams, 1, 4, &MakePrintView<C_TELEGRAM_WINDOW>},
    {kViewDecoder, kCommandDecoder, 1, 4, &MakePrintView<C_DECODER_WINDOW>},
    {kViewAutoAck, kCommandAutoAcknowledge, 1, 4, &MakePrintView<C_AUTO_ACK_WINDOW>},
    {kViewSigStd, kCommandSignallingStandards, 1, 4, &MakePrintView<C_SIG_STD_WINDOW>},
    {kViewSingleTone, kCommandSingleTone, 1, 4, &MakePrintView<C_SINGLE_TONE_WINDOW>},
    {kViewGroupRepeat, kCommandGroupRedefinition, 1, 4, &MakePrintView<C_GROUP_REPEAT_WINDOW>},
    {kViewChannel, kCommandPerChannel, 1, 4, &MakePrintView<C_PER_CHANNEL_WINDOW>},
    {kViewXkdRadioWide, kCommandXkdRadioWide, 2, 4, &MakePrintView<C_XKD_RADIO_WIDE_WINDOW>},
    {kViewXkdEmergency, kCommandXkdEmergency, 2, 4, &MakePrintView<C_XKD_EMERGENCY_WINDOW>},
    {kViewSignalling, kCommandSignallingSystems, 2, 4, &MakePrintView<C_SIGNALLING_WINDOW>},
    {kViewCallList, kCommandCallList, 2, 4, &MakePrintView<C_CALL_LIST_WINDOW>},
    {kViewXkdStatus, kCommandXkdStatus, 3, 4, &MakePrintView<C_XKD_STATUS_WINDOW>},
    {kViewVoting, kCommandVoting, 4, 4, &MakePrintView<C_VOTING_WINDOW>},
};

// Each row runs from type 1 to 4, so the short printout is the same for those types. A radio type
// outside a row's range skips the row silently.
constexpr PRINT_SECTION_ROW kHeaderAndChannels[] = {
    {&P::PrintHeader, "header", 1, 4},
    {&P::PrintChannels, "channel list", 1, 4},
};

// Row order is print order. Radio type 1 prints the first 15 rows, type 2 adds the four rows
// starting at 2, type 3 adds the status, and type 4 adds the voting. These ranges match those in
// the view table; widening one only here would run a section whose view was never built.
constexpr PRINT_SECTION_ROW kFullReport[] = {
    {&P::PrintHeader, "header", 1, 4},
    {&P::PrintRadioWide, "radio-wide options", 1, 4},
    {&P::PrintScanLists, "scan lists", 1, 4},
    {&P::PrintGpLines, "general-purpose lines", 1, 4},
    {&P::PrintEmergency, "emergency", 1, 4},
    {&P::PrintEncoder, "encoder sequences", 1, 4},
    {&P::PrintMulticalls, "multicall configurations", 1, 4},
    {&P::PrintTelegrams, "telegrams", 1, 4},
    {&P::PrintDecoder, "decoders", 1, 4},
    {&P::PrintAutoAck, "auto-acknowledge", 1, 4},
    {&P::PrintSigStdTables, "signalling standard tables", 1, 4},
    {&P::PrintSingleTones, "single tones", 1, 4},
    {&P::PrintGroupRepeat, "group and repeat tones", 1, 4},
    {&P::PrintChannels, "channel list", 1, 4},
    {&P::PrintChannelDetails, "channel details", 1, 4},
    {&P::PrintXkdRadioWide, "XKD radio-wide", 2, 4},
    {&P::PrintXkdEmergency, "XKD emergency", 2, 4},
    {&P::PrintSignalling, "signalling systems", 2, 4},
    {&P::PrintCallList, "call list", 2, 4},
    {&P::PrintStatus, "status", 3, 4},
    {&P::PrintVoting, "voting", 4, 4},
};

#else

// The scan lists are in the large codeplug only: in the small one there is
// no scan view, and the section prints nothing.
std::unique_ptr<PRINT_VIEW> MakeScanViewQm230(C_MAIN_WINDOW* owner, std::int32_t command) {
  // Null is a normal result here: the constructor stores it in the scan slot, and View then
  // returns null for that index. The choice is made once, while the printout window is being
  // constructed.
  if (workingCodeplug.GetImageState() != 1) return nullptr;
  return MakePrintView<C_PER_SCAN_WINDOW>(owner, command);
}

// Every QM230 codeplug has radio type 0.
const PRINT_VIEW_ROW kViews[] = {
    {kViewQm230Channel, kCommandPerChannel, 0, 4, &MakePrintView<C_PER_CHANNEL_WINDOW>},
    {kViewQm230Radio, kCommandPerRadio, 0, 4, &MakePrintView<C_PER_RADIO_WINDOW>},
    {kViewQm230Lines, kCommandGpLines, 0, 4, &MakePrintView<C_FIELD_WINDOW>},
    {kViewQm230Scan, kCommandScan, 0, 4, &MakeScanViewQm230},
    {kViewQm230Tone, kCommandSignallingStandards, 0, 4, &MakePrintView<C_FIELD_WINDOW>},
};

// The ranges must start at 0 here. With a first type of 1, as in the other variant's table, radio
// type 0 would fail the lower bound and every row would be skipped.
constexpr PRINT_SECTION_ROW kHeaderAndChannels[] = {
    {&P::PrintHeader, "header", 0, 4},
    {&P::PrintChannels, "channel list", 0, 4},
};

// The tones of the channels stand between their list and their options.
constexpr PRINT_SECTION_ROW kFullReport[] = {
    {&P::PrintHeader, "header", 0, 4},
    {&P::PrintRadioWide, "radio-wide", 0, 4},
    {&P::PrintGpLines, "general-purpose lines", 0, 4},
    {&P::PrintScanLists, "scan lists", 0, 4},
    {&P::PrintSingleTones, "single tones", 0, 4},
    {&P::PrintChannels, "channel list", 0, 4},
    {&P::PrintChannelTones, "channel tones", 0, 4},
    {&P::PrintChannelOptions, "channel options", 0, 4},
};

#endif

}  // namespace

// The span points at a table with static storage, so it stays valid after the call. Callers place
// a view by the row's index, not by its position in the table.
std::span<const PRINT_VIEW_ROW> PrintViewTable() { return kViews; }

// The constructor subscripts the views vector with row.index and no bounds check, so the size has
// to cover the highest index. Taking the maximum keeps this true when rows stand out of index
// order, as the status view does: the voting row's index 18 gives 19 slots, and the other
// variant's highest index 4 gives 5.
std::size_t PrintViewSlots() {
  std::size_t slots = 0;
  for (const PRINT_VIEW_ROW& row : kViews) slots = std::max(slots, row.index + 1);
  return slots;
}

// Each array converts to a span that carries its own length, so adding a row needs no count
// changed elsewhere.
std::span<const PRINT_SECTION_ROW> PrintSectionPlan(std::uint16_t mode) {
  switch (mode) {
    case 0: return kHeaderAndChannels;
    case 1: return kFullReport;
    // An empty plan makes PrintSections return false without calling a section. Print handles the
    // help file on a separate path and does not ask for a plan there.
    default: return {};
  }
}

}  // namespace kvt
