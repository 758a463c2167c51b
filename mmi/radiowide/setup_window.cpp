/*
 * Runs a page that has no data to store, so OK and Cancel both post a close with false, and keeps
 * the table that pairs command codes with the functions building the radio-wide windows. In a
 * build without KVT_VARIANT_KVTW the window is compiled out and the table is empty.
 */
#include "mmi/radiowide/setup_window.h"

#include "mmi/frame/commands.h"
#include "mmi/radiowide/radiowide_windows.h"
#include "platform/variant.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
C_SETUP_WINDOW::C_SETUP_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command) : C_EDITOR_WINDOW(owner, command) {
  if (!Ready()) return;
  ShowRangeHint(this, "", "", "");
}

void C_SETUP_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  Register();
  PostRedisplay();
}

void C_SETUP_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) { PostClose(false); }
void C_SETUP_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) { PostClose(false); }

UIW_WINDOW* BuildSetupWindow(C_MAIN_WINDOW* owner, std::int32_t command) {
  return new C_SETUP_WINDOW(owner, command);
}
#endif

const std::vector<std::pair<std::int32_t, WindowBuilder>>& RadioWideBuilders() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::pair<std::int32_t, WindowBuilder>> builders = {
#if defined(KVT_VARIANT_KVTW)
    {kCommandPerRadio, &BuildPerRadioWindow},
    {kCommandScan, &BuildPerScanWindow},
    {kCommandEmergency, &BuildEmergencyWindow},
    {kCommandGpLines, &BuildGpLinesWindow},
    {kCommandVoting, &BuildVotingWindow},
    {kCommandSetup, &BuildSetupWindow},
#endif
  };
  return builders;
}

}  // namespace kvt
