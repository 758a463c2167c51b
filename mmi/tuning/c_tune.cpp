/*
 * Runs a tuning window: it reads the radio's softpots into the fields, sends an accepted change to
 * the radio at once, and programs the values when the user confirms. The constructor checks
 * layout, codeplug and radio; the load event then creates the window's softpot, fills the fields
 * and starts the tuning action. Field events go through a row, this window's own copy of a shared
 * table entry, which ties a field and its spin control to a softpot, a point and a byte. Whether
 * the radio transmits is tracked twice: transmitting drives the controls, while mayBeKeyed_ stays
 * set until a dekey or reset is confirmed. Talk with the radio runs under a LinkWatch, and the
 * outermost one decides which error boxes appear.
 */
#include "mmi/tuning/c_tune.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/button.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/number.h"
#include "kit/spin.h"
#include "kit/text.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_main_parts.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/window_table.h"
#include "mmi/tuning/timed_wait.h"
#include "platform/variant.h"
#include "resfile/datafile.h"
#include "rif/cp_tune.h"
#include "rif/dazided.h"
#include "rif/errrec.h"
#include "rif/models.h"
#include "rif/service.h"
#include "rif/softpot.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/c_tune";
// Pick chooses between the numbers of two program variants whose message tables are shifted
// against each other. The pairs must stay in order: 72 is the serial-number text in the first
// variant but the model text in the second.
constexpr MessageId kTextLayout = Pick<MessageId>(12, 11);
constexpr MessageId kTextNoSoftpot = Pick<MessageId>(58, 57);
constexpr MessageId kTextSerialDiffers = Pick<MessageId>(72, 71);
constexpr MessageId kTextModelDiffers = Pick<MessageId>(73, 72);
constexpr MessageId kTextTransmitting = Pick<MessageId>(101, 100);
constexpr MessageId kTextNotTransmitting = Pick<MessageId>(102, 101);
constexpr MessageId kTextNotFromRadio = Pick<MessageId>(225, 267);
constexpr MessageId kTextDeviceGone = Pick<MessageId>(431, 430);
constexpr MessageId kTextMayStillTransmit = Pick<MessageId>(440, 439);
constexpr MessageId kTextDekeyFailed = Pick<MessageId>(441, 440);

// The private softpots of bindings 5 to 8; 0 where the program has none.
constexpr std::int16_t PrivateSoftpot(std::int16_t binding) {
  // Binding 1 is absent because BindSoftpot gives it the window's softpot before asking here. A
  // result of 0 leaves the row unbound, and ShowValue then leaves its value fields alone.
  switch (binding) {
    case 5: return 14;
    case 6: return Pick<std::int16_t>(24, 5);
    case 7: return 11;
    case 8: return Pick<std::int16_t>(21, 0);
    default: return 0;
  }
}

// Prompt fields are left out: they show a frequency from the codeplug and need no softpot.
bool IsValueKind(std::int16_t kind) {
  return kind == kTuneFieldInteger || kind == kTuneFieldReal || kind == kTuneFieldSpin;
}

// The serial device went away under the link (the adapter pulled).
bool LineGone(const C_ERROR_RECORD& record) {
  // Both parts have to match, so another serial error is still reported as itself and does not
  // count as a lost device.
  return record.category == kErrorCategorySerial && record.detail == kErrorPortNotAvailable;
}

// Falls back to an empty string when there is no table or no such message, so the result can go
// straight to SetText.
std::string MessageText(MessageId number) {
  const C_MESSAGE_TABLE* table = InstalledMessageTable();
  const char* text = table != nullptr ? table->Message(number, false) : nullptr;
  return text != nullptr ? text : "";
}

// Another tuning window than this one is open.
bool OtherTuningWindowOpen(const UIW_WINDOW* self) {
  // The walk ends at the row of kind 0. The window itself must be skipped, since its own row still
  // points to it while the destructor asks this.
  for (WindowTableEntry* row = FirstWindowEntry(); row->kind != 0; row = NextWindowEntry()) {
    if (IsTuningKind(row->kind) && row->openWindow != nullptr && row->openWindow != self) return true;
  }
  return false;
}

}  // namespace

// A stretch of the window's talk with the radio. The boxes shown in it are
// held back and shown at its end, unless the serial device went away during
// it: then they all say the same, and one plain message replaces them, once
// per loss. A radio that may have been keyed at that moment may still be
// transmitting: the message says so, and the service is told to switch it
// off and reset it before anything else on a line that comes back.
class LinkWatch {
public:
  // The depth is read before it is raised, so the first watch is the outer one and nested ones
  // merely count. Detach is an example: its watch takes depth 0, and the one ToggleTransmit opens
  // beneath it finds depth 1 and stays passive.
  explicit LinkWatch(C_TUNE_WINDOW& window) : window_(window), outer_(window.watchDepth_++ == 0) {
    if (!outer_) return;
    // Cleared so that the test at the end of the stretch does not mistake an older error for a
    // loss during it.
    errorRecord = C_ERROR_RECORD{};
    previous_ = SetMessageBoxHook([this](const char* caption, const char* text, bool askOkCancel) {
      // A question needs its answer now.
      if (askOkCancel) return Show(caption, text, true);
      // The texts are copied because the box is shown later, when the caller's buffers may be
      // gone. The caller gets true at once, before the user has seen anything.
      held_.push_back({caption != nullptr ? std::optional<std::string>(caption) : std::nullopt, text});
      return true;
    });
  }
  ~LinkWatch() {
    --window_.watchDepth_;
    if (!outer_) return;
    // The earlier hook goes back before anything is shown, so that no box from here on lands in
    // held_ again.
    SetMessageBoxHook(previous_);
    // ShowServiceError empties the error record after reporting it, so the record alone would miss
    // a loss that was already reported; lineGoneSeen_ carries it to this point.
    const bool gone = window_.lineGoneSeen_ || LineGone(errorRecord);
    window_.lineGoneSeen_ = false;
    if (!gone) {
      // A stretch that ends without a loss arms the message again. Two failing stretches in a row
      // give one message; a good one between them gives two.
      window_.lineGoneSaid_ = false;
      for (const Held& box : held_) Show(box.caption ? box.caption->c_str() : nullptr, box.text.c_str(), false);
      return;
    }
    // Comes before the early return below, so the service is told even when the user has already
    // had the message for this loss.
    if (window_.mayBeKeyed_) radioService.SetSafeStatePending(true);
    if (window_.lineGoneSaid_) return;
    window_.lineGoneSaid_ = true;
    ShowMessage(kCaptionError, window_.mayBeKeyed_ ? kTextMayStillTransmit : kTextDeviceGone, false);
  }
  LinkWatch(const LinkWatch&) = delete;
  LinkWatch& operator=(const LinkWatch&) = delete;

private:
  struct Held {
    // Optional keeps a missing caption apart from an empty one, since an earlier hook is handed
    // the null pointer as it came.
    std::optional<std::string> caption;
    std::string text;
  };
  bool Show(const char* caption, const char* text, bool askOkCancel) {
    if (previous_) return previous_(caption, text, askOkCancel);
    return ShowMessageText(caption != nullptr ? caption : "", text, askOkCancel);
  }

  C_TUNE_WINDOW& window_;
  bool outer_;
  MessageBoxHook previous_;
  std::vector<Held> held_;
};

// ---- Construction and destruction ---------------------------------------------

C_TUNE_WINDOW::C_TUNE_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_WINDOW(FindWindowByCommand(command)->windowName), commandCode(command) {
  // The bound is inclusive, so the entry at index kSpinStepRows is copied too and RowOf has a row
  // for each shared entry up to that index. Four table values are copied; softpot and field
  // pointers are bound separately by each window.
  for (int i = 0; i <= kSpinStepRows; ++i) {
    rows_[static_cast<std::size_t>(i)] =
        SpinStepEntry{spinStepTable[i].key, spinStepTable[i].kind, spinStepTable[i].point, spinStepTable[i].byte};
  }
  SetNumberId(255);
  LinkWatch watch(*this);
  // Nothing can be tuned without the layout; it is said before the radio is
  // asked anything.
  if (!LayoutLoaded()) {
    refused = 1;
    return;
  }
  // Attached before the identity checks, which ask the radio for its model code and serial number.
  radioService.AttachPort(serialPort);
  UseWorkingCodeplugTuningPoints();
  AttachSoftpots();
  if (mainWindow == nullptr || mainWindow->fromRadio == 0) {
    // The codeplug's origin is tested first, so one that did not come from a radio is refused
    // without comparing identities.
    ShowMessage(kCaptionError, kTextNotFromRadio, false);
    refused = 1;
  } else if constexpr (kIsQm230) {
    if (!CheckSerialNumber()) {
      // Adds no second box for a plain mismatch: CheckSerialNumber has reported that itself, and
      // ShowServiceError returns silently when the error record is empty.
      ShowServiceError();
      refused = 1;
    }
  } else if (!CheckModel() || !CheckSerialNumber()) {
    refused = 1;
  }
  // The dispatcher's refusal test is the same for every window kind.
  if (refused != 0) loadFailed = 1;
}

C_TUNE_WINDOW::~C_TUNE_WINDOW() {
  {
    // The inner block ends the watch, and so shows its held boxes, while the window is still
    // entered in the window table.
    LinkWatch watch(*this);
    BeginBusy();
    // Another tuning window still works with the radio in its tuning mode and
    // on the line: it takes the radio out of it when it goes.
    const bool last = !OtherTuningWindowOpen(this);
    // A window refused in the constructor leaves the radio's mode as it is, and so does one that
    // closes while another tuning window is open.
    if (refused == 0 && last) {
      TimedWait(kTuneCloseWaitMs);
      EndTuning();
    }
    // Must come before the window's softpot is deleted: the release recognises shared rows by
    // comparing them with windowSoftpot. With that pointer already null, a shared softpot would be
    // deleted a second time.
    ReleaseSoftpots();
    delete windowSoftpot;
    windowSoftpot = nullptr;
    // The port goes last, since EndTuning still needs it to reset the radio.
    if (last) radioService.AttachPort(nullptr);
    EndBusy();
  }
  WindowTableEntry* row = FindWindowByObject(this);
  // A window that never got its load event was never entered in the table, so the lookup can end
  // on a row of kind 0.
  if (row->kind != 0) row->openWindow = nullptr;
}

// Compares the model numbers of the two table rows rather than the codes, so different codes that
// lead to the same model number pass. Band code and channel spacing are taken over on a match
// alone. A failed read returns false without a message from here.
bool C_TUNE_WINDOW::CheckModel() {
  std::int32_t code = 0;
  workingCodeplug.radioData.model.ModelNumber.Get(code);
  const MODEL_ROW& codeplugRow = FindModelByCode(static_cast<std::int16_t>(code));
  std::string text;
  if (!radioService.ReadModelCode(text)) return false;
  // The first byte is the high one: 0x12 and 0x34 give 0x1234. Going through an unsigned byte
  // keeps a character of 0x80 or more from being sign-extended over the other half. A text shorter
  // than two bytes counts as code 0.
  const std::uint16_t radioCode = text.size() >= 2
                                      ? static_cast<std::uint16_t>(static_cast<std::uint8_t>(text[0]) << 8 |
                                                                   static_cast<std::uint8_t>(text[1]))
                                      : 0;
  const MODEL_ROW& radioRow = FindModelByCode(static_cast<std::int16_t>(radioCode));
  if (std::strcmp(codeplugRow.modelNumber, radioRow.modelNumber) == 0) {
    bandCode = static_cast<std::int16_t>(codeplugRow.bandCode);
    channelSpacing = codeplugRow.channelSpacing;
    return true;
  }
  ShowMessage(kCaptionError, kTextModelDiffers, false);
  return false;
}

bool C_TUNE_WINDOW::CheckSerialNumber() {
  std::string radioSerial;
  // A failed read returns without a message from here, leaving the error record to the caller; a
  // codeplug without serial text counts as a mismatch.
  if (!radioService.ReadSerialNumber(radioSerial)) return false;
  const char* text = nullptr;
  workingCodeplug.radioData.model.SerialNumber.GetText(text);
  if (text != nullptr && radioSerial == text) return true;
  ShowMessage(kCaptionError, kTextSerialDiffers, false);
  return false;
}

// ---- Events -------------------------------------------------------------------------

EVENT_TYPE C_TUNE_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    // The transmitter is switched off before the base class handles the loss of activation, so the
    // radio is not left keyed behind another window.
    case kEvDeactivated: StopTransmit(); return UIW_WINDOW::Event(event);
    case kEvLoad: {
      // Registered whatever the subclass's load does, so that the window is
      // found, brought to the front and closed at exit as the open one.
      if (WindowTableEntry* row = FindWindowByCommand(commandCode); row->commandCode == commandCode) {
        // The lookup returns a row even when it finds no match, so the command is compared before
        // the row is claimed.
        row->openWindow = this;
      }
      EVENT_TYPE type = event.type;
      std::int16_t handled = 0;
      LoadData(type, handled);
      // The close is queued rather than carried out here, so the load event can still finish in
      // the base class.
      if (handled == 0) PostClose();
      return UIW_WINDOW::Event(event);
    }
    case kEvToggleTransmit: ToggleTransmit(); return event.type;
    default: return C_WINDOW::Event(event);
  }
}

EVENT_TYPE C_TUNE_WINDOW::FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE) {
  if (field == nullptr) return 0;
  // The inner field of a spin control takes the focus; the spin control
  // hears of its changes itself.
  if (dynamic_cast<UIW_SPIN_CONTROL*>(field->Parent()) != nullptr) {
    // Changes of the inner field are dropped here because the spin control reports them itself;
    // handling both would send the value twice.
    if (event.type != kEvEnter && event.type != kEvLeave) return 0;
    field = field->Parent();
  }
  const std::int16_t kind = FieldKind(field);
  SpinStepEntry* row = RowOf(field);
  // Kind 0 means that the field has no entry in the step table, so there is no softpot to act on.
  if (row->kind == 0) {
    AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
    return 0;
  }
  LinkWatch watch(*this);
  switch (event.type) {
    case kEvEnter: FieldEnter(field, kind, row); break;
    case kEvLeave: FieldLeave(field, kind, row); break;
    case kEvFieldCommand: FieldCommand(field, kind, row); break;
    // These six events need no separate handling because FieldChanged reads the field's present
    // value and ignores how it got there.
    case kEvSelect:
    case kEvChanged:
    case kEvStepUp:
    case kEvStepDown:
    case kEvPageUp:
    case kEvPageDown: FieldChanged(field, kind, row); break;
    default: break;
  }
  return 0;
}

// ---- Load ---------------------------------------------------------------------------

void C_TUNE_WINDOW::LoadData(EVENT_TYPE&, std::int16_t& handled) {
  // Zero tells Event to close the window, so it stays at failure until FinishLoad has succeeded.
  handled = 0;
  // Window id and softpot id have to be set before the load event arrives; -1 stands for a softpot
  // id that was not set.
  if (windowId == 0) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  if (softpotId == -1) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  LinkWatch watch(*this);
  StartTuning(startFlag);
  // With no current row, the first value field shown during ReadAll becomes the current one and
  // its range is displayed.
  currentRow = nullptr;
  scaleInUse = scale;
  // A failed allocation leaves this null, and FinishLoad reports it for any kind but
  // kTuneKindNone, where null is the expected state.
  windowSoftpot = nullptr;
  switch (tuningKind) {
    case kTuneKindNone: break;
    case kTuneKindPoints:
      windowSoftpot = new (std::nothrow) C_SOFTPOT_POINTS(softpotId, valueSize, tuneLevel);
      break;
    case kTuneKindSingle: windowSoftpot = new (std::nothrow) C_SOFTPOT_SINGLE(softpotId, valueSize); break;
    case kTuneKindComputed:
      windowSoftpot = new (std::nothrow) C_SOFTPOT_COMPUTED(softpotId, valueSize, Pick<std::int16_t>(bandCode, 0));
      break;
    default: AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__)); break;
  }
  handled = FinishLoad() ? 1 : 0;
}

// The tests form one chain, so the first failure ends the load and the later steps are not tried.
// ReadAll has to precede the start action because showing the fields is what sets currentRow.
bool C_TUNE_WINDOW::FinishLoad() {
  BeginBusy();
  bool ok = true;
  C_DATA_FILE* file = windowManager != nullptr ? windowManager->DefaultDataFile() : nullptr;
  if (tuningKind != kTuneKindNone && windowSoftpot == nullptr) {
    ShowMessage(kCaptionError, kTextNoSoftpot, false);
    ok = false;
  } else if ((Status() & kStatusReadError) != 0 || file == nullptr || file->Error() != 0) {
    ShowMessage(kCaptionError, kTextLayout, false);
    ok = false;
  } else if (!ReadAll()) {
    ok = false;
  } else if (!TuneAction(kTuneStart, currentRow)) {
    // A window whose start said it failed stands in a service mode other
    // than the one its values are tuned in: it closes like any failed load.
    ok = false;
  }
  EndBusy();
  return ok;
}

bool C_TUNE_WINDOW::ReadAll() {
  bool ok = true;
  C_FIELD_ITERATOR fields(this);
  for (UI_WINDOW_OBJECT* field = fields.First(); field != nullptr && ok; field = fields.Next()) {
    const std::int16_t kind = FieldKind(field);
    SpinStepEntry* row = RowOf(field);
    // A plain field and a spin control can share one row. The first of them binds and reads the
    // softpot; the second finds it bound and just shows the value, which saves a second read.
    if (IsValueKind(kind) && row->kind != 0 && row->softpot == nullptr) {
      BindSoftpot(row, ok);
      if (ok && row->softpot != nullptr) ReadFieldSoftpot(row, ok);
    }
    if (ok) ShowValue(kind, field, row);
  }
  ShowFrequency(false, 0);
  return ok;
}

// Rows of kind 1 borrow the window's softpot, which may be null in a window without one. Other
// kinds with a private softpot get an object of their own, which ReleaseSoftpots deletes.
void C_TUNE_WINDOW::BindSoftpot(SpinStepEntry* row, bool& ok) {
  if (row == nullptr || row->kind == 0) {
    AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
    return;
  }
  if (row->kind == 1) {
    row->softpot = windowSoftpot;
    return;
  }
  const std::int16_t id = PrivateSoftpot(row->kind);
  // Leaves ok untouched: a binding without a softpot in this program is no load failure.
  if (id == 0) return;
  row->softpot = new (std::nothrow) C_SOFTPOT_SINGLE(id, 1);
  if (row->softpot == nullptr) {
    ShowMessage(kCaptionError, kTextNoSoftpot, false);
    ok = false;
  }
}

void C_TUNE_WINDOW::ReadFieldSoftpot(SpinStepEntry* row, bool& ok) {
  // The softpot's mode is selected before the read; either step failing ends the loop in ReadAll.
  if (!row->softpot->SelectMode() || !row->softpot->Read(row->point)) {
    ShowServiceError();
    ok = false;
  }
}

void C_TUNE_WINDOW::ReleaseSoftpots() {
  // Every row of this window, not only those of fields still in the layout:
  // nothing the window made outlives it.
  for (SpinStepEntry& row : rows_) {
    if (row.softpot != nullptr && row.softpot != windowSoftpot) delete row.softpot;
    row.softpot = nullptr;
    row.spinControl = nullptr;
    row.field = nullptr;
  }
}

// ---- Display ------------------------------------------------------------------------

std::int16_t C_TUNE_WINDOW::FieldKind(const UI_WINDOW_OBJECT* field) {
  if (field == nullptr) return 0;
  // Spin controls are recognised by type; for anything else the class id itself serves as the
  // kind, so the kTuneField values must agree with the class ids.
  if (dynamic_cast<const UIW_SPIN_CONTROL*>(field) != nullptr) return kTuneFieldSpin;
  return static_cast<std::int16_t>(field->ClassId());
}

SpinStepEntry* C_TUNE_WINDOW::RowOf(const UI_WINDOW_OBJECT* field) {
  // The distance from the start of the shared table is used as the index into this window's copy:
  // a match at spinStepTable + 7 gives rows_[7]. Callers test the row's kind for 0 rather than the
  // pointer for null.
  const SpinStepEntry* shared = FindSpinStep(field != nullptr ? field->StringId() : nullptr);
  return &rows_[static_cast<std::size_t>(shared - spinStepTable)];
}

std::int32_t C_TUNE_WINDOW::PointFrequency(std::int16_t point) {
  // A point outside the table gives 0 Hz instead of reading past the tuning points.
  if (point < 0 || point >= kTuningPoints) return 0;
  std::int32_t hz = 0;
  workingCodeplug.radioData.tuning.TuningPoints().Point(point).Get(hz);
  return hz;
}

void C_TUNE_WINDOW::ShowValue(std::int16_t kind, UI_WINDOW_OBJECT* field, SpinStepEntry* row) {
  // A value field whose row got no softpot (a window without one) shows
  // nothing rather than read through an empty binding.
  if (IsValueKind(kind) && row->softpot == nullptr) return;
  // The method names do not follow the kinds: a prompt goes to ShowReal, which prints the point's
  // frequency, while a real field goes to ShowFixedPoint, which shows the scaled softpot value.
  switch (kind) {
    case kTuneFieldInteger: ShowInteger(field, row); break;
    case kTuneFieldPrompt: ShowReal(field, row); break;
    case kTuneFieldReal: ShowFixedPoint(field, row); break;
    case kTuneFieldSpin: ShowSpin(field, row); break;
    default: break;
  }
}

// The row must have a softpot. The Show methods that call this are reached through ShowValue,
// which has already turned unbound rows away.
void C_TUNE_WINDOW::MakeRowCurrent(SpinStepEntry* row) {
  currentRow = row;
  std::int16_t min = 0;
  std::int16_t max = 0;
  std::int16_t step = 0;
  row->softpot->GetRange(min, max, step);
  ShowRange(min, max, step, scaleInUse);
}

void C_TUNE_WINDOW::ShowInteger(UI_WINDOW_OBJECT* field, SpinStepEntry* row) {
  if (row->kind == 0) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  if (currentRow == nullptr) MakeRowCurrent(row);
  // Remembered so that a change in the spin control of the same row can be echoed in this field.
  row->field = field;
  std::int32_t value = row->softpot->Get(row->byte, row->point);
  field->Information(kInfoSetValue, &value);
}

void C_TUNE_WINDOW::ShowFixedPoint(UI_WINDOW_OBJECT* field, SpinStepEntry* row) {
  if (row->kind == 0) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  if (currentRow == nullptr) MakeRowCurrent(row);
  row->field = field;
  // A raw value of 29 with a scale of 100 shows as 0.29; ReadField does the reverse.
  double value = static_cast<double>(row->softpot->Get(row->byte, row->point)) / scaleInUse;
  field->Information(kInfoSetValue, &value);
}

void C_TUNE_WINDOW::ShowReal(UI_WINDOW_OBJECT* field, SpinStepEntry* row) {
  if (row->kind == 0) return;
  char text[32];
  // The frequency is kept in hertz: 146520000 prints as 146.52000.
  std::snprintf(text, sizeof text, "%.5f", PointFrequency(row->point) / 1'000'000.0);
  field->SetText(text);
}

void C_TUNE_WINDOW::ShowSpin(UI_WINDOW_OBJECT* field, SpinStepEntry* row) {
  if (row->kind == 0) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  if (currentRow == nullptr) MakeRowCurrent(row);
  row->spinControl = field;
  std::int16_t min = 0;
  std::int16_t max = 0;
  std::int16_t step = 0;
  row->softpot->GetRange(min, max, step);
  // The spin control holds raw softpot values, so its range is the softpot's
  // own: a range times the scale would let values up to a hundred times the
  // limit reach the radio.
  UI_EVENT info(kEvScrollInfo);
  info.scrollInfo.current = row->softpot->Get(row->byte, row->point);
  info.scrollInfo.minimum = min;
  info.scrollInfo.maximum = max;
  // A page is about a sixteenth of the range: 0 to 255 gives 255 / 16 + 1 = 16. The added 1 keeps
  // the page from being zero when the range is narrower than 16.
  info.scrollInfo.page = (max - min) / 16 + 1;
  info.scrollInfo.line = 1;
  field->Event(info);
}

void C_TUNE_WINDOW::ShowRange(std::int32_t min, std::int32_t max, std::int32_t step, std::int32_t rangeScale) {
  auto text = [rangeScale](std::int32_t value) {
    char out[32];
    // A scale of 1 prints whole numbers; otherwise the raw limits are divided, so 255 with a scale
    // of 100 prints as 2.55.
    if (rangeScale == 1) {
      std::snprintf(out, sizeof out, "%d", value);
    } else {
      std::snprintf(out, sizeof out, "%2.2f", static_cast<double>(value) / rangeScale);
    }
    return std::string(out);
  };
  ShowRangeHint(this, text(min).c_str(), text(max).c_str(), text(step).c_str());
}

void C_TUNE_WINDOW::ShowFrequency(bool isTransmitting, std::int32_t hz) {
  // Both fields are optional in a layout, so each is looked up and skipped when absent.
  if (UI_WINDOW_OBJECT* state = GetOptional("WFP_TX")) {
    state->SetText(MessageText(isTransmitting ? kTextTransmitting : kTextNotTransmitting).c_str());
  }
  if (UI_WINDOW_OBJECT* frequency = GetOptional("WFP_FREQ")) {
    // Starts empty so that the old frequency disappears once the radio stops transmitting; hz is
    // ignored in that case.
    char text[32] = "";
    if (isTransmitting) std::snprintf(text, sizeof text, "%.3f MHz", hz / 1'000'000.0);
    frequency->SetText(text);
  }
}

void C_TUNE_WINDOW::EnableControls(bool enable) {
  C_FIELD_ITERATOR fields(this);
  for (UI_WINDOW_OBJECT* field = fields.First(); field != nullptr; field = fields.Next()) {
    // With enable false, the fields of the current point stay usable, so its value can be tuned
    // while the radio transmits. Point and kind must both match, because rows bound to different
    // softpots can carry the same point number.
    const std::int16_t kind = FieldKind(field);
    if (!IsValueKind(kind)) continue;
    const SpinStepEntry* row = RowOf(field);
    const bool samePoint =
        currentRow != nullptr && row->point == currentRow->point && row->kind == currentRow->kind;
    SetSelectable(field, enable || samePoint);
  }
  SetSelectable(GetOptional("BTN_PROGRAM"), enable);
  SetSelectable(GetOptional("BTN_CANCEL"), enable);
}

// ---- Live changes ---------------------------------------------------------------------

bool C_TUNE_WINDOW::ReadField(UI_WINDOW_OBJECT* field, std::int16_t kind, std::int32_t& value) const {
  if (kind == kTuneFieldReal) {
    double shown = 0;
    field->Information(kInfoGetValue, &shown);
    // A shown value such as 0.29 is 28.999... times 100 in binary: the
    // tolerance keeps what the user typed.
    const double raw = std::trunc(shown * scaleInUse + (shown < 0 ? -1e-6 : 1e-6));
    // Tested before the cast because converting a NaN or a number beyond 32 bits to an integer is
    // undefined in C++. On false the caller's value is left unchanged.
    if (!std::isfinite(raw) || raw < -2147483648.0 || raw > 2147483647.0) return false;
    value = static_cast<std::int32_t>(raw);
    return true;
  }
  std::int32_t number = 0;
  field->Information(kInfoGetValue, &number);
  value = number;
  return true;
}

void C_TUNE_WINDOW::ShowSoftpotValue(UI_WINDOW_OBJECT* field, std::int16_t kind, SpinStepEntry* row) {
  if (field == nullptr || row->softpot == nullptr) return;
  const std::uint16_t raw = row->softpot->Get(row->byte, row->point);
  // The value passes through an untyped pointer, so a real field must be given a double and the
  // others a 32-bit integer.
  if (kind == kTuneFieldReal || dynamic_cast<UIW_REAL*>(field) != nullptr) {
    double shown = static_cast<double>(raw) / scaleInUse;
    field->Information(kInfoSetValue, &shown);
  } else {
    std::int32_t value = raw;
    field->Information(kInfoSetValue, &value);
  }
}

void C_TUNE_WINDOW::FieldEnter(UI_WINDOW_OBJECT*, std::int16_t, SpinStepEntry* row) {
  if (row->softpot == nullptr) return;
  std::int16_t min = 0;
  std::int16_t max = 0;
  std::int16_t step = 0;
  row->softpot->GetRange(min, max, step);
  ShowRange(min, max, step, scaleInUse);
  ShowFrequency(transmitting != 0, PointFrequency(row->point));
  // The current row moves only after the selection succeeded, so a later key command still works
  // on the last row that was selected. The range and frequency above change either way.
  if (TuneAction(kTuneSelect, row)) currentRow = row;
}

void C_TUNE_WINDOW::FieldChanged(UI_WINDOW_OBJECT* field, std::int16_t kind, SpinStepEntry* row) {
  C_SOFTPOT* softpot = row->softpot;
  if (softpot == nullptr) return;
  // A transmit softpot changes only while the transmitter is keyed.
  if (transmitting == 0 && softpot->RowFlag() == 1) {
    // Puts the softpot's value back in the field, so a change refused while not transmitting does
    // not stay on screen.
    ShowSoftpotValue(field, kind, row);
    return;
  }
  // The chain below checks the range before anything is sent, then selects point and mode, then
  // sets the value. A transmit softpot skips the point selection: while keyed, just the fields of
  // the current point stay selectable.
  std::int32_t value = 0;
  // The value is held in 32 bits until it has been checked against 0 and 0xFFFF; cast first, 70000
  // would wrap to 4464 and might pass the softpot's range test.
  bool ok = ReadField(field, kind, value);
  // Every kind is checked: a spin control's own limits are no guarantee of
  // what the radio takes.
  if (!ok || value < 0 || value > 0xFFFF ||
      !softpot->InRange(row->point, row->byte, static_cast<std::uint16_t>(value))) {
    ShowMessage(kCaptionError, kTextOutOfRange, false);
    ok = false;
  } else if (softpot->RowFlag() != 1 && !softpot->SelectPoint(row->point)) {
    ShowServiceError();
    ok = false;
  } else if (!softpot->SelectMode()) {
    ShowServiceError();
    ok = false;
  } else if (!softpot->Set(row->point, row->byte, static_cast<std::uint16_t>(value))) {
    ShowServiceError();
    ok = false;
  }
  // After any failure the field goes back to the value the softpot object holds, and the partner
  // field below is brought in line as well.
  if (!ok) ShowSoftpotValue(field, kind, row);
  // The other field of the row shows what the radio now has.
  if (kind == kTuneFieldSpin) {
    if (row->field != nullptr && row->field != field) ShowSoftpotValue(row->field, FieldKind(row->field), row);
  } else if (row->spinControl != nullptr && row->spinControl != field) {
    ShowSoftpotValue(row->spinControl, kTuneFieldSpin, row);
  }
}

void C_TUNE_WINDOW::FieldLeave(UI_WINDOW_OBJECT* field, std::int16_t kind, SpinStepEntry* row) {
  // Spin controls are left out; this catches a typed value that has not yet reached the softpot.
  if ((kind != kTuneFieldInteger && kind != kTuneFieldReal) || row->softpot == nullptr) return;
  std::int32_t value = 0;
  // An unchanged value is not sent again. An unreadable one is passed on too, so that FieldChanged
  // reports it and restores the field.
  if (!ReadField(field, kind, value) || value != row->softpot->Get(row->byte, row->point)) {
    FieldChanged(field, kind, row);
  }
}

// Copies the spin control's number into the plain field of the row without sending anything to the
// radio. For a real field it is scaled first: 29 with a scale of 100 becomes 0.29.
void C_TUNE_WINDOW::FieldCommand(UI_WINDOW_OBJECT* field, std::int16_t kind, SpinStepEntry* row) {
  if (row->softpot == nullptr || (transmitting == 0 && row->softpot->RowFlag() == 1)) return;
  if (kind != kTuneFieldSpin || row->field == nullptr) return;
  std::int32_t value = 0;
  field->Information(kInfoGetValue, &value);
  if (dynamic_cast<UIW_REAL*>(row->field) != nullptr) {
    double shown = static_cast<double>(value) / scaleInUse;
    row->field->Information(kInfoSetValue, &shown);
  } else {
    row->field->Information(kInfoSetValue, &value);
  }
}

// ---- Transmitting -----------------------------------------------------------------------

bool C_TUNE_WINDOW::KeyTransmitter() {
  // Set before the request, because a call that reports failure may still have keyed the radio.
  mayBeKeyed_ = true;
  return radioService.KeyTransmitter() != 0;
}

bool C_TUNE_WINDOW::DekeyTransmitter() {
  // Without a confirmed dekey the flag stays set, and a lost line then leads to the message that
  // the radio may still transmit.
  if (radioService.DekeyTransmitter() == 0) return false;
  mayBeKeyed_ = false;
  return true;
}

bool C_TUNE_WINDOW::Dekey() {
  if (DekeyTransmitter()) {
    TuneAction(kTuneDekey, currentRow);
    return true;
  }
  // Read before ShowServiceError, which clears the record. When the line is gone the second
  // message is left out, since the watch replaces the held boxes with its own.
  const bool gone = LineGone(errorRecord);
  ShowServiceError();
  // Program and Cancel stay greyed while the radio may transmit: say why,
  // and that closing the window tries again.
  if (!gone) ShowMessage(kCaptionError, kTextDekeyFailed, false);
  return false;
}

void C_TUNE_WINDOW::ToggleTransmit() {
  LinkWatch watch(*this);
  // The new state is taken over only after the radio step succeeded. A failed dekey therefore
  // leaves transmitting set and the controls greyed, and the next toggle tries to dekey again.
  std::int16_t newState = transmitting;
  if (transmitting != 0) {
    if (Dekey()) newState = 0;
  } else {
    // Without a current row there is nothing to transmit for.
    if (currentRow == nullptr || currentRow->softpot == nullptr) return;
    // Set here as well as in KeyTransmitter, so the flag holds whichever way OnKey reaches the
    // radio.
    mayBeKeyed_ = true;
    if (TuneAction(kTuneKey, currentRow)) {
      newState = 1;
    } else {
      // OnKey has already shown and cleared its own error, so a box appears here only if something
      // recorded another one afterwards, such as the dekey that follows a failed keying.
      ShowServiceError();
    }
  }
  if (newState == transmitting) return;
  transmitting = newState;
  EnableControls(transmitting == 0);
  ShowFrequency(transmitting != 0, currentRow != nullptr ? PointFrequency(currentRow->point) : 0);
}

void C_TUNE_WINDOW::StopTransmit() {
  // The test is essential because the event is a toggle: sent to an idle radio it would key it.
  // Calling Event directly, instead of queuing, finishes the attempt before the caller goes on.
  if (transmitting == 0) return;
  UI_EVENT toggle(kEvToggleTransmit);
  Event(toggle);
}

// ---- Actions ------------------------------------------------------------------------------

bool C_TUNE_WINDOW::TuneAction(std::int16_t action, SpinStepEntry* row) {
  // Starts at failure, so an unknown action or a step that does not set ok counts as failed.
  bool ok = false;
  switch (action) {
    case kTuneStart: OnStart(row, ok); break;
    case kTuneStop: OnStop(row, ok); break;
    case kTuneKey: OnKey(row, ok); break;
    case kTuneDekey: OnDekey(row, ok); break;
    case kTuneProgram: OnProgram(row, ok); break;
    case kTuneSelect: OnSelect(row, ok); break;
    default: break;
  }
  return ok;
}

// These four report success without doing anything. A false from OnStart would fail the load, and
// one from OnProgram would keep Ok from reaching ProgramAll.
void C_TUNE_WINDOW::OnStart(SpinStepEntry*, bool& ok) { ok = true; }
void C_TUNE_WINDOW::OnStop(SpinStepEntry*, bool& ok) { ok = true; }
void C_TUNE_WINDOW::OnDekey(SpinStepEntry*, bool& ok) { ok = true; }
void C_TUNE_WINDOW::OnProgram(SpinStepEntry*, bool& ok) { ok = true; }

void C_TUNE_WINDOW::OnSelect(SpinStepEntry* row, bool& ok) {
  ok = false;
  if (row == nullptr || row->softpot == nullptr) return;
  C_SOFTPOT* softpot = row->softpot;
  // After mode and point are selected, the softpot's own value is set again, so the radio works
  // with the value shown for the new point.
  if (!softpot->SelectMode() || !softpot->SelectPoint(row->point) ||
      !softpot->Set(row->point, row->byte, softpot->Get(row->byte, row->point))) {
    ShowServiceError();
    return;
  }
  ok = true;
}

void C_TUNE_WINDOW::OnKey(SpinStepEntry* row, bool& ok) {
  ok = false;
  if (row == nullptr || row->softpot == nullptr) return;
  C_SOFTPOT* softpot = row->softpot;
  // The transmitter is keyed first because a transmit softpot is changed only while it is keyed;
  // the stored value then goes out for the current point.
  if (!KeyTransmitter() || !softpot->Set(row->point, row->byte, softpot->Get(row->byte, row->point))) {
    ShowServiceError();
    // Follows the error box, so that an error from the dekey cannot overwrite the one being
    // reported. It runs even if keying itself failed, since the radio may have keyed anyway.
    DekeyTransmitter();
    return;
  }
  ok = true;
}

void C_TUNE_WINDOW::EndTuning() {
  // A confirmed reset also ends a transmission. If it fails, the flag survives for the
  // destructor's watch to act on.
  if (radioService.ResetRadio()) mayBeKeyed_ = false;
}

void C_TUNE_WINDOW::AfterTuning() {}

// ---- Ways out ---------------------------------------------------------------------------------

void C_TUNE_WINDOW::Detach(EVENT_TYPE&, std::int16_t&) {
  LinkWatch watch(*this);
  // The transmitter goes off before the stop action, which may then count on the attempt having
  // been made.
  StopTransmit();
  TuneAction(kTuneStop, currentRow);
}

void C_TUNE_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) { PostClose(); }

void C_TUNE_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  // Programming is greyed while the radio transmits; a queued OK from then
  // must not program behind it.
  if (transmitting != 0) return;
  LinkWatch watch(*this);
  BeginBusy();
  // The window stays open only when ProgramAll fails, so the tuned values remain on screen. A
  // failed identity check or program action closes it.
  bool close = true;
  bool checked = false;
  if constexpr (kIsQm230) {
    // The identity is checked again before programming, because a different radio may have been
    // connected since the window opened.
    checked = CheckSerialNumber();
    if (!checked) ShowServiceError();
  } else {
    checked = CheckModel() && CheckSerialNumber();
  }
  if (checked) {
    if (!TuneAction(kTuneProgram, currentRow)) {
      ShowServiceError();
    } else if (!ProgramAll()) {
      ShowServiceError();
      close = false;
    }
  }
  EndBusy();
  if (close) PostClose();
}

bool C_TUNE_WINDOW::ProgramAll() {
  C_FIELD_ITERATOR fields(this);
  for (UI_WINDOW_OBJECT* field = fields.First(); field != nullptr; field = fields.Next()) {
    const std::int16_t kind = FieldKind(field);
    // Spin controls are skipped because the plain field sharing their row programs the point;
    // handling both would program it twice.
    if (kind != kTuneFieldInteger && kind != kTuneFieldReal) continue;
    SpinStepEntry* row = RowOf(field);
    if (row->kind == 0 || row->softpot == nullptr) continue;
    // Stops at the first failure. Nothing here takes back points programmed before it, so a
    // repeated OK goes through them again.
    if (!row->softpot->Program(row->point)) return false;
  }
  return true;
}

// ---- Errors -----------------------------------------------------------------------------------

void C_TUNE_WINDOW::RecordMark() { errorRecord = C_ERROR_RECORD{}; }

// Queues the close instead of destroying the window, so the calling method can still use its
// members. Without an event manager nothing happens.
void C_TUNE_WINDOW::PostClose() {
  if (UI_WINDOW_OBJECT::eventManager == nullptr) return;
  UI_EVENT close(kEvClose);
  UI_WINDOW_OBJECT::eventManager->Put(close);
}

void C_TUNE_WINDOW::SetSelectable(UI_WINDOW_OBJECT* object, bool selectable) {
  // Null is accepted because the buttons come from GetOptional and may be missing from the layout.
  if (object == nullptr) return;
  std::uint16_t flag = kFlagNonSelectable;
  object->Information(selectable ? kInfoClearFlags : kInfoSetFlags, &flag);
  // The flag change alone is just stored; this second call tells the object that its flags have
  // changed.
  object->Information(kInfoFlagsChanged, nullptr);
}

// Gives code outside this file a way to run steps under a watch, since LinkWatch is defined here.
void C_TUNE_WINDOW::RunWatched(const std::function<void()>& steps) {
  LinkWatch watch(*this);
  steps();
}

void C_TUNE_WINDOW::ShowServiceError() {
  // An empty record means there is nothing to report, so callers may call this after any failure,
  // even one that has shown its own message.
  if (errorRecord.category == 0 && errorRecord.detail == 0) return;
  // Noted before the record is cleared below, since the watch could not learn of the loss
  // otherwise.
  if (LineGone(errorRecord)) lineGoneSeen_ = true;
  ShowError(errorRecord);
  RecordMark();
}

void CloseTuningWindows() {
  // The windows are collected before any is closed. A closing window clears its table row and
  // walks the same table in OtherTuningWindowOpen, and NextWindowEntry takes no position from its
  // caller, so closing inside the loop would disturb the walk.
  std::vector<UIW_WINDOW*> open;
  for (WindowTableEntry* row = FirstWindowEntry(); row->kind != 0; row = NextWindowEntry()) {
    if (IsTuningKind(row->kind) && row->openWindow != nullptr) open.push_back(row->openWindow);
  }
  for (UIW_WINDOW* window : open) CloseWindow(window);
}

}  // namespace kvt
