#include "dm/rw_check.h"

#include <utility>

namespace kvt {
namespace {

RadioWideCheckContextLookup& Lookup() {
  static RadioWideCheckContextLookup lookup;
  return lookup;
}

}  // namespace

RadioWideCheckContextLookup SetRadioWideCheckContextLookup(RadioWideCheckContextLookup lookup) {
  return std::exchange(Lookup(), std::move(lookup));
}

C_RADIO_WIDE_CHECK_CONTEXT* RadioWideCheckContextOf(C_CODEPLUG_IMAGE* holder) {
  if (!holder || !Lookup()) return nullptr;
  return Lookup()(*holder);
}

}  // namespace kvt
