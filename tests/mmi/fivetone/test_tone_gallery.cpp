// Pictures of the 5-tone tone windows for the gallery (a person looks at
// them).

#include <gtest/gtest.h>

#include <string>

#include "mmi/frame/commands.h"
#include "tests/mmi/radiowide/radiowide_fixture.h"

namespace kvt::test {
namespace {

using ToneWindowPictures = RadioWideTest;

TEST_F(ToneWindowPictures, EveryWindow) {
  LoadPlan(2, [](IMAGE& image) {
    // Six group and repeat pairs, one nibble each (0x4B is 4 and 11), then the first acknowledge
    // entry: a delay count of 0x20, channel byte 2 with revert enabled by 0x80, so channel 3 is
    // shown, and telegram 3.
    image.Set(193, {0x4B, 0xAE, 0x12, 0xF0, 0x0F, 0x9C});
    image.Set(928, {0x20, 0x02, 0xD3});
  });
  for (auto [command, name] :
       {std::pair{kCommandSingleTone, "single_tone"}, std::pair{kCommandGroupRedefinition, "group_repeat"},
        std::pair{kCommandAutoAcknowledge, "auto_ack"},
        std::pair{kCommandSignallingStandards, "signalling_standards"}}) {
    UIW_WINDOW* window = OpenWindow(command);
    ASSERT_NE(window, nullptr) << name;
    SaveWindowPicture(window, name);
    // Closed before the next one opens, so a window that ignores Cancel fails under its own name.
    Post(EVT_CANCEL);
    EXPECT_EQ(Open(command), nullptr) << name << " closes on Cancel";
  }
}

}  // namespace
}  // namespace kvt::test
