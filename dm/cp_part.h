// C_CODEPLUG_PART: the interface of the two halves of a codeplug.
#pragma once
// The interface of the two halves of a codeplug, the personality and the
// radio data.

#include <cstdint>

namespace kvt {

class C_VALIDATION_LOG;

class C_CODEPLUG_PART {
public:
  C_CODEPLUG_PART() = default;
  C_CODEPLUG_PART(const C_CODEPLUG_PART&) = default;
  C_CODEPLUG_PART& operator=(const C_CODEPLUG_PART&) = default;
  virtual ~C_CODEPLUG_PART() = default;

  virtual void UpdateChecksums() = 0;
  // 1 when every check passed.
  virtual std::int16_t Validate(C_VALIDATION_LOG& log, bool notify) = 0;
  virtual std::int16_t Spare() { return 1; }
};

}  // namespace kvt
