// The signalling systems window.

#include "mmi/xkd/w_signal.h"

#if defined(KVT_VARIANT_KVTW)

#include <cstdio>
#include <string>

#include "dm/layout.h"
#include "kit/button.h"
#include "kit/codes.h"
#include "mmi/frame/c_msg.h"

namespace kvt {

namespace {

// Edits one signalling system at a time over three notebook pages, with the same paging buttons
// and record label repeated on each page. The constructor checks that the named controls exist and
// binds the fields to the edit record; LoadData drops the field that the radio type does without,
// turns the buttons into event senders and loads the pool. After that the base class pages, stores
// and commits, calling ExchangeRecord to move values between fields and edit record. The unwanted
// field has to be gone before LoadPool, which makes the first exchange.
constexpr const char* kModule = "mmi/w_signal";
// Where the edit record lies on the private image when the codeplug has no
// signalling pool (the window then closes at once).
constexpr std::uint16_t kNoPoolAddress = 968;
// Every signalling system the window writes back asks the radio for its
// function sub-register.
constexpr std::int32_t kRequestSubRegister = 0x8000;

C_FBA_UNIT* SignallingPoolOf(C_CODEPLUG_CONTAINER& codeplug) { return codeplug.personality.SignallingPool(); }

// The edit record at the pool's place (it matters inside the private image
// only).
std::unique_ptr<C_POOL_RECORD> MakeEditRecord(C_CODEPLUG_IMAGE* holder) {
  C_FBA_UNIT* pool = SignallingPoolOf(workingCodeplug);
  return std::make_unique<C_SIGNALLING_SYSTEM>(holder, pool != nullptr ? pool->Base() : kNoPoolAddress);
}

// Puts the page number between stem and end: "WFI_SIGNAL_", 2 and "_FF" give WFI_SIGNAL_2_FF. An
// empty end suits names that finish with the number, such as BTN_OK_2.
std::string Paged(const char* stem, int page, const char* end) {
  return std::string(stem) + std::to_string(page) + end;
}

// Only the end of the name is kept, so four rows serve the twelve paging buttons of the three
// pages.
struct NavigationButton {
  const char* end;
  EVENT_TYPE event;
};
constexpr NavigationButton kNavigation[] = {{"_FR", EVT_RECORD_BACK_10},
                                            {"_R", EVT_RECORD_BACK},
                                            {"_F", EVT_RECORD_FORWARD},
                                            {"_FF", EVT_RECORD_FORWARD_10}};

// The names count pages from 1 but the target counts from 0: BTN_NEXT_1 leads to page 1, which is
// the second one.
struct PageButton {
  const char* name;
  std::int32_t page;
};
// Next and previous wrap round the three pages.
constexpr PageButton kPageButtons[] = {{"BTN_NEXT_1", 1},     {"BTN_NEXT_2", 2},     {"BTN_NEXT_3", 0},
                                       {"BTN_PREVIOUS_1", 2}, {"BTN_PREVIOUS_2", 0}, {"BTN_PREVIOUS_3", 1}};

}  // namespace

C_SIGNALLING_WINDOW::C_SIGNALLING_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : XkdPoolWindow(owner, command, &SignallingPoolOf, &MakeEditRecord) {
  if (!Ready()) return;
  for (int page = 1; page <= 3; ++page) {
    for (const char* end : {"_FR", "_R", "_INT", "_F", "_FF"}) {
      // The result is dropped; the call is there to assert at once if the window lacks a control.
      Need(Paged("WFI_SIGNAL_", page, end).c_str(), kModule, __LINE__);
    }
    for (const char* stem : {"BTN_OK_", "BTN_CANCEL_", "BTN_NEXT_", "BTN_PREVIOUS_"}) {
      Need(Paged(stem, page, "").c_str(), kModule, __LINE__);
    }
  }
  C_SIGNALLING_SYSTEM& system = EditRecord();
  // The bindings are tied to the elements of the one edit record. Paging copies another system
  // into that same record, so they are set up once and serve for every system.
  bindings_ = FieldBindings({
      HexIdBinding("WFI_SIGNAL_PID", system.PrimaryID, {4, 0, 0x0000, 0xDEEE, 0xDEEE}),
      HexIdBinding("WFI_SIGNAL_VID", system.VariableID, {3, 0xE000, 0xE000, 0xEEEE, 0xEEEE}),
      CheckBinding("WFI_SIGNAL_CONSOLE", system.Console),
      ChoiceBinding("WFI_SIGNAL_KEYUP_MODE", system.KeyupMode),
      SpinBinding("WFI_SIGNAL_ACK_PRETIME", system.AckPretime),
      SpinBinding("WFI_SIGNAL_PTT_PRETIME", system.PTTPretime),
      SpinBinding("WFI_SIGNAL_POLITE_PATIENT", system.PolitePatientTime),
      SpinBinding("WFI_SIGNAL_FIXED_RETRY", system.FixedRetryWaitTime),
      SpinBinding("WFI_SIGNAL_M", system.RetryDuration_M),
      CheckBinding("WFI_SIGNAL_TRAILING_PTT_ID", system.PostPTT_ID),
      CheckBinding("WFI_SIGNAL_SIDETONE", system.Sidetone),
      CheckBinding("WFI_SIGNAL_SHORT_SIDETONE", system.ShortSidetone),
      SpinBinding("WFI_SIGNAL_PRE_BIT_SYNC", system.PreambleBitSyncNo),
      ChoiceBinding("WFI_SIGNAL_CALL_TYPE", system.CallType),
      SpinBinding("WFI_SIGNAL_DOS_HOLDOFF", system.DOSHoldoff),
      SpinBinding("WFI_SIGNAL_DOS_COAST", system.DOSCoastTime),
      ChoiceBinding("WFI_SIGNAL_DOS_BOTH", system.DOSBoth),
      CheckBinding("WFI_SIGNAL_DOS_MUTE", system.DOSEnable),
      CheckBinding("WFI_SIGNAL_CALL_REMINDER", system.CallReminder),
      CheckBinding("WFI_SIGNAL_DECODE_DISPLAY", system.DecodeDisplay),
      CheckBinding("WFI_SIG_KQ_DKQ", system.SystemFlag),
      CheckBinding("WFI_SIGNAL_CA_DEC_TONE", system.CADecodeTone),
      CheckBinding("WFI_SIGNAL_SELCALL_DEC_TONE", system.SCDecodeTone),
  });
  bindings_.Bind(*this, false, kModule, __LINE__);
}

std::string C_SIGNALLING_WINDOW::RecordLabel(std::uint16_t number) {
  char text[24];
  // The remainder holds the number to two digits, so 105 shows as 05.
  std::snprintf(text, sizeof text, "Signalling %02u", static_cast<unsigned>(number % 100u));
  return text;
}

void C_SIGNALLING_WINDOW::LoadData(EVENT_TYPE&, std::int16_t& handled) {
  handled = 1;
  Register();
  // Just one of the two fields survives: types 3 and 4 lose the call type, other types lose
  // WFI_SIG_KQ_DKQ. The prompt has no binding of its own, so it is taken off its parent by hand.
  if (radioType == 3 || radioType == 4) {
    if (UI_WINDOW_OBJECT* prompt = Need("TXT_SIGNAL_CALL_TYPE", kModule, __LINE__)) {
      if (prompt->Parent() != nullptr) prompt->Parent()->Subtract(prompt);
    }
    bindings_.Remove("WFI_SIGNAL_CALL_TYPE");
  } else {
    bindings_.Remove("WFI_SIG_KQ_DKQ");
  }
  for (int page = 1; page <= 3; ++page) {
    for (const NavigationButton& button : kNavigation) {
      MakeSender(Paged("WFI_SIGNAL_", page, button.end).c_str(), button.event);
    }
  }
  // A page is sent as kEvPageBase less its number, so BTN_NEXT_3 sends kEvPageBase itself and
  // BTN_NEXT_2 sends kEvPageBase - 2.
  for (const PageButton& button : kPageButtons) MakeSender(button.name, kEvPageBase - button.page);
  if (workingCodeplug.GetImageState() == 2) {
    DisableField(bindings_.Field("WFI_SIGNAL_CONSOLE"));
    DisableField(bindings_.Field("WFI_SIGNAL_DECODE_DISPLAY"));
  }
  ShowRecordNumber();
  for (const char* name : {"WFI_SIGNAL_PID", "WFI_SIGNAL_VID"}) {
    if (UI_WINDOW_OBJECT* field = bindings_.Field(name)) field->SetUserFunction(&NormaliseIdText);
  }
  // The result can be ignored because nothing follows; with an empty pool LoadPool itself posts
  // the close.
  LoadPool();
}

// Each page has its own number field, and all three are set together so that turning a page after
// a move shows the same record.
void C_SIGNALLING_WINDOW::ShowRecordNumber() {
  const std::string label = RecordLabel(pager.current);
  for (int page = 1; page <= 3; ++page)
    SetFieldText(GetOptional(Paged("WFI_SIGNAL_", page, "_INT").c_str()), label);
}

void C_SIGNALLING_WINDOW::ExchangeRecord(std::int16_t direction) {
  // Fields taken off for the radio type are not exchanged, so their bits
  // stay as they are.
  bindings_.Exchange(direction);
  // Set in both directions. On a store it comes before pager.StoreRecord and so reaches the
  // working pool, even if the user changed nothing; a system that was not shown keeps the value it
  // had.
  EditRecord().ReqFuncSubRegister.Set(kRequestSubRegister);
}

UIW_WINDOW* BuildSignallingWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command) {
  return new C_SIGNALLING_WINDOW(mainWindow, command);
}

}  // namespace kvt

#endif
