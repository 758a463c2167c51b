// The call list window.

#include "mmi/xkd/w_calist.h"

#if defined(KVT_VARIANT_KVTW)

#include <algorithm>
#include <cstdio>

#include "kit/button.h"
#include "kit/codes.h"
#include "mmi/frame/c_msg.h"

namespace kvt {

namespace {

// Shows one call list entry at a time and splits its stored call number into a service and a hex
// identity, joining them again on the way back. The constructor binds the plain fields and looks
// up those of the services; LoadData arms the buttons, loads the first entry and posts a combo
// event that brings up the matching fields. From then on the base class drives it: RefuseStore is
// asked before paging or OK stores an entry, and a move ends in ShowCallServiceFields. The chosen
// service decides which identity field is used, so a load sets the service first.
constexpr const char* kModule = "mmi/w_calist";
constexpr MessageId kCaptionValueCheck = 63;
constexpr MessageId kTextIndividualIdIsNot = 417;
constexpr std::uint16_t kNoPoolAddress = 968;
constexpr std::uint32_t kAllCallId = 0xFFFF;
constexpr std::uint32_t kGroupFirst = 0xE000;
constexpr std::uint32_t kGroupLast = 0xEFFF;
constexpr std::int32_t kSelCallGrb = 0x8015;
constexpr std::int32_t kCallAlertGrbAck = 0x830D;
constexpr std::int32_t kCallAlertGrbNoAck = 0x810D;

C_FBA_UNIT* CallListPoolOf(C_CODEPLUG_CONTAINER& codeplug) { return codeplug.personality.CallListPool(); }

// The edit record at the pool's place (it matters inside the private image
// only).
std::unique_ptr<C_POOL_RECORD> MakeEditRecord(C_CODEPLUG_IMAGE* holder) {
  // Without a pool the record still gets an address, so the window can be built; LoadPool then
  // finds a count of 0 and closes it.
  C_FBA_UNIT* pool = CallListPoolOf(workingCodeplug);
  return std::make_unique<C_CALL_LIST_ENTRY>(holder, pool != nullptr ? pool->Base() : kNoPoolAddress);
}

std::int32_t CountOf(C_FBA_UNIT* pool) { return pool != nullptr ? pool->Count() : 0; }

struct NavigationButton {
  const char* name;
  EVENT_TYPE event;
};
constexpr NavigationButton kNavigation[] = {{"WFI_CL_FR", EVT_RECORD_BACK_10},
                                            {"WFI_CL_R", EVT_RECORD_BACK},
                                            {"WFI_CL_F", EVT_RECORD_FORWARD},
                                            {"WFI_CL_FF", EVT_RECORD_FORWARD_10}};

// Looks at the first four characters only. A shorter text is filled up with null characters
// instead of being read past its end; 12F4 gives true at the third character.
bool HasDigitF(const std::string& text) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (HexDigitValue(i < text.size() ? text[i] : '\0') == 15) return true;
  }
  return false;
}

// Acts only when the field's state differs from the one wanted, so repeated calls neither add a
// field twice nor take it off twice.
void Show(UI_WINDOW_OBJECT* parent, UI_WINDOW_OBJECT* field, bool shown) {
  if (parent == nullptr || field == nullptr) return;
  // A field taken off has no parent until it is added again.
  const bool there = field->Parent() == parent;
  if (shown && !there) parent->Add(field);
  if (!shown && there) parent->Subtract(field);
}

}  // namespace

// The bounds are inclusive: 0xE000 and 0xEFFF are both group calls, 0xFFFF is the third service,
// and what is left, 0xF000 to 0xFFFE included, counts as individual.
std::int32_t CallServiceOf(std::uint32_t callId) {
  if (callId == kAllCallId) return kServiceAll;
  if (callId >= kGroupFirst && callId <= kGroupLast) return kServiceGroup;
  return kServiceIndividual;
}

C_CALL_LIST_WINDOW::C_CALL_LIST_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : XkdPoolWindow(owner, command, &CallListPoolOf, &MakeEditRecord) {
  if (!Ready()) return;
  for (const char* name :
       {"CL_BTN_OK", "CL_BTN_CANCEL", "WFI_CL_INT", "WFI_CL_FR", "WFI_CL_R", "WFI_CL_F", "WFI_CL_FF"}) {
    Need(name, kModule, __LINE__);
  }
  C_CALL_LIST_ENTRY& entry = EditRecord();
  // The revert channel is none or one of the channels there are now; the
  // signalling system one of those there are now.
  const std::int32_t channels = CountOf(workingCodeplug.personality.ChannelPool());
  // At least 1, since the spin below starts at 1 and an empty pool would turn its range into 1 to
  // 0.
  const std::int32_t systems = std::max<std::int32_t>(1, CountOf(workingCodeplug.personality.SignallingPool()));
  bindings_ = FieldBindings({
      AliasBinding("WFI_CL_DISPLAY_ALIAS", entry.LeftDigit, entry.MiddleDigit, entry.RightDigit),
      SpinRangeBinding("WFI_CL_REVERT_CHAN", entry.RevertChannel, 0, channels),
      SpinRangeBinding("WFI_CL_SIG_INDEX", entry.SignallingIndex, 1, systems),
  });
  bindings_.Bind(*this, false, kModule, __LINE__);
  ackExpected_ = Need("WFI_CL_ACK_EXPECT", kModule, __LINE__);
  service_ = Need("WFI_CL_CALL_SERVICE", kModule, __LINE__);
  individualId_ = Need("WFI_CL_INDIVIDUAL_ID", kModule, __LINE__);
  groupId_ = Need("WFI_CL_GROUP_ID", kModule, __LINE__);
  individualPrompt_ = Need("TXT_CL_INDIVIDUAL_ID", kModule, __LINE__);
  fleetPrompt_ = Need("TXT_CL_FLEET_ID", kModule, __LINE__);
  groupPrompt_ = Need("TXT_CL_GROUP_ID", kModule, __LINE__);
  // Kept now, while the service field is in place: a field taken off has no parent to ask, and
  // Show needs one to put it back.
  serviceParent_ = service_ != nullptr ? service_->Parent() : nullptr;
}

std::string C_CALL_LIST_WINDOW::RecordLabel(std::uint16_t number) {
  char text[24];
  // The remainder holds the number to three digits, so 1005 shows as 005 and the text fits the
  // buffer.
  std::snprintf(text, sizeof text, "Call Entry %03u", static_cast<unsigned>(number % 1000u));
  return text;
}

void C_CALL_LIST_WINDOW::OtherEvent(const UI_EVENT& event) {
  // The user's choice and the event posted by LoadData both arrive here.
  if (event.type == kEventComboChosen) ShowCallServiceFields();
}

void C_CALL_LIST_WINDOW::LoadData(EVENT_TYPE&, std::int16_t& handled) {
  handled = 1;
  Register();
  if (workingCodeplug.GetImageState() == 2) {
    DisableField(Need("TXT_CL_DISPLAY_ALIAS", kModule, __LINE__));
    DisableField(bindings_.Field("WFI_CL_DISPLAY_ALIAS"));
  }
  for (const NavigationButton& button : kNavigation) MakeSender(button.name, button.event);
  ShowRecordNumber();
  if (UI_WINDOW_OBJECT* alias = bindings_.Field("WFI_CL_DISPLAY_ALIAS"))
    alias->SetUserFunction(&NormaliseAliasText);
  for (UI_WINDOW_OBJECT* id : {individualId_, groupId_}) {
    if (id != nullptr) id->SetUserFunction(&NormaliseIdText);
  }
  // Then the fields of the loaded entry's call service.
  if (LoadPool()) Post(kEventComboChosen);
}

void C_CALL_LIST_WINDOW::ShowRecordNumber() {
  SetFieldText(GetOptional("WFI_CL_INT"), RecordLabel(pager.current));
}

// Direction 0 fills the fields from the edit record, 1 stores them into it. The identity goes
// apart from the bindings because its field and its digits depend on the service.
void C_CALL_LIST_WINDOW::ExchangeRecord(std::int16_t direction) {
  bindings_.Exchange(direction);
  ExchangeCallId(direction);
}

void C_CALL_LIST_WINDOW::ExchangeCallId(std::int16_t direction) {
  C_CALL_LIST_ENTRY& entry = EditRecord();
  if (direction == 0) {
    std::int32_t id = 0;
    entry.CallID.Get(id);
    SelectOptionItem(service_, CallServiceOf(static_cast<std::uint32_t>(id)));
    // Read back from the list rather than taken from the id; if nothing is chosen it stays -1 and
    // no identity field is filled.
    std::int32_t service = -1;
    ChosenOptionNumber(service_, service);
    if (service == kServiceIndividual) {
      FieldExchangeCheck(ackExpected_, &entry.ACKExpected, 0);
      SetFieldText(individualId_, HexIdText(static_cast<std::uint32_t>(id), 4));
    } else if (service == kServiceGroup) {
      // Three digits only: the leading E belongs to the service and is put back from kGroupFirst
      // on storing.
      SetFieldText(groupId_, HexIdText(static_cast<std::uint32_t>(id), 3));
    }
    return;
  }
  std::int32_t service = -1;
  ChosenOptionNumber(service_, service);
  std::uint32_t id = 0;
  if (service == kServiceIndividual) {
    // An identity that would read back as another service is not stored:
    // the entry keeps its call until the user gives it one that fits.
    if (!IndividualIdFits()) return;
    const std::string text = individualId_ != nullptr ? individualId_->Text() : std::string();
    // The check box goes in before the test for an F digit, which must have the last word: 12F4
    // with the box ticked ends with 0.
    FieldExchangeCheck(ackExpected_, &entry.ACKExpected, 1);
    id = HexIdValue(text, 4);
    // No acknowledgement can be expected of an identity with an F digit.
    if (HasDigitF(text)) entry.ACKExpected.Set(0);
  } else if (service == kServiceGroup) {
    entry.ACKExpected.Set(0);
    // The three digits are added to the group base, so 123 is stored as 0xE123.
    id = kGroupFirst + HexIdValue(groupId_ != nullptr ? groupId_->Text() : std::string(), 3);
  } else if (service == kServiceAll) {
    entry.ACKExpected.Set(0);
    id = kAllCallId;
  } else {
    return;
  }
  entry.CallID.Set(static_cast<std::int32_t>(id));
  entry.SelCallGRB.Set(kSelCallGrb);
  // Taken from the record and not from the check box, so that the zeros forced above also choose
  // the call alert value.
  std::int32_t ack = 0;
  entry.ACKExpected.Get(ack);
  entry.CallAlertGRB.Set(ack != 0 ? kCallAlertGrbAck : kCallAlertGrbNoAck);
}

// True also when there is nothing to check: another service, no choice or no identity field. Typed
// as an individual identity, E123 gives false because it would come back as a group call.
bool C_CALL_LIST_WINDOW::IndividualIdFits() const {
  std::int32_t service = -1;
  if (!ChosenOptionNumber(service_, service) || service != kServiceIndividual || individualId_ == nullptr)
    return true;
  return CallServiceOf(HexIdValue(individualId_->Text(), 4)) == kServiceIndividual;
}

bool C_CALL_LIST_WINDOW::RefuseStore() {
  if (IndividualIdFits()) return false;
  ShowMessage(kCaptionValueCheck, kTextIndividualIdIsNot, false);
  // No null test is needed: IndividualIdFits returns false only after it has found the field.
  individualId_->TakeFocus();
  return true;
}

// The third service, or no choice at all, leaves all five of these fields off.
void C_CALL_LIST_WINDOW::ShowCallServiceFields() {
  std::int32_t service = -1;
  ChosenOptionNumber(service_, service);
  const bool individual = service == kServiceIndividual;
  const bool group = service == kServiceGroup;
  Show(serviceParent_, individualId_, individual);
  Show(serviceParent_, individualPrompt_, individual);
  Show(serviceParent_, ackExpected_, individual);
  Show(serviceParent_, groupPrompt_, group);
  Show(serviceParent_, groupId_, group);
  PostRedisplay();
}

UIW_WINDOW* BuildCallListWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command) {
  return new C_CALL_LIST_WINDOW(mainWindow, command);
}

}  // namespace kvt

#endif
