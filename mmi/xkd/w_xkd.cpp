// The XKD radio-wide window.

#include "mmi/xkd/w_xkd.h"

#if defined(KVT_VARIANT_KVTW)

#include "dm/layout.h"
#include "mmi/frame/c_config.h"

namespace kvt {

namespace {

// Binds nine radio-wide settings to a private copy of their block, then drops the fields that the
// image state, radio type or configuration mode does without. The constructor binds the full set,
// and PrepareFields cuts it down afterwards.
constexpr const char* kModule = "mmi/w_xkd";

C_XKD_RADIO_WIDE_BLOCK& XkdRadioWideOf(C_CODEPLUG_CONTAINER& codeplug) {
  return codeplug.personality.xkdRadioWide;
}

}  // namespace

C_XKD_RADIO_WIDE_WINDOW::C_XKD_RADIO_WIDE_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : XkdBlockWindow(owner, command, &XkdRadioWideOf) {
  if (!Ready()) return;
  // The spins take the ranges of the elements, which are the working
  // block's too.
  C_XKD_RADIO_WIDE_BLOCK& block = Private();
  bindings_ = FieldBindings({
      SpinBinding("WFI_XKD_RETRY_NUM", block.RetryNumber),
      SpinBinding("WFI_XKD_ACK_DISP_TIME", block.AckDisplayTime),
      SpinBinding("WFI_XKD_IND_REMINDER", block.IndReminderTime),
      SpinBinding("WFI_XKD_ID_DISPLAY", block.IDDisplayTime),
      CheckBinding("WFI_XKD_SEL_CALL", block.SelCall),
      CheckBinding("WFI_XKD_CALL_ALERT", block.CallAlert),
      CheckBinding("WFI_XKD_RADIO_CHECK", block.RadioCheck),
      CheckBinding("WFI_XKD_CA_V", block.CallAlertVoice),
      CheckBinding("WFI_XKD_QUICK_PTT", block.QuickPTT),
  });
  bindings_.Bind(*this, true, kModule, __LINE__);
}

void C_XKD_RADIO_WIDE_WINDOW::PrepareFields() {
  // The call features exist in image state 1 only; their bits are kept.
  if (workingCodeplug.GetImageState() != 1) {
    for (const char* name : {"WFI_XKD_SEL_CALL", "WFI_XKD_CALL_ALERT", "WFI_XKD_RADIO_CHECK", "WFI_XKD_CA_V"}) {
      // Goes through the bindings, so that the row lets go of its field together with the window.
      bindings_.Delete(name);
    }
  }
  // The quick PTT box stays only for radio type 3 or 4 in extended mode. In an image state other
  // than 1, WFI_XKD_CA_V has already been deleted when another radio type gets here, so Remove
  // must accept a name whose field is gone.
  if (radioType != 3 && radioType != 4) {
    bindings_.Remove("WFI_XKD_CA_V");
    bindings_.Remove("WFI_XKD_QUICK_PTT");
  } else if (configModeWord != kExtendedMode) {
    bindings_.Remove("WFI_XKD_QUICK_PTT");
  }
}

UIW_WINDOW* BuildXkdRadioWideWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command) {
  return new C_XKD_RADIO_WIDE_WINDOW(mainWindow, command);
}

}  // namespace kvt

#endif
