/*
 * Reads, changes and programs the radio's alignment values through one attached service object. A
 * single Layer, shared by the softpot objects, remembers the tuning point, mode and level last
 * acknowledged by the radio, and switches are skipped when they match. Attach the layer and call
 * StartTuning first; then an object must Read successfully before it will Program. Read and
 * Program move the radio to the wanted point themselves, but SelectMode is left to the caller. The
 * points and single kinds send a Set to the radio at once, while the computed kind keeps it in
 * memory until Program converts it to raw bytes.
 */
#include "rif/softpot.h"

#include <array>
#include <cmath>
#include <utility>

#include "mmi/frame/c_msg.h"
#include "rif/errrec.h"
#include "rif/service.h"

namespace kvt {
namespace {

constexpr const char* kModule = "rif/softpot";
constexpr std::uint16_t kAssertUnknownSoftpot = 64;
constexpr std::uint16_t kAssertBadWhich = 131;
constexpr std::uint16_t kAssertBadPoint = 137;
constexpr std::uint16_t kAssertComputedOrder = 402;

constexpr std::uint16_t kFrequencyFlag = 0x8000;

// What the radio was last told, not something read back from it. The initial zeros look like point
// 0 already selected, so StartTuning has to run before SelectPoint can rely on them. pointWords is
// the source in use; workingPointWords is kept aside until AttachSoftpots() without arguments
// takes it over.
struct Layer {
  C_RADIO_SERVICE* service = nullptr;
  TuningPointWordSource pointWords;
  TuningPointWordSource workingPointWords;
  std::int16_t point = 0;
  std::int16_t mode = 0;
  std::int16_t level = 0;
};

Layer& TheLayer() {
  // Built on first use, so it is ready even if another file's static initialisation registers a
  // word source.
  static Layer layer;
  return layer;
}

// A softpot request that the layer refuses before anything is sent.
bool Refuse() {
  errorRecord.Set(kErrorCategoryTuning, kErrorSoftwareFailure);
  return false;
}

// The service object, or nullptr (and the error record says why) before the
// layer has been attached.
C_RADIO_SERVICE* Service() {
  C_RADIO_SERVICE* service = TheLayer().service;
  if (service == nullptr) Refuse();
  return service;
}

std::uint16_t High(std::uint16_t v) { return static_cast<std::uint16_t>(v >> 8); }
std::uint16_t Low(std::uint16_t v) { return static_cast<std::uint16_t>(v & 0xFF); }

}  // namespace

namespace {

using Rows = std::array<SOFTPOT_ROW, kSoftpotRows + 1>;

// Columns are id, mode, rowFlag, min, max and step. The array lengths, 15 and 17, include the end
// row and must equal kSoftpotRows + 1 for the variant; otherwise the initialisation of
// softpotTable does not compile. When adding a row, change both counts and keep id -1 last,
// because FindSoftpot stops there.
template <bool Qm230>
constexpr auto MakeSoftpotTable() {
  if constexpr (Qm230) {
    return std::array<SOFTPOT_ROW, 15>{{{0, 0, 1, 0, 63, 1},
                                        {2, 0, 1, 0, 31, 1},
                                        {3, 0, 1, 0, 63, 1},
                                        {4, 0, 1, 0, 15, 1},
                                        {6, 0, 1, 0, 63, 1},
                                        {7, 0, 0, 0, 15, 1},
                                        {8, 0, 0, 0, 255, 1},
                                        {10, 0, 1, 0, 255, 1},
                                        {11, 0, 1, 0, 127, 1},
                                        {13, 0, 0, 0, 63, 1},
                                        {17, 0, 1, 0, 3700, 1},
                                        {18, 0, 1, 0, 63, 1},
                                        {19, 0, 1, 0, 255, 1},
                                        {20, 0, 1, 0, 63, 1},
                                        {-1, 0, 0, 0, 0, 0}}};
  } else {
    return std::array<SOFTPOT_ROW, 17>{{{0, 0, 1, 0, 63, 1},
                                        {2, 0, 1, 0, 255, 1},
                                        {3, 0, 1, 0, 63, 1},
                                        {4, 0, 1, 0, 127, 1},
                                        {6, 0, 1, 0, 63, 1},
                                        {7, 0, 0, 0, 63, 1},
                                        {8, 0, 0, 0, 255, 1},
                                        {10, 0, 1, 0, 255, 1},
                                        {11, 0, 1, 0, 127, 1},
                                        {13, 0, 0, 0, 63, 1},
                                        {15, 4, 1, 0, 31, 1},
                                        {24, 5, 1, 0, 31, 1},
                                        {17, 0, 1, 0, 3700, 1},
                                        {18, 0, 1, 0, 63, 1},
                                        {19, 0, 1, 0, 255, 1},
                                        {20, 0, 1, 0, 63, 1},
                                        {-1, 0, 0, 0, 0, 0}}};
  }
}

}  // namespace

const std::array<SOFTPOT_ROW, kSoftpotRows + 1> softpotTable = MakeSoftpotTable<kIsQm230>();

// The remembered point, mode and level are kept, so StartTuning must follow before they describe a
// newly attached radio.
void AttachSoftpots(C_RADIO_SERVICE* service, TuningPointWordSource pointWords) {
  TheLayer().service = service;
  TheLayer().pointWords = std::move(pointWords);
}

// Passes a copy, so the registered source survives and can be attached again. A source registered
// later has no effect until the next call.
void AttachSoftpots() { AttachSoftpots(&radioService, TheLayer().workingPointWords); }

void SetWorkingTuningPoints(TuningPointWordSource pointWords) {
  TheLayer().workingPointWords = std::move(pointWords);
}

std::int16_t CurrentTuningPoint() { return TheLayer().point; }
std::int16_t CurrentTuningMode() { return TheLayer().mode; }
std::int16_t CurrentTuningLevel() { return TheLayer().level; }

bool FindSoftpot(std::int16_t id, std::int16_t& mode, std::int16_t& rowFlag, std::int16_t& min, std::int16_t& max,
                 std::int16_t& step) {
  for (const SOFTPOT_ROW* row = softpotTable.data(); row->id != -1; ++row) {
    if (row->id == id) {
      mode = row->mode;
      rowFlag = row->rowFlag;
      min = row->min;
      max = row->max;
      step = row->step;
      return true;
    }
  }
  AssertFailed(kModule, kAssertUnknownSoftpot);
  return false;
}

namespace {

// Sends the frequency of a tuning point; the point becomes current on success.
bool SendPointFrequency(std::int16_t point) {
  Layer& layer = TheLayer();
  // An empty word source is refused here, since calling an empty std::function throws.
  if (layer.service == nullptr || !layer.pointWords) return Refuse();
  // Drops the flag bit and keeps the 15-bit code: 0x9234 becomes 0x1234.
  const auto word = static_cast<std::uint16_t>(layer.pointWords(point) & ~kFrequencyFlag);
  if (!layer.service->SetTuneFrequency(word)) return false;
  // Set only after the acknowledgement, so after a failure the next SelectPoint to this point
  // sends the frequency again.
  layer.point = point;
  return true;
}

}  // namespace

int StartTuning(std::int16_t flag) {
  Layer& layer = TheLayer();
  if (layer.service == nullptr) return Refuse() ? 1 : 0;
  layer.level = 2;
  // With flag 1 an extra byte of 1 is sent; otherwise the request has just mode and level.
  const bool modeSet = layer.service->SetTuneMode(0, 2, flag == 1 ? 1 : kNoExtra) != 0;
  // No table row has mode -1, so after a failure the next SelectMode is sure to send. The failure
  // does not stop the start: the return value depends on the point alone.
  layer.mode = modeSet ? 0 : -1;
  // Sent without comparing with the remembered point, which may be 0 from an earlier session or
  // from initialisation. On failure the point becomes 7, which matches no target 0..6, so the next
  // selection is sent.
  if (!SendPointFrequency(0)) {
    layer.point = kNoTuningPoint;
    return 0;
  }
  return 1;
}

// ---- C_SOFTPOT ----------------------------------------------------------

C_SOFTPOT::C_SOFTPOT(std::int16_t softpotId, std::int16_t valueSize, std::int16_t softpotLevel)
    : id(softpotId), size(valueSize), level(softpotLevel) {
  // For an unknown id the mode and limits stay 0, and InRange then accepts nothing but 0.
  FindSoftpot(id, mode, rowFlag, min, max, step);
}

std::int16_t C_SOFTPOT::ResolvePoint(std::int16_t point) {
  if (point < 0 || point > kCurrentPoint) {
    AssertFailed(kModule, kAssertBadPoint);
    return -1;
  }
  if (point != kCurrentPoint) return point;
  // Before a point has been selected there is no current point to use.
  const std::int16_t current = TheLayer().point;
  // The value 7 means "current" as an argument but "none" in the layer. After a failed
  // StartTuning, asking for point 7 therefore gives -1 without an assertion, whereas 8 asserts
  // above.
  return current >= 0 && current < kTuningPoints ? current : -1;
}

bool C_SOFTPOT::CheckWhich(std::int16_t which) {
  if (which == 0 || which == 1) return true;
  AssertFailed(kModule, kAssertBadWhich);
  return false;
}

bool C_SOFTPOT::SelectPoint(std::int16_t point) {
  const std::int16_t target = ResolvePoint(point);
  if (target < 0) return Refuse();
  // Skips the frame when the radio is already there, which also keeps repeated reads of one point
  // short.
  if (target == TheLayer().point) return true;
  return SendPointFrequency(target);
}

bool C_SOFTPOT::SelectMode() {
  Layer& layer = TheLayer();
  // One request carries both mode and level, so a change in either sends both. The layer takes
  // them over only after the acknowledgement, and a failed switch is tried again next time.
  if (mode == layer.mode && level == layer.level) return true;
  if (layer.service == nullptr) return Refuse();
  if (!layer.service->SetTuneMode(static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(level), kNoExtra)) {
    return false;
  }
  layer.mode = mode;
  layer.level = level;
  return true;
}

bool C_SOFTPOT::InRange(std::int16_t /*point*/, std::int16_t /*which*/, std::uint16_t value) {
  // Both limits are included: a softpot with limits 0 and 3700 takes 3700 but not 3701.
  // C_SOFTPOT_COMPUTED adds a test that does depend on point and which.
  return static_cast<std::uint16_t>(min) <= value && value <= static_cast<std::uint16_t>(max);
}

std::int16_t C_SOFTPOT::GetRange(std::int16_t& outMin, std::int16_t& outMax, std::int16_t& outStep) {
  outMin = min;
  outMax = max;
  outStep = step;
  return step;
}

// ---- C_SOFTPOT_POINTS ---------------------------------------------------

C_SOFTPOT_POINTS::C_SOFTPOT_POINTS(std::int16_t softpotId, std::int16_t valueSize, std::int16_t softpotLevel)
    : C_SOFTPOT(softpotId, valueSize, softpotLevel) {}

std::uint16_t C_SOFTPOT_POINTS::Get(std::int16_t which, std::int16_t point) {
  if (!CheckWhich(which)) return 0;
  const std::int16_t p = ResolvePoint(point);
  // A refused request gives 0, which can also be a real value, so check Valid() first. valid
  // covers the whole object, not one point: points not yet read give their initial 0 once another
  // has been read.
  if (p < 0 || !valid) return 0;
  return which == 0 ? low[p] : high[p];
}

// Works on the current point whatever point is passed, and does not switch the radio; select the
// point beforehand.
bool C_SOFTPOT_POINTS::Set(std::int16_t /*point*/, std::int16_t which, std::uint16_t value) {
  if (!CheckWhich(which) || !valid) return Refuse();
  const std::int16_t p = ResolvePoint(kCurrentPoint);
  C_RADIO_SERVICE* service = Service();
  if (p < 0 || service == nullptr) return Refuse();
  const std::uint16_t byte = Low(value);
  // The radio takes both values in one word, high value in the upper byte, so the unchanged half
  // is sent along. With low 0x20 and high 0x15, a new low of 0x30 sends 0x1530, and a new high of
  // 0x18 sends 0x1820.
  const auto word = static_cast<std::uint16_t>(which == 0 ? (high[p] << 8 | byte) : (byte << 8 | Low(low[p])));
  if (!service->SetSoftpot(id, size, word)) return false;
  if (which == 0) {
    low[p] = byte;
  } else {
    // The high value is held in common: the new one is copied to every point, and programming
    // another point later sends it too. A low value belongs to its own point.
    for (auto& h : high) h = byte;
  }
  return true;
}

bool C_SOFTPOT_POINTS::Read(std::int16_t point) {
  // Set in advance and taken back on each failure path. A failed read thus makes the whole object
  // invalid, though the stored values remain.
  valid = 1;
  std::uint16_t raw = 0;
  const std::int16_t p = ResolvePoint(point);
  C_RADIO_SERVICE* service = Service();
  if (p < 0 || service == nullptr) {
    valid = 0;
    return Refuse();
  }
  if (!SelectPoint(p) || !service->ReadSoftpot(id, size, raw, kNoPoint)) {
    valid = 0;
    return false;
  }
  low[p] = Low(raw);
  high[p] = High(raw);
  return true;
}

bool C_SOFTPOT_POINTS::Program(std::int16_t point) {
  if (!valid) return Refuse();
  const std::int16_t p = ResolvePoint(point);
  C_RADIO_SERVICE* service = Service();
  if (p < 0 || service == nullptr) return Refuse();
  if (!SelectPoint(p)) return false;
  // Sends the values stored for this point, so a point that was never read would be programmed
  // with the initial low of 0.
  const auto word = static_cast<std::uint16_t>(Low(high[p]) << 8 | Low(low[p]));
  return service->ProgramSoftpot(id, size, word) != 0;
}

// ---- C_SOFTPOT_SINGLE ---------------------------------------------------

C_SOFTPOT_SINGLE::C_SOFTPOT_SINGLE(std::int16_t softpotId, std::int16_t valueSize)
    : C_SOFTPOT(softpotId, valueSize, 2) {}

// Gives the last value even after a failed read, and 0 before the first; unlike the points kind it
// does not look at valid.
std::uint16_t C_SOFTPOT_SINGLE::Get(std::int16_t /*which*/, std::int16_t /*point*/) { return value; }

bool C_SOFTPOT_SINGLE::Set(std::int16_t point, std::int16_t /*which*/, std::uint16_t newValue) {
  C_RADIO_SERVICE* service = Service();
  if (!valid || service == nullptr) return Refuse();
  // Here the point argument counts: the radio is moved to it before the value is sent. The object
  // still keeps one value, not one per point.
  if (!SelectPoint(point)) return false;
  if (!service->SetSoftpot(id, size, newValue)) return false;
  value = newValue;
  return true;
}

bool C_SOFTPOT_SINGLE::Read(std::int16_t point) {
  valid = 1;
  std::uint16_t raw = 0;
  C_RADIO_SERVICE* service = Service();
  // The order matters: the service is tested before use, and the point is selected before the read
  // so that the answer belongs to it. Service and SelectPoint leave their own error record, so
  // plain false is enough.
  if (service == nullptr || !SelectPoint(point) || !service->ReadSoftpot(id, size, raw, kNoPoint)) {
    valid = 0;
    return false;
  }
  value = raw;
  return true;
}

bool C_SOFTPOT_SINGLE::Program(std::int16_t point) {
  C_RADIO_SERVICE* service = Service();
  if (!valid || service == nullptr) return Refuse();
  if (!SelectPoint(point)) return false;
  // The one stored value goes to whichever point was asked for, even if it was read at another.
  return service->ProgramSoftpot(id, size, value) != 0;
}

// ---- C_SOFTPOT_COMPUTED -------------------------------------------------

C_SOFTPOT_COMPUTED::C_SOFTPOT_COMPUTED(std::int16_t softpotId, std::int16_t valueSize, std::int16_t kindArgument)
    : C_SOFTPOT_POINTS(softpotId, valueSize, 2),
      factor(kIsQm230 || kindArgument == 2 ? std::int16_t{18} : std::int16_t{24}) {}

// Changes the shown value in memory and sends nothing; the radio sees it only through Program. The
// next successful Read of the point replaces it.
bool C_SOFTPOT_COMPUTED::Set(std::int16_t /*point*/, std::int16_t which, std::uint16_t newValue) {
  if (!CheckWhich(which)) return Refuse();
  const std::int16_t p = ResolvePoint(kCurrentPoint);
  if (p < 0) return Refuse();
  (which == 0 ? low : high)[p] = newValue;
  return true;
}

bool C_SOFTPOT_COMPUTED::Read(std::int16_t point) {
  valid = 1;
  std::uint16_t raw = 0;
  const std::int16_t p = ResolvePoint(point);
  C_RADIO_SERVICE* service = Service();
  if (p < 0 || service == nullptr) {
    valid = 0;
    return Refuse();
  }
  if (!SelectPoint(p) || !service->ReadSoftpot(id, size, raw, kNoPoint)) {
    valid = 0;
    return false;
  }
  const std::int32_t hi = High(raw);
  const std::int32_t lo = Low(raw);
  // With raw bytes hi 200 and lo 50 and factor 24, a is 10000 - 2400 = 7600 and b is 10000 - 1200
  // = 8800. The squares divided by 10000 give low 5776 and high 7744. For byte inputs the squares
  // stay below 163 million, so they fit in 32 bits.
  const std::int32_t a = 50 * hi - 48 * lo;
  const std::int32_t b = 50 * hi - factor * lo;
  lowSquare[p] = a * a;
  highSquare[p] = b * b;
  low[p] = static_cast<std::uint16_t>(lowSquare[p] / 10000);
  high[p] = static_cast<std::uint16_t>(highSquare[p] / 10000);
  // Squaring loses the sign and the division loses the remainder, so the raw bytes cannot always
  // be worked out again from the shown values. Program needs these copies to write an unchanged
  // point back exactly.
  rawHigh[p] = static_cast<std::uint8_t>(hi);
  rawLow[p] = static_cast<std::uint8_t>(lo);
  return true;
}

bool C_SOFTPOT_COMPUTED::Program(std::int16_t point) {
  // Never read: there are no raw bytes to go back to.
  const std::int16_t p = ResolvePoint(point);
  C_RADIO_SERVICE* service = Service();
  if (!valid || p < 0 || service == nullptr) return Refuse();
  const double c = static_cast<double>(high[p]) * 10000.0;
  const double d = static_cast<double>(low[p]) * 10000.0;
  // Values as they were read go back as the bytes they were read from,
  // whatever their order.
  std::uint8_t lo = rawLow[p];
  std::uint8_t hi = rawHigh[p];
  // Compares with the last read, so a value changed and then set back counts as unchanged and the
  // raw bytes are used. A change to either value recalculates both bytes.
  if (low[p] != lowSquare[p] / 10000 || high[p] != highSquare[p] / 10000) {
    if (c < d) {
      // No raw bytes give a high value below the low one; programming
      // anything would put a value in the radio that nobody chose. Equal
      // values come from a low byte of 0.
      AssertFailed(kModule, kAssertComputedOrder);
      return Refuse();
    }
    // The roots are 50 hi - factor lo and 50 hi - 48 lo, so their difference is (48 - factor) lo;
    // the divisor is 24 or 30. With factor 24, low 5776 and high 8281 the roots are 7600 and 9100:
    // lo is 1500 / 24 = 62.5 and hi is (7600 + 3000) / 50 = 212.
    const double exactLo = (std::sqrt(c) - std::sqrt(d)) / (48 - factor);
    const double exactHi = (std::sqrt(d) + 48 * exactLo) / 50;
    // Values whose raw bytes do not fit in a byte are refused, not cut.
    if (!(exactLo >= 0 && exactLo < 256 && exactHi >= 0 && exactHi < 256)) return Refuse();
    // The casts drop the fraction, so 62.5 goes out as 62. hi was worked out from the uncut lo,
    // which keeps that error out of it.
    lo = static_cast<std::uint8_t>(exactLo);
    hi = static_cast<std::uint8_t>(exactHi);
  }
  // Switched only once the bytes are settled, so a refused value leaves the radio on its present
  // point.
  if (!SelectPoint(p)) return false;
  // The same layout as Read splits: hi in the upper byte. For 62 and 212 the word is 54334.
  return service->ProgramSoftpot(id, size, static_cast<std::uint16_t>(lo + 256 * hi)) != 0;
}

bool C_SOFTPOT_COMPUTED::InRange(std::int16_t point, std::int16_t which, std::uint16_t value) {
  if (!C_SOFTPOT::InRange(point, which, value)) return false;
  const std::int16_t p = ResolvePoint(point);
  if (p < 0) return false;
  // The low value must stay strictly below the high one held for the point. With low 2000 and high
  // 3000, a new low may reach 2999 and a new high must be at least 2001. Equal values fail here,
  // although Program can convert them.
  if (which == 0) return value < high[p];
  if (which == 1) return value > low[p];
  return false;
}

}  // namespace kvt
