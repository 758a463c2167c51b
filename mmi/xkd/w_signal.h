// C_SIGNALLING_WINDOW: the signalling systems window.
#pragma once
// C_SIGNALLING_WINDOW: the XKD signalling systems of the working codeplug,
// one at a time on a private edit record, paged with the navigation buttons
// of its three notebook pages; OK commits the whole pool, Cancel takes the
// saved pool back.
//
// Ownership: as every XKD window (mmi/xkd/xkd_window.h); the edit record
// lives on the window's private image.

#include <cstdint>
#include <string>

#include "dm/sigsys.h"
#include "mmi/xkd/xkd_window.h"

namespace kvt {

class C_SIGNALLING_WINDOW : public XkdPoolWindow {
public:
  C_SIGNALLING_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);

  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;

  C_SIGNALLING_SYSTEM& EditRecord() { return static_cast<C_SIGNALLING_SYSTEM&>(*poolRecord_); }

  // "Signalling 05": the number's last two digits.
  static std::string RecordLabel(std::uint16_t number);

private:
  void ExchangeRecord(std::int16_t direction) override;
  void ShowRecordNumber() override;
};

}  // namespace kvt
