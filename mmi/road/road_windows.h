#pragma once
// Builders of the windows on the technician's main road (radio transfer,
// radio information, validation log, file dialogs, configuration and serial
// number), as the dispatcher calls them, and the log window's refill.
//
// Each builder gives the window it made or null. A window that failed says
// so through C_WINDOW::loadFailed; the dispatcher then deletes it. The
// windows add themselves to the screen or the main window, which own them.

#include <cstdint>

namespace kvt {

class C_MAIN_WINDOW;
class UIW_WINDOW;

UIW_WINDOW* BuildRadioTransferWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildRadioInfoWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildLogWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildFileDialog(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildConfigWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildSerialNumberWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
// QM230 family: the new-codeplug and radio data-type dialogs.
UIW_WINDOW* BuildNewCodeplugWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildRadioDataTypeWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);

// Refills the validation log window when it is open; nothing otherwise.
void RefillLogWindow();

}  // namespace kvt
