// SignallingTest: a codeplug image with the signalling blocks' check context.
#pragma once
// A codeplug image with the check context the signalling blocks look their
// channels, multicall blocks and encoder sequences up in, and helpers for the
// validation log. The blocks belong to the QM470 family's codeplug only, so
// tests built on this fixture are skipped in the second model's build.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dm/elements.h"
#include "dm/sigcheck.h"
#include "platform/variant.h"
#include "tests/support/recorders.h"

namespace kvt::test {

// The channels, multicall blocks and sequence table a fake personality has.
class FakeSignallingCodeplug : public C_SIGNALLING_CHECK_CONTEXT {
public:
  struct Channel {
    std::int32_t txSignallingIndex = 1;
    std::int32_t rxDkqMode = 1;
  };

  std::uint16_t ChannelCount() override { return static_cast<std::uint16_t>(channels.size()); }
  std::int32_t ChannelTxSignallingIndex(std::uint16_t number) override {
    ++channelReads;
    return InPool(number) ? channels[number - 1u].txSignallingIndex : -1;
  }
  std::int32_t ChannelRxDKQMode(std::uint16_t number) override {
    ++channelReads;
    return InPool(number) ? channels[number - 1u].rxDkqMode : -1;
  }
  C_MULTICALL_BLOCK* MulticallBlock(int configuration) override {
    return configuration == 1 ? multicall1 : configuration == 2 ? multicall2 : nullptr;
  }
  C_ENCODER_SEQUENCE_TABLE* EncoderSequences() override { return sequences; }

  bool InPool(std::uint16_t number) const { return number >= 1 && number <= channels.size(); }

  std::vector<Channel> channels = std::vector<Channel>(1);
  C_MULTICALL_BLOCK* multicall1 = nullptr;
  C_MULTICALL_BLOCK* multicall2 = nullptr;
  C_ENCODER_SEQUENCE_TABLE* sequences = nullptr;
  int channelReads = 0;
};

class SignallingTest : public ::testing::Test {
protected:
  SignallingTest() {
    SetSignallingCheckContextLookup([this](C_CODEPLUG_IMAGE& h) -> C_SIGNALLING_CHECK_CONTEXT* {
      return &h == &holder ? &codeplug : nullptr;
    });
  }
  ~SignallingTest() override { SetSignallingCheckContextLookup({}); }

  C_RAW_DATA& Raw() { return *holder.GetRawData(); }
  void Bytes(std::uint16_t address, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) Raw().SetByte(address++, b);
  }
  std::vector<std::uint8_t> Bytes(std::uint16_t address, std::uint16_t count) {
    std::vector<std::uint8_t> out;
    for (std::uint16_t i = 0; i < count; ++i) out.push_back(Raw().GetByte(address + i));
    return out;
  }
  // Image byte i := (29 i + 7) mod 256 over the whole image.
  void Pattern() {
    for (std::uint32_t i = 0; i < kImageBufferSize; ++i) Raw().SetByte(i, (i * 29u + 7u) & 0xFFu);
  }
  // The message numbers in the log, in order; a severity other than 1
  // shows as "id/severity", integer arguments as ":argument".
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const C_VALIDATION_RECORD& record : log.Records()) {
      std::string text = std::to_string(record.Identifier());
      if (record.Severity() != SEVERITY_ERROR) text += "/" + std::to_string(record.Severity());
      for (const C_VALIDATION_ARGUMENT& argument : record.Arguments().Items()) {
        text += ":" + std::to_string(argument.Integer());
      }
      out.push_back(text);
    }
    return out;
  }
  void ClearLog() { log.Clear(); }

  C_CODEPLUG_IMAGE holder;
  FakeSignallingCodeplug codeplug;
  C_VALIDATION_LOG log;
  AssertRecorder asserts;
};

using Texts = std::vector<std::string>;

// The lines of a text, without their line ends.
inline Texts Lines(const std::string& text) {
  Texts lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
    const std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace kvt::test
