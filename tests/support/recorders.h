// MessageRecorder, AssertRecorder, FakeMessageTable: test doubles for the hooks.
#pragma once
// Test doubles for the message, assertion and cursor hooks: they record every
// call and answer message boxes from a script.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mmi/frame/c_msg.h"

namespace kvt::test {

struct AssertCall {
  std::string file;
  std::uint16_t line;
  bool operator==(const AssertCall&) const = default;
};

// Records AssertFailed calls while it lives.
class AssertRecorder {
public:
  AssertRecorder();
  ~AssertRecorder();
  AssertRecorder(const AssertRecorder&) = delete;
  AssertRecorder& operator=(const AssertRecorder&) = delete;

  const std::vector<AssertCall>& Calls() const { return calls_; }
  bool Saw(const std::string& file, std::uint16_t line) const;
  void Clear() { calls_.clear(); }

private:
  std::vector<AssertCall> calls_;
  AssertHook previous_;
};

struct BoxCall {
  std::optional<std::string> caption;  // nullopt: the system's default caption
  std::string text;
  bool askOkCancel;
};

// Records message boxes and beeps; answers each box from a queue of answers
// (OK when the queue is empty).
class MessageRecorder {
public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  void Answer(bool ok) { answers_.push_back(ok); }
  // Drops the answers no box has taken yet.
  void ForgetAnswers() { answers_.clear(); }
  const std::vector<BoxCall>& Boxes() const { return boxes_; }
  int Beeps() const { return beeps_; }
  void Clear() {
    boxes_.clear();
    beeps_ = 0;
  }

private:
  std::vector<BoxCall> boxes_;
  std::deque<bool> answers_;
  int beeps_ = 0;
  MessageBoxHook previousBox_;
  BeepHook previousBeep_;
};

// A message table from a map, installed while it lives.
class FakeMessageTable : public C_MESSAGE_TABLE {
public:
  explicit FakeMessageTable(std::map<MessageId, std::string> texts);
  ~FakeMessageTable() override;
  const char* Message(MessageId id, bool useDefault) const override;

private:
  std::map<MessageId, std::string> texts_;
  const C_MESSAGE_TABLE* previous_;
};

}  // namespace kvt::test
