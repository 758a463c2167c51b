// COMM_PORT, OpenCommPort: the serial port driver.
#pragma once
// The serial port driver: plain functions over a port record that carries
// its own table of operations, on the comm services of platform/comm.h. It
// moves bytes between the program and the transmit and receive queues,
// switches flow control and modem lines, keeps line errors, sends a timed
// break and prints a report of a port. It knows nothing about frames.
//
// Every operation is called through the record, with the record first:
//   port->operations.WriteChar(port, 0x55);
// A record whose open failed keeps the default operations, which refuse
// with COMM_NOT_SUPPORTED.

#include <cstddef>
#include <cstdint>

#include "platform/comm.h"

namespace kvt {

// ---- Status codes ----------------------------------------------------------
inline constexpr std::int16_t COMM_OK = 0;
inline constexpr std::int16_t COMM_OTHER_ERROR = -1;
inline constexpr std::int16_t COMM_NO_SUCH_PORT = -2;
inline constexpr std::int16_t COMM_ALREADY_OPEN = -3;
inline constexpr std::int16_t COMM_NO_MEMORY = -5;
inline constexpr std::int16_t COMM_NO_PORT_GIVEN = -7;
inline constexpr std::int16_t COMM_SHORT_READ = -8;  // for one byte: none waiting
inline constexpr std::int16_t COMM_SHORT_WRITE = -9;
inline constexpr std::int16_t COMM_NO_HARDWARE = -14;
inline constexpr std::int16_t COMM_NOT_SUPPORTED = -24;
inline constexpr std::int16_t COMM_BAD_BAUD = -25;
inline constexpr std::int16_t COMM_BAD_PARITY = -26;
inline constexpr std::int16_t COMM_BAD_DATA_BITS = -27;
inline constexpr std::int16_t COMM_BAD_STOP_BITS = -28;

// driverKind of a record filled by this driver, and of the fallback record.
inline constexpr std::int16_t COMM_DRIVER_WINDOWS = 14;
inline constexpr std::int16_t COMM_DRIVER_NONE = -1;

// Queue sizes for OpenComm until CommSetQueueSizes changes them.
inline constexpr std::uint16_t COMM_DEFAULT_QUEUE_SIZE = 1050;

// The events every open port records: ring, and ring trailing edge.
inline constexpr std::uint16_t COMM_RING_EVENTS = EV_RING | EV_RINGTE;

// ModemLines: CTS, DSR, RI, CD in bits 4 to 7; 0x0100 set when the ring
// indicator went off since the last look.
inline constexpr std::int16_t COMM_RING_ENDED = 0x0100;

// The line errors LineErrors reports.
inline constexpr std::uint16_t COMM_LINE_ERROR_BITS = CE_BREAK | CE_FRAME | CE_OVERRUN | CE_RXPARITY;

struct COMM_PORT;

// Prints one line of a port report (without line end).
using CommLinePrinter = void (*)(const char* line);
// Called while the driver waits; given the port, or nullptr. A negative
// result ends the wait.
using CommYieldHook = std::int16_t (*)(COMM_PORT* port);
// Zero-filled memory for count objects of size bytes, or nullptr.
using CommAllocator = void* (*)(std::size_t count, std::size_t size);

struct COMM_PORT_OPERATIONS {
  std::int16_t (*ReadChar)(COMM_PORT* port);
  std::int16_t (*PeekChar)(COMM_PORT* port);
  std::int16_t (*WriteChar)(COMM_PORT* port, std::uint8_t byte);
  std::int16_t (*Close)(COMM_PORT* port);
  std::int16_t (*SetLine)(COMM_PORT* port, std::int32_t baud, char parityLetter, std::int16_t dataBits,
                          std::int16_t stopBits);
  std::int16_t (*SetXonXoffFlow)(COMM_PORT* port, bool on);
  std::int16_t (*SetRtsCtsFlow)(COMM_PORT* port, bool on);
  std::int16_t (*SetDtrDsrFlow)(COMM_PORT* port, bool on);
  std::int16_t (*SetDtrLine)(COMM_PORT* port, bool on);
  std::int16_t (*SetRtsLine)(COMM_PORT* port, bool on);
  std::int16_t (*TxQueueFree)(COMM_PORT* port);
  std::int16_t (*TxQueueCount)(COMM_PORT* port);
  std::int16_t (*RxQueueFree)(COMM_PORT* port);
  std::int16_t (*RxQueueCount)(COMM_PORT* port);
  std::int16_t (*FlushTx)(COMM_PORT* port);
  std::int16_t (*WriteBlock)(COMM_PORT* port, const std::uint8_t* buffer, std::uint16_t n);
  std::int16_t (*ReadBlock)(COMM_PORT* port, std::uint8_t* buffer, std::uint16_t n);
  std::int16_t (*DumpState)(COMM_PORT* port, CommLinePrinter printLine);
  std::int16_t (*SendBreak)(COMM_PORT* port, std::uint16_t milliseconds);
  std::int16_t (*ModemLines)(COMM_PORT* port);
  std::int16_t (*LineErrors)(COMM_PORT* port);
  std::int16_t (*ClearLineErrors)(COMM_PORT* port);
  std::int16_t (*Reserved)(COMM_PORT* port);
  std::int16_t (*ClearStatus)(COMM_PORT* port);
};

// The state of one open device.
struct COMM_PORT_DATA {
  std::uint16_t inQueueSize;
  std::uint16_t outQueueSize;
  DCB dcb;                   // the setting last applied
  std::uint16_t lineErrors;  // CE_ bits gathered since ClearLineErrors
  std::uint16_t* eventWord;  // where the comm services record events
  std::uint16_t uartWord;    // shown by the report; nothing sets it
  std::uint16_t notifyOn;
  std::uint16_t rxThreshold;
  std::uint16_t txThreshold;
  std::uint16_t eventMask;
  HWND notifyWindow;
};

// One open port, or one failed attempt to open one.
struct COMM_PORT {
  COMM_PORT_DATA* data;  // nullptr unless the device is open
  COMM_PORT* next;       // the driver's list of ports
  std::int16_t commId;   // identifier of the open device; -1 when none
  std::int16_t status;   // last error (COMM_ codes), 0 when all is well
  std::int16_t driverKind;
  std::uint16_t lastCount;  // bytes moved by the last block read or write
  std::int16_t portIndex;   // 0 is COM1
  COMM_PORT_OPERATIONS operations;

  // Enables (window not 0) or disables comm notification for the port: 0,
  // or COMM_NO_PORT_GIVEN without a port or for a port whose device is not
  // open.
  static std::int16_t EnableNotification(COMM_PORT* port, HWND window, std::uint16_t rxThreshold,
                                         std::uint16_t txThreshold, std::uint16_t eventMask);
};

// Opens COM<portIndex+1> with a line setting. Never nullptr: test status (0 =
// open and set). A record whose device did not open is listed until it is
// closed or the program ends.
COMM_PORT* OpenCommPort(std::int16_t portIndex, std::int32_t baud, char parityLetter, std::int16_t dataBits,
                        std::int16_t stopBits);

// Queue sizes for later opens.
void CommSetQueueSizes(std::uint16_t inSize, std::uint16_t outSize);

// Maps a negative result of the comm services to a COMM_ code.
std::int16_t CommErrorFromWindows(std::int16_t result);

// The low byte of the port's event word (0 for a port without a device).
std::uint8_t CommEventByte(COMM_PORT* port);
// Returns and clears the events named by the event word's low byte.
std::uint16_t CommTakeEvents(COMM_PORT* port);

// Waits n x 55 ms, calling the yield hook without a port; returns the tick
// count at the end.
std::uint32_t CommWaitTicks(std::uint16_t n);
// Waits the given time, calling the yield hook with the port between looks
// at the tick count: 0 when the time has passed, or the hook's result as
// soon as that is negative.
std::int16_t CommTimedWait(COMM_PORT* port, std::uint16_t milliseconds);
// Replaces the yield hook and returns the one replaced; nullptr restores
// CommPumpMessages.
CommYieldHook CommSetYieldHook(CommYieldHook hook);
// The default yield hook: lets the window system handle what is waiting
// (platform/msgpump.h); returns 0.
std::int16_t CommPumpMessages(COMM_PORT* port);
std::uint32_t CommTicks();

// The first record of the driver's list (nullptr when empty).
COMM_PORT* CommPortList();
// Closes every listed record; the driver runs it at exit.
void CommCloseAll();

// A cell that holds a port record for its user: when the driver frees the
// record (its Close, CommCloseAll), the cell is set to nullptr. False when
// the driver can watch no more cells. CommForgetCell ends the watch.
bool CommWatchCell(COMM_PORT** cell);
void CommForgetCell(COMM_PORT** cell);

// Test seam: where records come from; nullptr restores calloc.
CommAllocator CommSetAllocator(CommAllocator allocator);

}  // namespace kvt
