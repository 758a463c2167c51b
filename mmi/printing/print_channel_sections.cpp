// The channel list and the channel details of the printout: one fixed-width row per channel and table.

#include "dm/c_nbx_co.h"
#include "dm/chanpool.h"
#include "dm/layout.h"
#include "dm/rawdata.h"
#include "dm/sigpool.h"
#include "mmi/printing/printout_plan.h"
#include "mmi/printing/printout_window.h"
#include "platform/variant.h"

#if defined(KVT_VARIANT_KVTW)
#include "mmi/channels/w_chan.h"

namespace kvt {

namespace {

// Row formats, as the report has always laid its columns out.
constexpr const char* kList1 = "%3d    %-3.3s  %11.11s   %11.11s    %2.2s   %-5.5s  %-5.5s";
// The width pads a short text and the equal precision cuts a long one, so no field can push the
// columns after it. The last two columns take six characters, enough for "XKD 63", the highest
// number a six-bit index can give.
constexpr const char* kList2 = "%3d  %-12.12s   %1.1s    %1.1s   %-12.12s    %1.1s   %-6.6s  %-6.6s";
constexpr const char* kDetailsA = "%3d     %-12.12s      %1.1s       %1.1s       %1.1s       %1.1s";
constexpr const char* kDetailsB = "%3d   %-12.12s  %-12.12s  %-12.12s  %-12.12s";
constexpr const char* kDetailsC = "%3d   %1.1s     %1.1s     %1.1s     %1.1s     %1.1s     %1.1s     %1.1s";
// Like kDetailsC with one more column at the end, which only radio type 4 prints.
constexpr const char* kDetailsC4 =
    "%3d   %1.1s     %1.1s     %1.1s     %1.1s     %1.1s     %1.1s     %1.1s     %6.6s";
constexpr const char* kDetailsD = "%3d   %-12.12s   %2.2s    %2.2s    %2.2s   %-12.12s   %2.2s";
constexpr const char* kDetailsE = "%3d     %2.2s       %1.1s        %8.8s     %-12.12s      %1.1s";

// Six characters, to fill a signalling column of kList2 exactly.
constexpr const char* kNoSignalling = "  --  ";

// The bytes of channel ch of the working codeplug, counted from its first.
class CHANNEL_BITS {
public:
  // The record's address is fetched once, so an object serves one channel only; the loops below
  // build a new one on each pass.
  CHANNEL_BITS(C_CHANNEL_POOL& pool, std::uint16_t ch) : address_(pool.RecordAddress(ch)) {}
  // Bits are counted from 0 at the low end, and a field must lie within one byte. With the byte
  // 0x25, first 4 and count 2, the shift gives 2 and the mask 3 leaves 2.
  std::int32_t Bits(std::uint32_t byte, int first, int count) const {
    const std::uint8_t value = workingCodeplug.GetRawData()->GetByte(address_ + byte);
    return (value >> first) & ((1 << count) - 1);
  }

private:
  std::uint32_t address_;
};

// The kind is a two-bit field, so it runs from 0 to 3, and 0 gives the dash. Kinds 2 and 3 print
// the same code, so this column does not tell them apart. A tone of "123.0" becomes "123.0 Hz KQ",
// which fits the 12 characters of its column.
std::string SquelchText(std::int32_t kind, const std::string& tone, const std::string& code) {
  switch (kind) {
    case 1: return tone + " Hz KQ";
    case 2:
    case 3: return code;
    default: return "-";
  }
}

// A signalling index of a channel: an XKD system of the pool, or 5-tone.
std::string SignallingText(std::int32_t index, std::int32_t systems) {
  if (radioType < 2 || radioType > 4) return kNoSignalling;
  // Index 0 and an index beyond the pool both fall through to 5-tone. With three systems, 2 gives
  // "XKD 2", while 0 and 4 give "VAN 5".
  if (index >= 1 && index <= systems) return "XKD " + std::to_string(index);
  return "VAN 5";
}

// A radio type 1 notebook shows the authorisation boxes of its 5-tone page
// in place of those of the signalling page, which it does not have.
std::string AuthorisationText(UIW_WINDOW* window, const char* field, const char* type1Field) {
  // The window is tested before GetOptional is called on it, as a printout without a view passes
  // null here.
  if (radioType == 1 && window != nullptr && window->GetOptional(field) == nullptr)
    return PrintOutput::FieldTextEx(window, type1Field, true);
  return PrintOutput::FieldTextEx(window, field, true);
}

}  // namespace

// The channel notebook fills its pages once; each channel is then put on
// them from the working codeplug.
C_PRINT_VIEW<C_PER_CHANNEL_WINDOW>* C_PRINTOUT_WINDOW::ChannelView() {
  auto* view = ViewOf<C_PER_CHANNEL_WINDOW>(kViewChannel);
  // Both channel sections ask for this view, and the flag spares the second one the load. It stays
  // false while there is no view, so a later call tries again.
  if (view != nullptr && !channelViewLoaded_) {
    view->LoadFields();
    channelViewLoaded_ = true;
  }
  return view;
}

void C_PRINTOUT_WINDOW::ShowChannel(C_PRINT_VIEW<C_PER_CHANNEL_WINDOW>* view, std::uint16_t ch) {
  if (view == nullptr) return;
  // Lives to the end of the function, so both calls below run while it exists.
  PrintViewLoad load;
  // SetCurrentChannel takes no number, so the channel has to be set before it.
  view->Shown().SetChannelNumber(ch);
  view->Shown().SetCurrentChannel();
}

void C_PRINTOUT_WINDOW::PrintLegend(std::initializer_list<MessageId> always, MessageId optional) {
  for (MessageId id : always) PrintLine(Message(id));
  // Number 0 stands for no optional line. An optional text that is empty is left out, whereas an
  // empty one in the first list still takes a line.
  if (optional != 0) {
    const std::string text = Message(optional);
    if (!text.empty()) PrintLine(text);
  }
}

void C_PRINTOUT_WINDOW::PrintTableOpening(std::initializer_list<MessageId> legend, MessageId optional,
                                          std::initializer_list<MessageId> headings) {
  NewLine();
  PrintLegend(legend, optional);
  NewLine();
  PrintLegend(headings, 0);
}

// Prints two tables, each with its own pass over the channels. Without channels the title and
// headings still appear, but the view is not asked for.
void C_PRINTOUT_WINDOW::PrintChannels() {
  C_CHANNEL_POOL* pool = workingCodeplug.personality.ChannelPool();
  // A null pool counts as no channels, so the loops that dereference it do not run.
  const std::uint16_t count = pool != nullptr ? pool->Count() : 0;
  auto* view = count != 0 ? ChannelView() : nullptr;
  UIW_WINDOW* window = view;
  // Reads whatever channel the view shows at that moment, so each pass must call ShowChannel
  // first.
  auto text = [&](const char* field) { return FieldTextEx(window, field, true); };

  PrintTitle(Message(354));
  PrintTableOpening({355, 356, 357}, 358, {359, 360});
  for (std::uint16_t ch = 1; ch <= count; ++ch) {
    ShowChannel(view, ch);
    const CHANNEL_BITS bits(*pool, ch);
    // Bit 3 of byte 1 says whether the channel has an alias; the field's text is used only when it
    // is set.
    const std::string alias = bits.Bits(1, 3, 1) != 0 ? ShownText(window, "WFI_ALIAS_TEXT", false) : " -";
    // The temporary strings last until the whole call has finished, so their pointers may be
    // passed on but not kept.
    PrintLine(TableRow(kList1, ch, alias.c_str(), text("WFI_TX_FREQ").c_str(), text("WFI_RX_FREQ").c_str(),
                       text("WFI_RF_LEVEL").c_str(), text("WFI_TX_REF").c_str(), text("WFI_RX_REF").c_str()));
  }

  PrintTableOpening({361, 362}, 363, {364, 365});
  C_SIGNALLING_POOL* signalling = workingCodeplug.personality.SignallingPool();
  // Without a signalling pool no index can match a system, so radio types 2 to 4 print 5-tone
  // throughout.
  const std::int32_t systems = signalling != nullptr ? signalling->Count() : 0;
  for (std::uint16_t ch = 1; ch <= count; ++ch) {
    ShowChannel(view, ch);
    const CHANNEL_BITS bits(*pool, ch);
    // Bits 4 and 5 of byte 10 choose the transmit kind, and the same bits of byte 12 the receive
    // kind.
    const std::string tx = SquelchText(bits.Bits(10, 4, 2), text("WFI_ENCODE_KQ_NUM"), text("WFI_ENCODE_DKQ"));
    const std::string rx = SquelchText(bits.Bits(12, 4, 2), text("WFI_DECODE_KQ_NUM"), text("WFI_DECODE_DKQ"));
    const bool xkd = radioType >= 2 && radioType <= 4;
    // The first column comes from byte 20 and the second from byte 19, so the bytes run against
    // the column order.
    const std::string first = SignallingText(xkd ? bits.Bits(20, 0, 6) : 0, systems);
    const std::string second = SignallingText(xkd ? bits.Bits(19, 0, 6) : 0, systems);
    PrintLine(TableRow(kList2, ch, tx.c_str(), text("WFI_TOC").c_str(), text("WFI_ENCODE_DKQ_INVERT").c_str(),
                       rx.c_str(), text("WFI_DECODE_DKQ_INVERT").c_str(), first.c_str(), second.c_str()));
  }
}

// Prints five tables in the same way as PrintChannels, using the view it may already have loaded.
// Values come partly from the notebook's fields and partly from the codeplug's bits.
void C_PRINTOUT_WINDOW::PrintChannelDetails() {
  C_CHANNEL_POOL* pool = workingCodeplug.personality.ChannelPool();
  const std::uint16_t count = pool != nullptr ? pool->Count() : 0;
  auto* view = count != 0 ? ChannelView() : nullptr;
  UIW_WINDOW* window = view;
  auto text = [&](const char* field) { return FieldTextEx(window, field, true); };
  const bool type4 = radioType == 4;

  PrintTableOpening({366, 367, 368}, 394, {369, 370});
  for (std::uint16_t ch = 1; ch <= count; ++ch) {
    ShowChannel(view, ch);
    PrintLine(TableRow(kDetailsA, ch, text("WFI_TX_ADMIT_OPTIONS").c_str(), text("WFI_AR_TX_INHIBIT").c_str(),
                       text("WFI_FULL_LOCKOUT").c_str(), text("WFI_TOT").c_str(),
                       text("WFI_FORCED_MONITOR_ENABLE").c_str()));
  }

  PrintTableOpening({371}, 372, {373, 374});
  for (std::uint16_t ch = 1; ch <= count; ++ch) {
    ShowChannel(view, ch);
    PrintLine(TableRow(kDetailsB, ch, text("WFI_RX_SQUELCH").c_str(), text("WFI_MONITOR_1_SQUELCH").c_str(),
                       text("WFI_MONITOR_2_SQUELCH").c_str(), text("WFI_AUTORESET_MODE").c_str()));
  }

  // Radio type 4 has an extra column, so its last fixed legend line and both heading lines are
  // other messages. These must change together with the row format chosen below.
  PrintTableOpening({375, 376, 377, static_cast<MessageId>(type4 ? 423 : 378)}, 379,
                    {static_cast<MessageId>(type4 ? 421 : 380), static_cast<MessageId>(type4 ? 422 : 381)});
  for (std::uint16_t ch = 1; ch <= count; ++ch) {
    ShowChannel(view, ch);
    const CHANNEL_BITS bits(*pool, ch);
    // The two stored bits count from 0 and the printed list from 1: 0 prints "1", 1 prints "2",
    // and 2 or 3 print a dash.
    const std::int32_t list = bits.Bits(4, 4, 2) + 1;
    const std::string scan = list == 1 || list == 2 ? std::to_string(list) : "-";
    const std::string c1 = text("WFI_KQ_OVERRIDE"), c2 = text("WFI_REPEATER_TALKAROUND"),
                      c3 = text("WFI_TX_PRE_DE_EMP"), c4 = text("WFI_CHANNEL_SELECTABLE"),
                      c5 = text("WFI_AUTO_SCAN_ENABLE"), c6 = text("WFI_OPTION_BOARD_ENABLE");
    if (type4) {
      PrintLine(TableRow(kDetailsC4, ch, c1.c_str(), c2.c_str(), c3.c_str(), c4.c_str(), c5.c_str(), c6.c_str(),
                         scan.c_str(), text("WFI_CHAN_SCAN_TYPE").c_str()));
    } else {
      PrintLine(TableRow(kDetailsC, ch, c1.c_str(), c2.c_str(), c3.c_str(), c4.c_str(), c5.c_str(), c6.c_str(),
                         scan.c_str()));
    }
  }

  PrintTableOpening({382, 383, 384}, 385, {386, 387});
  for (std::uint16_t ch = 1; ch <= count; ++ch) {
    ShowChannel(view, ch);
    const CHANNEL_BITS bits(*pool, ch);
    // Each number is a half byte, so 0 to 15, and goes with its own flag in byte 6. If byte 3 is
    // 0x5A, this column gets 5 from the high half and the next gets 10 from the low half.
    const std::string n1 = OptionalNumberText(bits.Bits(6, 2, 1), bits.Bits(3, 4, 4));
    const std::string n2 = OptionalNumberText(bits.Bits(6, 1, 1), bits.Bits(3, 0, 4));
    const std::string n3 = OptionalNumberText(bits.Bits(6, 0, 1), bits.Bits(4, 0, 4));
    // This flag is two bits wide, unlike the single bits of the three before it.
    const std::string n4 = OptionalNumberText(bits.Bits(6, 4, 2), bits.Bits(2, 4, 4));
    PrintLine(TableRow(kDetailsD, ch, text("WFI_SIG_STD").c_str(), n1.c_str(), n2.c_str(), n3.c_str(),
                       text("WFI_KEY_MODE").c_str(), n4.c_str()));
  }

  PrintTableOpening({388, 389, 390}, 391, {392, 393});
  for (std::uint16_t ch = 1; ch <= count; ++ch) {
    ShowChannel(view, ch);
    const CHANNEL_BITS bits(*pool, ch);
    const std::string n5 = OptionalNumberText(bits.Bits(6, 3, 1), bits.Bits(2, 0, 4));
    // The low seven bits of byte 5 go through MaskToText, and bit 7 is added as the last
    // character. The column cuts at eight characters.
    const std::string flags = MaskToText(bits.Bits(5, 0, 7)) + (bits.Bits(5, 7, 1) != 0 ? "X" : "-");
    PrintLine(TableRow(kDetailsE, ch, n5.c_str(), text("WFI_SIDETONES").c_str(), flags.c_str(),
                       AuthorisationText(window, "WFI_AUTH", "WFI_AUTH_V5").c_str(),
                       AuthorisationText(window, "WFI_DE_AUTHORISE", "WFI_DE_AUTHORISE_V5").c_str()));
  }
}

}  // namespace kvt

#endif
