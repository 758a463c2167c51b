// C_CALL_LIST_WINDOW: the call list window.
#pragma once
// C_CALL_LIST_WINDOW: the entries of the XKD call list of the working
// codeplug, one at a time on a private edit record, paged with navigation
// buttons: display alias, revert channel, signalling system, and the call
// service with its identity; OK commits the whole pool, Cancel takes the
// saved pool back.
//
// Ownership: as every XKD window (mmi/xkd/xkd_window.h). The fields of the
// call services that are not on show stay with their parent, taken off.

#include <cstdint>
#include <string>

#include "dm/calllist.h"
#include "mmi/xkd/xkd_window.h"

namespace kvt {

// The call services of an entry, by its CallID.
enum : std::int32_t { kServiceIndividual = 0, kServiceGroup = 1, kServiceAll = 2 };
std::int32_t CallServiceOf(std::uint32_t callId);

class C_CALL_LIST_WINDOW : public XkdPoolWindow {
public:
  C_CALL_LIST_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);

  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;

  C_CALL_LIST_ENTRY& EditRecord() { return static_cast<C_CALL_LIST_ENTRY&>(*poolRecord_); }
  // "Call Entry 005": the number's last three digits.
  static std::string RecordLabel(std::uint16_t number);

private:
  void ExchangeRecord(std::int16_t direction) override;
  void ShowRecordNumber() override;
  // True (and said, the identity field given the focus) when the entry on
  // show is an individual call whose identity would read back as another
  // service: E000 to EFFF are group identities, FFFF the third service.
  bool RefuseStore() override;
  // The new entry's service may differ: its fields, not the last entry's.
  void AfterMove() override { ShowCallServiceFields(); }
  void OtherEvent(const UI_EVENT& event) override;

  void ExchangeCallId(std::int16_t direction);
  void ShowCallServiceFields();
  bool IndividualIdFits() const;

  UI_WINDOW_OBJECT* service_ = nullptr;
  UI_WINDOW_OBJECT* ackExpected_ = nullptr;
  UI_WINDOW_OBJECT* individualId_ = nullptr;
  UI_WINDOW_OBJECT* groupId_ = nullptr;
  UI_WINDOW_OBJECT* individualPrompt_ = nullptr;
  UI_WINDOW_OBJECT* fleetPrompt_ = nullptr;
  UI_WINDOW_OBJECT* groupPrompt_ = nullptr;
  UI_WINDOW_OBJECT* serviceParent_ = nullptr;
};

}  // namespace kvt
