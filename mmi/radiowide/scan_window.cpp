/*
 * Shows one of two scan lists at a time and edits it through the private copy list_. The member
 * listShown_ decides which working list LoadList reads and StoreList writes, so the fields must be
 * stored before it changes; StepList keeps that order when an arrow button is pressed. ExchangeAll
 * wraps each exchange between LoadList and StoreList. Ok compares and commits both lists to
 * savedCodeplug, and Cancel brings both back from it. The list-number helpers at the top do not
 * depend on the window class.
 */
#include "mmi/radiowide/scan_window.h"

#include <string>

#include "dm/c_nbx_co.h"
#include "kit/button.h"
#include "kit/codes.h"
#include "mmi/fields/c_spin.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/radiowide/radiowide_windows.h"
#include "mmi/radiowide/scan_fields.h"

namespace kvt {

// Digits are written from the right, so short numbers get leading zeros and long ones lose their
// high digits. With the message "List" and 2 digits, 7 gives "List 07" and 123 gives "List 23". A
// null message counts as empty text, and with no digits the message comes back without a trailing
// blank.
std::string ListNumberText(const char* message, std::int16_t digits, std::int32_t number) {
  std::string text = message != nullptr ? message : "";
  if (digits <= 0) return text;
  // One blank more than there are digits: the loop overwrites the last ones and the first remains
  // as the separator.
  text.append(static_cast<std::size_t>(digits) + 1, ' ');
  for (std::int16_t i = 0; i < digits; ++i) {
    text[text.size() - 1 - static_cast<std::size_t>(i)] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
  return text;
}

void ShowListNumber(UI_WINDOW_OBJECT* field, const C_MESSAGE_TABLE* table, MessageId messageId,
                    std::int16_t digits, std::int32_t number) {
  if (field == nullptr) return;
  const std::string text =
      ListNumberText(table != nullptr ? table->Message(messageId, false) : nullptr, digits, number);
  field->Information(kInfoSetText, const_cast<char*>(text.c_str()));
  field->Information(kInfoStatusChanged, nullptr);
}

#if defined(KVT_VARIANT_KVTW)
namespace {

constexpr MessageId kTextScanList = 233;
// Event tests these four codes as one range from kListNext to kListFirst, so they must stay
// consecutive with those two at the ends.
constexpr EVENT_TYPE kListNext = 10011;
constexpr EVENT_TYPE kListLast = 10012;
constexpr EVENT_TYPE kListPrevious = 10013;
constexpr EVENT_TYPE kListFirst = 10014;

std::string PageName(const char* stem, int page, const char* rest) {
  return std::string(stem) + std::to_string(page) + rest;
}

}  // namespace

C_PER_SCAN_WINDOW::C_PER_SCAN_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : C_EDITOR_WINDOW(owner, command) {
  if (!Ready()) return;
  const char* options[] = {"WFI_SCAN_LED",          "WFI_SCAN_TALKBACK",       "WFI_SCAN_MUTE_OVERIDE",
                           "WFI_SCAN_INC_CURR_CHN", "WFI_SCAN_NUISANCE_RESET", "WFI_SCAN_AUTO_ACK"};
  // The order of the names fixes the meaning of each index: ExchangeAll pairs options_[0] to
  // options_[5] with its elements by position.
  for (std::size_t i = 0; i < options_.size(); ++i) options_[i] = Need(options[i], __LINE__);
  for (int page = 1; page <= 3; ++page) {
    for (const char* rest : {"_PB", "_NB", "_BTN_OK", "_BTN_CANCEL"})
      Need(PageName("SCAN_", page, rest).c_str(), __LINE__);
    numbers_[static_cast<std::size_t>(page - 1)] = Need(PageName("WFI_SCAN_", page, "_NUM").c_str(), __LINE__);
    for (const char* rest : {"_FR", "_R", "_F", "_FF"}) Need(PageName("WFI_SCAN_", page, rest).c_str(), __LINE__);
  }
  txMode_ = Need("WFI_SCAN_TX_MODE", __LINE__);
  ReinsertChild(txMode_);
  const std::int32_t channels = workingCodeplug.personality.ChannelCount();
  UI_WINDOW_OBJECT* placeholder = Need("WFI_SCAN_PRESET_CHN_A", __LINE__);
  // This name gets a minimum of 1, whereas the priority field further down goes through the same
  // call and gets 0, so a list may have no priority channel. Both reach up to the number of
  // channels at the time the window is built.
  preset_ = SetupPresetChannels(placeholder, &list_.DesignatedTxChannel, channels);
  resetTime_ = Need("WFI_SCAN_RESET_TIME", __LINE__);
  sweepTime_ = Need("WFI_SCAN_SWEEP_TIME", __LINE__);
  ReinsertChild(resetTime_);
  ReinsertChild(sweepTime_);
  placeholder = Need("WFI_SCAN_PRI_CHN_A", __LINE__);
  priority_ = SetupPresetChannels(placeholder, &list_.PriorityChannel, channels);
  priorityTime_ = Need("WFI_SCAN_PRI_TIME_A", __LINE__);
  listShown_ = 1;
  lists_ = 2;
  // Slots are bounded by what the pool can hold, not by the channels present now; 128 stands in
  // when there is no pool.
  const std::int32_t slots =
      workingCodeplug.personality.channelPool ? workingCodeplug.personality.channelPool->MaxCount() : 128;
  for (int i = 1; i <= kScanListEntries; ++i) {
    const std::string name = "WFI_SCAN_CHANNEL" + std::to_string(i);
    placeholder = Need(name.c_str(), __LINE__);
    // Slots are numbered from 1 in the layout and in ListEntry but from 0 in the array. The
    // elements belong to list_, so the same spins serve both lists.
    slots_[static_cast<std::size_t>(i - 1)] = MakeChannelSlot(placeholder, &list_.ListEntry(i), slots);
  }
  // Each page's buttons after its fields.
  for (int page = 1; page <= 3; ++page) {
    for (const char* rest : {"_PB", "_NB", "_BTN_OK", "_BTN_CANCEL"}) {
      ReinsertChild(GetOptional(PageName("SCAN_", page, rest).c_str()));
    }
  }
  ShowRangeHint(this, "", "", "");
}

C_PER_SCAN_WINDOW::~C_PER_SCAN_WINDOW() = default;

std::int32_t C_PER_SCAN_WINDOW::ExchangeChannel(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element,
                                                std::int16_t direction) {
  return FieldExchangeChannel(field, element, direction);
}

// Only 2 selects the second list; any other number falls back to the first.
C_SCAN_CONFIGURATION& C_PER_SCAN_WINDOW::WorkingList() {
  return listShown_ == 2 ? workingCodeplug.personality.scanB : workingCodeplug.personality.scanA;
}

void C_PER_SCAN_WINDOW::LoadList() { list_.CopyFrom(WorkingList()); }
void C_PER_SCAN_WINDOW::StoreList() { WorkingList().CopyFrom(list_); }

// Direction 0 fills the fields and direction 1 reads them. Loading first means that list_ always
// matches listShown_, and storing last puts the result into the working codeplug in both
// directions.
void C_PER_SCAN_WINDOW::ExchangeAll(std::int16_t direction) {
  LoadList();
  C_SCAN_CONFIGURATION& c = list_;
  ExchangeCheck(options_[0], &c.ScanLED, direction);
  ExchangeCheck(options_[1], &c.Talkback, direction);
  ExchangeCheck(options_[2], &c.MuteOveride, direction);
  ExchangeCheck(options_[3], &c.IncludeCurrentChannel, direction);
  ExchangeCheck(options_[4], &c.NuisanceReset, direction);
  ExchangeCheck(options_[5], &c.AcknowledgeEnable, direction);
  for (int i = 1; i <= kScanListEntries; ++i) {
    ExchangeChannel(slots_[static_cast<std::size_t>(i - 1)], &c.ListEntry(i), direction);
  }
  ExchangeChannel(preset_, &c.DesignatedTxChannel, direction);
  ExchangeValue(resetTime_, &c.ResetTimer, direction);
  ExchangeValue(sweepTime_, &c.SweepTimer, direction);
  ExchangeChannel(priority_, &c.PriorityChannel, direction);
  ExchangeValue(priorityTime_, &c.PriorityTimer, direction);
  ExchangeOption(txMode_, &c.ScanTxMode, direction);
  StoreList();
}

void C_PER_SCAN_WINDOW::ShowListNumbers() {
  const C_MESSAGE_TABLE* table = InstalledMessageTable();
  // Each of the three pages has its own number field, so all are updated together.
  for (UI_WINDOW_OBJECT* field : numbers_) ShowListNumber(field, table, kTextScanList, 1, listShown_);
}

void C_PER_SCAN_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  Register();
  for (int page = 1; page <= 3; ++page) {
    MakeButtonSend(GetOptional(PageName("WFI_SCAN_", page, "_FR").c_str()), kListFirst);
    MakeButtonSend(GetOptional(PageName("WFI_SCAN_", page, "_R").c_str()), kListPrevious);
    MakeButtonSend(GetOptional(PageName("WFI_SCAN_", page, "_F").c_str()), kListNext);
    MakeButtonSend(GetOptional(PageName("WFI_SCAN_", page, "_FF").c_str()), kListLast);
    // Next and previous page, round the three.
    MakeButtonSend(GetOptional(PageName("SCAN_", page, "_NB").c_str()), kEvPageBase - page % 3);
    MakeButtonSend(GetOptional(PageName("SCAN_", page, "_PB").c_str()), kEvPageBase - (page + 1) % 3);
  }
  ShowListNumbers();
  ExchangeAll(0);
  PostRedisplay();
}

void C_PER_SCAN_WINDOW::StoreData() { ExchangeAll(1); }

// The fields are stored while listShown_ still names the list they belong to; changing it first
// would write one list's values over the other. At either end the number stays, and the same list
// is stored and shown again.
void C_PER_SCAN_WINDOW::StepList(EVENT_TYPE code) {
  ExchangeAll(1);
  StoreList();
  if (code == kListNext || code == kListLast) {
    // With two lists, next and last lead to the same place, as do previous and first, so each pair
    // shares a branch.
    if (listShown_ < lists_) listShown_ = lists_;
  } else if (listShown_ > 1) {
    listShown_ = 1;
  }
  ShowListNumbers();
  LoadList();
  ExchangeAll(0);
}

EVENT_TYPE C_PER_SCAN_WINDOW::Event(const UI_EVENT& event) {
  if (event.type >= kListNext && event.type <= kListFirst) StepList(event.type);
  // List codes are passed on to the base as well, after the switch has been made.
  return C_EDITOR_WINDOW::Event(event);
}

bool C_PER_SCAN_WINDOW::CommitLists() {
  C_PERSONALITY& working = workingCodeplug.personality;
  C_PERSONALITY& saved = savedCodeplug.personality;
  // Compared before the copies, since afterwards the lists would match and no change could be
  // reported. Equals gives 0 for lists that differ.
  const bool changed = working.scanA.Equals(saved.scanA) == 0 || working.scanB.Equals(saved.scanB) == 0;
  saved.scanA.CopyFrom(working.scanA);
  saved.scanB.CopyFrom(working.scanB);
  return changed;
}

// Only the shown list needs reading from the fields; the other was written to the working codeplug
// when the user switched away from it. The change event is posted ahead of the close, and only if
// a list really differed from the saved one.
void C_PER_SCAN_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(1);
  StoreList();
  const bool changed = CommitLists();
  if (changed) Post(EVT_DATA_CHANGED);
  Revalidate();
  Post(EVT_CLOSE_WINDOW);
}

void C_PER_SCAN_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(0);
  // Both lists are restored, not just the shown one, because each switch has already written a
  // list into the working codeplug.
  workingCodeplug.personality.scanA.CopyFrom(savedCodeplug.personality.scanA);
  workingCodeplug.personality.scanB.CopyFrom(savedCodeplug.personality.scanB);
  PostClose(false);
}

UIW_WINDOW* BuildPerScanWindow(C_MAIN_WINDOW* owner, std::int32_t command) {
  return new C_PER_SCAN_WINDOW(owner, command);
}
#endif

}  // namespace kvt
