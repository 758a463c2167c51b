// C_SOFTPOT and its kinds: the radio's alignment values.
#pragma once
// Softpots: the radio's analog alignment values, read from the radio, changed
// live in tuning mode and programmed. Many have one value per tuning point;
// the radio is switched to a point's frequency before the point is read or
// programmed. The layer keeps the radio's current point and tuning mode, so
// that it sends a switch only when something changes.

#include <array>
#include <cstdint>
#include <functional>

#include "dm/e_array.h"  // kTuningPoints
#include "platform/variant.h"

namespace kvt {

class C_RADIO_SERVICE;

struct SOFTPOT_ROW {
  std::int16_t id;
  std::int16_t mode;
  std::int16_t rowFlag;
  std::int16_t min;
  std::int16_t max;
  std::int16_t step;
};

inline constexpr std::int16_t kSoftpotRows = Pick<std::int16_t>(16, 14);
// The rows, ended by id -1.
extern const std::array<SOFTPOT_ROW, kSoftpotRows + 1> softpotTable;

// As a point argument: the current point. As the current point: none.
inline constexpr std::int16_t kCurrentPoint = 7;
inline constexpr std::int16_t kNoTuningPoint = 7;

// The frequency word of tuning point 0..6 as the working codeplug's tuning
// block holds it (big-endian; bit 15 is a flag, the low 15 bits the code the
// radio takes). The data model supplies it.
using TuningPointWordSource = std::function<std::uint16_t(std::int16_t point)>;

// Points the layer at the service object and at the tuning-point words.
void AttachSoftpots(C_RADIO_SERVICE* service, TuningPointWordSource pointWords);
// The same for radioService, with the tuning-point words that the data model
// registered with SetWorkingTuningPoints.
void AttachSoftpots();
void SetWorkingTuningPoints(TuningPointWordSource pointWords);

// The layer's state: current point 0..6 or kNoTuningPoint, and the current
// mode (-1 after a failed start) and level.
std::int16_t CurrentTuningPoint();
std::int16_t CurrentTuningMode();
std::int16_t CurrentTuningLevel();

// The row of an id; false (an assertion) when the table has none, and the
// outputs stay as they were.
bool FindSoftpot(std::int16_t id, std::int16_t& mode, std::int16_t& rowFlag, std::int16_t& min, std::int16_t& max,
                 std::int16_t& step);

// Tuning mode and point 0; 1 when the point was selected.
int StartTuning(std::int16_t flag);

class C_SOFTPOT {
public:
  virtual ~C_SOFTPOT() = default;
  C_SOFTPOT(const C_SOFTPOT&) = delete;
  C_SOFTPOT& operator=(const C_SOFTPOT&) = delete;

  // which: 0 the low value, 1 the high value. point: 0..6, or 7 for the
  // current point.
  virtual std::uint16_t Get(std::int16_t which, std::int16_t point) = 0;
  virtual bool Set(std::int16_t point, std::int16_t which, std::uint16_t value) = 0;
  virtual bool Read(std::int16_t point) = 0;
  virtual bool Program(std::int16_t point) = 0;
  virtual bool SelectPoint(std::int16_t point);
  virtual bool SelectMode();
  virtual bool InRange(std::int16_t point, std::int16_t which, std::uint16_t value);
  virtual std::int16_t GetRange(std::int16_t& outMin, std::int16_t& outMax, std::int16_t& outStep);

  std::int16_t Id() const { return id; }
  std::int16_t Size() const { return size; }
  std::int16_t Mode() const { return mode; }
  std::int16_t Level() const { return level; }
  std::int16_t RowFlag() const { return rowFlag; }
  bool Valid() const { return valid != 0; }

protected:
  C_SOFTPOT(std::int16_t id, std::int16_t size, std::int16_t level);

  // The point a request is for: point 7 is the current point. -1 when there
  // is no such point (an argument out of range, or no current point).
  static std::int16_t ResolvePoint(std::int16_t point);
  static bool CheckWhich(std::int16_t which);

  std::int16_t rowFlag = 0;
  std::int16_t id = 0;
  std::int16_t size = 0;
  std::int16_t mode = 0;
  std::int16_t level = 0;
  std::int16_t min = 0;
  std::int16_t max = 0;
  std::int16_t step = 0;
  std::int16_t valid = 0;
};

class C_SOFTPOT_POINTS : public C_SOFTPOT {
public:
  C_SOFTPOT_POINTS(std::int16_t id, std::int16_t size, std::int16_t level);

  std::uint16_t Get(std::int16_t which, std::int16_t point) override;
  bool Set(std::int16_t point, std::int16_t which, std::uint16_t value) override;
  bool Read(std::int16_t point) override;
  bool Program(std::int16_t point) override;

protected:
  std::uint16_t low[kTuningPoints] = {};
  std::uint16_t high[kTuningPoints] = {};
};

class C_SOFTPOT_SINGLE : public C_SOFTPOT {
public:
  C_SOFTPOT_SINGLE(std::int16_t id, std::int16_t size);

  std::uint16_t Get(std::int16_t which, std::int16_t point) override;
  bool Set(std::int16_t point, std::int16_t which, std::uint16_t value) override;
  bool Read(std::int16_t point) override;
  bool Program(std::int16_t point) override;

private:
  std::uint16_t value = 0;
};

// Shows two values derived from the raw high and low bytes the radio holds:
// low = (50 hi - 48 lo)^2 / 10000 and high = (50 hi - K lo)^2 / 10000.
class C_SOFTPOT_COMPUTED : public C_SOFTPOT_POINTS {
public:
  // K is 18 for kindArgument 2, else 24 (QM230KVT: always 18).
  C_SOFTPOT_COMPUTED(std::int16_t id, std::int16_t size, std::int16_t kindArgument);

  bool Set(std::int16_t point, std::int16_t which, std::uint16_t value) override;
  bool Read(std::int16_t point) override;
  bool Program(std::int16_t point) override;
  bool InRange(std::int16_t point, std::int16_t which, std::uint16_t value) override;

  std::int16_t Factor() const { return factor; }

private:
  std::int16_t factor;
  std::int32_t lowSquare[kTuningPoints] = {};
  std::int32_t highSquare[kTuningPoints] = {};
  std::uint8_t rawHigh[kTuningPoints] = {};
  std::uint8_t rawLow[kTuningPoints] = {};
};

}  // namespace kvt
