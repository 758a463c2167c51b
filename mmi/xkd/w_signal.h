#pragma once
// C_SIGNALLING_WINDOW: the XKD signalling systems of the working codeplug,
// one at a time on a private edit record, paged with the navigation buttons
// of its three notebook pages; OK commits the whole pool, Cancel takes the
// saved pool back.
//
// Ownership: as every XKD window (mmi/xkd/xkd_window.h); the edit record
// lives on the window's private image.

#include <cstdint>
#include <memory>

#include "dm/sigsys.h"
#include "mmi/xkd/pool_pager.h"
#include "mmi/xkd/xkd_window.h"

namespace kvt {

class C_SIGNALLING_WINDOW : public XkdWindow {
public:
  C_SIGNALLING_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);
  ~C_SIGNALLING_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  C_SIGNALLING_SYSTEM& EditRecord() { return *record_; }

  // "Signalling 05": the number's last two digits.
  static std::string RecordLabel(std::uint16_t number);

private:
  void Navigate(EVENT_TYPE type);
  void ExchangeRecord(std::int16_t direction);
  void ShowRecordNumber();

  // Before the pager, which borrows it.
  std::unique_ptr<C_SIGNALLING_SYSTEM> record_;

public:
  // Record numbers (1-based): the printout sets current before LoadData.
  PoolPager pager;
};

}  // namespace kvt
