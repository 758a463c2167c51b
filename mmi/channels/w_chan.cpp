/*
 * Runs the window that edits a codeplug's channels one at a time, in two builds chosen by
 * KVT_VARIANT_QM230KVT. Data passes through the fields, windowRecord for the channel on show, a
 * working record per channel and a saved record per channel. ExchangePage moves values between
 * fields and windowRecord: flag 0 shows, a non-zero flag stores. ExchangeAll then commits working
 * records to the saved ones, or with flag 0 restores them from there. The shown channel must be
 * stored before currentChannel moves, because the working record is looked up by that number.
 * Buttons and field callbacks send events, and Event turns them into these steps.
 */
#include "mmi/channels/w_chan.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dm/c_nbx_co.h"
#include "dm/idnorm.h"
#include "dm/layout.h"
#include "dm/sigpool.h"
#include "kit/button.h"
#include "kit/event.h"
#include "kit/number.h"
#include "mmi/fields/c_spin.h"
#include "mmi/frame/c_config.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "resfile/langtab.h"

namespace kvt {

// The code is the character's position in kCallListAliasAlphabet, or 14 when no symbol fits. The
// null character is tested first because strchr also finds the terminator, which would otherwise
// yield the alphabet's length as a code.
std::int32_t ChannelAliasCode(char character) {
  if (character == '\0') return 14;
  const char* symbols = kCallListAliasAlphabet;
  if (const char* at = std::strchr(symbols, character)) return static_cast<std::int32_t>(at - symbols);
  if (std::strchr(kChannelAliasAlphabet, character) == nullptr) return 14;
  // A typing variant stores its symbol's code; the 4-bit code has no room
  // for anything above 15.
  const std::string symbol = NormaliseCallListAlias(std::string(1, character));
  const char* at = std::strchr(symbols, symbol[0]);
  return at != nullptr ? static_cast<std::int32_t>(at - symbols) : 14;
}

namespace {

constexpr const char* kModule = "mmi/w_chan";
// Event switches on these numbers, so they must stay distinct from each other and from the further
// events the first build defines below.
constexpr EVENT_TYPE kEventCommitAll = 10010;
constexpr EVENT_TYPE kEventForward = 10011;
constexpr EVENT_TYPE kEventForwardTen = 10012;
constexpr EVENT_TYPE kEventBack = 10013;
constexpr EVENT_TYPE kEventBackTen = 10014;
constexpr EVENT_TYPE kEventToneConfirmed = 30031;

// Puts an event for the window that holds object, so that it reaches that
// window even when another one stands in front by then.
void PostTo(UI_WINDOW_OBJECT* object, EVENT_TYPE type) {
  // Without an event manager the event is dropped.
  if (UI_WINDOW_OBJECT::eventManager == nullptr) return;
  UI_EVENT event(type);
  event.target = object != nullptr ? object->OwningWindow() : nullptr;
  UI_WINDOW_OBJECT::eventManager->Put(event);
}

// A tone field left or confirmed: the window clamps it and follows its list.
EVENT_TYPE ToneFieldFunction(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE code) {
  // The work is posted, not done here, so the window changes the field after this callback has
  // returned. Other codes have no effect.
  if (code == kEvLeave || code == kEvSelect) PostTo(object, kEventToneConfirmed);
  return 0;
}

// The two power levels of the radio, as "%ld" texts in the first two
// entries of the list a channel chooses its level from.
void ShowPowerLevels(UI_WINDOW_OBJECT* list, C_CODEPLUG_ELEMENT& level1, C_CODEPLUG_ELEMENT& level2) {
  if (list == nullptr) return;
  C_CODEPLUG_ELEMENT* levels[2] = {&level1, &level2};
  const auto& entries = list->Children();
  // A list with fewer than two entries is filled as far as it goes; entries after the second keep
  // their text.
  for (std::size_t i = 0; i < 2 && i < entries.size(); ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(levels[i]->Value()));
    entries[i]->Information(kInfoSetText, text);
  }
}

}  // namespace

#if !defined(KVT_VARIANT_QM230KVT)

namespace {

// Turns a button into a sender of the given event: the value becomes the event number and the flag
// is added to those already set. A null pointer or an object that is no button fails the cast and
// is ignored, so callers can pass the result of GetOptional without testing it.
void MakeSender(UI_WINDOW_OBJECT* object, EVENT_TYPE value) {
  auto* button = dynamic_cast<UIW_BUTTON*>(object);
  if (button == nullptr) return;
  button->SetValue(value);
  button->SetButtonFlags(static_cast<std::uint16_t>(button->ButtonFlags() | kButtonFlagSendMessage));
  button->Information(kInfoFlagsChanged, nullptr);
}

// Number of the message that supplies the word in front of the channel number.
constexpr MessageId kTextChannel = 230;
constexpr EVENT_TYPE kEventDisplayChannel = 30038;
constexpr EVENT_TYPE kEventDisplayAlias = 30039;
constexpr EVENT_TYPE kEventSignallingChanged = 30041;

// The order matters. Entry i becomes pages_[i] and belongs to the paging row named with i + 1, and
// the signalling page must stay last: LoadData deletes it as entry kPages - 1 and shortens the
// ring by one, and UpdateSignalling finds it at the same place.
const char* const kPageNames[C_PER_CHANNEL_WINDOW::kPages] = {
    "PG_SWITCHES",  "PG_TX_RX",     "PG_SQUELCH", "PG_DISPLAY",
    "PG_V5_ENCODE", "PG_V5_DECODE", "PG_TONE_KQ", "PG_SIGNALLING",
};

// How a field moves between the window and the window record.
enum class Binding {
  kCheck,          // ticked = 1
  kInvertedCheck,  // ticked = 0
  kOption,         // the number in the current entry's name
  kOffsetOption,   // 0 stays 0, n > 0 is n + 3
  kTelegram,       // 0 none, n: enabled with telegram n - 1
  kAuthorisation,  // 0 none, 1 authorised, 2 authorised on request
};

using ELEMENT = C_BF8_ELEMENT C_CHANNEL_RECORD::*;
using R = C_CHANNEL_RECORD;

// Ties a layout field to a member of the channel record. The kinds kTelegram and kAuthorisation
// use second without a null test, so a new row of either kind must name it; the other kinds leave
// it null.
struct BindingRow {
  const char* field;
  Binding kind;
  ELEMENT element;
  ELEMENT second = nullptr;  // telegram number; authorisation request
};

// The fields of every page that bind one way, in the order the exchange
// moves them; the squelch, frequency, display, alias and signalling fields
// follow in ExchangePage.
const BindingRow kBindings[] = {
    {"WFI_TX_PRE_DE_EMP", Binding::kCheck, &R::PreEmphDeEmph},
    {"WFI_CHANNEL_SELECTABLE", Binding::kInvertedCheck, &R::InhibitChannelSelection},
    {"WFI_AR_TX_INHIBIT", Binding::kInvertedCheck, &R::AutoResetTxInhibit},
    {"WFI_FULL_LOCKOUT", Binding::kCheck, &R::BusyChannelLockout},
    {"WFI_REPEATER_TALKAROUND", Binding::kCheck, &R::TalkAround},
    {"WFI_FORCED_MONITOR_ENABLE", Binding::kCheck, &R::ForcedMonitorEnable},
    {"WFI_AUTORESET_MODE", Binding::kOption, &R::AutoResetMode},
    {"WFI_AUTH", Binding::kAuthorisation, &R::AuthorisationEnable, &R::AuthorisationRequestEnable},
    {"WFI_SIG_STD", Binding::kOption, &R::SignallingStandard},
    {"WFI_RF_LEVEL", Binding::kOption, &R::PowerLevel},
    {"WFI_TX_ADMIT_OPTIONS", Binding::kOption, &R::TxInhibitMode},
    {"WFI_KEY", Binding::kOption, &R::PttKeyupTelegram},
    {"WFI_DEKEY", Binding::kTelegram, &R::PTTDekeyEnable, &R::PttDekeyTelegram},
    {"WFI_CALL1", Binding::kTelegram, &R::Call1Enable, &R::Call1Telegram},
    {"WFI_CALL2", Binding::kTelegram, &R::Call2Enable, &R::Call2Telegram},
    {"WFI_CALL3", Binding::kTelegram, &R::Call3Enable, &R::Call3Telegram},
    {"WFI_CHAN_SCAN_LIST", Binding::kOption, &R::ScanList},
    {"WFI_DEC_1", Binding::kCheck, &R::DecodeEnable1},
    {"WFI_DEC_2", Binding::kCheck, &R::DecodeEnable2},
    {"WFI_DEC_3", Binding::kCheck, &R::DecodeEnable3},
    {"WFI_DEC_4", Binding::kCheck, &R::DecodeEnable4},
    {"WFI_DEC_5", Binding::kCheck, &R::DecodeEnable5},
    {"WFI_DEC_6", Binding::kCheck, &R::DecodeEnable6},
    {"WFI_DEC_7", Binding::kCheck, &R::DecodeEnable7},
    {"WFI_DEC_8", Binding::kCheck, &R::DecodeEnable8},
    {"WFI_DE_AUTHORISE", Binding::kCheck, &R::AutoResetDeauthorises},
    {"WFI_KQ_OVERRIDE", Binding::kCheck, &R::KQOverride},
    {"WFI_KEY_MODE", Binding::kOption, &R::PTTKeyupMode},
    {"WFI_RX_SQUELCH", Binding::kOption, &R::RxSquelch},
    {"WFI_MONITOR_1_SQUELCH", Binding::kOffsetOption, &R::Monitor1Squelch},
    {"WFI_MONITOR_2_SQUELCH", Binding::kOffsetOption, &R::Monitor2Squelch},
    {"WFI_SIDETONES", Binding::kCheck, &R::SideTone},
    {"WFI_TOT", Binding::kCheck, &R::TxTOT},
    {"WFI_AUTO_SCAN_ENABLE", Binding::kCheck, &R::AutoScan},
    {"WFI_OPTION_BOARD_ENABLE", Binding::kCheck, &R::OptionBoardEnable},
    {"WFI_TOC", Binding::kCheck, &R::TOC},
    {"WFI_TX_REF", Binding::kOption, &R::TxSynthReference},
    {"WFI_RX_REF", Binding::kOption, &R::RxSynthReference},
    {"WFI_CHAN_SCAN_TYPE", Binding::kOption, &R::ScanType},
};
constexpr std::size_t kBindingCount = std::size(kBindings);

// Finds a row by name, so that code needing one particular field does not depend on its position.
// An unknown name gives kBindingCount, which is past the last row. Callers index bound_ with the
// result directly, so a name changed in the table must be changed in those calls too.
std::size_t RowOf(const char* field) {
  for (std::size_t i = 0; i < kBindingCount; ++i) {
    if (std::strcmp(kBindings[i].field, field) == 0) return i;
  }
  return kBindingCount;
}

// A signalling spin stepped or given a value.
EVENT_TYPE SignallingSpinFunction(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE code) {
  // These are the codes after which the index may differ. UpdateSignalling then reads both spins
  // afresh, so the event need not say which one moved.
  if (code == kEvStepUp || code == kEvStepDown || code == kEvSelect || code == kEvChanged || code == kEvLeave) {
    PostTo(object, kEventSignallingChanged);
  }
  return 0;
}

// What the user typed in the alias field, as the radio can show it.
EVENT_TYPE AliasTextFunction(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE) {
  // The event code is not looked at, so this runs for whatever the field reports. Comparing first
  // leaves a text that is already in its normal form untouched.
  const std::string typed = object->Text();
  const std::string shown = NormaliseCallListAlias(typed);
  if (shown != typed) object->Information(kInfoSetText, const_cast<char*>(shown.c_str()));
  return 0;
}

// A signalling index as a number: 0 (5-tone signalling) shows as 0, not as
// the empty text the stepped field gives "no channel".
void ShowSignallingIndex(DERI_INTEGER* spin, std::int32_t index) { spin->UIW_INTEGER::SetValue(index); }

// Takes the object off its container and deletes it.
void Destroy(UI_WINDOW_OBJECT*& object) {
  if (object == nullptr) return;
  // The parent must let go first, or it would keep a pointer to a deleted child. Clearing the
  // caller's own pointer afterwards lets later null tests skip the field; other copies of the
  // pointer have to be cleared by the caller.
  if (UI_WINDOW_OBJECT* parent = object->Parent()) parent->Subtract(object);
  delete object;
  object = nullptr;
}

// Looks at direct children only, by identity. UpdateSignalling asks this before adding or taking
// off a field, so that repeated calls do not add it twice.
bool Holds(const UI_WINDOW_OBJECT* container, const UI_WINDOW_OBJECT* object) {
  if (container == nullptr || object == nullptr) return false;
  for (const UI_WINDOW_OBJECT* child : container->Children()) {
    if (child == object) return true;
  }
  return false;
}

}  // namespace

// Looks up the fields once and keeps the pointers; LoadData later attaches the callbacks and shows
// values. The window table entry is used without a test, so commandCode must be one the table
// knows. If the layout did not load, the lookups are skipped.
C_PER_CHANNEL_WINDOW::C_PER_CHANNEL_WINDOW(std::int32_t commandCode, UI_WINDOW_OBJECT* openedBy)
    : C_CHANNEL_WINDOW(FindWindowByCommand(commandCode)->windowName) {
  command = static_cast<std::uint16_t>(commandCode);
  opener = openedBy;
  if (!LayoutLoaded()) return;
  notebook_ = Field("WFI_CHAN_NOTEBOOK");
  for (int i = 0; i < kPages; ++i) pages_[static_cast<std::size_t>(i)] = Field(kPageNames[i]);
  field4101_ = Field("FIELD_4101");
  field4102_ = Field("FIELD_4102");
  field14_ = Field("FIELD_14");
  // bound_[i] belongs to kBindings[i]; ExchangePage relies on the two running in step.
  for (std::size_t i = 0; i < kBindingCount; ++i) bound_[i] = Field(kBindings[i].field);
  aliasEnable_ = Field("WFI_ALIAS_ENABLE");
  displayChannel_ = Field("WFI_DISPLAY_CHANNEL");
  aliasText_ = Field("WFI_ALIAS_TEXT");
  encodeKq_ = Field("WFI_ENCODE_KQ");
  decodeKq_ = Field("WFI_DECODE_KQ");
  encodeDkq_ = Field("WFI_ENCODE_DKQ");
  decodeDkq_ = Field("WFI_DECODE_DKQ");
  encodeTone_ = Field("WFI_ENCODE_KQ_NUM");
  decodeTone_ = Field("WFI_DECODE_KQ_NUM");
  encodeInvert_ = Field("WFI_ENCODE_DKQ_INVERT");
  decodeInvert_ = Field("WFI_DECODE_DKQ_INVERT");
  txFrequency_ = Field("WFI_TX_FREQ");
  rxFrequency_ = Field("WFI_RX_FREQ");
  // Transmit side first, receive side second.
  squelchSides = {SQUELCH_FIELDS{encodeKq_, encodeTone_, encodeDkq_, encodeInvert_},
                  SQUELCH_FIELDS{decodeKq_, decodeTone_, decodeDkq_, decodeInvert_}};
  // These are second copies of pointers held in bound_. Whoever deletes such a field must clear or
  // replace both copies.
  rfLevel_ = bound_[RowOf("WFI_RF_LEVEL")];
  scanType_ = bound_[RowOf("WFI_CHAN_SCAN_TYPE")];
  scanTypeText_ = Field("TXT_CHAN_SCAN_TYPE");
  auth_ = bound_[RowOf("WFI_AUTH")];
  deAuthorise_ = bound_[RowOf("WFI_DE_AUTHORISE")];
  authText_ = Field("TXT_AUTH");
  authV5_ = Field("WFI_AUTH_V5");
  deAuthoriseV5_ = Field("WFI_DE_AUTHORISE_V5");
  authV5Text_ = Field("TXT_AUTH_V5");
  txSignallingText_ = Field("TXT_TX_SIGNALLING_TYPE");
  rxSignallingText_ = Field("TXT_RX_SIGNALLING_TYPE");
  if (radioType >= 2 && radioType <= 4) {
    // The signalling systems the pool holds now, 0 for 5-tone signalling.
    C_SIGNALLING_POOL* pool = workingCodeplug.personality.SignallingPool();
    const std::int32_t systems = pool != nullptr ? pool->Count() : 0;
    UI_WINDOW_OBJECT* placeholder = Field("WFI_TX_SIGNALLING");
    // The spin covers 0 to the number of systems: with three systems in the pool the user can
    // choose 0 to 3. Without a pool the range shrinks to 0 alone.
    txSignalling_ = MakeIntegerSpinRange(placeholder, &windowRecord.TxSignallingIndex, 0, systems);
    placeholder = Field("WFI_RX_SIGNALLING");
    rxSignalling_ = MakeIntegerSpinRange(placeholder, &windowRecord.RxSignallingIndex, 0, systems);
    // The spin is the parent of the number field. Its callback is set in LoadData, while values
    // are read from and written to the number field itself.
    txSignallingSpin_ = txSignalling_ != nullptr ? txSignalling_->Parent() : nullptr;
    rxSignallingSpin_ = rxSignalling_ != nullptr ? rxSignalling_->Parent() : nullptr;
  }
  // Channels count from 1, and the loops over channels take 0 as the sign to stop.
  firstChannel = 1;
  currentChannel = 1;
  lastChannel = ChannelCount(true);
}

C_PER_CHANNEL_WINDOW::~C_PER_CHANNEL_WINDOW() {
  WindowTableEntry* row = FindWindowByCommand(command);
  // The entry is cleared only while it still names this window, so that another window entered
  // under the same command stays registered.
  if (row->openWindow == this) row->openWindow = nullptr;
}

// For fields the layout is expected to have: a missing one is reported through AssertFailed.
// Fields that may be absent are looked up with GetOptional instead.
UI_WINDOW_OBJECT* C_PER_CHANNEL_WINDOW::Field(const char* name) {
  UI_WINDOW_OBJECT* found = Get(name);
  if (found == nullptr) AssertFailed(kModule, 200);
  return found;
}

// Changes the number alone. The record and the fields follow when SetCurrentChannel runs.
std::uint16_t C_PER_CHANNEL_WINDOW::SetChannelNumber(std::uint16_t channel) {
  currentChannel = channel;
  return channel;
}

EVENT_TYPE C_PER_CHANNEL_WINDOW::FieldEvent(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE) { return 0; }

// Squelch and frequency events are offered to the shared handler first, then the window's own
// events are served, and the rest goes to the base class. The cases that return keep the event
// from the base class; kEvSelect breaks out, so the base class sees it as well.
EVENT_TYPE C_PER_CHANNEL_WINDOW::Event(const UI_EVENT& event) {
  if (SquelchOrFrequencyEvent(event.type, txFrequency_, rxFrequency_)) return event.type;
  switch (event.type) {
    case kEvEnter: return event.type;
    case kEvSelect: PostEvent(kEventToneConfirmed); break;
    case kEventCommitAll: {
      // The committed edits are not in a file or the radio yet: the main
      // window must know the codeplug changed.
      StoreCurrent();
      // The comparison has to sit between the two calls. Before StoreCurrent it would miss the
      // edits still in the fields; after ExchangeAll(1) working and saved records have been made
      // equal and no difference would be left to find.
      const bool changed = AnyChannelChanged();
      ExchangeAll(1);
      if (changed) PostEvent(EVT_DATA_CHANGED);
      return event.type;
    }
    case kEventForward: Navigate(1); return event.type;
    case kEventForwardTen: Navigate(10); return event.type;
    case kEventBack: Navigate(-1); return event.type;
    case kEventBackTen: Navigate(-10); return event.type;
    case kEventDisplayChannel: ClickDisplayMode(false); return event.type;
    case kEventDisplayAlias: ClickDisplayMode(true); return event.type;
    case kEventSignallingChanged: UpdateSignalling(); return event.type;
    default: break;
  }
  return C_CHANNEL_WINDOW::Event(event);
}

// Fits the layout to the radio first, then wires buttons and callbacks, then fills the fields.
// Pointers to deleted fields must be null before the first ExchangePage, because its null tests
// are what makes it skip them.
void C_PER_CHANNEL_WINDOW::LoadData(EVENT_TYPE& type, std::int16_t& handled) {
  // Makes the window findable through the table; the destructor takes the entry back.
  FindWindowByCommand(command)->openWindow = this;

  ShowPowerLevels(rfLevel_, workingCodeplug.personality.radioWide.PowerLevel1,
                  workingCodeplug.personality.radioWide.PowerLevel2);

  // In this image state the alias fields are disabled, whereas fields that do not suit the radio
  // type are deleted further down.
  if (workingCodeplug.GetImageState() == 2) {
    DisableField(aliasEnable_);
    DisableField(displayChannel_);
    DisableField(aliasText_);
  }

  const std::size_t authRow = RowOf("WFI_AUTH");
  const std::size_t deAuthoriseRow = RowOf("WFI_DE_AUTHORISE");
  if (radioType == 1) {
    // The two rows are pointed at the V5 fields, so that ExchangePage moves the same record
    // elements through them. The former fields lie on the page that is deleted below.
    bound_[authRow] = authV5_;
    bound_[deAuthoriseRow] = deAuthoriseV5_;
    // The signalling page goes, and with it every field it held.
    UI_WINDOW_OBJECT*& page = pages_[kPages - 1];
    auth_ = deAuthorise_ = authText_ = nullptr;
    txSignallingText_ = rxSignallingText_ = nullptr;
    Destroy(page);
    // With the last page gone, the paging ring and the channel number displays must stop one page
    // earlier.
    pageCount_ = kPages - 1;
  } else {
    // The other radio types keep the signalling page with its own authorisation fields, so the V5
    // set goes.
    Destroy(authV5_);
    Destroy(deAuthoriseV5_);
    Destroy(authV5Text_);
    pageCount_ = kPages;
  }
  if (radioType != 4) {
    // Destroy clears scanType_ but not this second copy. Left in place, it would make ExchangePage
    // work on a deleted field.
    bound_[RowOf("WFI_CHAN_SCAN_TYPE")] = nullptr;
    Destroy(scanType_);
    Destroy(scanTypeText_);
  }

  ReinsertChild(field14_);

  if (CHANNEL_WINDOW_RECORD* working = WorkingRecord(currentChannel)) AssignRecord(windowRecord, *working);

  // The paging row of each page: channels back and forward, the pages as a
  // ring.
  for (std::uint16_t i = 0; i < pageCount_; ++i) {
    const int n = i + 1;
    auto find = [this, n](const char* suffix) {
      return GetOptional(("WFI_CHAN_" + std::to_string(n) + "_" + suffix).c_str());
    };
    MakeSender(find("FR"), kEventBackTen);
    MakeSender(find("R"), kEventBack);
    MakeSender(find("F"), kEventForward);
    MakeSender(find("FF"), kEventForwardTen);
    // Page k is reached by the event kEvPageBase - k. The remainder closes the ring: with 8 pages,
    // the next page after index 7 is 8 % 8 = 0.
    MakeSender(find("NB"), kEvPageBase - (i + 1) % pageCount_);
    // Adding pageCount_ before subtracting keeps the left side from going negative: from index 0
    // with 8 pages this gives 7 % 8 = 7, where -1 % 8 would give -1.
    MakeSender(find("PB"), kEvPageBase - (i + pageCount_ - 1) % pageCount_);
  }
  ShowChannelNumber();

  if (txSignallingSpin_ != nullptr) txSignallingSpin_->SetUserFunction(&SignallingSpinFunction);
  if (rxSignallingSpin_ != nullptr) rxSignallingSpin_->SetUserFunction(&SignallingSpinFunction);

  ResetSquelchLists();
  // Both boxes report to the window, since a click on one has to change the other as well.
  MakeSender(displayChannel_, kEventDisplayChannel);
  MakeSender(aliasEnable_, kEventDisplayAlias);
  if (aliasText_ != nullptr) aliasText_->SetUserFunction(&AliasTextFunction);
  if (encodeTone_ != nullptr) encodeTone_->SetUserFunction(&ToneFieldFunction);
  if (decodeTone_ != nullptr) decodeTone_->SetUserFunction(&ToneFieldFunction);

  // Starts the working records as copies of the saved ones, so a later comparison finds only edits
  // made in this window.
  ExchangeAll(0);

  // ExchangeAll uses windowRecord as its transfer buffer and leaves the last channel's data in it.
  // The shown channel is loaded again here, or the page would show another channel's values under
  // this number.
  if (CHANNEL_WINDOW_RECORD* working = WorkingRecord(currentChannel)) AssignRecord(windowRecord, *working);
  ShowChannelNumber();
  ExchangePage(0);

  C_CHANNEL_WINDOW::LoadData(type, handled);
  UI_EVENT redraw(kEvRedisplay);
  redraw.region = Region();
  if (eventManager != nullptr) eventManager->Put(redraw);

  // Runs after the fields are filled, because it decides from the indexes they show.
  UpdateSignalling();
}

// Reaches the working record only; the saved record stays as it was until a commit.
void C_PER_CHANNEL_WINDOW::StoreData() { StoreCurrent(); }
void C_PER_CHANNEL_WINDOW::Detach(EVENT_TYPE&, std::int16_t&) {}

// No separate StoreCurrent is needed: ExchangeAll(1) begins with one, so the edits on the page are
// part of the commit.
void C_PER_CHANNEL_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(1);
  CheckDkqInversion();
  // Puts the shown channel back into windowRecord, which ExchangeAll has left holding the last
  // one.
  if (CHANNEL_WINDOW_RECORD* working = WorkingRecord(currentChannel)) AssignRecord(windowRecord, *working);
  Revalidate();
  PostEvent(EVT_DATA_CHANGED);
  PostEvent(EVT_CLOSE_WINDOW);
}

// Also undoes edits that paging had already put into working records. The fields are not
// refreshed, as the window is closing.
void C_PER_CHANNEL_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(0);
  PostEvent(EVT_CLOSE_WINDOW);
}

// Carries the page into windowRecord and from there into the working record of currentChannel, so
// it must run while currentChannel is still the channel on show.
void C_PER_CHANNEL_WINDOW::StoreCurrent() {
  ExchangePage(1);
  if (CHANNEL_WINDOW_RECORD* working = WorkingRecord(currentChannel)) AssignRecord(*working, windowRecord);
}

void C_PER_CHANNEL_WINDOW::ExchangeAll(std::int16_t flag) {
  // The loop overwrites windowRecord, so edits on the page must reach their working record first.
  if (flag != 0) StoreCurrent();
  const std::uint16_t shown = currentChannel;
  // The loop counts in currentChannel itself, which is why the shown number is kept aside and put
  // back at the end. Channels lacking either record are skipped.
  for (currentChannel = firstChannel; currentChannel <= lastChannel && currentChannel != 0; ++currentChannel) {
    CHANNEL_WINDOW_RECORD* working = WorkingRecord(currentChannel);
    CHANNEL_WINDOW_RECORD* saved = SavedRecord(currentChannel);
    if (working == nullptr || saved == nullptr) continue;
    if (flag != 0) {
      AssignRecord(windowRecord, *working);
      AssignRecord(*saved, windowRecord);
    } else {
      AssignRecord(windowRecord, *saved);
      AssignRecord(*working, windowRecord);
    }
  }
  currentChannel = shown;
}

bool C_PER_CHANNEL_WINDOW::AnyChannelChanged() {
  // The test for 0 ends the loop when the 16-bit counter overflows. With lastChannel at 65535, the
  // step after the last channel gives 0, which would pass the upper limit again and never finish.
  for (std::uint16_t n = firstChannel; n <= lastChannel && n != 0; ++n) {
    CHANNEL_WINDOW_RECORD* working = WorkingRecord(n);
    CHANNEL_WINDOW_RECORD* saved = SavedRecord(n);
    if (working != nullptr && saved != nullptr && !RecordsEqual(*working, *saved)) return true;
  }
  return false;
}

// Stores the page while currentChannel still names its record, and only then moves. The count is
// read again, so the upper limit fits the channels that exist at this moment.
void C_PER_CHANNEL_WINDOW::Navigate(std::int16_t step) {
  navigationStep = step;
  StoreCurrent();
  CheckDkqInversion();
  lastChannel = ChannelCount(false);
  // Signed: a step back from the first channels must not wrap round.
  std::int32_t next = std::int32_t{currentChannel} + step;
  // From channel 4 a step of -10 gives -6 and stops at 1; from channel 12 of 16 a step of 10 gives
  // 22 and stops at 16.
  if (next < 1) next = 1;
  if (next > lastChannel) next = lastChannel;
  // This limit comes last so that it wins. With a channel count of 0 the line before yields 0, and
  // this one brings it back to firstChannel.
  if (next < firstChannel) next = firstChannel;
  currentChannel = static_cast<std::uint16_t>(next);
  SetCurrentChannel();
}

// Loads and shows currentChannel without storing anything. Edits still in the fields are
// overwritten, so a caller that wants them kept must call StoreCurrent before it changes the
// number.
void C_PER_CHANNEL_WINDOW::SetCurrentChannel() {
  if (CHANNEL_WINDOW_RECORD* working = WorkingRecord(currentChannel)) AssignRecord(windowRecord, *working);
  ShowChannelNumber();
  // The lists are reset before ExchangePage fills the fields, the same order as in LoadData.
  ResetSquelchLists();
  ExchangePage(0);
  UpdateSignalling();
}

void C_PER_CHANNEL_WINDOW::ShowChannelNumber() {
  // Without a main window, a table or the message, the word is empty and the number is still
  // shown.
  const C_LANGUAGE_TABLE* table = mainWindow != nullptr ? mainWindow->MessageTable() : nullptr;
  const char* word = table != nullptr ? table->Message(kTextChannel, false) : nullptr;
  char text[64];
  // The number is padded to three digits: channel 7 appears as 007 after the word.
  std::snprintf(text, sizeof text, "%s %03u", word != nullptr ? word : "", static_cast<unsigned>(currentChannel));
  for (std::uint16_t i = 0; i < pageCount_; ++i) {
    const std::string name = "WFI_CHAN_" + std::to_string(i + 1) + "_INT";
    // The pages carry their own number field, so the text goes to each page still in the ring that
    // has one.
    if (UI_WINDOW_OBJECT* shown = GetOptional(name.c_str())) shown->Information(kInfoSetText, text);
  }
}

// Sets both boxes so that they stay opposite, and puts the choice into windowRecord at once. It
// reaches the working record with the next StoreCurrent.
void C_PER_CHANNEL_WINDOW::ClickDisplayMode(bool alias) {
  SetChecked(aliasEnable_, alias ? 1 : 0);
  SetChecked(displayChannel_, alias ? 0 : 1);
  windowRecord.Alias.Set(alias ? 1 : 0);
}

// Brings the signalling page into line with the two indexes: corrects them, names the system
// beside them and decides whether the authorisation fields belong on the page.
void C_PER_CHANNEL_WINDOW::UpdateSignalling() {
  if (radioType < 2 || radioType > 4 || txSignalling_ == nullptr || rxSignalling_ == nullptr) return;
  C_SIGNALLING_POOL* pool = workingCodeplug.personality.SignallingPool();
  const std::int32_t systems = pool != nullptr ? pool->Count() : 0;
  for (DERI_INTEGER* spin : {txSignalling_, rxSignalling_}) {
    // An index can point past the pool's present size. With three systems, 3 is still valid
    // because 0 is taken by 5-tone signalling, but 5 falls back to 0.
    if (spin->GetValue() > systems) ShowSignallingIndex(spin, 0);
  }
  const std::int32_t tx = txSignalling_->GetValue();
  const std::int32_t rx = rxSignalling_->GetValue();
  if (txSignallingText_ != nullptr)
    txSignallingText_->Information(kInfoSetText, const_cast<char*>(tx != 0 ? "XKD 1200" : "Vanto 5"));
  if (rxSignallingText_ != nullptr)
    rxSignallingText_->Information(kInfoSetText, const_cast<char*>(rx != 0 ? "XKD 1200" : "Vanto 5"));
  const bool extended = configModeWord == kExtendedMode;
  // The authorisation fields appear when both directions use 5-tone signalling, or when both use a
  // pool system in extended mode. A mixed pair such as tx 1 and rx 0 removes them in either mode.
  // ExchangePage tests the exact opposite when it clears the stored values, so the two conditions
  // must change together.
  const bool onPage = (tx == 0 && rx == 0) || (extended && tx != 0 && rx != 0);
  UI_WINDOW_OBJECT* page = pages_[kPages - 1];
  if (page == nullptr) return;
  for (UI_WINDOW_OBJECT* field : {authText_, auth_, deAuthorise_}) {
    if (field == nullptr) continue;
    // The fields are moved on and off the page and not deleted, so their pointers stay usable and
    // they can return when the indexes change.
    if (onPage && !Holds(page, field)) page->Add(field);
    if (!onPage && Holds(page, field)) page->Subtract(field);
  }
  page->Information(kInfoStatusChanged, nullptr);
}

void C_PER_CHANNEL_WINDOW::ExchangeSquelch(UI_WINDOW_OBJECT* list, UI_WINDOW_OBJECT* toneField,
                                           UI_WINDOW_OBJECT* invertBox, C_CODEPLUG_ELEMENT* code,
                                           C_CODEPLUG_ELEMENT* mode, std::int16_t flag) {
  MoveSquelch(list, toneField, invertBox, code, mode, flag);
}

// Moves one channel between the fields and windowRecord, and does not touch working or saved
// records. The bound fields come first and signalling last, because storing the signalling indexes
// may overrule authorisation values the bound fields have just stored.
std::int16_t C_PER_CHANNEL_WINDOW::ExchangePage(std::int16_t flag) {
  C_CHANNEL_RECORD& r = windowRecord;
  for (std::size_t i = 0; i < kBindingCount; ++i) {
    UI_WINDOW_OBJECT* field = bound_[i];
    // A deleted or absent field is skipped in both directions, so its record element keeps its
    // value.
    if (field == nullptr) continue;
    const BindingRow& row = kBindings[i];
    C_BF8_ELEMENT& element = r.*row.element;
    switch (row.kind) {
      case Binding::kCheck: ExchangeCheck(field, &element, flag); break;
      case Binding::kInvertedCheck:
        if (flag != 0) {
          element.Set(IsChecked(field) != 0 ? 0 : 1);
        } else {
          // Only a stored 1 leaves the box empty; other values show as ticked.
          SetChecked(field, element.Value() != 1 ? 1 : 0);
        }
        break;
      case Binding::kOption: ExchangeOption(field, &element, flag); break;
      case Binding::kOffsetOption: {
        // A stored 5 shows as option 2, and choosing option 4 stores 7. A stored 2 also shows as
        // option 2; if the list still stands at 2 the element keeps its 2 and does not become 5.
        const std::int32_t stored = element.Value();
        const std::int32_t shown = stored > 3 ? stored - 3 : stored;
        if (flag != 0) {
          // A stored 1 to 3 shows as itself: it stays while the user leaves
          // the list alone.
          const std::int32_t n = SelectedOptionNumber(field);
          if (n != shown) element.Set(n > 0 ? n + 3 : 0);
        } else {
          FieldBySuffix(field, shown);
        }
        break;
      }
      case Binding::kTelegram: {
        // One list stands for two elements. Telegram 4, enabled, shows as option 5, and option 5
        // stores enable 1 and number 4. Option 0 clears both, so no old number stays behind a
        // disabled telegram.
        C_BF8_ELEMENT& number = r.*row.second;
        if (flag != 0) {
          const std::int32_t n = SelectedOptionNumber(field);
          element.Set(n > 0 ? 1 : 0);
          number.Set(n > 0 ? n - 1 : 0);
        } else {
          FieldBySuffix(field, element.Value() != 0 ? number.Value() + 1 : 0);
        }
        break;
      }
      case Binding::kAuthorisation: {
        // Three choices fit in two elements: option 1 sets the first, option 2 sets both, option 0
        // clears both. When showing, the request element is looked at first, since with both set
        // the answer must be option 2.
        C_BF8_ELEMENT& request = r.*row.second;
        if (flag != 0) {
          const std::int32_t n = SelectedOptionNumber(field);
          element.Set(n >= 1 ? 1 : 0);
          request.Set(n >= 2 ? 1 : 0);
        } else {
          FieldBySuffix(field, request.Value() == 1 ? 2 : element.Value() == 1 ? 1 : 0);
        }
        break;
      }
    }
  }

  // The display pair: one of the two boxes is ticked.
  if (flag != 0) {
    // One box is enough to store the pair, as ClickDisplayMode keeps the other opposite.
    if (aliasEnable_ != nullptr) r.Alias.Set(IsChecked(aliasEnable_) != 0 ? 1 : 0);
  } else {
    SetChecked(aliasEnable_, r.Alias.Value() != 0 ? 1 : 0);
    SetChecked(displayChannel_, r.Alias.Value() == 0 ? 1 : 0);
  }

  if (aliasText_ != nullptr) {
    C_BF8_ELEMENT* codes[3] = {&r.aliasCode1, &r.aliasCode2, &r.aliasCode3};
    if (flag != 0) {
      const std::string text = aliasText_->Text();
      // Missing characters count as the null character and store code 14, so a one-character alias
      // gives its own code followed by 14 and 14. Characters after the third are not stored.
      for (std::size_t i = 0; i < 3; ++i) codes[i]->Set(ChannelAliasCode(i < text.size() ? text[i] : '\0'));
    } else {
      // Three characters and a terminator, which the zero initialisation provides.
      char text[4] = {};
      for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t c = codes[i]->Value();
        // The range test guards the index into the alphabet; a code outside 0 to 15 shows as an
        // underscore.
        text[i] = c >= 0 && c < 16 ? kChannelAliasAlphabet[c] : '_';
      }
      aliasText_->Information(kInfoSetText, text);
    }
  }

  ExchangeSquelch(encodeDkq_, encodeTone_, encodeInvert_, &r.TxDKQCode, &r.TxDKQMode, flag);
  ExchangeSquelch(decodeDkq_, decodeTone_, decodeInvert_, &r.RxDKQCode, &r.RxDKQMode, flag);
  // The transmit frequency is exchanged together with RxOnly; the receive frequency has no such
  // companion.
  ExchangeFrequency(txFrequency_, &r.TxFrequency, &r.RxOnly, flag);
  ShowFrequency(rxFrequency_, &r.RxFrequency, flag);

  if (txSignalling_ != nullptr && rxSignalling_ != nullptr) {
    if (flag != 0) {
      const std::int32_t tx = txSignalling_->GetValue();
      const std::int32_t rx = rxSignalling_->GetValue();
      r.TxSignallingIndex.Set(tx);
      r.RxSignallingIndex.Set(rx);
      const bool extended = configModeWord == kExtendedMode;
      // The opposite of the condition under which UpdateSignalling keeps the authorisation fields
      // on the page. Fields taken off are still in bound_, so the loop above has stored their old
      // selections, and these three lines clear them again.
      if ((tx != 0 || rx != 0) && (!extended || tx == 0 || rx == 0)) {
        r.AuthorisationEnable.Set(0);
        r.AutoResetDeauthorises.Set(0);
        r.AuthorisationRequestEnable.Set(0);
      }
    } else {
      ShowSignallingIndex(txSignalling_, r.TxSignallingIndex.Value());
      ShowSignallingIndex(rxSignalling_, r.RxSignallingIndex.Value());
    }
  }

  if (flag == 0) {
    // The window is told of the change once all fields are filled. The event goes straight to
    // UIW_WINDOW, past this class's own Event.
    Information(kInfoStatusChanged, nullptr);
    UIW_WINDOW::Event(UI_EVENT(kEvRegionNotice));
  }
  return 0;
}

#else

namespace {

// The QM230 family's fields of a channel, each with its record field.
using R = C_CHANNEL_RECORD_QM230;
using B = C_PER_CHANNEL_WINDOW::Binding;

// Two boxes share the Alias element. The channel box is bound for showing only, so that storing
// depends on the alias box alone and not on the order of the rows. The rows of kind kEnabledOption
// add a second element that tells whether the option is in force.
const std::vector<C_PER_CHANNEL_WINDOW::BindingRow> kBindings = {
    {"WFI_MONITOR_1_SQUELCH", B::kOption, &R::Monitor1Squelch},
    {"WFI_MONITOR_2_SQUELCH", B::kOption, &R::Monitor2Squelch},
    {"WFI_CHANNEL_SELECTABLE", B::kInvertedCheck, &R::InhibitChannelSelection},
    {"WFI_REPEATER_TALKAROUND", B::kCheck, &R::TalkAround},
    {"WFI_FORCED_MONITOR_ENABLE", B::kCheck, &R::ForcedMonitorEnable},
    {"WFI_DISPLAY_CHANNEL", B::kShowInverted, &R::Alias},
    {"WFI_DISPLAY_ALIAS", B::kCheck, &R::Alias},
    {"WFI_RF_LEVEL", B::kOption, &R::PowerLevel},
    {"WFI_TOT", B::kCheck, &R::TxTOT},
    {"WFI_RX_SQUELCH", B::kOption, &R::RxSquelch},
    {"WFI_CALL1_TONE", B::kEnabledOption, &R::Call1Tone, &R::Call1Enable},
    {"WFI_CALL2_TONE", B::kEnabledOption, &R::Call2Tone, &R::Call2Enable},
    {"WFI_DECODE_TONE", B::kEnabledOption, &R::DecodeTone, &R::DecodeEnable},
    {"WFI_PTT_DEKEY_TONE", B::kEnabledOption, &R::PTTDekeyTone, &R::PTTDekeyEnable},
    {"WFI_PTT_KEYUP_TONE", B::kOption, &R::PTTKeyupTone},
    {"WFI_PTT_KEYUP_MODE", B::kOption, &R::PTTKeyupMode},
    {"WFI_TX_IN_AUTORESET", B::kInvertedCheck, &R::AutoResetTxInhibit},
    {"WFI_MONITOR_OFF_LOCKOUT", B::kCheck, &R::BusyChannelLockout},
    {"WFI_LEFT_DIGIT", B::kOption, &R::AliasDigit1},
    {"WFI_MIDDLE_DIGIT", B::kOption, &R::AliasDigit2},
    {"WFI_RIGHT_DIGIT", B::kOption, &R::AliasDigit3},
    {"WFI_ENCODE_SIDETONES", B::kCheck, &R::SideTone},
    {"WFI_TOC", B::kCheck, &R::TOC},
    {"WFI_AUTORESET_MODE", B::kOption, &R::AutoResetMode},
    {"WFI_KQ_OVERRIDE", B::kCheck, &R::KQOverride},
    {"WFI_TX_ADMIT_OPTIONS", B::kOption, &R::TxInhibitMode},
    {"WFI_TX_PRE_DE_EMP", B::kCheck, &R::PreEmphDeEmph},
};

// What the small codeplug has no room for: the alias and the decode tone.
const char* const kSmallCodeplugLacks[] = {"WFI_DISPLAY_ALIAS", "WFI_DECODE_TONE", "WFI_LEFT_DIGIT",
                                           "WFI_MIDDLE_DIGIT", "WFI_RIGHT_DIGIT"};

}  // namespace

const std::vector<C_PER_CHANNEL_WINDOW::BindingRow>& C_PER_CHANNEL_WINDOW::Bindings() { return kBindings; }

// The match is by exact name, so a field renamed in kBindings must be renamed in the list too, or
// LoadData will no longer disable it.
bool C_PER_CHANNEL_WINDOW::SmallCodeplugLacks(const char* field) {
  for (const char* name : kSmallCodeplugLacks) {
    if (std::strcmp(name, field) == 0) return true;
  }
  return false;
}

C_PER_CHANNEL_WINDOW::C_PER_CHANNEL_WINDOW(std::int32_t commandCode, UI_WINDOW_OBJECT* openedBy)
    : C_CHANNEL_WINDOW(FindWindowByCommand(commandCode)->windowName) {
  command = static_cast<std::uint16_t>(commandCode);
  opener = openedBy;
  if (!LayoutLoaded()) return;
  // Null results are stored as well, which keeps bound_[i] in step with kBindings[i].
  for (const BindingRow& row : kBindings) bound_.push_back(Field(row.field));
  // The order is transmit, then receive; ExchangePage unpacks the pair by position.
  squelchSides = {SQUELCH_FIELDS{Field("WFI_ENCODE_KQ_CODE"), Field("WFI_ENCODE_KQ_FREQ"), Field("WFI_ENCODE_DKQ"),
                                 Field("WFI_INVERT_DKQ_ENCODE")},
                  SQUELCH_FIELDS{Field("WFI_DECODE_KQ_CODE"), Field("WFI_DECODE_KQ_FREQ"), Field("WFI_DECODE_DKQ"),
                                 Field("WFI_INVERT_DKQ_DECODE")}};
  txFrequency_ = Field("WFI_TX_FREQ");
  rxFrequency_ = Field("WFI_RX_FREQ");
  channelNumber_ = Field("WFI_CHANNEL_NUMBER");
  // The same field was looked up above through Field, which already reports a missing one, so the
  // plain lookup is enough here.
  rfLevel_ = GetOptional("WFI_RF_LEVEL");
  firstChannel = 1;
  currentChannel = 1;
  channelCount = ChannelCount(false);
}

C_PER_CHANNEL_WINDOW::~C_PER_CHANNEL_WINDOW() {
  WindowTableEntry* row = FindWindowByCommand(command);
  if (row->openWindow == this) row->openWindow = nullptr;
}

UI_WINDOW_OBJECT* C_PER_CHANNEL_WINDOW::Field(const char* name) {
  UI_WINDOW_OBJECT* found = Get(name);
  if (found == nullptr) AssertFailed(kModule, 300);
  return found;
}

EVENT_TYPE C_PER_CHANNEL_WINDOW::FieldEvent(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE) { return 0; }

EVENT_TYPE C_PER_CHANNEL_WINDOW::Event(const UI_EVENT& event) {
  if (SquelchOrFrequencyEvent(event.type, txFrequency_, rxFrequency_)) return event.type;
  switch (event.type) {
    case kEvSelect: PostEvent(kEventToneConfirmed); break;
    // ExchangeAll compares the records itself and posts EVT_DATA_CHANGED when one differed, so no
    // separate test is needed.
    case kEventCommitAll: ExchangeAll(1); return event.type;
    case kEventForward: StepChannel(1); return event.type;
    case kEventForwardTen: StepChannel(10); return event.type;
    case kEventBack: StepChannel(-1); return event.type;
    case kEventBackTen: StepChannel(-10); return event.type;
    default: break;
  }
  return C_CHANNEL_WINDOW::Event(event);
}

void C_PER_CHANNEL_WINDOW::LoadData(EVENT_TYPE& type, std::int16_t& handled) {
  FindWindowByCommand(command)->openWindow = this;

  ShowPowerLevels(rfLevel_, workingCodeplug.personality.radioWide.RF_POWER_1,
                  workingCodeplug.personality.radioWide.RF_POWER_2);

  if (workingCodeplug.GetImageState() == 2) {
    for (std::size_t i = 0; i < kBindings.size(); ++i) {
      if (SmallCodeplugLacks(kBindings[i].field)) DisableField(bound_[i]);
    }
  }

  for (const SQUELCH_FIELDS& side : squelchSides) {
    // When a tone field is left or confirmed, its callback posts kEventToneConfirmed to this
    // window.
    if (side.tone != nullptr) side.tone->SetUserFunction(&ToneFieldFunction);
  }

  currentChannel = 1;
  // The first channel is put into the fields before the base class does its own loading.
  ShowChannel(1);
  C_CHANNEL_WINDOW::LoadData(type, handled);
}

void C_PER_CHANNEL_WINDOW::StoreData() { StoreCurrent(); }
void C_PER_CHANNEL_WINDOW::Detach(EVENT_TYPE&, std::int16_t&) {}

void C_PER_CHANNEL_WINDOW::Ok(EVENT_TYPE&, std::int16_t& handled) {
  handled = 1;
  ExchangeAll(1);
  Revalidate();
  PostEvent(EVT_CLOSE_WINDOW);
}

// Restores the working records from the saved ones, including those changed while stepping through
// channels.
void C_PER_CHANNEL_WINDOW::Cancel(EVENT_TYPE&, std::int16_t& handled) {
  handled = 1;
  ExchangeAll(0);
  PostEvent(EVT_CLOSE_WINDOW);
}

// Loads a working record and shows it, keeping currentRecord equal to currentChannel. Whatever was
// in the fields is overwritten, so StepChannel stores first.
void C_PER_CHANNEL_WINDOW::ShowChannel(std::uint16_t channel) {
  if (CHANNEL_WINDOW_RECORD* working = WorkingRecord(channel)) AssignRecord(windowRecord, *working);
  currentChannel = channel;
  currentRecord = channel;
  ShowChannelNumber();
  ResetSquelchLists();
  ExchangePage(0);
}

void C_PER_CHANNEL_WINDOW::StepChannel(std::int16_t delta) {
  StoreCurrent();
  // Read again before the limits are applied, and also used by ShowChannelNumber for the total.
  channelCount = ChannelCount(false);
  // Signed: a step back from the first channels must not wrap round.
  std::int32_t next = std::int32_t{currentChannel} + delta;
  if (next < 1) next = 1;
  if (next > channelCount) next = channelCount;
  // Applied last so that a count of 0 still leads to firstChannel and not to channel 0.
  if (next < firstChannel) next = firstChannel;
  ShowChannel(static_cast<std::uint16_t>(next));
}

// Copies directly between working and saved records. Unlike in the other build, windowRecord is
// not the transfer buffer, so it still holds the shown channel afterwards and need not be loaded
// again.
void C_PER_CHANNEL_WINDOW::ExchangeAll(std::int16_t flag) {
  if (flag == 0) {
    // The test for 0 stops the 16-bit counter after it has wrapped past 65535.
    for (std::uint16_t i = firstChannel; i <= channelCount && i != 0; ++i) {
      CHANNEL_WINDOW_RECORD* working = WorkingRecord(i);
      CHANNEL_WINDOW_RECORD* saved = SavedRecord(i);
      if (working != nullptr && saved != nullptr) AssignRecord(*working, *saved);
    }
    return;
  }
  StoreCurrent();
  bool changed = false;
  for (std::uint16_t i = firstChannel; i <= channelCount && i != 0; ++i) {
    CHANNEL_WINDOW_RECORD* working = WorkingRecord(i);
    CHANNEL_WINDOW_RECORD* saved = SavedRecord(i);
    if (working == nullptr || saved == nullptr) continue;
    // Must come before the copy, which makes the two records equal.
    if (!RecordsEqual(*working, *saved)) changed = true;
    AssignRecord(*saved, *working);
  }
  // Only a real change marks the codeplug: opening and leaving the window
  // with OK must not ask later whether to keep nothing.
  if (changed) PostEvent(EVT_DATA_CHANGED);
}

void C_PER_CHANNEL_WINDOW::ShowChannelNumber() {
  if (channelNumber_ == nullptr) return;
  char text[32];
  // Channel 3 of 16 appears as "3 / 16".
  std::snprintf(text, sizeof text, "%u / %u", static_cast<unsigned>(currentChannel),
                static_cast<unsigned>(channelCount));
  channelNumber_->Information(kInfoSetText, text);
}

// The table covers the alias digits too, so only squelch and frequencies need steps of their own
// after the loop.
std::int16_t C_PER_CHANNEL_WINDOW::ExchangePage(std::int16_t flag) {
  CHANNEL_WINDOW_RECORD& r = windowRecord;
  // The second limit matters when the layout did not load: bound_ is then empty and no field is
  // touched.
  for (std::size_t i = 0; i < kBindings.size() && i < bound_.size(); ++i) {
    UI_WINDOW_OBJECT* field = bound_[i];
    if (field == nullptr) continue;
    const BindingRow& row = kBindings[i];
    C_BF8_ELEMENT& element = r.*row.element;
    switch (row.kind) {
      case Binding::kCheck: ExchangeCheck(field, &element, flag); break;
      case Binding::kInvertedCheck:
        if (flag != 0) {
          element.Set(IsChecked(field) != 0 ? 0 : 1);
        } else {
          SetChecked(field, element.Value() != 1 ? 1 : 0);
        }
        break;
      case Binding::kShowInverted:
        // Nothing is stored for this kind; another row bound to the same element does that.
        if (flag == 0) SetChecked(field, element.Value() != 1 ? 1 : 0);
        break;
      case Binding::kOption: FieldExchangeOption(field, &element, flag); break;
      case Binding::kEnabledOption:
        FieldExchangeEnabledOption(field, &element, &(r.*row.enable), flag, false);
        break;
    }
  }
  const auto& [tx, rx] = squelchSides;
  MoveSquelch(tx.dkqList, tx.tone, tx.invert, &r.TxDKQCode, &r.TxDKQMode, flag);
  MoveSquelch(rx.dkqList, rx.tone, rx.invert, &r.RxDKQCode, &r.RxDKQMode, flag);
  ExchangeFrequency(txFrequency_, &r.TxFrequency, &r.RxOnly, flag);
  ShowFrequency(rxFrequency_, &r.RxFrequency, flag);
  if (flag == 0) {
    Information(kInfoStatusChanged, nullptr);
    UIW_WINDOW::Event(UI_EVENT(kEvRegionNotice));
  }
  return 0;
}

#endif

// Both builds are created here, so their constructors must keep the same parameters. The main
// window is passed on as the opener, and the caller receives a heap object that the window table
// does not list until LoadData has run.
UIW_WINDOW* BuildPerChannelWindow(C_MAIN_WINDOW* mainWindowArg, std::int32_t commandCode) {
  return new C_PER_CHANNEL_WINDOW(commandCode, mainWindowArg);
}

}  // namespace kvt
