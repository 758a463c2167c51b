/*
 * Edits the auto-acknowledge entries one at a time through record_, a private copy of the entry
 * numbered current_. Values travel from the fields to record_, then to workingCodeplug, and reach
 * savedCodeplug only on OK. Loading and Cancel copy the other way, from saved to working, for all
 * entries. Paging stores the shown entry before it loads the next, so edits to several entries
 * collect in workingCodeplug until OK or Cancel.
 */
#include "mmi/fivetone/w_aa_5t.h"

#include "dm/c_nbx_co.h"
#include "mmi/fields/c_spin.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/radiowide/scan_window.h"
#include "resfile/langtab.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
namespace {

constexpr MessageId kTextAutoAckEntry = 232;
constexpr EVENT_TYPE kNext = 10011;
constexpr EVENT_TYPE kLast = 10012;
constexpr EVENT_TYPE kPrevious = 10013;
constexpr EVENT_TYPE kFirst = 10014;

C_AUTO_ACK_RECORD* Entry(C_CODEPLUG_CONTAINER& codeplug, std::uint16_t number) {
  // Entries count from 1 in this window but from 0 in the container; number must not be 0, which
  // would wrap to 65535.
  return codeplug.personality.autoAcks.GetRecord(static_cast<std::uint16_t>(number - 1));
}

void CopyEntry(C_AUTO_ACK_RECORD* to, C_AUTO_ACK_RECORD* from) {
  // A missing record on either side leaves the target as it was.
  if (to != nullptr && from != nullptr) to->Assign(*from);
}

void CopyAllEntries(C_CODEPLUG_CONTAINER& to, C_CODEPLUG_CONTAINER& from) {
  for (std::uint16_t n = 1; n <= kAutoAckEntries; ++n) CopyEntry(Entry(to, n), Entry(from, n));
}

}  // namespace

C_AUTO_ACK_WINDOW::C_AUTO_ACK_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : C_EDITOR_WINDOW(owner, command) {
  // Without a usable base window the field lookups are skipped.
  if (!Ready()) return;
  okButton_ = Need("AA_BTN_OK", __LINE__);
  cancelButton_ = Need("AA_BTN_CANCEL", __LINE__);
  label_ = Need("WFI_AA_INT", __LINE__);
  first_ = Need("WFI_AA_FR", __LINE__);
  previous_ = Need("WFI_AA_R", __LINE__);
  next_ = Need("WFI_AA_F", __LINE__);
  last_ = Need("WFI_AA_FF", __LINE__);
  led_ = Need("WFI_AA_LED", __LINE__);
  channelFree_ = Need("WFI_AA_CHANNEL_FREE", __LINE__);
  sidetones_ = Need("WFI_AA_SIDETONES", __LINE__);
  current_ = 1;
  LoadCurrent();
  UI_WINDOW_OBJECT* placeholder = Need("WFI_AA_DELAY", __LINE__);
  // The spins are tied to elements inside record_, not to a codeplug entry, so paging replaces the
  // values in record_ and the spins stay bound.
  delay_ = MakeIntegerSpin(placeholder, &record_.AckDelay);
  placeholder = Need("WFI_AA_REVERT", __LINE__);
  revert_ =
      MakeIntegerSpinRange(placeholder, &record_.RevertChannel, 0, workingCodeplug.personality.ChannelCount());
  telegram_ = Need("WFI_ACK_ENC", __LINE__);
}

C_AUTO_ACK_WINDOW::~C_AUTO_ACK_WINDOW() = default;

EVENT_TYPE C_AUTO_ACK_WINDOW::Event(const UI_EVENT& event) {
  std::int16_t handled = 0;
  EVENT_TYPE type = event.type;
  switch (event.type) {
    // Loading goes on to the base class after LoadData, while the cases that return here end the
    // event in this window.
    case kEvLoad: LoadData(type, handled); break;
    case EVT_OK: Ok(type, handled); return event.type;
    case EVT_CANCEL: Cancel(type, handled); return event.type;
    case kNext:
    case kLast:
    case kPrevious:
    case kFirst: Navigate(event.type); return event.type;
    default: break;
  }
  // Not C_WINDOW's: 10004 is no OK here.
  return UIW_WINDOW::Event(event);
}

void C_AUTO_ACK_WINDOW::SetEntryNumber(std::int16_t number) {
  // A number out of range keeps the present entry. Nothing is loaded here, so set the number
  // before the load event; later, record_ would still hold the old entry and be stored under the
  // new number.
  if (number >= 1 && number <= static_cast<std::int16_t>(kAutoAckEntries))
    current_ = static_cast<std::uint16_t>(number);
}

// Direction 1 reads the fields into record_, 0 shows record_ in the fields. The revert field
// carries two elements, the channel number and its enable flag.
void C_AUTO_ACK_WINDOW::ExchangeRecord(std::int16_t direction) {
  ExchangeCheck(led_, &record_.LedEnable, direction);
  ExchangeCheck(channelFree_, &record_.ChannelFree, direction);
  ExchangeCheck(sidetones_, &record_.SidetoneEnable, direction);
  FieldExchangeEnabledNumber(revert_, &record_.RevertChannel, &record_.RevertEnable, direction);
  ExchangeInteger(delay_, &record_.AckDelay, direction);
  ExchangeOption(telegram_, &record_.AckTelegramIndex, direction);
}

void C_AUTO_ACK_WINDOW::LoadCurrent() { CopyEntry(&record_, Entry(workingCodeplug, current_)); }
void C_AUTO_ACK_WINDOW::StoreCurrent() { CopyEntry(Entry(workingCodeplug, current_), &record_); }

void C_AUTO_ACK_WINDOW::ShowEntryLabel() {
  ShowListNumber(label_, mainWindow_ != nullptr ? mainWindow_->MessageTable() : nullptr, kTextAutoAckEntry, 2,
                 current_);
}

void C_AUTO_ACK_WINDOW::Navigate(EVENT_TYPE event) {
  // Must come before current_ changes, or the edits would land in the entry being moved to. At
  // either end of the list current_ stays, and the same entry is stored and shown again.
  ExchangeRecord(1);
  StoreCurrent();
  switch (event) {
    case kNext:
      if (current_ < kAutoAckEntries) ++current_;
      break;
    case kLast: current_ = kAutoAckEntries; break;
    case kPrevious:
      if (current_ > 1) --current_;
      break;
    case kFirst: current_ = 1; break;
    default: break;
  }
  LoadCurrent();
  ShowEntryLabel();
  ExchangeRecord(0);
}

void C_AUTO_ACK_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  // Opening drops what was not committed.
  CopyAllEntries(workingCodeplug, savedCodeplug);
  // The constructor filled record_ before the working entries were restored, so it is read again.
  LoadCurrent();
  ExchangeRecord(0);
  MakeButtonSend(okButton_, EVT_OK);
  MakeButtonSend(cancelButton_, EVT_CANCEL);
  MakeButtonSend(first_, kFirst);
  MakeButtonSend(previous_, kPrevious);
  MakeButtonSend(next_, kNext);
  MakeButtonSend(last_, kLast);
  ShowEntryLabel();
  Register();
  PostRedisplay();
}

// Reaches workingCodeplug only; committing to savedCodeplug is left to Ok.
void C_AUTO_ACK_WINDOW::StoreData() {
  ExchangeRecord(1);
  StoreCurrent();
}

void C_AUTO_ACK_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeRecord(1);
  StoreCurrent();
  // Copies every entry, not just the shown one, since paging may have changed others.
  CopyAllEntries(savedCodeplug, workingCodeplug);
  PostClose(true);
}

void C_AUTO_ACK_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  // Undoes what paging stored in workingCodeplug; edits still in the fields are never read.
  CopyAllEntries(workingCodeplug, savedCodeplug);
  PostClose(false);
}
#endif

}  // namespace kvt
