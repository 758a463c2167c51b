#pragma once
// C_SETUP_WINDOW: the setup window (QM470 family), a page of guidance from
// its layout. It binds no codeplug data; OK and Cancel only close it.

#include "mmi/radiowide/editor_window.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
class C_SETUP_WINDOW : public C_EDITOR_WINDOW {
public:
  C_SETUP_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);

  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
};
#endif

}  // namespace kvt
