/*
 * Builds the alert control block's bit elements over four image bytes and serves them by 1-based
 * alert number. The constructor makes the enable bits, then the volume bits, then one pair element
 * per alert that points at its two bits, so the bit vectors must not grow or shrink while the
 * pairs live. Checking and copying go through the pairs, while the dump reads the single bits.
 */
#include "dm/alertblk.h"

#include <array>
#include <string>

namespace kvt {
namespace {

constexpr std::int16_t kId = kElementId;

// KVTW's alerts; the second model has the same without GroupCall.
constexpr std::array<const char*, 14> kAllAlerts = {
    "ScanStart",         "ScanPriorityChannel",
    "VolumeSet",         "CallReminder",
    "IndividualCall",    "GroupCall",
    "PowerUp",           "ROMCheckSumError",
    "ButtonError",       "ForcedMonitor",
    "AcceptButtonPress", "HardwareError",
    "TOTPreAlert",       "Monitor",
};
constexpr int kGroupCall = 6;

// Alert k's bit: bits 0.. of the first byte, then bits 0.. of the second.
std::uint16_t BitAddress(std::uint16_t firstByte, int alert) {
  // In KVTW alert 6 is still in the first byte and alert 7 moves to the next: for enable bits that
  // is 335, then 336.
  return static_cast<std::uint16_t>(alert <= kAlertsInFirstByte ? firstByte : firstByte + 1);
}
std::uint16_t BitMaskOf(int alert) {
  // Bit numbers restart at 0 in the second byte. In KVTW alert 7 gives 7 - 1 - 6 = 0, mask 0x01,
  // and alert 14 gives bit 7, mask 0x80.
  const int bit = alert <= kAlertsInFirstByte ? alert - 1 : alert - 1 - kAlertsInFirstByte;
  return static_cast<std::uint16_t>(1u << bit);
}

void Line(std::ostream& out, const std::string& name, C_CODEPLUG_ELEMENT& element) {
  std::string label = name;
  // Pads short names so that the equals signs line up. The size test matters, because resize would
  // cut a name longer than 31 characters.
  if (label.size() < 31) label.resize(31, ' ');
  label += "= ";
  DumpLine(out, label.c_str(), element);
}

}  // namespace

const char* AlertName(int alert) {
  if (alert < 1 || alert > kAlertCount) return nullptr;
  if constexpr (kIsQm230) {
    // Steps over the GroupCall name, which this model lacks: alert 6 becomes 7 and gives PowerUp,
    // and alert 13 becomes 14, the last name.
    if (alert >= kGroupCall) ++alert;
  }
  return kAllAlerts[static_cast<std::size_t>(alert - 1)];
}

C_ALERT_CONTROL_BLOCK::C_ALERT_CONTROL_BLOCK(C_CODEPLUG_IMAGE* holder) {
  const std::uint16_t enableByte = kAlertControlAddress;
  const std::uint16_t volumeByte = static_cast<std::uint16_t>(kAlertControlAddress + 2);
  EnableBits.reserve(kAlertCount);
  VolumeBits.reserve(kAlertCount);
  Pairs.reserve(kAlertCount);
  for (int alert = 1; alert <= kAlertCount; ++alert) {
    EnableBits.emplace_back(holder, BitAddress(enableByte, alert), kId, 0, 1, -1, BitMaskOf(alert));
  }
  for (int alert = 1; alert <= kAlertCount; ++alert) {
    VolumeBits.emplace_back(holder, BitAddress(volumeByte, alert), kId, 0, 1, -1, BitMaskOf(alert));
  }
  // The vectors were reserved: the pairs' pointers to the bits stay good.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kAlertCount); ++i) {
    Pairs.emplace_back(holder, EnableBits[i].Address(), &EnableBits[i], &VolumeBits[i], kId);
  }
}

// Popping from the back also fixes the order within each vector, which std::vector's own
// destructor leaves unspecified.
C_ALERT_CONTROL_BLOCK::~C_ALERT_CONTROL_BLOCK() {
  // In reverse order of construction: the pairs first, they point at the bits.
  while (!Pairs.empty()) Pairs.pop_back();
  while (!VolumeBits.empty()) VolumeBits.pop_back();
  while (!EnableBits.empty()) EnableBits.pop_back();
}

C_BF8_ELEMENT& C_ALERT_CONTROL_BLOCK::Enable(int alert) {
  if (alert < 1 || alert > kAlertCount) alert = 1;
  return EnableBits[static_cast<std::size_t>(alert - 1)];
}

C_BF8_ELEMENT& C_ALERT_CONTROL_BLOCK::Volume(int alert) {
  if (alert < 1 || alert > kAlertCount) alert = 1;
  return VolumeBits[static_cast<std::size_t>(alert - 1)];
}

C_ALERT_PAIR_ELEMENT& C_ALERT_CONTROL_BLOCK::Pair(int alert) {
  if (alert < 1 || alert > kAlertCount) alert = 1;
  return Pairs[static_cast<std::size_t>(alert - 1)];
}

std::int16_t C_ALERT_CONTROL_BLOCK::Validate(bool notify) {
  std::int16_t valid = 1;
  for (C_ALERT_PAIR_ELEMENT& pair : Pairs) {
    // No early exit, so with notify set each invalid pair gets its call, not just the first.
    if (pair.IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

std::int16_t C_ALERT_CONTROL_BLOCK::CrossCheck(C_VALIDATION_LOG&, bool) { return 1; }

void C_ALERT_CONTROL_BLOCK::CopyFrom(C_ALERT_CONTROL_BLOCK& source) {
  if (&source == this) return;
  for (int alert = 1; alert <= kAlertCount; ++alert) Pair(alert).CopyStored(source.Pair(alert));
}

std::ostream& C_ALERT_CONTROL_BLOCK::Dump(std::ostream& out) {
  if constexpr (kIsQm230) return out;
  for (int alert = 1; alert <= kAlertCount; ++alert) {
    // AlertName cannot return nullptr here, since the loop stays in 1..kAlertCount; a std::string
    // must not be built from nullptr.
    Line(out, std::string(AlertName(alert)) + "AlertEnable", Enable(alert));
  }
  for (int alert = 1; alert <= kAlertCount; ++alert) {
    Line(out, std::string(AlertName(alert)) + "AlertVolume", Volume(alert));
  }
  return out;
}

}  // namespace kvt
