// The XKD emergency window.

#include "mmi/xkd/w_xkd_e.h"

#if defined(KVT_VARIANT_KVTW)

#include "kit/button.h"
#include "kit/codes.h"

namespace kvt {

namespace {

// Edits a private copy of the emergency record in three pages. Most fields bind straight to one
// element, but the cycles and microphone gain lists each stand for two, so pairs of functions
// translate between list item and elements. The constructor binds the fields, and PrepareFields
// makes the page buttons send their events.
constexpr const char* kModule = "mmi/w_xkd_e";

C_XKD_EMERGENCY_RECORD& EmergencyOf(C_CODEPLUG_CONTAINER& codeplug) { return codeplug.personality.xkdEmergency; }

std::int32_t ValueOf(C_CODEPLUG_ELEMENT& element) {
  std::int32_t value = 0;
  element.Get(value);
  return value;
}

struct PageButton {
  const char* name;
  std::int32_t page;
};
// Next and previous wrap round the three pages.
constexpr PageButton kPageButtons[] = {{"WFI_XKD_1_NB", 1}, {"WFI_XKD_2_NB", 2}, {"WFI_XKD_3_NB", 0},
                                       {"WFI_XKD_1_PB", 2}, {"WFI_XKD_2_PB", 0}, {"WFI_XKD_3_PB", 1}};

}  // namespace

// The mode is looked at first, because Cycles counts only when it is neither 0 nor 2. Mode 1 with
// Cycles 4 gives item 5; mode 2 gives 9 whatever Cycles holds.
std::int32_t EmergencyCyclesItem(C_XKD_EMERGENCY_RECORD& record) {
  const std::int32_t mode = ValueOf(record.Mode);
  if (mode == 0) return 0;
  if (mode == 2) return 9;
  return ValueOf(record.Cycles) + 1;
}

// The reverse of EmergencyCyclesItem: item 5 stores mode 1 and Cycles 4. Items 0 and 1 both store
// Cycles 0, so the mode alone tells them apart.
void StoreEmergencyCyclesItem(C_XKD_EMERGENCY_RECORD& record, std::int32_t item) {
  if (item == 0) {
    record.Mode.Set(0);
    record.Cycles.Set(0);
  } else if (item == 9) {
    record.Mode.Set(2);
    // Not seen on reading back, since mode 2 gives item 9 without a look at Cycles.
    record.Cycles.Set(1);
  } else {
    record.Mode.Set(1);
    record.Cycles.Set(item - 1);
  }
}

// Enabled with gain 3 gives item 4; when disabled, the stored gain is ignored.
std::int32_t EmergencyMicGainItem(C_XKD_EMERGENCY_RECORD& record) {
  if (ValueOf(record.MicGainEnable) == 0) return 0;
  return ValueOf(record.EmerMicGain) + 1;
}

// Items 0 and 1 both store gain 0 and differ only in the enable bit. Choosing 0 therefore loses
// the former gain.
void StoreEmergencyMicGainItem(C_XKD_EMERGENCY_RECORD& record, std::int32_t item) {
  record.MicGainEnable.Set(item == 0 ? 0 : 1);
  record.EmerMicGain.Set(item == 0 ? 0 : item - 1);
}

C_XKD_EMERGENCY_WINDOW::C_XKD_EMERGENCY_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : XkdBlockWindow(owner, command, &EmergencyOf) {
  if (!Ready()) return;
  for (const PageButton& button : kPageButtons) Need(button.name, kModule, __LINE__);
  C_XKD_EMERGENCY_RECORD& record = Private();
  // The revert channel is one of the channels there are now, or none.
  C_CHANNEL_POOL* channels = workingCodeplug.personality.ChannelPool();
  // Without a channel pool the range is 0 to 0, which leaves only the choice of none.
  const std::int32_t channelCount = channels != nullptr ? channels->Count() : 0;
  // The functions of the two mapped rows hold a reference to the private record and not a copy, so
  // that record must live as long as they are used.
  bindings_ = FieldBindings({
      SpinBinding("WFI_XKD_LONG_KEY_DURATION", record.LongKeyPressDuration),
      SpinBinding("WFI_XKD_EMER_TX_TIME", record.TxTime),
      SpinBinding("WFI_XKD_EMER_RX_TIME", record.RxTime),
      MappedChoiceBinding(
          "WFI_XKD_EMER_CYCLES", [&record] { return EmergencyCyclesItem(record); },
          [&record](std::int32_t item) { StoreEmergencyCyclesItem(record, item); }),
      SpinBinding("WFI_XKD_EMER_POLITE_TRY", record.PoliteTry),
      SpinBinding("WFI_XKD_EMER_IMPOLITE_TRY", record.ImpoliteTry),
      CheckBinding("WFI_XKD_EMER_POLITE_FIRST", record.PoliteFirst),
      CheckBinding("WFI_XKD_EMER_ON_OFF", record.OnOffEnable),
      CheckBinding("WFI_XKD_SILENT_EMER", record.SilentEmergency),
      CheckBinding("WFI_XKD_EMER_ACK_ALERT", record.EmerAckAlert),
      CheckBinding("WFI_XKD_EMER_EXIT_ALERT", record.EmerExitAlert),
      CheckBinding("WFI_XKD_EMER_ALARM", record.EmerAlarm),
      CheckBinding("WFI_XKD_EMER_ACTIVATE_ALERT", record.EmerActivateAlert),
      CheckBinding("WFI_XKD_EMER_REVERT_RET", record.RevertReturn),
      SpinBinding("WFI_XKD_ACK_DELAY_DURATION", record.AckDelayDuration),
      ChoiceBinding("WFI_XKD_EMER_SQUELCH", record.Squelch),
      SpinRangeBinding("WFI_XKD_EMER_RVT_CHN", record.RevertChannel, 0, channelCount),
      ChoiceBinding("WFI_XKD_EMER_MIC_SOURCE", record.MicSource),
      MappedChoiceBinding(
          "WFI_XKD_EMER_MIC_GAIN", [&record] { return EmergencyMicGainItem(record); },
          [&record](std::int32_t item) { StoreEmergencyMicGainItem(record, item); }),
      SpinBinding("WFI_XKD_QUEUE_REJECT", record.QueueRejectTime),
  });
  bindings_.Bind(*this, true, kModule, __LINE__);
}

void C_XKD_EMERGENCY_WINDOW::PrepareFields() {
  // As kEvPageBase less the page counted from 0: WFI_XKD_1_NB sends kEvPageBase - 1 and
  // WFI_XKD_3_NB sends kEvPageBase.
  for (const PageButton& button : kPageButtons) MakeSender(button.name, kEvPageBase - button.page);
}

UIW_WINDOW* BuildXkdEmergencyWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command) {
  return new C_XKD_EMERGENCY_WINDOW(mainWindow, command);
}

}  // namespace kvt

#endif
