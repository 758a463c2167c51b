/*
 * Creates the 5-tone digit windows on the heap for the dispatcher in the KVT_VARIANT_KVTW build,
 * and compiles to builders that return null otherwise. The window headers are included under the
 * same condition, so the window classes are needed only in that build.
 */
#include "mmi/fivetone/fivetone_windows.h"

#if defined(KVT_VARIANT_KVTW)
#include "mmi/fivetone/w_dec_5t.h"
#include "mmi/fivetone/w_enc_5t.h"
#include "mmi/fivetone/w_multca.h"
#include "mmi/fivetone/w_tgmdef.h"
#endif

namespace kvt {

// The QM230 family's window table has no rows for these commands, so its
// dispatcher never calls them.
#if defined(KVT_VARIANT_KVTW)
UIW_WINDOW* BuildDecoderWindow(C_MAIN_WINDOW* owner, std::int32_t command) {
  return new C_DECODER_WINDOW(owner, command);
}
UIW_WINDOW* BuildEncoderWindow(C_MAIN_WINDOW* owner, std::int32_t command) {
  // This constructor takes the command before the owner, the reverse of the other three windows.
  return new C_ENCODER_WINDOW(command, owner);
}
UIW_WINDOW* BuildTelegramWindow(C_MAIN_WINDOW* owner, std::int32_t command) {
  return new C_TELEGRAM_WINDOW(owner, command);
}
UIW_WINDOW* BuildMulticallWindow(C_MAIN_WINDOW* owner, std::int32_t command) {
  return new C_MULTICALL_WINDOW(owner, command);
}
#else
// These bodies keep the declared builders defined in this variant too.
UIW_WINDOW* BuildDecoderWindow(C_MAIN_WINDOW*, std::int32_t) { return nullptr; }
UIW_WINDOW* BuildEncoderWindow(C_MAIN_WINDOW*, std::int32_t) { return nullptr; }
UIW_WINDOW* BuildTelegramWindow(C_MAIN_WINDOW*, std::int32_t) { return nullptr; }
UIW_WINDOW* BuildMulticallWindow(C_MAIN_WINDOW*, std::int32_t) { return nullptr; }
#endif

}  // namespace kvt
