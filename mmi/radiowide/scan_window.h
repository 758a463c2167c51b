#pragma once
// C_PER_SCAN_WINDOW: the QM470 family's two scan lists, one at a time on a
// three-page notebook; the arrow buttons switch between list 1 and 2. It
// edits one list through a private copy of a scan configuration; every
// switch writes the shown list into workingCodeplug, OK commits both lists
// to savedCodeplug and Cancel restores both from it.
//
// Ownership: the window owns its image holder and the configuration on it.

#include <array>
#include <cstdint>

#include "dm/cp_image.h"
#include "dm/scan_con.h"
#include "mmi/frame/c_msg.h"
#include "mmi/radiowide/editor_window.h"

namespace kvt {

// The text of a list-number field: the message's text, a blank and the last
// digits decimal digits of number (leading zeros).
std::string ListNumberText(const char* message, std::int16_t digits, std::int32_t number);
// Shows that text, with message number messageId of table, in the field
// and redisplays it; nothing without a field.
void ShowListNumber(UI_WINDOW_OBJECT* field, const C_MESSAGE_TABLE* table, MessageId messageId,
                    std::int16_t digits, std::int32_t number);

#if defined(KVT_VARIANT_KVTW)
class C_PER_SCAN_WINDOW : public C_EDITOR_WINDOW {
public:
  C_PER_SCAN_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);
  ~C_PER_SCAN_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  // The value, option and check exchanges are the base's, which the QM230
  // family reaches as the FieldExchange functions; so is this one.
  std::int32_t ExchangeChannel(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element, std::int16_t direction);
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;

  // The list shown, 1 or 2 (the printout's choice before it loads).
  void SetListNumber(std::int16_t list) { listShown_ = list; }
  std::int16_t ListNumber() const { return listShown_; }
  void ExchangeAll(std::int16_t direction);
  void LoadList();
  void StoreList();
  // Both lists into savedCodeplug; true when either differed.
  bool CommitLists();
  void StepList(EVENT_TYPE code);
  void ShowListNumbers();

private:
  C_SCAN_CONFIGURATION& WorkingList();

  C_CODEPLUG_IMAGE image_;
  C_SCAN_CONFIGURATION list_{&image_, 0};
  std::array<UI_WINDOW_OBJECT*, 6> options_{};
  std::array<DERI_CHANNEL*, kScanListEntries> slots_{};
  DERI_CHANNEL* preset_ = nullptr;
  DERI_CHANNEL* priority_ = nullptr;
  UI_WINDOW_OBJECT* resetTime_ = nullptr;
  UI_WINDOW_OBJECT* sweepTime_ = nullptr;
  UI_WINDOW_OBJECT* priorityTime_ = nullptr;
  UI_WINDOW_OBJECT* txMode_ = nullptr;
  std::array<UI_WINDOW_OBJECT*, 3> numbers_{};
  std::int16_t listShown_ = 1;
  std::int16_t lists_ = 2;
};
#endif

}  // namespace kvt
