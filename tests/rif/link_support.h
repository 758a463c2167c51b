// LinkTest, Box: what the link tests share.
#pragma once
// What the link tests share: a simulated radio on its own pseudo-terminal, the
// port the program talks to it through, and message boxes recorded by number.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <cstdlib>

#include "rif/dazided.h"
#include "rif/errrec.h"
#include "rif/qlbp.h"
#include "tests/sim/radiosim.h"
#include "tests/support/recorders.h"

namespace kvt::test {

// The program's own serial port, on COM<n> pointed at the given device.
inline std::unique_ptr<C_SERIAL_PORT> OpenSerialPort(const std::string& device, int com = 1) {
  setenv(("KVT_COM" + std::to_string(com)).c_str(), device.c_str(), 1);
  return std::make_unique<C_SERIAL_PORT>(static_cast<std::int16_t>(com - 1), std::int16_t{9600});
}

struct Box {
  std::string caption;
  std::string text;
  bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Box& box) { return os << box.caption << "/" << box.text; }

// The box of a link message, by its KVTW text number.
inline Box Msg(MessageId kvtwText) { return {std::to_string(kLinkCaption), std::to_string(LinkText(kvtwText))}; }

// A message table whose every text is its own number.
inline std::map<MessageId, std::string> NumberTexts() {
  std::map<MessageId, std::string> texts;
  for (MessageId i = 0; i <= 500; ++i) texts[i] = std::to_string(i);
  return texts;
}

// Appends the check byte: all bytes of a frame add up to 0xFF.
inline std::vector<std::uint8_t> WithCheck(std::vector<std::uint8_t> bytes) {
  unsigned sum = 0;
  for (auto b : bytes) sum += b;
  bytes.push_back(static_cast<std::uint8_t>(0xFF - (sum & 0xFF)));
  return bytes;
}

inline std::int64_t ElapsedMs(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}

class LinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(radio.Ok());
    ASSERT_EQ(port->TakeErrors(), 0) << "the serial port did not open " << radio.SlavePath();
    errorRecord = C_ERROR_RECORD{};
  }

  std::vector<Box> Boxes() const {
    std::vector<Box> out;
    for (const auto& b : recorder.Boxes()) out.push_back({b.caption.value_or("?"), b.text});
    return out;
  }

  sim::RadioSim radio;
  MessageRecorder recorder;
  FakeMessageTable table{NumberTexts()};
  std::unique_ptr<C_SERIAL_PORT> port = OpenSerialPort(radio.SlavePath());
};

}  // namespace kvt::test
