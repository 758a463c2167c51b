// OpenComm, ReadComm, WriteComm and the other comm services, on Linux terminals.
#pragma once
// The serial communication services the radio link is written against, on
// Linux terminals (termios). Ports are named "COM1" to "COM9". The device
// COM<n> reaches is, first to last: one chosen during this run
// (SetCommDevice), the environment variable KVT_COM<n> when set and not
// empty, the program's ports file (SetCommDevice at start-up), else
// /dev/ttyS<n-1>. Identifier n-1 belongs to COM<n> while it is open.
//
// Widths and results follow the 16-bit services: identifiers, counts and
// results are 16-bit, failures are the negative IE_ codes below, line errors
// the CE_ bits. Every port is opened non-blocking and for exclusive use: no
// other program (TIOCEXCL) and no other instance of this one (an exclusive
// flock) can open it while it is ours. The queue sizes given to OpenComm are
// honoured as limits: WriteComm never has more than the transmit queue size
// waiting in the device, and GetCommError never reports more than the receive
// queue size waiting.

#include <cstdint>
#include <functional>
#include <string>

namespace kvt {

// ---- Open results ---------------------------------------------------------
inline constexpr std::int16_t IE_BADID = -1;  // no such port (or not a serial device)
inline constexpr std::int16_t IE_OPEN = -2;   // already open, here or by another program
inline constexpr std::int16_t IE_NOPEN = -3;  // the identifier is not open
inline constexpr std::int16_t IE_MEMORY = -4;
inline constexpr std::int16_t IE_DEFAULT = -5;    // refused for another reason (also: no permission)
inline constexpr std::int16_t IE_HARDWARE = -10;  // the device does not respond
inline constexpr std::int16_t IE_BYTESIZE = -11;
inline constexpr std::int16_t IE_BAUDRATE = -12;

// ---- Line-error bits of GetCommError ------------------------------------
inline constexpr std::uint16_t CE_RXOVER = 0x0001;
inline constexpr std::uint16_t CE_OVERRUN = 0x0002;
inline constexpr std::uint16_t CE_RXPARITY = 0x0004;
inline constexpr std::uint16_t CE_FRAME = 0x0008;
inline constexpr std::uint16_t CE_BREAK = 0x0010;
inline constexpr std::uint16_t CE_CTSTO = 0x0020;
inline constexpr std::uint16_t CE_DSRTO = 0x0040;
inline constexpr std::uint16_t CE_RLSDTO = 0x0080;
inline constexpr std::uint16_t CE_TXFULL = 0x0100;
// The device has gone (a USB adapter pulled, the line hung up): reported by
// every GetCommError from the failed read or write on, until the port is
// closed. Nothing more can be sent or received through it.
inline constexpr std::uint16_t CE_IOE = 0x0400;
inline constexpr std::uint16_t CE_MODE = 0x8000;  // also: the identifier is not open

// ---- Events of SetCommEventMask / GetCommEventMask ----------------------
inline constexpr std::uint16_t EV_RXCHAR = 0x0001;
inline constexpr std::uint16_t EV_TXEMPTY = 0x0004;
inline constexpr std::uint16_t EV_CTS = 0x0008;
inline constexpr std::uint16_t EV_DSR = 0x0010;
inline constexpr std::uint16_t EV_RLSD = 0x0020;
inline constexpr std::uint16_t EV_BREAK = 0x0040;
inline constexpr std::uint16_t EV_ERR = 0x0080;
inline constexpr std::uint16_t EV_RING = 0x0100;
inline constexpr std::uint16_t EV_RINGTE = 0x2000;  // ring indicator went off

// ---- Modem status byte of CommModemStatus -------------------------------
inline constexpr std::uint8_t MS_CTS_ON = 0x10;
inline constexpr std::uint8_t MS_DSR_ON = 0x20;
inline constexpr std::uint8_t MS_RING_ON = 0x40;
inline constexpr std::uint8_t MS_RLSD_ON = 0x80;

// ---- EscapeCommFunction ---------------------------------------------------
inline constexpr std::int16_t SETXOFF = 1;
inline constexpr std::int16_t SETXON = 2;
inline constexpr std::int16_t SETRTS = 3;
inline constexpr std::int16_t CLRRTS = 4;
inline constexpr std::int16_t SETDTR = 5;
inline constexpr std::int16_t CLRDTR = 6;
inline constexpr std::int16_t RESETDEV = 7;

// ---- Line setting ---------------------------------------------------------
inline constexpr std::uint8_t NOPARITY = 0;
inline constexpr std::uint8_t ODDPARITY = 1;
inline constexpr std::uint8_t EVENPARITY = 2;
inline constexpr std::uint8_t MARKPARITY = 3;
inline constexpr std::uint8_t SPACEPARITY = 4;
inline constexpr std::uint8_t ONESTOPBIT = 0;
inline constexpr std::uint8_t ONE5STOPBITS = 1;  // only with 5 data bits
inline constexpr std::uint8_t TWOSTOPBITS = 2;

// The device control block: the whole line setting of one port. Flags are 0
// or 1. What a terminal cannot do is refused by SetCommState rather than
// silently ignored: DTR/DSR flow control and speeds termios has no code for.
// Timeouts, fPeChar/PeChar, fNull, fChEvt/EvtChar, EofChar and TxDelay are
// kept as given and have no effect on a terminal.
struct DCB {
  std::uint8_t Id = 0;
  std::uint16_t BaudRate = 0;  // bits per second
  std::uint8_t ByteSize = 8;   // 5..8
  std::uint8_t Parity = NOPARITY;
  std::uint8_t StopBits = ONESTOPBIT;
  std::uint16_t RlsTimeout = 0;
  std::uint16_t CtsTimeout = 0;
  std::uint16_t DsrTimeout = 0;
  std::uint8_t fBinary = 1;
  std::uint8_t fRtsDisable = 0;  // 1: RTS held off
  std::uint8_t fParity = 0;      // 1: check the parity of received bytes
  std::uint8_t fOutxCtsFlow = 0;
  std::uint8_t fOutxDsrFlow = 0;
  std::uint8_t fDtrDisable = 0;  // 1: DTR held off
  std::uint8_t fOutX = 0;        // XON/XOFF on what we send
  std::uint8_t fInX = 0;         // XON/XOFF on what we receive
  std::uint8_t fPeChar = 0;
  std::uint8_t fNull = 0;
  std::uint8_t fChEvt = 0;
  std::uint8_t fDtrflow = 0;
  std::uint8_t fRtsflow = 0;
  char XonChar = 0x11;
  char XoffChar = 0x13;
  std::uint16_t XonLim = 0;
  std::uint16_t XoffLim = 0;
  char PeChar = 0;
  char EofChar = 0;
  char EvtChar = 0;
  std::uint16_t TxDelay = 0;
};

// Status bits of COMSTAT.
inline constexpr std::uint8_t CSTF_CTSHOLD = 0x01;
inline constexpr std::uint8_t CSTF_DSRHOLD = 0x02;
inline constexpr std::uint8_t CSTF_RLSDHOLD = 0x04;
inline constexpr std::uint8_t CSTF_XOFFHOLD = 0x08;
inline constexpr std::uint8_t CSTF_XOFFSENT = 0x10;
inline constexpr std::uint8_t CSTF_EOF = 0x20;
inline constexpr std::uint8_t CSTF_TXIM = 0x40;

struct COMSTAT {
  std::uint8_t status = 0;     // CSTF_ bits
  std::uint16_t cbInQue = 0;   // bytes received and not yet read
  std::uint16_t cbOutQue = 0;  // bytes queued and not yet sent
};

// A window handle for comm notification. There is no window system below
// this layer; the handle is kept for the caller.
using HWND = std::uint16_t;

// Opens "COM1".."COM9" with the given queue sizes: the identifier (0..8), or
// IE_BADID (no such port, not a terminal), IE_OPEN (in use), IE_MEMORY,
// IE_DEFAULT (no permission, or refused otherwise), IE_HARDWARE (the device
// does not respond). Every failure is also described in plain words through
// the diagnostic hook. The line is put into raw mode and keeps its speed
// until SetCommState.
std::int16_t OpenComm(const char* name, std::uint16_t inQueueSize, std::uint16_t outQueueSize);
// 0, or IE_NOPEN.
std::int16_t CloseComm(std::int16_t id);
// Reads what is waiting, at most n bytes, without waiting: the count (0 when
// nothing waits), or minus the count when the device failed. A device that
// has gone may give 0 as well: CommDeviceGone tells.
std::int16_t ReadComm(std::int16_t id, void* buffer, std::int16_t n);
// Queues at most n bytes without waiting: the count, or minus the count when
// fewer than n fitted into the transmit queue (CE_TXFULL) or the device
// failed.
std::int16_t WriteComm(std::int16_t id, const void* buffer, std::int16_t n);
// Applies a line setting to the port dcb.Id: 0, or IE_NOPEN, IE_BAUDRATE,
// IE_BYTESIZE, IE_DEFAULT (parity, stop bits or flow control the device
// cannot do, or the device refused the setting).
std::int16_t SetCommState(const DCB* dcb);
// The setting last applied (at open: the one the device had): 0 or IE_NOPEN.
std::int16_t GetCommState(std::int16_t id, DCB* dcb);
// The line errors since the last call (CE_ bits), clearing them, and when
// stat is given the queue levels. An identifier that is not open gives
// CE_MODE.
std::uint16_t GetCommError(std::int16_t id, COMSTAT* stat);
// Discards the transmit (queue 0) or receive (queue 1) queue: 0, IE_NOPEN or
// IE_DEFAULT.
std::int16_t FlushComm(std::int16_t id, std::int16_t queue);
// Sets the events to record and returns where they are recorded (nullptr when
// the identifier is not open). The word stays valid until the port closes.
std::uint16_t* SetCommEventMask(std::int16_t id, std::uint16_t mask);
// Returns the recorded events in mask and clears them.
std::uint16_t GetCommEventMask(std::int16_t id, std::uint16_t mask);
// Keeps the window and the queue levels for notification: true, or false
// when the identifier is not open.
bool EnableCommNotification(std::int16_t id, HWND window, std::int16_t rxThreshold, std::int16_t txThreshold);
// One of the functions above: 0, or -1 for an unknown function or identifier
// or a device that refused. Modem lines that the device does not have (a
// pseudo-terminal) are not a failure.
std::int32_t EscapeCommFunction(std::int16_t id, std::int16_t function);
// Starts and ends a break on the line: 0 or IE_NOPEN.
std::int16_t SetCommBreak(std::int16_t id);
std::int16_t ClearCommBreak(std::int16_t id);
// Puts one byte back to be read first: 0, or -1 when one is already back or
// the identifier is not open.
std::int16_t UngetCommChar(std::int16_t id, char ch);

// ---- What the terminal layer adds ---------------------------------------

inline constexpr int kCommPortCount = 9;  // COM1..COM9

// Where the device of a COM port comes from, strongest first.
enum class CommDeviceSource { kChosen, kVariable, kPortsFile, kDefault };
struct CommDevice {
  std::string path;
  CommDeviceSource source = CommDeviceSource::kDefault;
};

// The device behind COM<n> (n 1..9) and where it comes from.
CommDevice CommDeviceOf(int n);
std::string CommDevicePath(int n);
// Names the device of COM<n>: kPortsFile below the variable, kChosen above
// it. An empty path takes that naming back. Other sources are refused.
void SetCommDevice(int n, const std::string& path, CommDeviceSource source);
// True when the open port id and path are one device (the same terminal
// reached through two names: a by-id link, or one pseudo-terminal given to
// two COM ports).
bool CommSameDevice(std::int16_t id, const std::string& path);

// Why the last OpenComm failed, for the user: which device and what to do.
enum class CommOpenProblem {
  kNone,
  kNoSuchPort,    // not "COM1".."COM9"
  kAlreadyOpen,   // this program holds it already
  kNotPresent,    // no such device (an adapter unplugged, a wrong path)
  kInUse,         // another program (or instance) holds it
  kNoPermission,  // this user may not open it; group says whose it is
  kNotTerminal,   // the path is not a serial device
  kNoResponse,    // the device does not respond
  kOther,         // reason holds the system's words
};
struct CommOpenFailure {
  CommOpenProblem problem = CommOpenProblem::kNone;
  std::string port;    // "COM2"
  std::string path;    // the device it reaches
  std::string group;   // kNoPermission: the device's group, unless root's
  std::string reason;  // the system's words for the error
};
// The failure of the last OpenComm; problem kNone after one that opened.
const CommOpenFailure& LastCommOpenFailure();
// The file descriptor of an open port, for poll(); -1 when not open.
int CommFileDescriptor(std::int16_t id);
// Bytes put back with UngetCommChar and not read yet (0 or 1): they do not
// show on the file descriptor.
int CommPendingUnget(std::int16_t id);
// True once a read or write found the device gone (CE_IOE).
bool CommDeviceGone(std::int16_t id);
// Room in the transmit queue, asked of the device only when what is known
// cannot tell that wanted bytes fit: at least wanted when they do, else the
// room the device reports. 0 for an identifier that is not open.
std::int16_t CommTransmitRoom(std::int16_t id, std::int16_t wanted);
// The modem status byte (MS_ bits) as the device reports it now; 0 for a
// device without modem lines or an identifier that is not open.
std::uint8_t CommModemStatus(std::int16_t id);

// Receives the plain-words description of every failed open. The default
// writes it to the standard error stream. Returns the hook it replaces; an
// empty hook restores the default.
using CommDiagnosticHook = std::function<void(const std::string& text)>;
CommDiagnosticHook SetCommDiagnosticHook(CommDiagnosticHook hook);

// Test seam: the function that opens a device (as open(2); flags include
// O_RDWR). An empty function restores open(2).
using CommOpenFunction = std::function<int(const char* path, int flags)>;
CommOpenFunction SetCommOpenFunction(CommOpenFunction function);

}  // namespace kvt
