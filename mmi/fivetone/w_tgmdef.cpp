/*
 * Edits a table of telegrams, each a row of three lists, by way of a private window table. Loading
 * copies saved to working to window table and then selects the list items; OK runs the same chain
 * backwards. Lists count sequences from 1 and use 0 for none, while the records count from 0 and
 * keep a separate number of sequences, so LoadTelegram and StoreTelegram convert between the two.
 * Telegram and position numbers also start at 1.
 */
#include "mmi/fivetone/w_tgmdef.h"

#if defined(KVT_VARIANT_KVTW)

#include <array>
#include <cstdio>

#include "dm/c_nbx_co.h"
#include "dm/cp_image.h"
#include "dm/fivetone.h"
#include "mmi/fields/bindings.h"
#include "mmi/fivetone/sequence_fields.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/window_table.h"

namespace kvt {

namespace {

constexpr MessageId kTextCompacted = 279;

C_ENCODER_TELEGRAM_TABLE& WorkingTelegrams() { return workingCodeplug.personality.encoderTelegrams; }
C_ENCODER_TELEGRAM_TABLE& SavedTelegrams() { return savedCodeplug.personality.encoderTelegrams; }

std::int32_t ValueOf(C_CODEPLUG_ELEMENT& element) {
  std::int32_t value = 0;
  element.Get(value);
  return value;
}

}  // namespace

C_TELEGRAM_WINDOW::C_TELEGRAM_WINDOW(C_MAIN_WINDOW* owner, std::int32_t commandCode)
    : C_WINDOW(FindWindowByCommand(commandCode)->windowName),
      imageHolder_(std::make_unique<C_CODEPLUG_IMAGE>()),
      windowTable_(std::make_unique<C_ENCODER_TELEGRAM_TABLE>(imageHolder_.get())),
      mainWindow_(owner),
      commandCode_(commandCode) {
  if (!LayoutLoaded()) return;
  MoveToOrigin(this);
}

C_TELEGRAM_WINDOW::~C_TELEGRAM_WINDOW() {
  WindowTableEntry* row = FindWindowByCommand(commandCode_);
  // Another window that has since registered under this command keeps its entry.
  if (row->openWindow == this) row->openWindow = nullptr;
}

// Builds the name from two-digit numbers: telegram 3, position 2 is WFI_TGM_03_02. The result can
// be null after the assertion, which SelectItem checks for.
UI_WINDOW_OBJECT* C_TELEGRAM_WINDOW::Field(int n, int k) {
  char name[24];
  std::snprintf(name, sizeof name, "WFI_TGM_%02d_%02d", n, k);
  UI_WINDOW_OBJECT* field = FindChild(this, name);
  if (field == nullptr) AssertFailed(__FILE__, __LINE__);
  return field;
}

// Item 7 in that field is WFB_TGM_03_02_07. If the list has no such item, its current choice stays
// as it is.
void C_TELEGRAM_WINDOW::SelectItem(int n, int k, int s) {
  UI_WINDOW_OBJECT* field = Field(n, k);
  if (field == nullptr) return;
  char name[32];
  std::snprintf(name, sizeof name, "WFB_TGM_%02d_%02d_%02d", n, k, s);
  // Adding an item that is in the list already makes it current.
  if (UI_WINDOW_OBJECT* item = field->GetOptional(name)) field->Add(item);
}

// A list without a numbered choice gives 0, the same as the none item, so StoreTelegram treats
// both as an empty position.
std::int32_t C_TELEGRAM_WINDOW::SelectedNumber(int n, int k) {
  std::int32_t s = 0;
  if (!ChosenOptionNumber(Field(n, k), s)) return 0;
  return s;
}

// Positions beyond the stored count keep 0 and show none, whatever the record holds there. With a
// count of 2, Sequence1 = 4 and Sequence2 = 0, the lists show 5, 1 and none.
void C_TELEGRAM_WINDOW::LoadTelegram(int n) {
  C_ENCODER_TELEGRAM_RECORD* record = windowTable_->GetRecord(static_cast<std::uint16_t>(n - 1));
  if (record == nullptr) return;
  std::array<std::int32_t, kPositions> s{};
  const std::int32_t count = ValueOf(record->NoOfSequences);
  if (count == 0) {
    // A telegram of no sequences sends sequence 1.
    s[0] = 1;
  } else {
    s[0] = ValueOf(record->Sequence1) + 1;
    if (count > 1) s[1] = ValueOf(record->Sequence2) + 1;
    if (count > 2) s[2] = ValueOf(record->Sequence3) + 1;
  }
  for (int k = 1; k <= kPositions; ++k) SelectItem(n, k, s[static_cast<std::size_t>(k - 1)]);
}

std::int16_t C_TELEGRAM_WINDOW::StoreTelegram(int n) {
  // The chosen sequences move forward over empty positions: the radio sends
  // a telegram's first NoOfSequences sequences, so a gap would hide the
  // sequences behind it.
  std::array<std::int32_t, kPositions> chosen{};
  std::size_t count = 0;
  std::int16_t compacted = 0;
  for (int k = 1; k <= kPositions; ++k) {
    const std::int32_t s = SelectedNumber(n, k);
    if (s == 0) continue;
    // count is the next free place, so a difference means that an empty position came earlier.
    // Choices none, 5, 2 become 5, 2 with a count of 2 and are reported; 5, 2, none stays as it is
    // and is not.
    if (static_cast<std::size_t>(k - 1) != count) compacted = 1;
    chosen[count++] = s;
  }
  if (count == 0) {
    // Nothing chosen: the telegram sends sequence 1, as one with no
    // sequences does.
    chosen[0] = 1;
    count = 1;
  }
  // Unused places get sequence 1, so that the subtraction below stores 0 in them and not -1.
  // NoOfSequences is already counted and is not affected.
  for (std::int32_t& s : chosen) {
    if (s == 0) s = 1;
  }
  C_ENCODER_TELEGRAM_RECORD* record = windowTable_->GetRecord(static_cast<std::uint16_t>(n - 1));
  if (record == nullptr) return compacted;
  record->NoOfSequences.Set(static_cast<std::int32_t>(count));
  record->Sequence1.Set(chosen[0] - 1);
  record->Sequence2.Set(chosen[1] - 1);
  record->Sequence3.Set(chosen[2] - 1);
  return compacted;
}

// The result of each row is collected and the notice shown after the loop, so several closed-up
// rows give one message.
void C_TELEGRAM_WINDOW::ExchangeAll(std::int16_t direction) {
  bool compacted = false;
  for (int n = 1; n <= kTelegrams; ++n) {
    if (direction != 0) {
      if (StoreTelegram(n) != 0) compacted = true;
    } else {
      LoadTelegram(n);
    }
  }
  if (compacted) ShowMessage(kCaptionFiveTone, kTextCompacted, false);
}

void C_TELEGRAM_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  // Whatever the working table held that was not committed is dropped here.
  AssignTelegramTable(WorkingTelegrams(), SavedTelegrams());
  // Has to follow the copy above, or the window table would take over the dropped edits.
  AssignTelegramTable(*windowTable_, WorkingTelegrams());
  WindowTableEntry* row = FindWindowByCommand(commandCode_);
  if (row->commandCode != 0) row->openWindow = this;
  SetNumberId(255);
  ExchangeAll(0);
  PostRedraw(this);
}

void C_TELEGRAM_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(1);
  // The working table must be updated first, because the saved one is copied from it.
  AssignTelegramTable(WorkingTelegrams(), *windowTable_);
  AssignTelegramTable(SavedTelegrams(), WorkingTelegrams());
  PostEvent(EVT_DATA_CHANGED);
  PostEvent(EVT_CLOSE_WINDOW);
}

void C_TELEGRAM_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  // Edits made in the lists are simply left behind in the fields and the window table.
  AssignTelegramTable(WorkingTelegrams(), SavedTelegrams());
  PostEvent(EVT_CLOSE_WINDOW);
}

}  // namespace kvt

#endif
