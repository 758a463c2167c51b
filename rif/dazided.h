#pragma once
// The serial port as the frame layer sees it: one driver port (rif/commdrv)
// behind the byte port interface, plus the program's one live port.

#include <cstdint>

#include "rif/byteport.h"
#include "rif/commdrv.h"

namespace kvt {

// flags: the driver port did not open. Sticky: TakeErrors keeps it.
inline constexpr std::uint16_t kPortOpenFailed = 0x80;

class C_PORT_DRIVER_BASE : public C_BYTE_PORT {
public:
  virtual ~C_PORT_DRIVER_BASE() = default;

protected:
  std::uint16_t flags = 0;
};

class C_SERIAL_PORT : public C_PORT_DRIVER_BASE {
public:
  // portIndex 0 is COM1. The baud rate is 16-bit and goes to the driver
  // widened with its sign. The line is 8 data bits, no parity, 1 stop bit,
  // without flow control. Test TakeErrors for kPortOpenFailed.
  C_SERIAL_PORT(std::int16_t portIndex, std::int16_t baud);
  ~C_SERIAL_PORT() override;
  C_SERIAL_PORT(const C_SERIAL_PORT&) = delete;
  C_SERIAL_PORT& operator=(const C_SERIAL_PORT&) = delete;

  int PutByte(std::uint8_t byte) override;
  int GetByte() override;
  std::uint16_t TakeErrors() override;
  // Sleeps in poll() on the device until input arrives or the deadline has
  // passed. A port that did not open, or a device that has gone (hang-up),
  // sleeps out the deadline: no byte can come.
  void WaitForByte(Deadline deadline) override;

  // The driver port (nullptr only when no cell could be had).
  COMM_PORT* DriverPort() const { return cell ? *cell : nullptr; }

private:
  COMM_PORT** cell = nullptr;
};

// The program's live serial port; nullptr while none is open. Its owner
// replaces it when the user picks another port and deletes it at the end.
extern C_SERIAL_PORT* serialPort;

}  // namespace kvt
