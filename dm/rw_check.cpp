/*
 * Passes both calls on to the HolderLookup of this context type, so what Set installed decides
 * what Of finds.
 */
#include "dm/rw_check.h"

#include <utility>

namespace kvt {

RadioWideCheckContextLookup SetRadioWideCheckContextLookup(RadioWideCheckContextLookup lookup) {
  return HolderLookup<C_RADIO_WIDE_CHECK_CONTEXT>::Set(std::move(lookup));
}

C_RADIO_WIDE_CHECK_CONTEXT* RadioWideCheckContextOf(C_CODEPLUG_IMAGE* holder) {
  return HolderLookup<C_RADIO_WIDE_CHECK_CONTEXT>::Of(holder);
}

}  // namespace kvt
