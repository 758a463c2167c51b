/*
 * Checks whether the settings of one channel agree with each other and with the radio-wide,
 * signalling and decoder data passed in the context, and works out the new number of a channel
 * after others were inserted or deleted. CheckChannelRules reads the fields, tests the rules in a
 * fixed order and passes a message to the caller's function for each one broken; it changes no
 * field. RenumberChannel is independent of it and works on plain numbers.
 */
#include "dm/chanrule.h"

#include "dm/channel.h"
#include "dm/fivetone.h"
#include "dm/radwide.h"

namespace kvt {
namespace {

// Only the value 1 counts as on; another non-zero value would be off.
bool On(C_CODEPLUG_ELEMENT& flag) { return flag.Value() == 1; }

bool OneOf(std::int32_t value, std::int32_t a, std::int32_t b) { return value == a || value == b; }

// Button functions that place the three calls, and the GP line functions that
// do the same from an accessory.
constexpr std::int32_t kTalkaroundButton = 8;
// Index k stands for call k + 1 here and in kCallGpLine, so the two arrays must stay in step: call
// 2 is index 1, with button function 3 or GP line function 78.
constexpr std::int32_t kCallButton[3] = {2, 3, 4};
constexpr std::int32_t kCallGpLine[3] = {77, 78, 79};
constexpr std::int32_t kOptionBoardGpLine = 5;

}  // namespace

// Does not stop at the first broken rule, so one channel can give several messages, in the order
// of the numbers at the line ends. The same message can come more than once, as rules 21, 22 and
// 24 share one. report must hold a function: calling an empty std::function throws, and that would
// show only when a rule is broken.
std::int16_t CheckChannelRules(C_CHANNEL_RECORD& c, const CHANNEL_RULE_CONTEXT& context,
                               const std::function<void(std::int16_t message)>& report) {
  bool passed = true;
  // The first argument is true when the rule is broken, not when it is kept.
  auto rule = [&](bool fails, std::int16_t message) {
    if (!fails) return;
    passed = false;
    report(message);
  };

  const bool rxOnly = On(c.RxOnly);
  const std::int32_t txSignalling = c.TxSignallingIndex.Value();
  const std::int32_t rxSignalling = c.RxSignallingIndex.Value();
  const std::int32_t rxSquelch = c.RxSquelch.Value();
  const std::int32_t monitor1 = c.Monitor1Squelch.Value();
  const std::int32_t monitor2 = c.Monitor2Squelch.Value();
  const std::int32_t rxDkqMode = c.RxDKQMode.Value();
  const std::int32_t txInhibitMode = c.TxInhibitMode.Value();
  const std::int32_t keyupMode = c.PTTKeyupMode.Value();
  const std::int32_t autoResetMode = c.AutoResetMode.Value();
  const bool busyLockout = On(c.BusyChannelLockout);
  const bool call[3] = {On(c.Call1Enable), On(c.Call2Enable), On(c.Call3Enable)};
  // Applies only while the transmit signalling index is 0. The call must then be reachable from a
  // button or from a GP line; one of the two is enough.
  auto callHasNoKey = [&](int k) {
    return txSignalling == 0 && call[k] && c.IsButtonFunction(kCallButton[k]) != 1 &&
           c.IsGpLineFunction(kCallGpLine[k]) != 1;
  };

  rule(rxOnly && c.TxDKQMode.Value() != 0, MSG_CHANNEL_RX_ONLY_TX_DKQ);                                    // 1
  rule(On(c.AutoResetTxInhibit) && busyLockout, MSG_CHANNEL_AUTO_RESET_TX_INHIBIT_BUSY_LOCKOUT);           // 2
  rule(On(c.TalkAround) && c.IsButtonFunction(kTalkaroundButton) != 1, MSG_CHANNEL_TALKAROUND_NO_BUTTON);  // 3
  rule(On(c.TalkAround) && c.TxFrequency.Value() == c.RxFrequency.Value(),
       MSG_CHANNEL_TALKAROUND_SAME_FREQUENCY);                                                      // 4
  rule(On(c.ForcedMonitorEnable) && autoResetMode == 0, MSG_CHANNEL_FORCED_MONITOR_NO_AUTO_RESET);  // 5
  rule(OneOf(txInhibitMode, 2, 3) && rxDkqMode == 0, MSG_CHANNEL_TX_INHIBIT_NO_RX_DKQ);             // 6
  rule(OneOf(keyupMode, 1, 2) && rxOnly, MSG_CHANNEL_RX_ONLY_PTT_KEYUP);                            // 7
  rule(On(c.PTTDekeyEnable) && rxOnly, MSG_CHANNEL_RX_ONLY_PTT_DEKEY);                              // 8
  rule(call[0] && rxOnly, MSG_CHANNEL_RX_ONLY_CALL1);                                               // 9
  rule(callHasNoKey(0), MSG_CHANNEL_CALL1_NO_BUTTON);                                               // 10
  rule(call[1] && rxOnly, MSG_CHANNEL_RX_ONLY_CALL2);                                               // 11
  rule(callHasNoKey(1), MSG_CHANNEL_CALL2_NO_BUTTON);                                               // 12
  rule(call[2] && rxOnly, MSG_CHANNEL_RX_ONLY_CALL3);                                               // 13
  rule(callHasNoKey(2), MSG_CHANNEL_CALL3_NO_BUTTON);                                               // 14
  rule(On(c.TalkAround) && rxOnly, MSG_CHANNEL_RX_ONLY_TALKAROUND);                                 // 15
  rule(On(c.AuthorisationRequestEnable) && rxOnly, MSG_CHANNEL_RX_ONLY_AUTHORISATION);              // 16
  rule(On(c.TxTOT) && rxOnly, MSG_CHANNEL_RX_ONLY_TX_TOT);                                          // 17
  rule(On(c.AutoResetDeauthorises) && autoResetMode == 0, MSG_CHANNEL_DEAUTHORISE_NO_AUTO_RESET);   // 18
  rule(On(c.AutoResetDeauthorises) && !On(c.AuthorisationEnable),
       MSG_CHANNEL_DEAUTHORISE_NO_AUTHORISATION);  // 19

  bool anyDecode = false;
  // DecodeEnable counts from 1, hence the loop from 1 to 8. One enabled decoder is enough to
  // satisfy rule 20, and so is a non-zero signalling index in either direction.
  for (int k = 1; k <= kChannelDecoders; ++k) anyDecode = anyDecode || On(c.DecodeEnable(k));
  rule(!anyDecode && rxSignalling == 0 && txSignalling == 0 &&
           (OneOf(rxSquelch, 2, 3) || OneOf(monitor1, 6, 7) || OneOf(monitor2, 6, 7)),
       MSG_CHANNEL_SIGNALLING_SQUELCH_NO_DECODE);                                                        // 20
  rule(OneOf(rxSquelch, 1, 3) && rxDkqMode == 0, MSG_CHANNEL_DKQ_SQUELCH_NO_RX_DKQ);                     // 21
  rule(OneOf(monitor1, 5, 7) && rxDkqMode == 0, MSG_CHANNEL_DKQ_SQUELCH_NO_RX_DKQ);                      // 22
  // The monitor squelch has values 0 to 7 and the receive squelch 0 to 3, so they are matched
  // modulo 4: receive squelch 1 goes with monitor 1 or 5, and 3 goes with 3 or 7. Monitor 0 breaks
  // the rule whatever the receive squelch is.
  rule(busyLockout && !(monitor1 != 0 && rxSquelch == monitor1 % 4), MSG_CHANNEL_BUSY_LOCKOUT_SQUELCH);  // 23
  rule(OneOf(monitor2, 5, 7) && rxDkqMode == 0, MSG_CHANNEL_DKQ_SQUELCH_NO_RX_DKQ);                      // 24
  rule(busyLockout && !(monitor2 != 0 && rxSquelch == monitor2 % 4), MSG_CHANNEL_BUSY_LOCKOUT_SQUELCH);  // 25
  rule(On(c.SideTone) && !(keyupMode != 0 || On(c.PTTDekeyEnable) || call[0] || call[1] || call[2]),
       MSG_CHANNEL_SIDETONE_NO_SIGNALLING);  // 26
  rule(On(c.OptionBoardEnable) && c.IsGpLineFunction(kOptionBoardGpLine) != 1,
       MSG_CHANNEL_OPTION_BOARD_NO_GP_LINE);                                              // 27
  rule(On(c.TOC) && !OneOf(c.TxDKQMode.Value(), 2, 3), MSG_CHANNEL_TOC_TX_DKQ);           // 28
  rule(busyLockout && !OneOf(txInhibitMode, 2, 3), MSG_CHANNEL_BUSY_LOCKOUT_TX_INHIBIT);  // 29
  rule(busyLockout && rxDkqMode == 0, MSG_CHANNEL_BUSY_LOCKOUT_NO_RX_DKQ);                // 30
  rule(busyLockout && !OneOf(rxSquelch, 1, 3), MSG_CHANNEL_BUSY_LOCKOUT_RX_SQUELCH);      // 31
  rule(On(c.KQOverride) && !OneOf(rxSquelch, 1, 3), MSG_CHANNEL_KQ_OVERRIDE_RX_SQUELCH);  // 32
  if (context.checkSignalling) {
    const std::int32_t systems = context.signallingSystems;
    // Indexes are 1-based and 0 is none: with 3 systems, 3 passes and 4 is reported. A pair of 2
    // and 0 passes here but breaks rule 34, which wants both set or both 0.
    rule(txSignalling > systems || rxSignalling > systems, MSG_CHANNEL_SIGNALLING_INDEX_NOT_IN_POOL);  // 33
    rule((txSignalling == 0) != (rxSignalling == 0), MSG_CHANNEL_SIGNALLING_INDEXES_UNPAIRED);         // 34
  }
  // Without radio-wide data, rules 35 and 37 are left out and do not count as broken.
  if (context.radioWide) {
    rule(keyupMode == 3 && context.radioWide->PeriodicIdRepeatTime.Value() == 0,
         MSG_CHANNEL_KEYUP_ID_NO_REPEAT_TIME);  // 35
  }
  if (context.decoders) {
    bool startsAutoReset = false;
    for (std::uint16_t k = 1; k <= kChannelDecoders; ++k) {
      // Decoder records are fetched from 0 while the enable flags count from 1, so k - 1 here
      // belongs to DecodeEnable(k) below. A missing record is passed over.
      C_DECODER_RECORD* decoder = context.decoders->GetRecord(static_cast<std::uint16_t>(k - 1));
      if (decoder && On(c.DecodeEnable(k)) && On(decoder->AutoResetStart)) startsAutoReset = true;
    }
    rule(autoResetMode == 0 && startsAutoReset, MSG_CHANNEL_NO_AUTO_RESET_DECODER_STARTS_IT);  // 36
  }
  // A second test of the same pointer, placed after rule 36 so that messages keep coming in rule
  // order.
  if (context.radioWide) {
    rule(autoResetMode != 0 && context.radioWide->AutoResetTime.Value() == 0,
         MSG_CHANNEL_AUTO_RESET_NO_TIME);  // 37
  }
  rule(rxDkqMode != 0 && (rxSquelch == 2 || monitor1 == 6 || monitor2 == 6), MSG_CHANNEL_RX_DKQ_SQUELCH);  // 38
  return passed ? 1 : 0;
}

// Inserting 2 channels at position 3 turns 3 into 5 and leaves 2 alone. Deleting 2 channels at
// position 3 turns 5 into 3, gives 0 for 3 and 4, which are gone, and leaves 2 alone.
std::int32_t RenumberChannel(std::int32_t v, std::uint16_t position, std::uint16_t count, std::uint16_t operation,
                             std::uint16_t oldCount) {
  // oldCount is the number of channels before the change. A 0, or a number that named no channel
  // then, is returned as it was and not shifted onto a real channel.
  if (v < 1 || v > oldCount) return v;
  if (operation != CHANNELS_INSERTED && operation != CHANNELS_DELETED) return v;
  if (operation == CHANNELS_INSERTED) return v >= position ? v + count : v;
  // limit is the first number after the deleted block. It is tested before position, since numbers
  // beyond the block are also at or above position and would otherwise become 0.
  const std::int32_t limit = position + count;
  if (v >= limit) return v - count;
  if (v >= position) return 0;
  return v;
}

}  // namespace kvt
