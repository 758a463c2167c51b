/*
 * Puts the version window on the screen, fills its two fields when it loads, and closes it through
 * the event queue.
 */
#include "mmi/frame/startup.h"

#include "kit/wndmgr.h"
#include "mmi/frame/commands.h"

namespace kvt {

C_STARTUP_WINDOW::C_STARTUP_WINDOW() : C_WINDOW("W_STARTUP") {
  if (windowManager == nullptr) return;
  windowManager->Center(this);
  windowManager->Add(this);
}

C_STARTUP_WINDOW::~C_STARTUP_WINDOW() = default;

EVENT_TYPE C_STARTUP_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvLoad: {
      // The base class loads first and its result is returned, so filling the fields does not
      // alter the answer.
      const EVENT_TYPE result = UIW_WINDOW::Event(event);
      // Whatever the layout's fields held: the program's own version and date.
      if (UI_WINDOW_OBJECT* version = Get("WFD_SWVER_NO"))
        version->Information(kInfoSetText, const_cast<char*>(kSoftwareVersion));
      if (UI_WINDOW_OBJECT* date = Get("WFD_SWVER_DATE"))
        date->Information(kInfoSetText, const_cast<char*>(kSoftwareDate));
      return result;
    }
    case EVT_OK: {
      // Queued and not carried out here, since closing deletes this object while its Event is
      // still running.
      UI_EVENT close(kEvClose);
      eventManager->Put(close);
      return event.type;
    }
    default: return UIW_WINDOW::Event(event);
  }
}

std::int32_t C_STARTUP_WINDOW::Spare(std::int16_t, std::int16_t, std::int16_t, std::int16_t) { return 0; }

}  // namespace kvt
