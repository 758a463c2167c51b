#include "mmi/radiowide/setup_window.h"

#include "mmi/frame/commands.h"
#include "mmi/radiowide/radiowide_windows.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
C_SETUP_WINDOW::C_SETUP_WINDOW(C_MAIN_WINDOW* mainWindow, std::int32_t command)
    : C_EDITOR_WINDOW(mainWindow, command) {
  if (!Ready()) return;
  ShowRangeHint(this, "", "", "");
}

void C_SETUP_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  Register();
  PostRedisplay();
}

void C_SETUP_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) { PostClose(false); }
void C_SETUP_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) { PostClose(false); }

UIW_WINDOW* BuildSetupWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command) {
  return new C_SETUP_WINDOW(mainWindow, command);
}
#endif

}  // namespace kvt
