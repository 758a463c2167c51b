// C_ALERT_CONTROL_BLOCK: the alert control block, which alert tones sound and how loud.
#pragma once
// The alert control block: which alert tones sound, and for each one a volume
// bit. KVTW has 14 alerts at image 335..338; the second model 13 (no group
// call alert) at 374..377, and no dump of them.
//
// Enable bits: the first six alerts in bits 0-5 of the first byte, the rest
// in bits 0-7 of the second; volume bits likewise in the third and fourth
// byte. Each alert also has a pair element over its two bits (0 off, 1 on,
// 2 on with the volume bit set), which is what the alert window edits.

#include <cstdint>
#include <ostream>
#include <vector>

#include "dm/cp_rec.h"
#include "dm/e_alert.h"
#include "dm/e_bf8.h"
#include "platform/variant.h"

namespace kvt {

inline constexpr std::uint16_t kAlertControlAddress = Pick<std::uint16_t>(335, 374);
inline constexpr int kAlertCount = Pick(14, 13);
// Alerts in the first enable (and volume) byte; the others are in the second.
inline constexpr int kAlertsInFirstByte = Pick(6, 5);

// The alert names in alert order (1-based alert k is AlertName(k)); nullptr
// outside 1..kAlertCount.
const char* AlertName(int alert);

class C_ALERT_CONTROL_BLOCK : public C_CODEPLUG_RECORD {
public:
  explicit C_ALERT_CONTROL_BLOCK(C_CODEPLUG_IMAGE* holder);
  // The pair elements point at the block's own bit elements.
  C_ALERT_CONTROL_BLOCK(const C_ALERT_CONTROL_BLOCK&) = delete;
  C_ALERT_CONTROL_BLOCK& operator=(const C_ALERT_CONTROL_BLOCK&) = delete;
  ~C_ALERT_CONTROL_BLOCK() override;

  // IsValid of the pair elements (always valid: every pair value is in range).
  std::int16_t Validate(bool notify) override;
  // No rule: 1.
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;

  // The pair values, alert 1 first, so both bits of each alert are copied.
  void CopyFrom(C_ALERT_CONTROL_BLOCK& source);
  // The enable bits of every alert, then their volume bits, one line each.
  // The second model has no dump: nothing is written there.
  std::ostream& Dump(std::ostream& out);

  // Alert 1..kAlertCount; an alert outside that range gives alert 1.
  C_BF8_ELEMENT& Enable(int alert);
  C_BF8_ELEMENT& Volume(int alert);
  C_ALERT_PAIR_ELEMENT& Pair(int alert);

  // In alert order; always kAlertCount of each.
  std::vector<C_BF8_ELEMENT> EnableBits;
  std::vector<C_BF8_ELEMENT> VolumeBits;
  std::vector<C_ALERT_PAIR_ELEMENT> Pairs;
};

}  // namespace kvt
