// ListSerialDevices: the serial devices present, USB adapters first by their stable names.
#pragma once
// What the configuration dialog offers for a COM port: the USB adapters by
// their /dev/serial/by-id names (which stay the same whichever socket the
// adapter is in), then /dev/ttyUSB*, /dev/ttyACM* and the built-in
// /dev/ttyS* ports.

#include <string>
#include <vector>

namespace kvt {

struct SerialDevice {
  std::string path;    // as the user gives it: "/dev/serial/by-id/usb-...", "/dev/ttyUSB0"
  std::string target;  // a by-id name: the device it points at ("ttyUSB0"); else empty
};

// root replaces "/" for the tests (a folder with dev/ and sys/ of their
// own). /dev/ttyS<n> is listed for n 0..3, the usual devices of COM1 to
// COM4, and for higher n only when the system knows hardware behind it.
std::vector<SerialDevice> ListSerialDevices(const std::string& root = "");

// True when path names something that exists (a link that leads nowhere,
// an adapter that was pulled, does not).
bool SerialDevicePresent(const std::string& path);

}  // namespace kvt
