// The field-help topic rules both programs share, as tables.

#include <gtest/gtest.h>

#include <vector>

#include "mmi/frame/menu_rules.h"

namespace kvt {
namespace {

TEST(HelpTopics, DerivedNames) {
  EXPECT_EQ(FieldHelpName("WFI_TX_FREQ", "W_PER_CHANNEL"), "HLP_TX_FREQ");
  // The scan window's lists all lead to the one scan topic.
  EXPECT_EQ(FieldHelpName("WFI_SCAN_LIST_3", "LISTS"), "HLPP_SCAN");
  EXPECT_EQ(MapHelpTopic(FieldHelpName("WFI_SCAN_LIST_3", "LISTS")), "HELP_SCAN");
  // Too short to carry a class prefix: no field topic, and nothing read past the end.
  EXPECT_EQ(FieldHelpName("AB", "W_PER_RADIO"), "");
  EXPECT_EQ(FieldHelpName("", "W_PER_RADIO"), "");
  EXPECT_EQ(FieldHelpName("WFI", "W_PER_RADIO"), "HLP");
  EXPECT_EQ(WindowHelpName("W_PER_RADIO"), "HLP_PER_RADIO");
  EXPECT_EQ(WindowHelpName(""), "");
}

TEST(HelpTopics, Qm230Topics) {
  struct Case {
    const char* field;
    const char* object;
    const char* topic;
  };
  for (const Case& c : std::vector<Case>{
           {"WFI_TX_FREQ", "WFI_TX_FREQ", "HLP_TX_FREQUENCY"},
           {"WFI_SCAN_LIST_B", "WFI_SCAN_B", "HLP_SCAN_LIST"},  // cut at "_B"
           {"WFI_SCAN_PRI_A", "WFI_SCAN_A", "HLP_SCAN_PRI"},    // cut at "_A"
           {"WFI_SCAN_START_ALERT", "WFI_SCAN_START_ALERT", "HLP_SCAN_START_ALERT"},
           {"WFI_TONE_K_FREQUENCY", "WFI_TONE_K_FREQUENCY", "HLP_TONE_FREQENCY"},
           {"WFB_RX_AUDIO_1", "WFI_RX_AUDIO", "HLP_RX_AUDIO_OUT"},        // the group's topic
           {"WFI_RX_AUDIO_OUT", "WFI_RX_AUDIO_OUT", "HLP_RX_AUDIO_OUT"},  // a later pair maps back
           {"AB", "AB", ""},
       }) {
    EXPECT_EQ(MapHelpTopicQm230(Qm230FieldTopic(c.field, c.object)), c.topic) << c.field;
  }
}

}  // namespace
}  // namespace kvt
