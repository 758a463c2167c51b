#pragma once
// Probe objects for the kit's own tests: a window and a field that log every
// event they get (with their name) and can run a handler of the test's.

#include <QLineEdit>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "kit/record.h"
#include "kit/window.h"

namespace kvt::test {

struct Heard {
  std::string who;
  EVENT_TYPE type;
  bool operator==(const Heard&) const = default;
};
using Log = std::vector<Heard>;
inline void PrintTo(const Heard& h, std::ostream* os) { *os << h.who << ":" << h.type; }

// Returns true when it consumed the event (the kit's default is skipped).
using Handler = std::function<bool(UI_WINDOW_OBJECT& self, const UI_EVENT& event, EVENT_TYPE& result)>;

// The stored form of a plain window (or a frame) of width x height cells.
inline UI_RECORD WindowRecord(const char* name, int width, int height, std::uint16_t kitFlags = 0) {
  UI_RECORD r;
  r.classId = kClassWindow;
  r.stringId = name;
  r.kitFlags = kitFlags;
  r.right = static_cast<std::int16_t>(width - 1);
  r.bottom = static_cast<std::int16_t>(height - 1);
  UI_RECORD title;
  title.classId = kClassTitle;
  title.numberId = kNumberIdTitle;
  title.text = name;
  r.children.push_back(title);
  UI_RECORD minimise;
  minimise.classId = kClassMinimizeButton;
  r.children.push_back(minimise);
  return r;
}

const UI_ITEM* CoreObjectTable();

class ProbeWindow : public UIW_WINDOW {
public:
  ProbeWindow(const char* name, Log* log, int width = 20, int height = 6, std::uint16_t kitFlags = 0)
      : UIW_WINDOW(WindowRecord(name, width, height, kitFlags), nullptr, CoreObjectTable(), nullptr), log_(log) {}
  EVENT_TYPE Event(const UI_EVENT& event) override {
    if (log_ != nullptr) log_->push_back({StringId(), event.type});
    EVENT_TYPE result = 0;
    if (handler && handler(*this, event, result)) return result;
    return UIW_WINDOW::Event(event);
  }
  Handler handler;

private:
  Log* log_;
};

class ProbeField : public UI_WINDOW_OBJECT {
public:
  ProbeField(const char* name, Log* log, int left = 1, int top = 1) : log_(log) {
    SetStringId(name);
    SetRegion({static_cast<std::int16_t>(left * 8), static_cast<std::int16_t>(top * 24),
               static_cast<std::int16_t>(left * 8 + 79), static_cast<std::int16_t>(top * 24 + 23)});
    SetPeer(new QLineEdit);
  }
  std::uint16_t ClassId() const override { return kClassString; }
  EVENT_TYPE Event(const UI_EVENT& event) override {
    if (log_ != nullptr) log_->push_back({StringId(), event.type});
    EVENT_TYPE result = 0;
    if (handler && handler(*this, event, result)) return result;
    return UI_WINDOW_OBJECT::Event(event);
  }
  Handler handler;

private:
  Log* log_;
};

}  // namespace kvt::test
