/*
 * Replaces the inherited Get by a GetWith call with fixed arguments.
 */
#include "dm/e_raw16.h"

namespace kvt {

std::int16_t C_RAW16_ELEMENT::Get(std::int32_t& value) { return GetWith(value, false, 0); }

}  // namespace kvt
