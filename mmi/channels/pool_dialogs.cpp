// The add and delete dialogs of the channel, signalling-system and call-list
// pools; the QM230 family's over its channel table.

#include "mmi/channels/pool_dialogs.h"

#include "dm/c_nbx_co.h"
#if defined(KVT_VARIANT_KVTW)
#include "dm/chanrule.h"
#include "dm/fba_unit.h"
#include "dm/layout.h"
#include "dm/sigpool.h"
#else
#include "qm230/dm/chan_tab.h"
#endif
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/fields/field_classes.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"

namespace kvt {

namespace {

// Runs the dialogs that add copies of a run of records to a pool or delete a run from it. A
// dialog's constructor looks up its fields and calls Show, and the load event that follows fills
// in the limits. Each range change narrows the fields again. OK reads the fields afresh, validates
// them and changes the working codeplug; success is copied to the saved codeplug and queues the
// close, while a refusal puts the fields right and leaves the dialog open. The closing flag stops
// queued events from acting once the close is under way. One build works on three pools and
// renumbers references, the other on a single channel table.
constexpr EVENT_TYPE kEventAddOk = 10002;
constexpr EVENT_TYPE kEventDeleteOk = 10003;

// The order start, finish, copies, destination is fixed, because the constructors pick the names
// by index.
const char* const kCopyFieldsChannels[] = {"WFI_COPY_LIST_START", "WFI_COPY_LIST_FINISH",
                                           "WFI_COPY_MULTIPLE_CHANNELS", "WFI_PLACE_DESIG_CHANNEL_NUMBER"};
const char* const kDeleteFields[] = {"WFI_DELETE_FROM", "WFI_DELETE_TO"};

// Gives null both for a missing field and for a field of another class, so one test covers both.
C_WRAP_SPIN_CONTROL* Spin(UI_WINDOW_OBJECT* field) { return dynamic_cast<C_WRAP_SPIN_CONTROL*>(field); }

// Puts the event in the queue instead of handling it here, so the caller finishes first. A close
// event names the window only as its origin; other events are also targeted at it.
void QueueTo(UI_WINDOW_OBJECT* window, EVENT_TYPE type) {
  if (UI_WINDOW_OBJECT::eventManager == nullptr) return;
  UI_EVENT event(type);
  event.origin = window;
  if (type != kEvClose) event.target = window;
  UI_WINDOW_OBJECT::eventManager->Put(event);
}

#if defined(KVT_VARIANT_KVTW)
constexpr MessageId kCaptionNotice = 1;
constexpr MessageId kTextAddCallList = 404;
constexpr MessageId kTextAddSignalling = 405;
constexpr MessageId kTextNothingToDelete = 409;
constexpr MessageId kTextSignallingInUse = 414;
constexpr MessageId kTextNeedSignalling = 415;
// The three pools of radio types 2 to 4 share the image from byte 968 to
// byte 4734.
constexpr std::int32_t kPoolAreaBytes = 3767;
// These two are the last argument of InsertCopies: copy an existing run, or create a record with
// default values.
constexpr std::uint16_t kCopyRecords = 1;
constexpr std::uint16_t kDefaultRecord = 2;

const char* const kCopyFieldsPools[] = {"WFI_COPY_LIST_START", "WFI_COPY_LIST_FINISH", "WFI_MULTIPLE_COPIES",
                                        "WFI_DESTINATION"};

bool XkdType() { return radioType >= 2 && radioType <= 4; }

// A pool the radio type lacks counts as empty, so callers need no null test of their own before
// comparing with 0.
std::uint16_t CountOf(C_FBA_UNIT* pool) { return pool != nullptr ? pool->Count() : 0; }
#endif

}  // namespace

// ---- C_POOL_DIALOG ----------------------------------------------------------

C_POOL_DIALOG::C_POOL_DIALOG(std::int32_t command, POOL_CHOICE pool)
    : C_WINDOW(FindWindowByCommand(command)->windowName), poolChoice(pool), command_(command) {}

C_POOL_DIALOG::~C_POOL_DIALOG() {
  // Relies on the command having a window-table row. The row is cleared only if it names this
  // dialog: one whose layout failed was never loaded, and the row may then belong to another
  // window.
  WindowTableEntry* row = FindWindowByCommand(command_);
  if (row->openWindow == this) row->openWindow = nullptr;
}

// Must be called from the constructor of the concrete dialog. Fields and InitLimits are virtual,
// and while C_POOL_DIALOG or a shared base is still being constructed they would not yet reach the
// final class.
void C_POOL_DIALOG::Show(const char* module) {
  // The layout is tested before anything is set up, so that a dialog the
  // dispatcher will delete never goes on with missing fields.
  if (!LayoutLoaded()) return;
  // The number passed to AssertFailed tells which field is wrong: 100 is the first in Fields(),
  // 101 the second, and so on. A field missing from the layout is reported the same way as one of
  // the wrong class.
  std::uint16_t line = 100;
  for (UI_WINDOW_OBJECT* field : Fields()) {
    if (Spin(field) == nullptr) AssertFailed(module, line);
    ++line;
  }
  SetNumberId(255);
  // The dialog stands on the screen by itself, not in the main window: F1
  // reaches each field's topic through the field's own help context.
  if (mainWindow != nullptr) mainWindow->GiveFieldHelpContexts(this);
  if (windowManager != nullptr) {
    windowManager->Center(this);
    windowManager->Add(this);
  }
}

#if defined(KVT_VARIANT_KVTW)
C_FBA_UNIT* C_POOL_DIALOG::Pool() const {
  auto& personality = workingCodeplug.personality;
  switch (poolChoice) {
    case POOL_CHOICE::CHANNELS: return personality.ChannelPool();
    case POOL_CHOICE::SIGNALLING: return personality.SignallingPool();
    case POOL_CHOICE::CALL_LIST: return personality.CallListPool();
  }
  return nullptr;
}
#endif

// A missing field reads as 0, which the Validate methods refuse as a start or end of a run,
// because records count from 1.
std::int32_t C_POOL_DIALOG::FieldValue(UI_WINDOW_OBJECT* field) {
  std::int32_t value = 0;
  if (field != nullptr) field->Information(kInfoGetValue, &value);
  return value;
}

// Changes the limits only; a value already outside them stays until SetFieldValue moves it. The
// limits are held in 16 bits.
void C_POOL_DIALOG::SetFieldRange(UI_WINDOW_OBJECT* field, std::int32_t minimum, std::int32_t maximum) {
  if (C_WRAP_SPIN_CONTROL* spin = Spin(field)) {
    spin->lowLimit = static_cast<std::uint16_t>(minimum);
    spin->highLimit = static_cast<std::uint16_t>(maximum);
  }
}

void C_POOL_DIALOG::SetFieldValue(UI_WINDOW_OBJECT* field, std::int32_t value) {
  if (field != nullptr) field->Information(kInfoSetValue, &value);
}

EVENT_TYPE C_POOL_DIALOG::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvLoad:
      // Entered in the row at load time and not in the constructor, so a dialog that failed its
      // layout never appears there.
      FindWindowByCommand(command_)->openWindow = this;
      InitLimits();
      break;
    case kEventRangeChanged:
      // UpdateLimits may itself set a field and so cause another range change. That ends after one
      // more round, because the two ends of the run are equal by then.
      if (!closing) UpdateLimits();
      break;
    default:
      // The dialog's own OK value and the window's OK (Enter) both carry the
      // request out, once.
      if (event.type == OkEvent()) {
        // A copy, because Ok takes the type by reference and the event is const.
        EVENT_TYPE type = event.type;
        std::int16_t handled = 0;
        Ok(type, handled);
        // Returns without calling the base class, so this event does not reach C_WINDOW::Event
        // after Ok has dealt with it.
        return event.type;
      }
      break;
  }
  return C_WINDOW::Event(event);
}

void C_POOL_DIALOG::Ok(EVENT_TYPE&, std::int16_t& handled) {
  handled = 1;
  // A second press while the close is on its way must not act twice.
  if (closing) return;
  if (Apply()) {
    CommitAndClose();
  } else if (!closing) {
    Refused();
  }
}

#if defined(KVT_VARIANT_KVTW)
// Starts again from the defaults, including the tests for an empty pool that some InitLimits make.
void C_POOL_DIALOG::Refused() { InitLimits(); }
#endif

// There is nothing to take back: until Apply succeeds only the fields have changed, and a
// successful Apply is committed at once.
void C_POOL_DIALOG::Cancel(EVENT_TYPE&, std::int16_t& handled) {
  handled = 1;
  QueueTo(this, kEvClose);
}

void C_POOL_DIALOG::Close() {
  // Set before the event is queued, so that range changes or another OK arriving ahead of the
  // cancel are ignored.
  closing = true;
  QueueTo(this, EVT_CANCEL);
}

void C_POOL_DIALOG::CommitAndClose() {
#if defined(KVT_VARIANT_KVTW)
  // The whole codeplug is copied, not just the pool, because renumbering may have changed channel
  // numbers stored elsewhere in the personality.
  savedCodeplug.CopyFrom(workingCodeplug);
#else
  // The table alone changed: the rest of the saved codeplug keeps what the
  // editing windows committed (none is open while a dialog is).
  C_CHANNEL_TABLE* working = workingCodeplug.personality.channelTable.get();
  C_CHANNEL_TABLE* saved = savedCodeplug.personality.channelTable.get();
  // Without both tables nothing is copied, but the dialog still closes.
  if (working != nullptr && saved != nullptr) saved->Assign(*working);
#endif
  // Only queues the cancel, so the members and the main window can still be used below.
  Close();
  if (mainWindow == nullptr) return;
  // The channels are not in a file or the radio yet: the next open, read or
  // exit must ask before they are lost.
  UI_EVENT changed(EVT_DATA_CHANGED);
  // Sent straight to the main window, not through the queue.
  mainWindow->Event(changed);
#if defined(KVT_VARIANT_KVTW)
  auto& personality = workingCodeplug.personality;
  mainWindow->SetStatusCounts(CountOf(personality.ChannelPool()), CountOf(personality.SignallingPool()),
                              CountOf(personality.CallListPool()));
#endif
}

#if defined(KVT_VARIANT_KVTW)
void C_POOL_DIALOG::OfferFirstRecord(std::int16_t question) {
  C_FBA_UNIT* pool = Pool();
  // The question comes first, so nothing is inserted unless the user agrees. The source position
  // is 0 because an empty pool has no record to copy; one default record goes in at position 1. A
  // failed insertion closes without a commit.
  if (ShowMessage(kCaptionNotice, question, true) && pool != nullptr &&
      pool->InsertCopies(1, 0, 1, 1, kDefaultRecord) == 1) {
    CommitAndClose();
    return;
  }
  Close();
}
#endif

#if defined(KVT_VARIANT_KVTW)

// ---- C_COPY_DIALOG ----------------------------------------------------------

C_COPY_DIALOG::C_COPY_DIALOG(std::int32_t command, POOL_CHOICE pool, const char* const* fieldNames)
    : C_POOL_DIALOG(command, pool) {
  startField = GetOptional(fieldNames[0]);
  finishField = GetOptional(fieldNames[1]);
  copiesField = GetOptional(fieldNames[2]);
  destinationField = GetOptional(fieldNames[3]);
}

std::vector<UI_WINDOW_OBJECT*> C_COPY_DIALOG::Fields() const {
  return {startField, finishField, copiesField, destinationField};
}

EVENT_TYPE C_COPY_DIALOG::OkEvent() const { return kEventAddOk; }

// The destination field names the record to insert after, so placeAt is one higher. Start 3,
// finish 5 and destination 7 give runLength 3 and placeAt 8. With start 5 and finish 3 the 16-bit
// runLength becomes 65535, but Validate turns that request down because first exceeds last.
void C_COPY_DIALOG::ReadFields() {
  last = static_cast<std::uint16_t>(FieldValue(finishField));
  first = static_cast<std::uint16_t>(FieldValue(startField));
  placeAt = static_cast<std::uint16_t>(FieldValue(destinationField));
  copies = static_cast<std::uint16_t>(FieldValue(copiesField));
  runLength = static_cast<std::uint16_t>(last - first + 1);
  runStart = first;
  placeAt = static_cast<std::uint16_t>(placeAt + 1);
}

// Keeps the finish from falling below the start. If the start moves to 8 while the finish is 5,
// the finish gets the range 8 to count and the value 8. The count is the one SetDefaults took.
void C_COPY_DIALOG::UpdateLimits() {
  C_FBA_UNIT* pool = Pool();
  const std::int32_t maximumCopies = pool != nullptr ? pool->MaxCount() : 0;
  first = static_cast<std::uint16_t>(FieldValue(startField));
  last = static_cast<std::uint16_t>(FieldValue(finishField));
  SetFieldRange(startField, 1, count);
  SetFieldRange(finishField, first, count);
  SetFieldRange(copiesField, 1, maximumCopies);
  SetFieldRange(destinationField, 1, count);
  if (first >= last) {
    // Setting an equal value again would only post another range change.
    if (last != first) SetFieldValue(finishField, first);
    last = first;
  }
}

std::int32_t C_COPY_DIALOG::FreePoolBytes() {
  auto& personality = workingCodeplug.personality;
  std::int32_t free = kPoolAreaBytes;
  for (C_FBA_UNIT* pool : {static_cast<C_FBA_UNIT*>(personality.ChannelPool()),
                           static_cast<C_FBA_UNIT*>(personality.SignallingPool()),
                           static_cast<C_FBA_UNIT*>(personality.CallListPool())}) {
    // Each pool present takes 2 bytes besides its records, so 10 records of 40 bytes use 402.
    if (pool != nullptr) free -= static_cast<std::int32_t>(pool->Count()) * pool->RecordSize() + 2;
  }
  return free;
}

std::int16_t C_COPY_DIALOG::Validate() {
  C_FBA_UNIT* pool = Pool();
  if (pool == nullptr) return 0;
  std::int16_t result = 1;
  // Counted again here, so the test uses the pool as it is now and not as it was when the defaults
  // were set.
  count = pool->Count();
  // In 32 bits: a run and copies near the limits must not wrap round.
  const std::int32_t added = static_cast<std::int32_t>(runLength) * copies;
  const std::int32_t newTotal = count + added;
  // With 60 records and a maximum of 64, a run of 2 copied twice gives 64 and passes; a run of 3
  // copied twice gives 66 and is refused.
  if (newTotal > pool->MaxCount()) result = 0;
  if (last > count || first > last || first < 1) result = 0;
  // count + 1 is allowed: it appends the copies after the last record.
  if (placeAt < 1 || placeAt > count + 1) result = 0;
  // For these types the record limit is not enough, because a pool below its own maximum may still
  // find the shared area filled by the other two.
  if (XkdType() && added * pool->RecordSize() > FreePoolBytes()) result = 0;
  return result;
}

void C_COPY_DIALOG::SetDefaults(std::int32_t maximumCopies) {
  // Counted first, since the ranges and all the defaults except the number of copies come from it.
  count = CountOf(Pool());
  SetFieldRange(startField, 1, count);
  SetFieldRange(finishField, first, count);
  SetFieldRange(copiesField, 1, maximumCopies);
  SetFieldRange(destinationField, 1, count);
  SetFieldValue(startField, count);
  SetFieldValue(finishField, count);
  SetFieldValue(copiesField, 1);
  SetFieldValue(destinationField, count);
}

bool C_COPY_DIALOG::Apply() {
  ReadFields();
  if (Validate() == 0) return false;
  C_FBA_UNIT* pool = Pool();
  // References are renumbered only after the insertion succeeds; otherwise they would shift
  // although no record had moved.
  if (pool->InsertCopies(runLength, runStart, placeAt, copies, kCopyRecords) != 1) return false;
  // A run of 3 copied twice at position 8 adds 6, so the record that was number 8 is now number 14
  // and references to it must follow.
  const auto added = static_cast<std::uint16_t>(runLength * copies);
  auto& personality = workingCodeplug.personality;
  if (poolChoice == POOL_CHOICE::CHANNELS) {
    // Every stored channel number, in every radio type: scan lists, preset
    // and priority channels, power-up and memory channels and the revert
    // channels would otherwise name other channels.
    personality.AdjustChannelReferences(placeAt, added, CHANNELS_INSERTED);
  } else if (poolChoice == POOL_CHOICE::SIGNALLING && XkdType()) {
    // The last argument tells the direction: 0 here for inserted records, 1 in
    // C_DELETE_DIALOG::Apply for deleted ones. Call-list entries have no such step.
    personality.SignallingPool()->AdjustReferences(placeAt, added, 0);
  }
  return true;
}

// ---- C_DELETE_DIALOG --------------------------------------------------------

C_DELETE_DIALOG::C_DELETE_DIALOG(std::int32_t command, POOL_CHOICE pool) : C_POOL_DIALOG(command, pool) {
  fromField = GetOptional(kDeleteFields[0]);
  toField = GetOptional(kDeleteFields[1]);
}

std::vector<UI_WINDOW_OBJECT*> C_DELETE_DIALOG::Fields() const { return {fromField, toField}; }

EVENT_TYPE C_DELETE_DIALOG::OkEvent() const { return kEventDeleteOk; }

void C_DELETE_DIALOG::ReadFields() {
  from = static_cast<std::uint16_t>(FieldValue(fromField));
  to = static_cast<std::uint16_t>(FieldValue(toField));
  runLength = static_cast<std::uint16_t>(to - from + 1);
}

// If the end is raised to the start here, runLength keeps its earlier value. Apply calls
// ReadFields again before using it.
void C_DELETE_DIALOG::UpdateLimits() {
  ReadFields();
  SetFieldRange(fromField, 1, count);
  SetFieldRange(toField, from, count);
  if (from >= to) {
    if (to != from) SetFieldValue(toField, from);
    to = from;
  }
}

std::int16_t C_DELETE_DIALOG::Validate(std::int16_t signallingCheck) {
  C_FBA_UNIT* pool = Pool();
  if (pool == nullptr) return 0;
  std::int16_t result = 1;
  // The rules below follow the kind the pool itself reports, not poolChoice.
  const std::uint16_t kind = pool->Kind();
  if (from == 0 || from > to) result = 0;
  // count is the figure SetDefaults took; it is not read from the pool again here.
  if (to > count) result = 0;
  // At least one channel always stays.
  if ((kind == 1 || kind == 4) && runLength == count) result = 0;
  if (kind == 2 && signallingCheck == 1) {
    C_FBA_UNIT* callList = workingCodeplug.personality.CallListPool();
    // Only taking every system is refused, and only while the call list has entries. With 4
    // systems and one entry, 1 to 3 passes and 1 to 4 does not; with an empty call list both pass.
    if (CountOf(callList) != 0 && runLength == count) {
      ShowMessage(kCaptionNotice, kTextSignallingInUse, false);
      result = 0;
    }
  }
  return result;
}

// Offers the last record alone for deletion, so an unchanged OK removes one record and no more.
void C_DELETE_DIALOG::SetDefaults() {
  count = CountOf(Pool());
  SetFieldRange(fromField, 1, count);
  SetFieldRange(toField, from, count);
  SetFieldValue(fromField, count);
  SetFieldValue(toField, count);
}

bool C_DELETE_DIALOG::Apply() {
  ReadFields();
  if (Validate(poolChoice == POOL_CHOICE::SIGNALLING ? 1 : 0) == 0) return false;
  C_FBA_UNIT* pool = Pool();
  // runLength comes before the start position. Deleting 3 to 5 passes 3 and 3, and old record 6
  // becomes number 3.
  if (pool->DeleteRange(runLength, from) != 1) return false;
  auto& personality = workingCodeplug.personality;
  if (poolChoice == POOL_CHOICE::CHANNELS) {
    personality.AdjustChannelReferences(from, runLength, CHANNELS_DELETED);
  } else if (poolChoice == POOL_CHOICE::SIGNALLING && XkdType()) {
    personality.SignallingPool()->AdjustReferences(from, runLength, 1);
  }
  return true;
}

// ---- The six dialogs --------------------------------------------------------

C_ADD_CHANNEL_DIALOG::C_ADD_CHANNEL_DIALOG(std::int32_t command)
    : C_COPY_DIALOG(command, POOL_CHOICE::CHANNELS, kCopyFieldsChannels) {
  Show("mmi/add_chan");
}

void C_ADD_CHANNEL_DIALOG::InitLimits() {
  C_FBA_UNIT* pool = Pool();
  // One less than the maximum, because at least one channel is already there. It is only an outer
  // bound: Validate still weighs run length times copies against the room left.
  SetDefaults(pool != nullptr ? pool->MaxCount() - 1 : 0);
}

C_DELETE_CHANNEL_DIALOG::C_DELETE_CHANNEL_DIALOG(std::int32_t command)
    : C_DELETE_DIALOG(command, POOL_CHOICE::CHANNELS) {
  Show("mmi/del_chan");
}

void C_DELETE_CHANNEL_DIALOG::InitLimits() { SetDefaults(); }

C_ADD_SIGNALLING_DIALOG::C_ADD_SIGNALLING_DIALOG(std::int32_t command)
    : C_COPY_DIALOG(command, POOL_CHOICE::SIGNALLING, kCopyFieldsPools) {
  Show("mmi/add_sig");
}

void C_ADD_SIGNALLING_DIALOG::InitLimits() {
  C_FBA_UNIT* pool = Pool();
  // A null pool also counts as 0 and leaves here, so the pool can be used without a test below.
  // OfferFirstRecord then closes the dialog whatever the answer.
  if (CountOf(pool) == 0) {
    OfferFirstRecord(kTextAddSignalling);
    return;
  }
  SetDefaults(pool->MaxCount());
}

C_ADD_CALL_LIST_DIALOG::C_ADD_CALL_LIST_DIALOG(std::int32_t command)
    : C_COPY_DIALOG(command, POOL_CHOICE::CALL_LIST, kCopyFieldsPools) {
  Show("mmi/add_cl");
}

void C_ADD_CALL_LIST_DIALOG::InitLimits() {
  // Tested before the call list itself, so that the offer of a first entry is never made without a
  // signalling system.
  if (CountOf(workingCodeplug.personality.SignallingPool()) == 0) {
    // A call-list entry cannot exist without a signalling system.
    ShowMessage(kCaptionNotice, kTextNeedSignalling, false);
    Close();
    return;
  }
  C_FBA_UNIT* pool = Pool();
  if (CountOf(pool) == 0) {
    OfferFirstRecord(kTextAddCallList);
    return;
  }
  SetDefaults(pool->MaxCount());
}

C_DELETE_SIGNALLING_DIALOG::C_DELETE_SIGNALLING_DIALOG(std::int32_t command)
    : C_DELETE_DIALOG(command, POOL_CHOICE::SIGNALLING) {
  Show("mmi/del_sig");
}

void C_DELETE_SIGNALLING_DIALOG::InitLimits() {
  // With no record the field ranges would run from 1 to 0, so the dialog says so and closes
  // instead of setting them.
  if (CountOf(Pool()) == 0) {
    ShowMessage(kCaptionNotice, kTextNothingToDelete, false);
    Close();
    return;
  }
  SetDefaults();
}

C_DELETE_CALL_LIST_DIALOG::C_DELETE_CALL_LIST_DIALOG(std::int32_t command)
    : C_DELETE_DIALOG(command, POOL_CHOICE::CALL_LIST) {
  Show("mmi/del_cl");
}

void C_DELETE_CALL_LIST_DIALOG::InitLimits() {
  if (CountOf(Pool()) == 0) {
    ShowMessage(kCaptionNotice, kTextNothingToDelete, false);
    Close();
    return;
  }
  SetDefaults();
}

// The main window argument is unused, because the dialogs reach it through the global mainWindow.
// The constructor has already shown the dialog by the time the pointer is returned.
UIW_WINDOW* BuildAddSignallingDialog(C_MAIN_WINDOW*, std::int32_t command) {
  return new C_ADD_SIGNALLING_DIALOG(command);
}
UIW_WINDOW* BuildAddCallListDialog(C_MAIN_WINDOW*, std::int32_t command) {
  return new C_ADD_CALL_LIST_DIALOG(command);
}
UIW_WINDOW* BuildDeleteSignallingDialog(C_MAIN_WINDOW*, std::int32_t command) {
  return new C_DELETE_SIGNALLING_DIALOG(command);
}
UIW_WINDOW* BuildDeleteCallListDialog(C_MAIN_WINDOW*, std::int32_t command) {
  return new C_DELETE_CALL_LIST_DIALOG(command);
}

#else

// ---- The QM230 family's channel dialogs ---------------------------------------

namespace {

// Fetched again on each call. Without a table both sizes below are 0, and Validate refuses every
// request.
C_CHANNEL_TABLE* WorkingTable() { return workingCodeplug.personality.channelTable.get(); }
std::uint16_t TableSize() { return WorkingTable() != nullptr ? WorkingTable()->CurrentSize() : 0; }
std::uint16_t TableMaximum() { return WorkingTable() != nullptr ? WorkingTable()->MaximumSize() : 0; }

}  // namespace

void C_POOL_DIALOG::Refused() {
  // The fields stay as typed, held within their limits, so that the user
  // sees what does not fit and can change it.
  UpdateLimits();
  for (UI_WINDOW_OBJECT* field : Fields()) {
    C_WRAP_SPIN_CONTROL* spin = Spin(field);
    if (spin == nullptr) continue;
    const std::int32_t value = FieldValue(field);
    if (value < spin->lowLimit) SetFieldValue(field, spin->lowLimit);
    // An empty range is skipped. In a table of 8, a typed start of 9 gives the finish the range 9
    // to 8: the start is pulled back to 8, while a finish of 9 is left alone in this pass.
    if (value > spin->highLimit && spin->highLimit >= spin->lowLimit) SetFieldValue(field, spin->highLimit);
  }
}

C_ADD_CHANNEL_DIALOG::C_ADD_CHANNEL_DIALOG(std::int32_t command) : C_POOL_DIALOG(command, POOL_CHOICE::CHANNELS) {
  startField = GetOptional(kCopyFieldsChannels[0]);
  finishField = GetOptional(kCopyFieldsChannels[1]);
  copiesField = GetOptional(kCopyFieldsChannels[2]);
  destinationField = GetOptional(kCopyFieldsChannels[3]);
  Show("mmi/add_chan");
}

std::vector<UI_WINDOW_OBJECT*> C_ADD_CHANNEL_DIALOG::Fields() const {
  return {startField, finishField, copiesField, destinationField};
}

EVENT_TYPE C_ADD_CHANNEL_DIALOG::OkEvent() const { return kEventAddOk; }

// The same rule as for the pools: the finish follows the start upwards. The size is read from the
// table each time, not kept in a member.
void C_ADD_CHANNEL_DIALOG::UpdateLimits() {
  const std::int32_t size = TableSize();
  // A table of one channel has room for no copy at a maximum of 1.
  const std::int32_t maximumCopies = TableMaximum() > 1 ? TableMaximum() - 1 : 1;
  first = static_cast<std::uint16_t>(FieldValue(startField));
  last = static_cast<std::uint16_t>(FieldValue(finishField));
  SetFieldRange(startField, 1, size);
  SetFieldRange(finishField, first, size);
  SetFieldRange(copiesField, 1, maximumCopies);
  SetFieldRange(destinationField, 1, size);
  if (first >= last) {
    // Setting an equal value again would only post another range change.
    if (last != first) SetFieldValue(finishField, first);
    last = first;
  }
}

// Sets the values first and lets UpdateLimits derive the ranges from them. In a table of 16 the
// start may then run from 1 to 16, while the finish is held at 16 until the start is lowered.
void C_ADD_CHANNEL_DIALOG::InitLimits() {
  const std::int32_t size = TableSize();
  first = static_cast<std::uint16_t>(size);
  SetFieldValue(startField, size);
  SetFieldValue(finishField, size);
  SetFieldValue(copiesField, 1);
  SetFieldValue(destinationField, size);
  UpdateLimits();
}

void C_ADD_CHANNEL_DIALOG::ReadFields() {
  first = static_cast<std::uint16_t>(FieldValue(startField));
  last = static_cast<std::uint16_t>(FieldValue(finishField));
  copies = static_cast<std::uint16_t>(FieldValue(copiesField));
  // One past the chosen channel, since the copies go after it. A field value of 65535 would wrap
  // to 0, which Validate refuses.
  placeAt = static_cast<std::uint16_t>(FieldValue(destinationField) + 1);
  runLength = static_cast<std::uint16_t>(last - first + 1);
}

std::int16_t C_ADD_CHANNEL_DIALOG::Validate() {
  const std::int32_t size = TableSize();
  // In 32 bits: a run and copies near the limits must not wrap round.
  const std::int32_t added = static_cast<std::int32_t>(runLength) * copies;
  if (WorkingTable() == nullptr || first == 0 || first > last || last > size) return 0;
  // An exact fit is accepted. At a maximum of 16 with 14 channels, a run of 2 copied once passes
  // and copied twice is refused. A placeAt of size + 1 appends.
  if (size + added > TableMaximum() || placeAt == 0 || placeAt > size + 1) return 0;
  return 1;
}

bool C_ADD_CHANNEL_DIALOG::Apply() {
  ReadFields();
  if (Validate() == 0) return false;
  // The table pointer needs no test here, because Validate has already refused a missing table. No
  // references are renumbered in this family's dialogs.
  return WorkingTable()->InsertCopies(runLength, first, placeAt, copies) == 1;
}

C_DELETE_CHANNEL_DIALOG::C_DELETE_CHANNEL_DIALOG(std::int32_t command)
    : C_POOL_DIALOG(command, POOL_CHOICE::CHANNELS) {
  fromField = GetOptional(kDeleteFields[0]);
  toField = GetOptional(kDeleteFields[1]);
  Show("mmi/del_chan");
}

std::vector<UI_WINDOW_OBJECT*> C_DELETE_CHANNEL_DIALOG::Fields() const { return {fromField, toField}; }

EVENT_TYPE C_DELETE_CHANNEL_DIALOG::OkEvent() const { return kEventDeleteOk; }

void C_DELETE_CHANNEL_DIALOG::ReadFields() {
  from = static_cast<std::uint16_t>(FieldValue(fromField));
  to = static_cast<std::uint16_t>(FieldValue(toField));
  runLength = static_cast<std::uint16_t>(to - from + 1);
}

void C_DELETE_CHANNEL_DIALOG::UpdateLimits() {
  const std::int32_t size = TableSize();
  // Also sets runLength, which is out of date once the end is raised below; Apply reads the fields
  // again before the deletion.
  ReadFields();
  SetFieldRange(fromField, 1, size);
  SetFieldRange(toField, from, size);
  if (from >= to) {
    if (to != from) SetFieldValue(toField, from);
    to = from;
  }
}

// Proposes the last channel alone, then derives the ranges from that choice.
void C_DELETE_CHANNEL_DIALOG::InitLimits() {
  const std::int32_t size = TableSize();
  SetFieldValue(fromField, size);
  SetFieldValue(toField, size);
  UpdateLimits();
}

std::int16_t C_DELETE_CHANNEL_DIALOG::Validate() {
  const std::int32_t size = TableSize();
  // An empty table is refused here too, since no end of 1 or more can lie within a size of 0.
  if (WorkingTable() == nullptr || from < 1 || from > to || to > size) return 0;
  // At least one channel always stays.
  return runLength != size ? 1 : 0;
}

bool C_DELETE_CHANNEL_DIALOG::Apply() {
  ReadFields();
  if (Validate() == 0) return false;
  // False if the table does not report success; Ok then calls Refused and commits nothing.
  return WorkingTable()->DeleteRange(runLength, from) == 1;
}

#endif

// Shared by both builds: the class name stands for the pool dialog in one and the table dialog in
// the other.
UIW_WINDOW* BuildAddChannelDialog(C_MAIN_WINDOW*, std::int32_t command) {
  return new C_ADD_CHANNEL_DIALOG(command);
}
UIW_WINDOW* BuildDeleteChannelDialog(C_MAIN_WINDOW*, std::int32_t command) {
  return new C_DELETE_CHANNEL_DIALOG(command);
}

}  // namespace kvt
