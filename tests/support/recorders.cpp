/*
 * Each double installs itself in its constructor, keeps what was installed before and puts that
 * back in its destructor. Doubles of the same hook therefore have to be destroyed in reverse order
 * of creation, or a destroyed one ends up installed again.
 */
#include "tests/support/recorders.h"

#include <algorithm>

namespace kvt::test {

// The hook captures this object, which is why copying is deleted.
AssertRecorder::AssertRecorder()
    : previous_(SetAssertHook([this](const char* file, std::uint16_t line) {
        calls_.push_back({file ? file : "", line});
      })) {}

AssertRecorder::~AssertRecorder() { SetAssertHook(std::move(previous_)); }

bool AssertRecorder::Saw(const std::string& file, std::uint16_t line) const {
  return std::find(calls_.begin(), calls_.end(), AssertCall{file, line}) != calls_.end();
}

MessageRecorder::MessageRecorder()
    : previousBox_(SetMessageBoxHook([this](const char* caption, const char* text, bool ask) {
        // A null caption is kept as nullopt, distinct from an empty one.
        BoxCall call{caption ? std::optional<std::string>(caption) : std::nullopt, text, ask};
        boxes_.push_back(call);
        if (answers_.empty()) return true;
        bool ok = answers_.front();
        answers_.pop_front();
        return ok;
      })),
      previousBeep_(SetBeepHook([this] { ++beeps_; })) {}

MessageRecorder::~MessageRecorder() {
  SetMessageBoxHook(std::move(previousBox_));
  SetBeepHook(std::move(previousBeep_));
}

FakeMessageTable::FakeMessageTable(std::map<MessageId, std::string> texts)
    : texts_(std::move(texts)), previous_(InstalledMessageTable()) {
  InstallMessageTable(this);
}

FakeMessageTable::~FakeMessageTable() { InstallMessageTable(previous_); }

const char* FakeMessageTable::Message(MessageId id, bool /*useDefault*/) const {
  auto it = texts_.find(id);
  // The pointer belongs to the table's own string and is valid while the table lives.
  return it == texts_.end() ? nullptr : it->second.c_str();
}

}  // namespace kvt::test
