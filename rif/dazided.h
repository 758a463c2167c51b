// C_SERIAL_PORT: the serial port as the frame layer sees it.
#pragma once
// The serial port as the frame layer sees it: one driver port (rif/commdrv)
// behind the byte port interface, plus the program's one live port.

#include <cstdint>

#include "rif/byteport.h"
#include "rif/commdrv.h"

namespace kvt {

// flags: the driver port did not open. Sticky: TakeErrors keeps it.
inline constexpr std::uint16_t kPortOpenFailed = 0x80;
// flags: the device went away while open (a USB adapter pulled, the line
// hung up). Sticky until the device is opened again.
inline constexpr std::uint16_t kPortDeviceGone = 0x40;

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

  // A device that has gone is opened again first (at most every
  // kReopenIntervalMs): the next command after it is back goes through.
  int PutByte(std::uint8_t byte) override;
  // kByteDeviceGone, at once, for a device that has gone.
  int GetByte() override;
  std::uint16_t TakeErrors() override;
  // Sleeps in poll() on the device until input arrives or the deadline has
  // passed. A port that did not open sleeps out the deadline; a device that
  // has gone (hang-up) returns at once, and GetByte tells.
  void WaitForByte(Deadline deadline) override;

  static constexpr std::int64_t kReopenIntervalMs = 200;

  // 0 is COM1.
  std::int16_t PortIndex() const { return portIndex_; }
  // The driver port (nullptr only when no cell could be had).
  COMM_PORT* DriverPort() const { return cell ? *cell : nullptr; }

private:
  // Marks the device gone when the driver says so; true when it has.
  bool NoteGone(const COMM_PORT* port);
  // Closes what is left of the driver port and opens the device again.
  void Reopen();
  void SwitchFlowControlOff(COMM_PORT* port);

  // The driver keeps it up to date: nullptr once the record is freed.
  COMM_PORT** cell = nullptr;
  std::int16_t portIndex_ = 0;
  std::int16_t baud_ = 0;
  std::int64_t lastReopen_ = 0;
};

// The program's live serial port; nullptr while none is open. Its owner
// replaces it when the user picks another port and deletes it at the end.
extern C_SERIAL_PORT* serialPort;

}  // namespace kvt
