/*
 * Supplies the dispatcher with pairs of command number and builder function for the 5-tone tone
 * windows. With KVT_VARIANT_KVTW defined there are four pairs; otherwise the list is empty, so a
 * caller looping over it registers nothing.
 */
#include "mmi/fivetone/tone_windows.h"

#include "mmi/frame/commands.h"

#if defined(KVT_VARIANT_KVTW)
#include "mmi/fivetone/w_aa_5t.h"
#include "mmi/fivetone/w_group.h"
#include "mmi/fivetone/w_sigstd.h"
#include "mmi/fivetone/w_tone.h"
#endif

namespace kvt {

const std::vector<std::pair<std::int32_t, WindowBuilder>>& ToneWindowBuilders() {
#if defined(KVT_VARIANT_KVTW)
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. Each lambda states UIW_WINDOW* as its result because it creates a derived class.
  static const std::vector<std::pair<std::int32_t, WindowBuilder>> builders = {
      {kCommandSingleTone,
       [](C_MAIN_WINDOW* owner, std::int32_t command) -> UIW_WINDOW* {
         return new C_SINGLE_TONE_WINDOW(owner, command);
       }},
      {kCommandAutoAcknowledge,
       [](C_MAIN_WINDOW* owner, std::int32_t command) -> UIW_WINDOW* {
         return new C_AUTO_ACK_WINDOW(owner, command);
       }},
      {kCommandGroupRedefinition,
       [](C_MAIN_WINDOW* owner, std::int32_t command) -> UIW_WINDOW* {
         return new C_GROUP_REPEAT_WINDOW(owner, command);
       }},
      {kCommandSignallingStandards,
       [](C_MAIN_WINDOW* owner, std::int32_t command) -> UIW_WINDOW* {
         return new C_SIG_STD_WINDOW(owner, command);
       }},
  };
#else
  static const std::vector<std::pair<std::int32_t, WindowBuilder>> builders;
#endif
  return builders;
}

}  // namespace kvt
