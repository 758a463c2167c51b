/*
 * Carries the calls of a 16-bit serial service over to Linux terminals, with one entry per port in
 * a fixed table. OpenComm resolves a port name to a device path, locks the device, puts it in raw
 * mode and fills the entry; the other calls find that entry by id and give a neutral or error
 * result when the port is not open. Nothing runs in the background: line errors, modem changes and
 * the transmit queue come up to date when a call samples the device. Errors and events then gather
 * in the entry until a caller takes them.
 */
#include "platform/comm.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace kvt {
namespace {

constexpr int kPortCount = kCommPortCount;

// One open port. Plain data on purpose: ports may still be closed from an
// exit handler, after ordinary static objects have gone.
struct Device {
  bool open;
  int fd;
  std::uint16_t inSize;
  std::uint16_t outSize;
  // The settings as read at opening or last accepted by SetCommState; GetCommState answers from
  // here without asking the device.
  DCB dcb;
  std::uint16_t errors;  // CE_ bits not yet taken by GetCommError
  // Zero after opening, so no event is kept until SetCommEventMask has been called.
  std::uint16_t eventMask;
  std::uint16_t eventWord;  // events seen, as far as the mask lets them in
  std::uint8_t modem;       // modem status at the last look
  bool haveCounts;          // the device keeps line-error counters
  serial_icounter_struct counts;
  bool txPending;    // bytes were queued since the queue was last seen empty
  int queuedAtMost;  // bytes in the device's transmit queue at most; -1: not known
  bool gone;         // the device went away (unplugged, hung up)
  bool breakOn;
  // Zero would mean a waiting zero byte, so an entry reset to Device{} must have this set to -1
  // afterwards.
  int unget;  // byte put back, or -1
  HWND window;
  std::int16_t rxThreshold;
  std::int16_t txThreshold;
};

// Indexed by port number less one: COM1 is id 0, COM9 is id 8. Static zeroing leaves each port
// closed at start.
Device devices[kPortCount];

// A function-local static is built at first use, so a hook may be set before this file's own
// statics would have been ready.
CommDiagnosticHook& DiagnosticHook() {
  static CommDiagnosticHook hook;
  return hook;
}

// The devices named this run (chosen) and by the ports file, by port.
struct DeviceNames {
  std::string chosen[kPortCount];
  std::string fromFile[kPortCount];
};
DeviceNames& Names() {
  static DeviceNames names;
  return names;
}

CommOpenFailure& LastFailure() {
  static CommOpenFailure failure;
  return failure;
}

void NoteFailure(CommOpenProblem problem, const std::string& port, const std::string& path,
                 const std::string& reason, const std::string& group = {}) {
  LastFailure() = CommOpenFailure{problem, port, path, group, reason};
}

// While this is empty, OpenComm uses the system's open.
CommOpenFunction& OpenFunction() {
  static CommOpenFunction function;
  return function;
}

void Diagnose(const std::string& text) {
  if (auto& hook = DiagnosticHook()) {
    hook(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
}

// Turns an id from outside into an entry. Ids out of range and closed ports both give null, so
// callers need one check only.
Device* OpenDevice(std::int16_t id) {
  if (id < 0 || id >= kPortCount) return nullptr;
  Device* dev = &devices[id];
  return dev->open ? dev : nullptr;
}

// Repeats a request cut short by a signal. Any other failure returns with errno untouched, which
// SetModemBit relies on.
int Ioctl(int fd, unsigned long request, void* arg) {
  int r;
  do {
    r = ::ioctl(fd, request, arg);
  } while (r < 0 && errno == EINTR);
  return r;
}

// Modem lines: a device without them (a pseudo-terminal) answers ENOTTY or
// EINVAL, which is not a failure of the port.
bool NoModemLines(int error) { return error == ENOTTY || error == EINVAL; }

// Sets or clears the given line alone and leaves the others as they are. A device without modem
// lines counts as success.
int SetModemBit(Device& dev, int bit, bool on) {
  int bits = bit;
  if (Ioctl(dev.fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0) return 0;
  return NoModemLines(errno) ? 0 : -1;
}

// A device that cannot answer reads as all lines off.
std::uint8_t ReadModemStatus(const Device& dev) {
  int bits = 0;
  if (Ioctl(dev.fd, TIOCMGET, &bits) != 0) return 0;
  std::uint8_t status = 0;
  if (bits & TIOCM_CTS) status |= MS_CTS_ON;
  if (bits & TIOCM_DSR) status |= MS_DSR_ON;
  if (bits & TIOCM_RNG) status |= MS_RING_ON;
  if (bits & TIOCM_CAR) status |= MS_RLSD_ON;
  return status;
}

// The mask works when an event is recorded, not when it is read: what happens while a bit is
// masked out cannot be fetched later.
void RecordEvents(Device& dev, std::uint16_t events) {
  dev.eventWord = static_cast<std::uint16_t>(dev.eventWord | (events & dev.eventMask));
}

// Brings errors and events up to date with what the device reports now.
void Sample(Device& dev) {
  std::uint16_t events = 0;

  // The device's counters only count up, so a difference from the last snapshot means new errors.
  // If parity goes from 3 to 5, CE_RXPARITY is set once; the number of errors is not kept.
  if (dev.haveCounts) {
    serial_icounter_struct now{};
    if (Ioctl(dev.fd, TIOCGICOUNT, &now) == 0) {
      std::uint16_t errors = 0;
      if (now.frame != dev.counts.frame) errors |= CE_FRAME;
      if (now.parity != dev.counts.parity) errors |= CE_RXPARITY;
      if (now.overrun != dev.counts.overrun) errors |= CE_OVERRUN;
      if (now.buf_overrun != dev.counts.buf_overrun) errors |= CE_RXOVER;
      if (now.brk != dev.counts.brk) {
        errors |= CE_BREAK;
        events |= EV_BREAK;
      }
      // A break or a full receive buffer sets its error bit without raising EV_ERR.
      if (errors & (CE_FRAME | CE_RXPARITY | CE_OVERRUN)) events |= EV_ERR;
      dev.errors = static_cast<std::uint16_t>(dev.errors | errors);
      // Moving the snapshot forward keeps the same errors from being reported again at the next
      // look.
      dev.counts = now;
    }
  }

  const std::uint8_t modem = ReadModemStatus(dev);
  // The exclusive or leaves a bit for each line that differs from the last look. A line that went
  // off and on again in between shows no change.
  const std::uint8_t changed = static_cast<std::uint8_t>(modem ^ dev.modem);
  if (changed & MS_CTS_ON) events |= EV_CTS;
  if (changed & MS_DSR_ON) events |= EV_DSR;
  if (changed & MS_RLSD_ON) events |= EV_RLSD;
  // The ring line has an event for each edge: EV_RING when it comes on, EV_RINGTE when it goes
  // off.
  if (changed & MS_RING_ON) events |= (modem & MS_RING_ON) ? EV_RING : EV_RINGTE;
  dev.modem = modem;

  // Asked only while written bytes may still be queued, so EV_TXEMPTY comes once per drained queue
  // and an idle port costs no request.
  if (dev.txPending) {
    int queued = 0;
    if (Ioctl(dev.fd, TIOCOUTQ, &queued) == 0) {
      dev.queuedAtMost = std::max(queued, 0);
      if (queued == 0) {
        events |= EV_TXEMPTY;
        dev.txPending = false;
      }
    }
  }
  RecordEvents(dev, events);
}

// The bytes waiting in the device's transmit queue, asked of the device only
// when what is known of it cannot tell that wanted more bytes fit: on a USB
// adapter every question can be a transfer of its own.
int QueuedAtMost(Device& dev, int wanted) {
  // The stored figure is an upper bound, as the queue only drains between writes. With outSize
  // 1024 and 100 stored, 200 more give 300 and fit, so the device is not asked; with 900 stored,
  // 1100 does not fit and it is. A stored -1 always asks.
  if (dev.queuedAtMost >= 0 && dev.queuedAtMost + wanted <= static_cast<int>(dev.outSize)) return dev.queuedAtMost;
  int queued = 0;
  // A device that cannot tell counts as empty; the write itself then finds out how much is
  // accepted.
  if (Ioctl(dev.fd, TIOCOUTQ, &queued) != 0 || queued < 0) queued = 0;
  dev.queuedAtMost = queued;
  return queued;
}

// A read or write that failed this way means the device has gone: unplugged
// (a USB adapter), or the other end hung up (a pseudo-terminal's master).
bool DeviceGoneError(int error) { return error == EIO || error == ENODEV || error == ENXIO || error == EPIPE; }

// The flag stays until the port is closed, and GetCommError keeps repeating CE_IOE because of it.
void MarkGone(Device& dev) {
  dev.gone = true;
  dev.errors = static_cast<std::uint16_t>(dev.errors | CE_IOE);
}

// Where the driver allows it, the device hands each byte on as it comes
// rather than gathering them; a refusal (a pseudo-terminal, a driver
// without the setting) changes nothing.
void AskForLowLatency(int fd) {
  serial_struct serial{};
  if (Ioctl(fd, TIOCGSERIAL, &serial) != 0) return;
  constexpr int kLowLatency = ASYNC_LOW_LATENCY;
  if ((serial.flags & kLowLatency) != 0) return;
  serial.flags |= kLowLatency;
  Ioctl(fd, TIOCSSERIAL, &serial);
}

struct Speed {
  std::uint16_t rate;
  speed_t code;
};
// Rates are held in 16 bits, so 57600 is the highest here; the next usual one, 115200, would not
// fit.
constexpr Speed kSpeeds[] = {
    {50, B50},     {75, B75},       {110, B110},     {134, B134},     {150, B150},   {200, B200},
    {300, B300},   {600, B600},     {1200, B1200},   {1800, B1800},   {2400, B2400}, {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600},
};

bool SpeedCode(std::uint16_t rate, speed_t& code) {
  for (const Speed& s : kSpeeds) {
    if (s.rate == rate) {
      code = s.code;
      return true;
    }
  }
  return false;
}

std::uint16_t SpeedRate(speed_t code) {
  for (const Speed& s : kSpeeds) {
    if (s.code == code) return s.rate;
  }
  return 0;  // a speed the block cannot express (above 57600)
}

// Describes the line as the terminal has it now, so that a caller can read the block, change a
// field and hand it to SetCommState.
DCB DcbFromTermios(const termios& t, std::int16_t id, std::uint16_t inSize) {
  DCB dcb;
  dcb.Id = static_cast<std::uint8_t>(id);
  dcb.BaudRate = SpeedRate(cfgetospeed(&t));
  switch (t.c_cflag & CSIZE) {
    case CS5: dcb.ByteSize = 5; break;
    case CS6: dcb.ByteSize = 6; break;
    case CS7: dcb.ByteSize = 7; break;
    default: dcb.ByteSize = 8; break;
  }
  if (!(t.c_cflag & PARENB)) {
    dcb.Parity = NOPARITY;
  } else if (t.c_cflag & CMSPAR) {
    // With CMSPAR the parity bit is constant, and PARODD then selects mark (1) instead of space
    // (0).
    dcb.Parity = (t.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
  } else {
    dcb.Parity = (t.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
  }
  // CSTOPB stands for one and a half stop bits at five data bits and for two at the other sizes.
  dcb.StopBits = (t.c_cflag & CSTOPB) ? (dcb.ByteSize == 5 ? ONE5STOPBITS : TWOSTOPBITS) : ONESTOPBIT;
  dcb.fBinary = 1;
  dcb.fParity = static_cast<std::uint8_t>((t.c_iflag & INPCK) ? 1 : 0);
  // The terminal has a single flag for both directions of hardware flow control, so both fields
  // take the same value.
  const auto rtscts = static_cast<std::uint8_t>((t.c_cflag & CRTSCTS) ? 1 : 0);
  dcb.fOutxCtsFlow = rtscts;
  dcb.fRtsflow = rtscts;
  dcb.fOutX = static_cast<std::uint8_t>((t.c_iflag & IXON) ? 1 : 0);
  dcb.fInX = static_cast<std::uint8_t>((t.c_iflag & IXOFF) ? 1 : 0);
  dcb.XonChar = static_cast<char>(t.c_cc[VSTART]);
  dcb.XoffChar = static_cast<char>(t.c_cc[VSTOP]);
  // Both limits are a quarter of the queue, 1024 for a queue of 4096. They are only reported:
  // SetCommState does not pass them to the terminal.
  dcb.XonLim = static_cast<std::uint16_t>(inSize / 4);
  dcb.XoffLim = static_cast<std::uint16_t>(inSize / 4);
  return dcb;
}

// Raw mode: no echo, no line editing, no character translation or signals,
// no output processing, reads that never wait. Speed, size, parity and
// hardware flow control are left to SetCommState.
void MakeRaw(termios& t) {
  // Each of these would change, drop or add bytes in binary data: ICRNL turns a carriage return
  // into a newline, ISTRIP cuts the eighth bit, PARMRK inserts marker bytes.
  t.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | PARMRK | IXANY | IMAXBEL | IGNPAR);
  // A break is seen through the device's counters, not as a zero byte.
  t.c_iflag |= IGNBRK;
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ECHOE | ECHOK | ICANON | ISIG | IEXTEN);
  // Ignore the carrier line: a radio on a three-wire cable has none.
  t.c_cflag |= CREAD | CLOCAL;
  // With both at zero a read returns at once with what has arrived, which may be nothing.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

// The group entry lies in storage that the library reuses, so the name is returned as a string of
// its own. An unknown path or group gives an empty string.
std::string OwnerGroup(const char* path) {
  struct stat st {};
  if (::stat(path, &st) != 0) return {};
  if (const group* g = ::getgrgid(st.st_gid)) return g->gr_name;
  return {};
}

// Turns an errno value into the IE_ code that OpenComm returns, and keeps the cause in more detail
// for LastCommOpenFailure. The error comes as a parameter because the calls made since the
// failure, closing included, may have changed errno.
std::int16_t OpenFailure(const char* name, const std::string& path, int error) {
  std::string text = std::string(name) + ": cannot open " + path + ": ";
  std::int16_t result = IE_DEFAULT;
  CommOpenProblem problem = CommOpenProblem::kOther;
  std::string group;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    // ENXIO and ENODEV come from a device node that exists with no hardware behind it, so they
    // count as not present too.
    case ENXIO:
    case ENODEV:
      result = IE_BADID;
      problem = CommOpenProblem::kNotPresent;
      text += "no such device";
      break;
    case EBUSY:
    case EWOULDBLOCK:
      result = IE_OPEN;
      problem = CommOpenProblem::kInUse;
      text += "the device is in use by another program";
      break;
    case EACCES:
    case EPERM:
    case EROFS: {
      result = IE_DEFAULT;
      problem = CommOpenProblem::kNoPermission;
      text += "permission denied; this user needs read and write access to the device";
      group = OwnerGroup(path.c_str());
      // A device owned by the root group gets no hint, since joining that group is no ordinary way
      // to gain access.
      if (group == "root") group.clear();
      if (!group.empty()) text += " (membership of the group \"" + group + "\")";
      break;
    }
    case ENOMEM:
      result = IE_MEMORY;
      text += "out of memory";
      break;
    case EIO:
      result = IE_HARDWARE;
      problem = CommOpenProblem::kNoResponse;
      text += "the device does not respond";
      break;
    default: text += std::strerror(error); break;
  }
  NoteFailure(problem, name, path, std::strerror(error), group);
  Diagnose(text);
  return result;
}

void CloseFd(int fd) {
  // The exclusive flag would otherwise outlive us on a terminal that stays
  // open elsewhere (the master of a pseudo-terminal).
  Ioctl(fd, TIOCNXCL, nullptr);
  ::close(fd);
}

}  // namespace

// The first source that names a device wins: the choice of this run, the environment variable, the
// ports file, then the system default. For port 3 that means KVT_COM3 before the ports file, and
// /dev/ttyS2 when nothing is named.
CommDevice CommDeviceOf(int n) {
  if (n >= 1 && n <= kPortCount) {
    if (const std::string& chosen = Names().chosen[n - 1]; !chosen.empty()) {
      return {chosen, CommDeviceSource::kChosen};
    }
  }
  char variable[32];
  std::snprintf(variable, sizeof variable, "KVT_COM%d", n);
  // A variable that is set but empty counts as not set.
  if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
    return {value, CommDeviceSource::kVariable};
  }
  if (n >= 1 && n <= kPortCount) {
    if (const std::string& named = Names().fromFile[n - 1]; !named.empty()) {
      return {named, CommDeviceSource::kPortsFile};
    }
  }
  return {"/dev/ttyS" + std::to_string(n - 1), CommDeviceSource::kDefault};
}

std::string CommDevicePath(int n) { return CommDeviceOf(n).path; }

// Takes effect at the next OpenComm; an open port keeps its device. An empty path withdraws the
// name, and other sources than these two are ignored.
void SetCommDevice(int n, const std::string& path, CommDeviceSource source) {
  if (n < 1 || n > kPortCount) return;
  if (source == CommDeviceSource::kChosen) Names().chosen[n - 1] = path;
  if (source == CommDeviceSource::kPortsFile) Names().fromFile[n - 1] = path;
}

// Compares device numbers, not names, so a symbolic link to the open device matches too. A path
// that does not exist or is no character device gives false.
bool CommSameDevice(std::int16_t id, const std::string& path) {
  const Device* dev = OpenDevice(id);
  if (dev == nullptr) return false;
  struct stat open {};
  struct stat named {};
  if (::fstat(dev->fd, &open) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return S_ISCHR(open.st_mode) && S_ISCHR(named.st_mode) && open.st_rdev == named.st_rdev;
}

const CommOpenFailure& LastCommOpenFailure() { return LastFailure(); }

// Returns the port's id or an IE_ code. The entry is filled only after the last step that can
// fail, so a failed opening leaves it closed and the descriptor given back.
std::int16_t OpenComm(const char* name, std::uint16_t inQueueSize, std::uint16_t outQueueSize) {
  if (name == nullptr) return IE_BADID;
  int n = 0;
  // The length is tested first, which keeps the indexing inside the string. "com3" passes and
  // becomes id 2; "COM10" and "COM3:" are refused.
  const bool comName = std::strlen(name) == 4 && std::toupper(static_cast<unsigned char>(name[0])) == 'C' &&
                       std::toupper(static_cast<unsigned char>(name[1])) == 'O' &&
                       std::toupper(static_cast<unsigned char>(name[2])) == 'M' && name[3] >= '1' &&
                       name[3] <= '9';
  if (!comName) {
    NoteFailure(CommOpenProblem::kNoSuchPort, name, "", "");
    Diagnose(std::string(name) + ": no such serial port (COM1 to COM9)");
    return IE_BADID;
  }
  n = name[3] - '0';
  const auto id = static_cast<std::int16_t>(n - 1);
  Device& dev = devices[id];
  const std::string path = CommDevicePath(n);
  // Must come before the entry is reset further down, or the descriptor in use would be lost.
  if (dev.open) {
    NoteFailure(CommOpenProblem::kAlreadyOpen, name, path, "");
    Diagnose(std::string(name) + ": the port is already open");
    return IE_OPEN;
  }

  // O_NONBLOCK keeps the opening from waiting for a carrier and later reads and writes from
  // blocking. O_NOCTTY keeps the device from becoming the controlling terminal, and O_CLOEXEC
  // keeps child processes from holding the port.
  const int flags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  int fd;
  do {
    fd = OpenFunction() ? OpenFunction()(path.c_str(), flags) : ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return OpenFailure(name, path, errno);

  // A path set by hand may name an ordinary file, which would open without complaint.
  if (!::isatty(fd)) {
    ::close(fd);
    NoteFailure(CommOpenProblem::kNotTerminal, name, path, "");
    Diagnose(std::string(name) + ": " + path + " is not a serial device");
    return IE_BADID;
  }
  // The exclusive flag keeps other programs out, but not the super-user;
  // the lock keeps out every instance of this program, whoever runs it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because closing the descriptor may overwrite errno.
    const int error = errno;
    ::close(fd);
    return OpenFailure(name, path, error == EWOULDBLOCK ? EBUSY : error);
  }
  // From here on an ordinary open of the device by another process fails with EBUSY, which
  // OpenFailure reports as in use.
  Ioctl(fd, TIOCEXCL, nullptr);

  termios t{};
  if (::tcgetattr(fd, &t) != 0) {
    const int error = errno;
    CloseFd(fd);
    return OpenFailure(name, path, error == ENOTTY ? ENODEV : EIO);
  }
  // Speed, size and parity stay as the terminal had them; the block built below tells the caller
  // what they are.
  MakeRaw(t);
  // Radio data is binary: an XOFF byte in it must not stop the line until
  // someone asks for XON/XOFF.
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    const int error = errno;
    CloseFd(fd);
    return OpenFailure(name, path, error);
  }
  ::tcgetattr(fd, &t);
  ::tcflush(fd, TCIOFLUSH);

  // Cleared only on success, so after a failure the cause stays readable until a port opens.
  LastFailure() = CommOpenFailure{};
  // Drops errors, events, mask and break state left from an earlier opening.
  dev = Device{};
  dev.open = true;
  dev.fd = fd;
  dev.inSize = inQueueSize;
  dev.outSize = outQueueSize;
  dev.dcb = DcbFromTermios(t, id, inQueueSize);
  dev.unget = -1;
  // The modem status and the counters are taken as a baseline here. Without them the first Sample
  // would report lines already on, and errors older than this opening, as new.
  dev.modem = ReadModemStatus(dev);
  dev.haveCounts = Ioctl(fd, TIOCGICOUNT, &dev.counts) == 0;
  // Nothing is known of the queue yet, so the first write asks the device.
  dev.queuedAtMost = -1;
  AskForLowLatency(fd);
  return id;
}

std::int16_t CloseComm(std::int16_t id) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr) return IE_NOPEN;
  // A break still on is ended while the descriptor can be used.
  if (dev->breakOn) Ioctl(dev->fd, TIOCCBRK, nullptr);
  CloseFd(dev->fd);
  *dev = Device{};
  // The reset leaves zeros, but 0 is a valid descriptor and, for unget, a valid byte.
  dev->fd = -1;
  dev->unget = -1;
  return 0;
}

// Returns the number of bytes read, negative if the read ended in an error: five bytes and then
// EIO give -5. An error before the first byte gives 0, the same as no data; GetCommError or
// CommDeviceGone tells the two apart.
std::int16_t ReadComm(std::int16_t id, void* buffer, std::int16_t n) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr || buffer == nullptr || n <= 0) return 0;
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::int16_t got = 0;
  // The byte put back was read before those still in the device, so it goes first to keep the
  // order.
  if (dev->unget >= 0) {
    bytes[got++] = static_cast<unsigned char>(dev->unget);
    dev->unget = -1;
  }
  bool failed = false;
  // One read may return less than what is waiting, so reading goes on until the buffer is full or
  // nothing is left.
  while (got < n) {
    const ssize_t r = ::read(dev->fd, bytes + got, static_cast<std::size_t>(n - got));
    if (r > 0) {
      got = static_cast<std::int16_t>(got + r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    // Nothing waiting (EAGAIN, or 0 in raw mode without a minimum count,
    // which a hung-up line gives as well): no bytes. EIO is a device that
    // has gone; poll() tells of a hang-up (POLLHUP).
    if (r < 0 && DeviceGoneError(errno)) MarkGone(*dev);
    failed = r < 0 && errno != EAGAIN;
    break;
  }
  // Raised when bytes are handed to the caller, a put-back byte included; Sample does not look for
  // received bytes.
  if (got > 0) RecordEvents(*dev, EV_RXCHAR);
  return failed ? static_cast<std::int16_t>(-got) : got;
}

// Returns n when all was taken, otherwise the accepted count as a negative number, so the rest
// starts at that offset. With outSize 1024, 1000 bytes queued and n 100, room is 24: the call
// writes 24, sets CE_TXFULL and returns -24.
std::int16_t WriteComm(std::int16_t id, const void* buffer, std::int16_t n) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr || buffer == nullptr || n <= 0) return 0;
  const int room = std::max(0, static_cast<int>(dev->outSize) - QueuedAtMost(*dev, n));
  const int want = std::min(static_cast<int>(n), room);
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  int put = 0;
  bool failed = false;
  while (put < want) {
    const ssize_t w = ::write(dev->fd, bytes + put, static_cast<std::size_t>(want - put));
    if (w > 0) {
      put += static_cast<int>(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && DeviceGoneError(errno)) MarkGone(*dev);
    // EAGAIN only says that the driver is full for now; it ends the loop without counting as a
    // failure.
    failed = !(w < 0 && errno == EAGAIN);
    break;
  }
  if (put > 0) {
    dev->txPending = true;
    // QueuedAtMost has replaced any -1 by now, so adding keeps the figure an upper bound.
    dev->queuedAtMost += put;
  }
  if (put == n) return static_cast<std::int16_t>(put);
  if (!failed) dev->errors |= CE_TXFULL;
  return static_cast<std::int16_t>(-put);
}

// Checks and translates the whole block before touching the terminal, so an unsupported value
// changes nothing. The block is stored at the very end, once each step has succeeded.
std::int16_t SetCommState(const DCB* dcb) {
  if (dcb == nullptr) return IE_NOPEN;
  // The block names its own port: Id must be the id that OpenComm returned.
  Device* dev = OpenDevice(static_cast<std::int16_t>(dcb->Id));
  if (dev == nullptr) return IE_NOPEN;

  speed_t speed;
  if (!SpeedCode(dcb->BaudRate, speed)) return IE_BAUDRATE;
  tcflag_t size;
  switch (dcb->ByteSize) {
    case 5: size = CS5; break;
    case 6: size = CS6; break;
    case 7: size = CS7; break;
    case 8: size = CS8; break;
    default: return IE_BYTESIZE;
  }
  tcflag_t parity;
  switch (dcb->Parity) {
    case NOPARITY: parity = 0; break;
    case ODDPARITY: parity = PARENB | PARODD; break;
    case EVENPARITY: parity = PARENB; break;
    case MARKPARITY: parity = PARENB | PARODD | CMSPAR; break;
    case SPACEPARITY: parity = PARENB | CMSPAR; break;
    default: return IE_DEFAULT;
  }
  tcflag_t stop;
  switch (dcb->StopBits) {
    case ONESTOPBIT: stop = 0; break;
    case ONE5STOPBITS:
      // The terminal can express one and a half stop bits only together with five data bits.
      if (dcb->ByteSize != 5) return IE_DEFAULT;
      stop = CSTOPB;
      break;
    case TWOSTOPBITS: stop = CSTOPB; break;
    default: return IE_DEFAULT;
  }
  // A terminal has no DTR/DSR handshake.
  if (dcb->fOutxDsrFlow || dcb->fDtrflow) return IE_DEFAULT;
  // Either field turns on hardware flow control in both directions.
  const bool rtscts = dcb->fOutxCtsFlow || dcb->fRtsflow;

  termios t{};
  if (::tcgetattr(dev->fd, &t) != 0) return IE_DEFAULT;
  MakeRaw(t);
  // The old bits must go first, because the new ones are only added: CS8 left in place would
  // override CS7.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  t.c_cflag |= size | parity | stop | (rtscts ? CRTSCTS : 0);
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | INPCK);
  if (dcb->fOutX) t.c_iflag |= IXON;
  if (dcb->fInX) t.c_iflag |= IXOFF;
  if (dcb->fParity) t.c_iflag |= INPCK;
  t.c_cc[VSTART] = static_cast<cc_t>(dcb->XonChar);
  t.c_cc[VSTOP] = static_cast<cc_t>(dcb->XoffChar);
  cfsetospeed(&t, speed);
  cfsetispeed(&t, speed);
  if (::tcsetattr(dev->fd, TCSANOW, &t) != 0) return IE_DEFAULT;
  // The system reports success when it could apply any of the settings, so the speed is read back
  // to catch a rate the driver did not take.
  termios applied{};
  if (::tcgetattr(dev->fd, &applied) == 0 && cfgetospeed(&applied) != speed) return IE_BAUDRATE;

  if (SetModemBit(*dev, TIOCM_DTR, !dcb->fDtrDisable) != 0) return IE_DEFAULT;
  // Under hardware flow control the driver drives RTS itself, so it is set by hand only without
  // it.
  if (!rtscts && SetModemBit(*dev, TIOCM_RTS, !dcb->fRtsDisable) != 0) return IE_DEFAULT;
  dev->dcb = *dcb;
  return 0;
}

std::int16_t GetCommState(std::int16_t id, DCB* dcb) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr || dcb == nullptr) return IE_NOPEN;
  *dcb = dev->dcb;
  return 0;
}

// Returns the gathered error bits and clears them, so each is reported once. A port that is not
// open gives CE_MODE and a zeroed status.
std::uint16_t GetCommError(std::int16_t id, COMSTAT* stat) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr) {
    if (stat != nullptr) *stat = COMSTAT{};
    return CE_MODE;
  }
  Sample(*dev);
  if (stat != nullptr) {
    int waiting = 0;
    if (Ioctl(dev->fd, FIONREAD, &waiting) != 0 || waiting < 0) waiting = 0;
    // The device no longer holds a byte that was put back, so it is added to the count.
    if (dev->unget >= 0) ++waiting;
    int queued = 0;
    if (Ioctl(dev->fd, TIOCOUTQ, &queued) != 0 || queued < 0) queued = 0;
    dev->queuedAtMost = queued;
    // The queues hold at most their size; what the device has beyond that
    // waits for room.
    stat->cbInQue = static_cast<std::uint16_t>(std::min(waiting, static_cast<int>(dev->inSize)));
    stat->cbOutQue = static_cast<std::uint16_t>(std::min(queued, static_cast<int>(dev->outSize)));
    stat->status = 0;
    // The hold is inferred: flow control is on, CTS is off and bytes are still queued.
    if ((dev->dcb.fOutxCtsFlow || dev->dcb.fRtsflow) && (dev->modem & MS_CTS_ON) == 0 && queued > 0) {
      stat->status |= CSTF_CTSHOLD;
    }
  }
  // A device that has gone stays gone: every look reports it.
  const std::uint16_t errors = dev->errors;
  dev->errors = dev->gone ? CE_IOE : 0;
  return errors;
}

std::int16_t FlushComm(std::int16_t id, std::int16_t queue) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr) return IE_NOPEN;
  if (queue == 0) {
    // The next write has to ask again. txPending stays set, so the next Sample can still report
    // the emptied queue as EV_TXEMPTY.
    dev->queuedAtMost = -1;
    return ::tcflush(dev->fd, TCOFLUSH) == 0 ? 0 : IE_DEFAULT;
  }
  if (queue == 1) {
    // A byte put back counts as part of the receive queue and is dropped with it.
    dev->unget = -1;
    return ::tcflush(dev->fd, TCIFLUSH) == 0 ? 0 : IE_DEFAULT;
  }
  return IE_DEFAULT;
}

// The pointer leads into the port table, so it stays valid after closing, when the word is reset.
// The word changes only when another call samples or reads. Events already recorded survive a
// change of mask.
std::uint16_t* SetCommEventMask(std::int16_t id, std::uint16_t mask) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr) return nullptr;
  dev->eventMask = mask;
  return &dev->eventWord;
}

// Takes only the events asked for: with EV_CTS and EV_BREAK recorded, a mask of EV_CTS returns
// that one and leaves EV_BREAK for a later call.
std::uint16_t GetCommEventMask(std::int16_t id, std::uint16_t mask) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr) return 0;
  Sample(*dev);
  const auto events = static_cast<std::uint16_t>(dev->eventWord & mask);
  dev->eventWord = static_cast<std::uint16_t>(dev->eventWord & ~mask);
  return events;
}

bool EnableCommNotification(std::int16_t id, HWND window, std::int16_t rxThreshold, std::int16_t txThreshold) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr) return false;
  dev->window = window;
  dev->rxThreshold = rxThreshold;
  dev->txThreshold = txThreshold;
  return true;
}

std::int32_t EscapeCommFunction(std::int16_t id, std::int16_t function) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr) return -1;
  switch (function) {
    // Stops or restarts our own output as if the character had been received; nothing is sent to
    // the other end.
    case SETXOFF: return ::tcflow(dev->fd, TCOOFF) == 0 ? 0 : -1;
    case SETXON: return ::tcflow(dev->fd, TCOON) == 0 ? 0 : -1;
    case SETRTS: return SetModemBit(*dev, TIOCM_RTS, true);
    case CLRRTS: return SetModemBit(*dev, TIOCM_RTS, false);
    case SETDTR: return SetModemBit(*dev, TIOCM_DTR, true);
    case CLRDTR: return SetModemBit(*dev, TIOCM_DTR, false);
    // Accepted without any action.
    case RESETDEV: return 0;
    default: return -1;
  }
}

std::int16_t SetCommBreak(std::int16_t id) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr) return IE_NOPEN;
  Ioctl(dev->fd, TIOCSBRK, nullptr);
  // Remembered so that CloseComm can end a break the caller left on.
  dev->breakOn = true;
  return 0;
}

std::int16_t ClearCommBreak(std::int16_t id) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr) return IE_NOPEN;
  Ioctl(dev->fd, TIOCCBRK, nullptr);
  dev->breakOn = false;
  return 0;
}

// There is room for one byte; a second is refused until the first has been read or flushed.
std::int16_t UngetCommChar(std::int16_t id, char ch) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr || dev->unget >= 0) return -1;
  // Without the cast, a char of 0xFF would become -1 where char is signed, which means that no
  // byte is waiting.
  dev->unget = static_cast<unsigned char>(ch);
  return 0;
}

// For waiting with poll. The port keeps ownership, so the caller must not close it.
int CommFileDescriptor(std::int16_t id) {
  const Device* dev = OpenDevice(id);
  return dev ? dev->fd : -1;
}

// Polling the descriptor does not show a byte that was put back, so a caller that waits has to
// check here first.
int CommPendingUnget(std::int16_t id) {
  const Device* dev = OpenDevice(id);
  return dev && dev->unget >= 0 ? 1 : 0;
}

std::uint8_t CommModemStatus(std::int16_t id) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr) return 0;
  // The same look also records errors and events, so a change seen here is still there for
  // GetCommEventMask.
  Sample(*dev);
  return dev->modem;
}

// Tells what an earlier read or write found; it does not probe the device.
bool CommDeviceGone(std::int16_t id) {
  const Device* dev = OpenDevice(id);
  return dev != nullptr && dev->gone;
}

// The result may be above or below wanted. It can be less than the true room when the stored
// figure was enough to answer, since bytes may have left the queue since.
std::int16_t CommTransmitRoom(std::int16_t id, std::int16_t wanted) {
  Device* dev = OpenDevice(id);
  if (dev == nullptr) return 0;
  const int queued = QueuedAtMost(*dev, std::max<int>(wanted, 0));
  return static_cast<std::int16_t>(std::max(0, static_cast<int>(dev->outSize) - queued));
}

// Hands back the hook it replaces, so that a caller can restore it. An empty hook sends the text
// to stderr again.
CommDiagnosticHook SetCommDiagnosticHook(CommDiagnosticHook hook) {
  return std::exchange(DiagnosticHook(), std::move(hook));
}

// The function has to set errno as open does, because OpenComm derives the cause of a failure from
// it. The port closes the descriptor it returns.
CommOpenFunction SetCommOpenFunction(CommOpenFunction function) {
  return std::exchange(OpenFunction(), std::move(function));
}

}  // namespace kvt
