// LoadPortsFile, StoreDeviceChoice, ShowPortNotOpened: the program's side of which device a COM port reaches.
#pragma once
// The ports file beside kvt.cfg is read once at start; a device the user
// gives a port in the configuration dialog is used at once and written back.
// A port that does not open is said with its device and what to do.

#include <initializer_list>
#include <string>

#include "mmi/frame/c_msg.h"
#include "platform/comm.h"

namespace kvt {

// Reads the ports file and hands its devices to the comm layer. A file that
// cannot be read is said (the usual devices are used, the file is left as
// it is and never written over in this run).
void LoadPortsFile();
// Writes the device of COM<n> into the ports file; false, with a message
// saying the choice holds only until the program ends, when it cannot be.
bool StoreDeviceChoice(int n, const std::string& path);
// The box for a port that could not be opened: message 51/14 and, after
// the last failed open, which device it was, why, and what to do.
void ShowPortNotOpened(const CommOpenFailure& failure = LastCommOpenFailure());
// A message text of the current table with its placeholders filled by
// arguments in order (empty for a number the table lacks).
std::string FilledMessage(MessageId id, std::initializer_list<std::string> arguments = {});
// The second part of that box alone (empty when nothing is known).
std::string PortFailureText(const CommOpenFailure& failure);

}  // namespace kvt
