/*
 * Edits the emergency settings through a private block that sits between the fields and the
 * working codeplug. LoadData first resets the working block from the saved one, then registers the
 * window and fills the fields; StoreData brings the fields back into the working block only, and
 * Ok carries them on to the saved codeplug. Cancel restores the working block from the saved one.
 * ExchangeAll does the transfer both ways: direction 0 fills the fields, 1 reads them.
 */
#include "mmi/radiowide/emergency_window.h"

#include "dm/c_nbx_co.h"
#include "mmi/fields/c_spin.h"
#include "mmi/frame/commands.h"
#include "mmi/radiowide/radiowide_windows.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
namespace {

// "Cycles" item 8: the mode bit, the radio cycles until reset.
constexpr std::int32_t kCyclesUntilReset = 8;

}  // namespace

C_EMERGENCY_WINDOW::C_EMERGENCY_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : C_EDITOR_WINDOW(owner, command) {
  if (!Ready()) return;
  C_EMERGENCY_BLOCK& working = workingCodeplug.personality.emergency;
  squelch_ = Need("WFI_EMER_SQUELCH", __LINE__);
  secret_ = Need("WFI_EMER_SECRET", __LINE__);
  pulseTone_ = Need("WFI_EMER_PULSE_TONE", __LINE__);
  cycles_ = Need("WFI_EMER_CYCLES", __LINE__);
  encodeSequence_ = Need("WFI_EMER_ENC_SEQ", __LINE__);
  onOff_ = Need("WFI_EMER_ONOFF_ENA", __LINE__);
  micSource_ = Need("WFI_EMER_MIC_SRC", __LINE__);
  micGain_ = Need("WFI_EMER_MIC_GAIN", __LINE__);
  // In this order, which is the tab order.
  UI_WINDOW_OBJECT* placeholder = Need("WFI_EMER_DEBOUNCE_TIME", __LINE__);
  debounce_ = SpinField(MakeIntegerSpin(placeholder, &working.DebounceTime));
  placeholder = Need("WFI_EMER_TX_TIME", __LINE__);
  txTime_ = SpinField(MakeIntegerSpin(placeholder, &working.TxTime));
  placeholder = Need("WFI_EMER_RX_TIME", __LINE__);
  rxTime_ = SpinField(MakeIntegerSpin(placeholder, &working.RxTime));
  for (UI_WINDOW_OBJECT* field : {cycles_, secret_, onOff_, pulseTone_, squelch_, encodeSequence_}) {
    ReinsertChild(field);
  }
  placeholder = Need("WFI_EMER_RVT_CHAN", __LINE__);
  // The range starts at 0 because 0 means no revert channel, and channels count from 1 on screen.
  // With 16 channels the field takes 0 to 16, and 16 is stored as value 15 with the enable set.
  revertChannel_ = SpinField(
      MakeIntegerSpinRange(placeholder, &working.RevertChannel, 0, workingCodeplug.personality.ChannelCount()));
  ReinsertChild(micSource_);
  ReinsertChild(micGain_);
  // The buttons after the fields.
  ReinsertChild(GetOptional("BTN_OK"));
  ReinsertChild(GetOptional("BTN_CANCEL"));
}

C_EMERGENCY_WINDOW::~C_EMERGENCY_WINDOW() = default;

std::int32_t C_EMERGENCY_WINDOW::ExchangeEnabledOption(UI_WINDOW_OBJECT* list, C_CODEPLUG_ELEMENT* value,
                                                       C_CODEPLUG_ELEMENT* enable, std::int16_t direction) {
  // Unlike the radio-wide microphone gain, item 0 zeroes the value too.
  return FieldExchangeEnabledOption(list, value, enable, direction, true);
}

// One list stands for two elements. With special 8, choosing item 8 sets the flag to 1, while item
// 3 clears it and stores 3. On loading, a flag of 1 wins over whatever the value holds, so item 8
// is shown.
std::int32_t C_EMERGENCY_WINDOW::ExchangeSpecialOption(UI_WINDOW_OBJECT* list, C_CODEPLUG_ELEMENT* value,
                                                       C_CODEPLUG_ELEMENT* flag, std::int32_t special,
                                                       std::int16_t direction) {
  if (list == nullptr || value == nullptr || flag == nullptr) return 0;
  std::int32_t n = 0;
  if (direction != 0) {
    // With no item chosen the list counts as item 0, which clears the flag and stores 0.
    if (!ChosenOptionNumber(list, n)) n = 0;
    flag->Set(n == special ? 1 : 0);
    value->Set(n);
    return n;
  }
  std::int32_t set = 0;
  flag->Get(set);
  value->Get(n);
  if (set == 1) n = special;
  SelectOptionItem(list, n);
  return n;
}

std::int32_t C_EMERGENCY_WINDOW::ExchangeEnabledNumber(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* value,
                                                       C_CODEPLUG_ELEMENT* enable, std::int16_t direction) {
  return FieldExchangeEnabledNumber(field, value, enable, direction);
}

void C_EMERGENCY_WINDOW::ExchangeAll(std::int16_t direction) {
  C_EMERGENCY_BLOCK& working = workingCodeplug.personality.emergency;
  // Starting from the working block keeps elements that have no field here: the copy back at the
  // end covers the whole block, and would otherwise overwrite them with old contents.
  block_.CopyFrom(working);
  C_EMERGENCY_BLOCK& b = block_;
  ExchangeOption(squelch_, &b.Squelch, direction);
  ExchangeValue(txTime_, &b.TxTime, direction);
  ExchangeValue(rxTime_, &b.RxTime, direction);
  ExchangeCheck(secret_, &b.SecretEmergency, direction);
  ExchangeCheck(pulseTone_, &b.ToneEnable, direction);
  // Cycles and Mode have to move together, because the until-reset choice lives in Mode and not in
  // the cycle count.
  ExchangeSpecialOption(cycles_, &b.Cycles, &b.Mode, kCyclesUntilReset, direction);
  ExchangeEnabledOption(encodeSequence_, &b.Telegram, &b.EncodeEnable, direction);
  ExchangeEnabledNumber(revertChannel_, &b.RevertChannel, &b.ChannelRevertEnable, direction);
  ExchangeCheck(onOff_, &b.OnOffEnable, direction);
  ExchangeOption(micSource_, &b.MicSource, direction);
  ExchangeValue(debounce_, &b.DebounceTime, direction);
  ExchangeEnabledOption(micGain_, &b.MicGain, &b.MicGainEnable, direction);
  working.CopyFrom(block_);
}

// The working block must be reset before ExchangeAll, which reads from it; in the other order the
// fields would show the dropped edits.
void C_EMERGENCY_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  // Opening drops what was not committed.
  workingCodeplug.personality.emergency.CopyFrom(savedCodeplug.personality.emergency);
  block_.CopyFrom(workingCodeplug.personality.emergency);
  Register();
  ExchangeAll(0);
  PostRedisplay();
}

void C_EMERGENCY_WINDOW::StoreData() { ExchangeAll(1); }

void C_EMERGENCY_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(1);
  workingCodeplug.personality.emergency.CopyFrom(block_);
  // The saved block is taken from the working one, so this has to follow the exchange that brings
  // in the fields.
  savedCodeplug.personality.emergency.CopyFrom(workingCodeplug.personality.emergency);
  PostClose(true);
}

void C_EMERGENCY_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  workingCodeplug.personality.emergency.CopyFrom(savedCodeplug.personality.emergency);
  PostClose(false);
}

UIW_WINDOW* BuildEmergencyWindow(C_MAIN_WINDOW* owner, std::int32_t command) {
  return new C_EMERGENCY_WINDOW(owner, command);
}
#endif

}  // namespace kvt
