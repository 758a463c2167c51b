/*
 * Opens serial ports through 16-bit Windows style comm calls and hands each out as a record with a
 * table of function pointers for its operations. OpenCommPort lists the record with default
 * operations that mostly answer "not supported" and switches to the working ones once the device
 * is open. A port that failed to open therefore still takes calls, and callers look at its status
 * instead of testing for null. Line errors pile up in the port's data whenever a call fetches
 * them, and timed waits keep calling a yield hook. Closing frees the record; ports still listed at
 * exit are closed then.
 */
#include "rif/commdrv.h"

#include <time.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/clock.h"
#include "platform/msgpump.h"

namespace kvt {
namespace {

// Sizes for ports opened from now on. CommOpenDevice copies them into the port's data, so a later
// change leaves open ports alone.
std::uint16_t inQueueSize = COMM_DEFAULT_QUEUE_SIZE;
std::uint16_t outQueueSize = COMM_DEFAULT_QUEUE_SIZE;
// Head of a singly linked list through COMM_PORT::next, newest first.
COMM_PORT* openPorts = nullptr;
bool exitHookRegistered = false;
CommYieldHook yieldHook = CommPumpMessages;
void* ZeroFilled(std::size_t count, std::size_t size) { return std::calloc(count, size); }
// Blocks from here end in std::free, so a replacement must hand out memory that std::free accepts.
CommAllocator allocator = ZeroFilled;

// Returned when no record can be had; lives in the list like any other but
// is never freed.
COMM_PORT fallbackPort;

// Rates up to this value go into the DCB as numbers. Above it CommSetLine takes just the two codes
// below, so 115200 is refused as a bad rate.
constexpr std::int32_t kHighestPlainBaud = 57600;
constexpr std::int32_t kSpeedCode128k = 0xFF23;
constexpr std::int32_t kSpeedCode256k = 0xFF27;
// Longest pause between two calls of the yield hook in a timed wait.
constexpr std::uint32_t kYieldIntervalMs = 5;
constexpr std::uint32_t kTickMs = 55;

// ---- Lists and records ---------------------------------------------------

bool Listed(const COMM_PORT* port) {
  for (const COMM_PORT* p = openPorts; p != nullptr; p = p->next) {
    if (p == port) return true;
  }
  return false;
}

// Walks the links instead of the records, so the head needs no case of its own. A record that is
// not listed is left as it is, which OpenCommPort relies on when it drops one before listing it.
void Unlink(COMM_PORT* port) {
  for (COMM_PORT** link = &openPorts; *link != nullptr; link = &(*link)->next) {
    if (*link == port) {
      *link = port->next;
      port->next = nullptr;
      return;
    }
  }
}

// The cells that hold a record for its user (CommWatchCell): a record
// freed here must not be reached through them afterwards.
constexpr std::size_t kWatchedCells = 16;
COMM_PORT** watchedCells[kWatchedCells] = {};

// A heap record is freed, while the static fallback is just unlinked and can be listed again. The
// data block is not touched, so the caller must have released it first.
void FreeRecord(COMM_PORT* port) {
  for (COMM_PORT** cell : watchedCells) {
    if (cell != nullptr && *cell == port) *cell = nullptr;
  }
  Unlink(port);
  if (port != &fallbackPort) std::free(port);
}

// Constructs T in memory from the replaceable allocator, or gives null when there is none. The
// block is later freed without a destructor call, so T must not own anything that needs one.
template <typename T>
T* Allocate() {
  void* memory = allocator(1, sizeof(T));
  return memory ? new (memory) T{} : nullptr;
}

// ---- Default operations ----------------------------------------------------

std::int16_t Unsupported(COMM_PORT* port) {
  // Uses the status alone and not port->data, so it also works on records that have no data block.
  port->status = COMM_NOT_SUPPORTED;
  return COMM_NOT_SUPPORTED;
}

std::int16_t DefaultPlain(COMM_PORT* port) { return Unsupported(port); }
std::int16_t DefaultWriteChar(COMM_PORT* port, std::uint8_t) { return Unsupported(port); }
std::int16_t DefaultSetLine(COMM_PORT* port, std::int32_t, char, std::int16_t, std::int16_t) {
  return Unsupported(port);
}
std::int16_t DefaultSwitch(COMM_PORT* port, bool) { return Unsupported(port); }
std::int16_t DefaultWriteBlock(COMM_PORT* port, const std::uint8_t*, std::uint16_t) { return Unsupported(port); }
std::int16_t DefaultReadBlock(COMM_PORT* port, std::uint8_t*, std::uint16_t) { return Unsupported(port); }
std::int16_t DefaultSendBreak(COMM_PORT* port, std::uint16_t) { return Unsupported(port); }

std::int16_t DefaultDumpState(COMM_PORT* port, CommLinePrinter printLine) {
  if (printLine != nullptr) {
    printLine("Port dump not supported for this driver");
    printLine("");
  }
  return Unsupported(port);
}

// Fits the fallback record and ports whose device did not open: there is no handle to close, and
// the data block is already gone.
std::int16_t DefaultClose(COMM_PORT* port) {
  FreeRecord(port);
  return COMM_OK;
}

// The status is sticky: operations set it on failure but do not reset it on success, so an old
// error stays until this call.
std::int16_t DefaultClearStatus(COMM_PORT* port) {
  port->status = COMM_OK;
  return COMM_OK;
}

void InstallDefaults(COMM_PORT_OPERATIONS& ops) {
  ops.ReadChar = DefaultPlain;
  ops.PeekChar = DefaultPlain;
  ops.WriteChar = DefaultWriteChar;
  ops.Close = DefaultClose;
  ops.SetLine = DefaultSetLine;
  ops.SetXonXoffFlow = DefaultSwitch;
  ops.SetRtsCtsFlow = DefaultSwitch;
  ops.SetDtrDsrFlow = DefaultSwitch;
  ops.SetDtrLine = DefaultSwitch;
  ops.SetRtsLine = DefaultSwitch;
  ops.TxQueueFree = DefaultPlain;
  ops.TxQueueCount = DefaultPlain;
  ops.RxQueueFree = DefaultPlain;
  ops.RxQueueCount = DefaultPlain;
  ops.FlushTx = DefaultPlain;
  ops.WriteBlock = DefaultWriteBlock;
  ops.ReadBlock = DefaultReadBlock;
  ops.DumpState = DefaultDumpState;
  ops.SendBreak = DefaultSendBreak;
  ops.ModemLines = DefaultPlain;
  ops.LineErrors = DefaultPlain;
  ops.ClearLineErrors = DefaultPlain;
  ops.Reserved = DefaultPlain;
  ops.ClearStatus = DefaultClearStatus;
}

void CommInitPort(COMM_PORT* port) {
  // One registration is enough, because CommCloseAll empties the whole list.
  if (!exitHookRegistered) {
    exitHookRegistered = true;
    std::atexit(CommCloseAll);
  }
  // Adding a listed record again would turn the list into a ring, and every walk over it could run
  // forever.
  if (!Listed(port)) {
    port->next = openPorts;
    openPorts = port;
  }
  InstallDefaults(port->operations);
}

COMM_PORT* FallbackRecord() {
  COMM_PORT* port = &fallbackPort;
  // Reset only while unlisted: clearing a listed record would wipe its next pointer and cut off
  // the ports behind it.
  if (!Listed(port)) {
    *port = COMM_PORT{};
    CommInitPort(port);
  }
  // Set again on each use, since all opens that run out of memory share this record and an earlier
  // user may have changed it.
  port->data = nullptr;
  port->commId = -1;
  port->portIndex = -1;
  port->status = COMM_NO_MEMORY;
  port->driverKind = COMM_DRIVER_NONE;
  return port;
}

// ---- Helpers of the open operations ------------------------------------

void GatherErrors(COMM_PORT* port, COMSTAT* stat) {
  // The comm services forget errors once they are fetched, so they are ORed into the port's own
  // word and stay there for LineErrors.
  port->data->lineErrors = static_cast<std::uint16_t>(port->data->lineErrors | GetCommError(port->commId, stat));
}

// The call that fills in the queue counts fetches the errors too, which is why even a plain count
// goes through GatherErrors.
COMSTAT QueueState(COMM_PORT* port) {
  COMSTAT stat;
  GatherErrors(port, &stat);
  return stat;
}

// Applies a changed copy of the port's setting; it becomes the port's
// setting only when the device took it.
std::int16_t ApplyDcb(COMM_PORT* port, const DCB& dcb) {
  const std::int16_t result = SetCommState(&dcb);
  if (result < 0) return CommErrorFromWindows(result);
  port->data->dcb = dcb;
  return COMM_OK;
}

// Also leaves a failure in the sticky status, which ApplyDcb alone does not.
std::int16_t ApplyAndStore(COMM_PORT* port, const DCB& dcb) {
  const std::int16_t result = ApplyDcb(port, dcb);
  if (result != COMM_OK) port->status = result;
  return result;
}

std::int16_t CommSetLine(COMM_PORT* port, std::int32_t baud, char parityLetter, std::int16_t dataBits,
                         std::int16_t stopBits) {
  // Works on a copy, so a bad rate, parity or stop bit count returns with the device and the
  // stored setting unchanged.
  DCB dcb = port->data->dcb;
  // For example, -221 passes as below the limit and is masked to 65315, the same value as 0xFF23
  // given as a positive number.
  if (baud <= kHighestPlainBaud || baud == kSpeedCode128k || baud == kSpeedCode256k) {
    // Negative values are speed codes in 16 bits and go in as they stand.
    dcb.BaudRate = static_cast<std::uint16_t>(baud & 0xFFFF);
  } else {
    port->status = COMM_BAD_BAUD;
    return COMM_BAD_BAUD;
  }
  // The device judges the size; one that does not fit the field cannot be
  // right and must not wrap to one that looks right.
  dcb.ByteSize = (dataBits >= 0 && dataBits <= 0xFF) ? static_cast<std::uint8_t>(dataBits) : 0;
  // Either case of the letter will do. The cast is needed because toupper is undefined for most
  // negative values, which a plain char can hold.
  switch (std::toupper(static_cast<unsigned char>(parityLetter))) {
    case 'E': dcb.Parity = EVENPARITY; break;
    case 'M': dcb.Parity = MARKPARITY; break;
    case 'N': dcb.Parity = NOPARITY; break;
    case 'O': dcb.Parity = ODDPARITY; break;
    case 'S': dcb.Parity = SPACEPARITY; break;
    default: port->status = COMM_BAD_PARITY; return COMM_BAD_PARITY;
  }
  switch (stopBits) {
    case 1: dcb.StopBits = ONESTOPBIT; break;
    case 2: dcb.StopBits = TWOSTOPBITS; break;
    default: port->status = COMM_BAD_STOP_BITS; return COMM_BAD_STOP_BITS;
  }
  ApplyAndStore(port, dcb);
  return port->status;
}

// ---- Open operations -------------------------------------------------------

std::int16_t OpenReadBlock(COMM_PORT* port, std::uint8_t* buffer, std::uint16_t n) {
  // ReadComm counts in signed 16 bits. A request for 40000 bytes asks for 32767 and ends as
  // COMM_SHORT_READ even when all of those arrive.
  const auto want = static_cast<std::int16_t>(std::min<std::uint16_t>(n, INT16_MAX));
  const std::int16_t result = ReadComm(port->commId, buffer, want);
  std::uint16_t count;
  if (result > 0) {
    count = static_cast<std::uint16_t>(result);
  } else {
    // A negative result is minus the number of bytes that came in while an error was pending, so
    // they still count. Zero takes this path as well and gives a count of 0.
    count = static_cast<std::uint16_t>(-result);
    GatherErrors(port, nullptr);
  }
  // The caller learns from lastCount how much of the buffer is filled. A short read leaves the
  // status alone, unlike a short write.
  port->lastCount = count;
  return count < n ? COMM_SHORT_READ : COMM_OK;
}

// An empty queue gives 0 and costs no further call; the errors are fetched only on a negative
// result. lastCount is not changed here.
std::int16_t OpenReadChar(COMM_PORT* port) {
  std::uint8_t byte = 0;
  const std::int16_t result = ReadComm(port->commId, &byte, 1);
  if (result == 1) return byte;
  if (result < 0) GatherErrors(port, nullptr);
  return COMM_SHORT_READ;
}

std::int16_t OpenWriteBlock(COMM_PORT* port, const std::uint8_t* buffer, std::uint16_t n) {
  // Only the room in the transmit queue is needed here, and the device is
  // asked for it only when the bytes might not fit; line errors wait in the
  // comm services until someone asks for them (LineErrors, the report).
  const auto wanted = static_cast<std::int16_t>(std::min<int>(n, INT16_MAX));
  // Offering no more than the free room turns a full queue into a short write. With 100 bytes
  // wanted and 30 free, 30 are queued, lastCount is 30 and the caller has to send the other 70
  // later.
  const int room =
      std::min<int>(CommTransmitRoom(port->commId, wanted), static_cast<int>(port->data->outQueueSize));
  const auto want = static_cast<std::int16_t>(std::min(static_cast<int>(wanted), room));
  const std::int16_t result = WriteComm(port->commId, buffer, want);
  std::uint16_t count;
  if (result > 0) {
    count = static_cast<std::uint16_t>(result);
  } else {
    count = static_cast<std::uint16_t>(-result);
    GatherErrors(port, nullptr);
  }
  port->lastCount = count;
  if (count < n) {
    port->status = COMM_SHORT_WRITE;
    return COMM_SHORT_WRITE;
  }
  return COMM_OK;
}

std::int16_t OpenWriteChar(COMM_PORT* port, std::uint8_t byte) { return OpenWriteBlock(port, &byte, 1); }

std::int16_t OpenClose(COMM_PORT* port) {
  // DTR and RTS are dropped while the handle is still valid, so the other end sees the port go
  // away.
  EscapeCommFunction(port->commId, CLRDTR);
  EscapeCommFunction(port->commId, CLRRTS);
  // Kept in a local because the record is gone by the time the result is judged. Memory is
  // released even when the device reports a failure.
  const std::int16_t result = CloseComm(port->commId);
  std::free(port->data);
  port->data = nullptr;
  FreeRecord(port);
  return result < 0 ? CommErrorFromWindows(result) : COMM_OK;
}

std::int16_t OpenSetXonXoffFlow(COMM_PORT* port, bool on) {
  DCB dcb = port->data->dcb;
  dcb.fOutX = on;
  dcb.fInX = on;
  return ApplyAndStore(port, dcb);
}

std::int16_t OpenSetRtsCtsFlow(COMM_PORT* port, bool on) {
  DCB dcb = port->data->dcb;
  dcb.fOutxCtsFlow = on;
  dcb.fRtsflow = on;
  // RTS handshaking needs the line enabled. Switching the handshake off leaves this bit as it was.
  if (on) dcb.fRtsDisable = 0;
  return ApplyAndStore(port, dcb);
}

std::int16_t OpenSetDtrDsrFlow(COMM_PORT* port, bool on) {
  DCB dcb = port->data->dcb;
  dcb.fOutxDsrFlow = on;
  dcb.fDtrflow = on;
  return ApplyAndStore(port, dcb);
}

// A refused change shows neither in the result nor in the status; the stored setting then keeps
// its old value. OpenSetRtsLine works the same way.
std::int16_t OpenSetDtrLine(COMM_PORT* port, bool on) {
  DCB dcb = port->data->dcb;
  dcb.fDtrDisable = !on;
  ApplyDcb(port, dcb);
  return COMM_OK;
}

std::int16_t OpenSetRtsLine(COMM_PORT* port, bool on) {
  DCB dcb = port->data->dcb;
  dcb.fRtsDisable = !on;
  ApplyDcb(port, dcb);
  return COMM_OK;
}

// Free room is the size given at open less the bytes waiting: 4096 with 96 queued gives 4000.
std::int16_t OpenTxQueueFree(COMM_PORT* port) {
  return static_cast<std::int16_t>(port->data->outQueueSize - QueueState(port).cbOutQue);
}
std::int16_t OpenTxQueueCount(COMM_PORT* port) { return static_cast<std::int16_t>(QueueState(port).cbOutQue); }
std::int16_t OpenRxQueueFree(COMM_PORT* port) {
  return static_cast<std::int16_t>(port->data->inQueueSize - QueueState(port).cbInQue);
}
std::int16_t OpenRxQueueCount(COMM_PORT* port) { return static_cast<std::int16_t>(QueueState(port).cbInQue); }

std::int16_t OpenFlushTx(COMM_PORT* port) {
  // Queue 0 is the transmit queue; received bytes stay.
  const std::int16_t result = FlushComm(port->commId, 0);
  if (result >= 0) return COMM_OK;
  port->status = CommErrorFromWindows(result);
  return port->status;
}

// The result of the wait is dropped so that the break ends even when the yield hook cuts the wait
// short. The hook must leave this port open, since its commId is read again afterwards.
std::int16_t OpenSendBreak(COMM_PORT* port, std::uint16_t milliseconds) {
  SetCommBreak(port->commId);
  CommTimedWait(port, milliseconds);
  ClearCommBreak(port->commId);
  return COMM_OK;
}

std::int16_t OpenModemLines(COMM_PORT* port) {
  // Joins the present line levels with the ring events since the last call. GetCommEventMask
  // clears the events it returns, so a ring is reported once.
  int lines = CommModemStatus(port->commId) | GetCommEventMask(port->commId, COMM_RING_EVENTS);
  if (lines & EV_RINGTE) {
    lines |= COMM_RING_ENDED;
  } else {
    // Set or cleared outright, so that this bit depends on EV_RINGTE alone, whatever the modem
    // status had in its place.
    lines &= ~COMM_RING_ENDED;
  }
  return static_cast<std::int16_t>(lines);
}

std::int16_t OpenLineErrors(COMM_PORT* port) {
  // Gathers first so that errors up to this moment are included. Reading does not clear the word;
  // ClearLineErrors does.
  GatherErrors(port, nullptr);
  return static_cast<std::int16_t>(port->data->lineErrors & COMM_LINE_ERROR_BITS);
}

std::int16_t OpenClearLineErrors(COMM_PORT* port) {
  // The errors still waiting in the comm services are cleared as well.
  GatherErrors(port, nullptr);
  port->data->lineErrors = 0;
  return COMM_OK;
}

int Bit(unsigned value, unsigned bit) { return (value & bit) ? 1 : 0; }

// Has side effects: it gathers the pending errors and consumes the ring events, so a ModemLines
// call after a dump no longer shows them.
std::int16_t CommDumpPort(COMM_PORT* port, CommLinePrinter printLine) {
  if (printLine == nullptr) return COMM_OK;
  const COMM_PORT_DATA& d = *port->data;
  const DCB& b = d.dcb;
  char line[200];
  printLine("");
  std::snprintf(line, sizeof line,
                "Port type:  MS Windows  DCB Id: %-2d  BaudRate: %-6d  ByteSize: %1d  Parity: %1d", b.Id,
                b.BaudRate, b.ByteSize, b.Parity);
  printLine(line);
  std::snprintf(line, sizeof line,
                "StopBits: %1d RlsT/O: %-5u  CtsT/O: %-5u  DsrT/O: %-5u  fBinary: %1d  fRtsDis: %1d", b.StopBits,
                unsigned{b.RlsTimeout}, unsigned{b.CtsTimeout}, unsigned{b.DsrTimeout}, b.fBinary, b.fRtsDisable);
  printLine(line);
  std::snprintf(line, sizeof line,
                "Parity: %1d  OutCtsFlow: %1d  OutDsrFlow: %1d  DtrDisable: %1d  OutX: %1d  InX: %1d", b.fParity,
                b.fOutxCtsFlow, b.fOutxDsrFlow, b.fDtrDisable, b.fOutX, b.fInX);
  printLine(line);
  std::snprintf(line, sizeof line,
                "fPeChar: %1d Null: %1d  ChEvt: %1d  DtrFlow: %1d  RtsFlow: %1d  XonChar: %02x  "
                "XoffChar: %02x",
                b.fPeChar, b.fNull, b.fChEvt, b.fDtrflow, b.fRtsflow,
                unsigned{static_cast<unsigned char>(b.XonChar)}, unsigned{static_cast<unsigned char>(b.XoffChar)});
  printLine(line);
  std::snprintf(line, sizeof line,
                "XonLim: %-5u XoffLim: %-5u PeChr: %02x  EofChr: %02x  EvtChr: %02x  TxDelay: %-5u",
                unsigned{b.XonLim}, unsigned{b.XoffLim}, unsigned{static_cast<unsigned char>(b.PeChar)},
                unsigned{static_cast<unsigned char>(b.EofChar)}, unsigned{static_cast<unsigned char>(b.EvtChar)},
                unsigned{b.TxDelay});
  printLine(line);

  const auto errors = static_cast<unsigned>(OpenLineErrors(port));
  const COMSTAT stat = QueueState(port);
  std::snprintf(line, sizeof line, "RX count/free: %5d/%-5d  TX count/free: %5d/%-5d  BREAK/FE/OE/PE: %d%d%d%d",
                stat.cbInQue, d.inQueueSize - stat.cbInQue, stat.cbOutQue, d.outQueueSize - stat.cbOutQue,
                Bit(errors, CE_BREAK), Bit(errors, CE_FRAME), Bit(errors, CE_OVERRUN), Bit(errors, CE_RXPARITY));
  printLine(line);
  // Read after the two calls above, through a reference to the live data, so it holds the errors
  // they have just fetched.
  const unsigned all = d.lineErrors;
  std::snprintf(line, sizeof line, "CE_BREAK:%d  CE_CTSTO:%d  CE_DSRTO:%d  CE_FRAME:%d  CE_MODE:%d CE_OVERRUN:%d",
                Bit(all, CE_BREAK), Bit(all, CE_CTSTO), Bit(all, CE_DSRTO), Bit(all, CE_FRAME), Bit(all, CE_MODE),
                Bit(all, CE_OVERRUN));
  printLine(line);
  const auto modem = static_cast<unsigned>(OpenModemLines(port));
  std::snprintf(line, sizeof line,
                "CE_RLSDTO:%d CE_RXOVER:%d CE_RXPARITY:%d CE_TXFULL:%d  CTS/DSR/RI/CD: %d%d%d%d",
                Bit(all, CE_RLSDTO), Bit(all, CE_RXOVER), Bit(all, CE_RXPARITY), Bit(all, CE_TXFULL),
                Bit(modem, MS_CTS_ON), Bit(modem, MS_DSR_ON), Bit(modem, MS_RING_ON), Bit(modem, MS_RLSD_ON));
  printLine(line);
  std::snprintf(line, sizeof line,
                "CTSHOLD:%d DSRHOLD:%d RLSDHOLD:%d XOFFHOLD:%d XOFFSENT:%d EOF:%d TXIM:%d "
                "8250:%04x",
                Bit(stat.status, CSTF_CTSHOLD), Bit(stat.status, CSTF_DSRHOLD), Bit(stat.status, CSTF_RLSDHOLD),
                Bit(stat.status, CSTF_XOFFHOLD), Bit(stat.status, CSTF_XOFFSENT), Bit(stat.status, CSTF_EOF),
                Bit(stat.status, CSTF_TXIM), unsigned{d.uartWord});
  printLine(line);
  return COMM_OK;
}

// To be installed only when the device is open, because these functions use port->data without a
// test. PeekChar, Reserved and ClearStatus keep their defaults, so PeekChar stays unsupported.
void InstallOpenOperations(COMM_PORT_OPERATIONS& ops) {
  ops.ReadChar = OpenReadChar;
  ops.WriteChar = OpenWriteChar;
  ops.Close = OpenClose;
  ops.SetLine = CommSetLine;
  ops.SetXonXoffFlow = OpenSetXonXoffFlow;
  ops.SetRtsCtsFlow = OpenSetRtsCtsFlow;
  ops.SetDtrDsrFlow = OpenSetDtrDsrFlow;
  ops.SetDtrLine = OpenSetDtrLine;
  ops.SetRtsLine = OpenSetRtsLine;
  ops.TxQueueFree = OpenTxQueueFree;
  ops.TxQueueCount = OpenTxQueueCount;
  ops.RxQueueFree = OpenRxQueueFree;
  ops.RxQueueCount = OpenRxQueueCount;
  ops.FlushTx = OpenFlushTx;
  ops.WriteBlock = OpenWriteBlock;
  ops.ReadBlock = OpenReadBlock;
  ops.DumpState = CommDumpPort;
  ops.SendBreak = OpenSendBreak;
  ops.ModemLines = OpenModemLines;
  ops.LineErrors = OpenLineErrors;
  ops.ClearLineErrors = OpenClearLineErrors;
}

// Opens the device of the record; false (with status set and the data
// block released) when it did not open.
bool CommOpenDevice(COMM_PORT* port) {
  COMM_PORT_DATA& d = *port->data;
  d.inQueueSize = inQueueSize;
  d.outQueueSize = outQueueSize;
  d.lineErrors = 0;
  d.notifyOn = 0;
  d.rxThreshold = 0;
  d.txThreshold = 0;
  d.eventMask = 0;
  d.notifyWindow = 0;
  char name[20];
  // Indexes count from 0 and device names from 1: index 0 opens COM1.
  std::snprintf(name, sizeof name, "COM%d", port->portIndex + 1);
  const std::int16_t id = OpenComm(name, d.inQueueSize, d.outQueueSize);
  if (id < 0) {
    port->status = CommErrorFromWindows(id);
    // Nulling the pointer marks the port as having no device, which EnableNotification and the
    // event functions test for.
    std::free(port->data);
    port->data = nullptr;
    return false;
  }
  port->commId = id;
  // This first call serves to get the address of the event word, whose low byte then goes into the
  // real mask. That mask needs the ring events, or OpenModemLines would not see them.
  d.eventWord = SetCommEventMask(id, 0);
  const std::int8_t pending = d.eventWord ? static_cast<std::int8_t>(*d.eventWord & 0xFF) : 0;
  d.eventWord =
      SetCommEventMask(id, static_cast<std::uint16_t>(COMM_RING_EVENTS | static_cast<std::uint16_t>(pending)));
  // Starting from the device's present setting keeps its values in the fields that neither
  // PrepareDcb nor CommSetLine fills in.
  GetCommState(id, &d.dcb);
  // SetCommState gets no handle, so this field tells it which device is meant.
  d.dcb.Id = static_cast<std::uint8_t>(id);
  return true;
}

// Changes the stored copy only. Nothing reaches the device until CommSetLine applies it, so this
// has to run first.
void PrepareDcb(COMM_PORT_DATA& d) {
  DCB& b = d.dcb;
  b.RlsTimeout = 0;
  b.CtsTimeout = 0;
  b.DsrTimeout = 0;
  b.fBinary = 1;
  b.fRtsDisable = 0;
  b.fParity = 0;
  b.fDtrDisable = 0;
  b.fPeChar = 0;
  b.fNull = 0;
  b.fChEvt = 0;
  b.XonChar = 0x11;
  b.XoffChar = 0x13;
  // With a queue of 4096 both limits are 1024: XOFF goes out when less than that is free, XON when
  // less than that is waiting.
  b.XonLim = static_cast<std::uint16_t>(d.inQueueSize / 4);
  b.XoffLim = static_cast<std::uint16_t>(d.inQueueSize / 4);
  b.PeChar = 0;
  b.EofChar = 0;
  b.EvtChar = 0;
}

void SleepMs(std::uint32_t ms) {
  // The nanoseconds must stay below one second, so 1500 ms becomes 1 s and 500000000 ns. When a
  // signal interrupts the sleep, nanosleep leaves the rest in t and the loop sleeps on.
  timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0) {}
}

// Milliseconds from now to end on the wrapping tick count (0 when passed).
std::uint32_t TicksLeft(std::uint32_t end) {
  // The signed difference survives the wrap: end 16 and now 4294967280 gives 32, while end 100 and
  // now 130 gives -30 and so 0. This holds for waits shorter than 2^31 ms.
  const auto left = static_cast<std::int32_t>(end - CommTicks());
  return left > 0 ? static_cast<std::uint32_t>(left) : 0;
}

}  // namespace

// The given mask replaces the one set at open, ring events included. Window 0 marks notification
// as off but leaves the recorded thresholds and window as they were.
std::int16_t COMM_PORT::EnableNotification(COMM_PORT* port, HWND window, std::uint16_t rxThreshold,
                                           std::uint16_t txThreshold, std::uint16_t eventMask) {
  if (port == nullptr || port->data == nullptr) return COMM_NO_PORT_GIVEN;
  COMM_PORT_DATA& d = *port->data;
  d.eventMask = eventMask;
  d.eventWord = SetCommEventMask(port->commId, eventMask);
  EnableCommNotification(port->commId, window, static_cast<std::int16_t>(rxThreshold),
                         static_cast<std::int16_t>(txThreshold));
  if (window != 0) {
    d.notifyOn = 1;
    d.rxThreshold = rxThreshold;
    d.txThreshold = txThreshold;
    d.notifyWindow = window;
  } else {
    d.notifyOn = 0;
  }
  return COMM_OK;
}

// The result is never null. Whatever the status says, the record belongs to the caller until its
// Close operation is called.
COMM_PORT* OpenCommPort(std::int16_t portIndex, std::int32_t baud, char parityLetter, std::int16_t dataBits,
                        std::int16_t stopBits) {
  COMM_PORT* port = Allocate<COMM_PORT>();
  if (port == nullptr) return FallbackRecord();
  port->data = Allocate<COMM_PORT_DATA>();
  if (port->data == nullptr) {
    FreeRecord(port);
    return FallbackRecord();
  }
  port->portIndex = portIndex;
  port->commId = -1;
  port->driverKind = COMM_DRIVER_WINDOWS;
  // Listed before the device opens, so a port that fails below has its default operations and is
  // found by CommCloseAll.
  CommInitPort(port);
  if (!CommOpenDevice(port)) return port;
  PrepareDcb(*port->data);
  // Called directly because the table still holds DefaultSetLine. A refused setting leaves the
  // device open and shows only in the status.
  CommSetLine(port, baud, parityLetter, dataBits, stopBits);
  InstallOpenOperations(port->operations);
  return port;
}

void CommSetQueueSizes(std::uint16_t inSize, std::uint16_t outSize) {
  inQueueSize = inSize;
  outQueueSize = outSize;
}

// Meant for negative results: zero or a positive value would come out as COMM_OTHER_ERROR, just
// like a code without a case.
std::int16_t CommErrorFromWindows(std::int16_t result) {
  switch (result) {
    case IE_BAUDRATE: return COMM_BAD_BAUD;
    case IE_BYTESIZE: return COMM_BAD_DATA_BITS;
    case IE_HARDWARE: return COMM_NO_HARDWARE;
    case IE_MEMORY: return COMM_NO_MEMORY;
    case IE_OPEN: return COMM_ALREADY_OPEN;
    case IE_BADID: return COMM_NO_SUCH_PORT;
    default: return COMM_OTHER_ERROR;
  }
}

std::uint8_t CommEventByte(COMM_PORT* port) {
  if (port == nullptr || port->data == nullptr || port->data->eventWord == nullptr) return 0;
  // The events as of now: the comm services record them when they look.
  GetCommEventMask(port->commId, 0);
  return static_cast<std::uint8_t>(*port->data->eventWord & 0xFF);
}

std::uint16_t CommTakeEvents(COMM_PORT* port) {
  if (port == nullptr || port->data == nullptr) return 0;
  // The inner call runs first, and just the events it saw are cleared. One of another kind that
  // arrives in between stays for the next call.
  return GetCommEventMask(port->commId, CommEventByte(port));
}

// For example, 18 ticks wait 990 ms. The hook gets no port and its result is ignored, so it cannot
// end this wait early. With n of 0 it is not called at all.
std::uint32_t CommWaitTicks(std::uint16_t n) {
  const std::uint32_t end = CommTicks() + n * kTickMs;
  while (std::uint32_t left = TicksLeft(end)) {
    yieldHook(nullptr);
    SleepMs(std::min(left, kYieldIntervalMs));
  }
  return CommTicks();
}

// A negative result from the hook ends the wait and is passed on. The time left is worked out
// again after the hook, which may itself have used up the rest.
std::int16_t CommTimedWait(COMM_PORT* port, std::uint16_t milliseconds) {
  const std::uint32_t end = CommTicks() + milliseconds;
  while (TicksLeft(end) != 0) {
    const std::int16_t result = yieldHook(port);
    if (result < 0) return result;
    if (const std::uint32_t left = TicksLeft(end)) SleepMs(std::min(left, kYieldIntervalMs));
  }
  return COMM_OK;
}

// Null brings back the message pump. The hook in use before is returned so that the caller can
// restore it.
CommYieldHook CommSetYieldHook(CommYieldHook hook) {
  const CommYieldHook previous = yieldHook;
  yieldHook = hook ? hook : CommPumpMessages;
  return previous;
}

std::int16_t CommPumpMessages(COMM_PORT*) {
  PumpMessages();
  return COMM_OK;
}

std::uint32_t CommTicks() { return GetTickCount(); }

COMM_PORT* CommPortList() { return openPorts; }

// The cell must stay valid until CommForgetCell, because FreeRecord reads and may write through
// it. False means a null cell or that all 16 slots are taken.
bool CommWatchCell(COMM_PORT** cell) {
  if (cell == nullptr) return false;
  // Looked for first, so that registering a cell twice takes one slot and a single CommForgetCell
  // releases it.
  for (COMM_PORT**& slot : watchedCells) {
    if (slot == cell) return true;
  }
  for (COMM_PORT**& slot : watchedCells) {
    if (slot == nullptr) {
      slot = cell;
      return true;
    }
  }
  return false;
}

void CommForgetCell(COMM_PORT** cell) {
  for (COMM_PORT**& slot : watchedCells) {
    if (slot == cell) slot = nullptr;
  }
}

void CommCloseAll() {
  // Takes the head anew each time, since Close frees the record and its next pointer with it.
  while (openPorts != nullptr) {
    COMM_PORT* first = openPorts;
    first->operations.Close(first);
    // A Close that left its record listed must not stall the exit.
    if (openPorts == first) Unlink(first);
  }
}

// Null brings back the zero-filling default; the allocator in use before is returned.
CommAllocator CommSetAllocator(CommAllocator replacement) {
  const CommAllocator previous = allocator;
  allocator = replacement ? replacement : ZeroFilled;
  return previous;
}

}  // namespace kvt
