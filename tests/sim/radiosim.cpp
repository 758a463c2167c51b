/*
 * Plays the radio's end of the serial link on a pseudo-terminal, for programs that open the slave
 * side. A thread in Run gathers incoming bytes into frames, and CompleteFrame journals each,
 * echoes it, lets Answer act on the simulated memory, softpots and texts, and queues the replies
 * with ScheduleBytes; FlushDue writes them when their time comes. A queued fault bends the echo or
 * the replies of the request it is aimed at. One mutex guards this state: the public methods take
 * it, the private steps expect it held, and Run lets go of it while it sleeps.
 */
#include "tests/sim/radiosim.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace kvt::sim {
namespace {

constexpr std::uint8_t kAck = 0x05;
constexpr std::uint8_t kNak = 0x06;
constexpr std::uint8_t kNotSupported = 0x86;
// Input that reaches this size is handed on as it stands, so a wrong long length, which can claim
// up to 65535 bytes, does not keep the simulator collecting.
constexpr std::size_t kMaxInFrame = 300;
constexpr std::int64_t kInputGapNs = 150'000'000;

std::int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Total bytes of the frame that starts the buffer, 0 while that is not known.
std::size_t FrameLength(const std::vector<std::uint8_t>& b) {
  if (b.empty()) return 0;
  const unsigned op = b[0] >> 4;
  const unsigned len = b[0] & 0x0F;
  const bool longOp = op == 15;
  const bool longLen = len == 15;
  // A length nibble counts the data and the check byte, and 15 means that two length bytes follow.
  // So 0x23 starts a frame of 1 + 3 = 4 bytes, and 0xF5 0x11 one of 2 + 5 = 7.
  std::size_t header = 1u + (longOp ? 1u : 0u) + (longLen ? 2u : 0u);
  if (b.size() < header) return 0;
  std::size_t l = len;
  if (longLen) l = static_cast<std::size_t>(b[header - 2]) << 8 | b[header - 1];
  return header + l;
}

// The check byte makes the low byte of the whole frame's sum 0xFF: F1 86 adds up to 0x177, so the
// check is 0xFF - 0x77 = 0x88.
std::uint8_t Check(const std::vector<std::uint8_t>& bytes) {
  unsigned sum = 0;
  for (auto b : bytes) sum += b;
  return static_cast<std::uint8_t>(0xFF - (sum & 0xFF));
}

}  // namespace

// Builds a frame that DecodeFrame reads back. A short opcode without data is a single byte with no
// check, so 0x05 becomes 0x50. Nibble value 15 is the mark for the long forms, hence the limit of
// 14: with the check byte counted, 13 data bytes still fit the short length and 14 need the long
// one.
std::vector<std::uint8_t> EncodeFrame(std::uint8_t opcode, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> f;
  const std::size_t l = data.size() + 1;
  if (opcode <= 14 && data.empty()) return {static_cast<std::uint8_t>(opcode << 4)};
  const bool longOp = opcode > 14;
  const bool longLen = l > 14;
  const unsigned opNibble = longOp ? 15u : opcode;
  const std::size_t lengthNibble = longLen ? 15u : l;
  f.push_back(static_cast<std::uint8_t>((opNibble << 4) | lengthNibble));
  if (longOp) f.push_back(opcode);
  if (longLen) {
    f.push_back(static_cast<std::uint8_t>(l >> 8));
    f.push_back(static_cast<std::uint8_t>(l));
  }
  f.insert(f.end(), data.begin(), data.end());
  f.push_back(Check(f));
  return f;
}

// Accepts exactly one whole frame; missing or surplus bytes and a wrong check return without
// setting ok, the latter with the opcode already filled in.
DecodedFrame DecodeFrame(const std::vector<std::uint8_t>& bytes) {
  DecodedFrame d;
  const std::size_t total = FrameLength(bytes);
  if (total == 0 || total != bytes.size()) return d;
  const unsigned op = bytes[0] >> 4;
  const bool longOp = op == 15;
  const bool longLen = (bytes[0] & 0x0F) == 15;
  const std::size_t header = 1u + (longOp ? 1u : 0u) + (longLen ? 2u : 0u);
  d.opcode = longOp ? bytes[1] : static_cast<std::uint8_t>(op);
  if (total == 1) {
    d.ok = true;
    return d;
  }
  std::vector<std::uint8_t> head(bytes.begin(), bytes.end() - 1);
  if (Check(head) != bytes.back()) return d;
  if (total > header + 1) d.data.assign(bytes.begin() + static_cast<long>(header), bytes.end() - 1);
  d.ok = true;
  return d;
}

// If the pseudo-terminal cannot be set up, masterFd_ is left negative, slavePath_ is not assigned
// and no thread is started.
RadioSim::RadioSim(bool paced) : paced_(paced) {
  startNs_ = MonotonicNs();
  masterFd_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (masterFd_ < 0) return;
  char name[128] = {};
  if (grantpt(masterFd_) != 0 || unlockpt(masterFd_) != 0 || ptsname_r(masterFd_, name, sizeof name) != 0) {
    close(masterFd_);
    masterFd_ = -1;
    return;
  }
  slavePath_ = name;
  // TakeInput reads until nothing is left and FlushDue writes while the mutex is held, so neither
  // may block.
  fcntl(masterFd_, F_SETFL, fcntl(masterFd_, F_GETFL) | O_NONBLOCK);
  // Kept open for the simulator's life, so that the master never sees a hang-up
  // while the program closes and reopens its port; also sets the line raw.
  slaveFd_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (slaveFd_ >= 0) {
    termios t{};
    tcgetattr(slaveFd_, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(slaveFd_, TCSANOW, &t);
  }
  int pipeFds[2];
  // Lets other threads cut the sleep in Run short. Both ends are non-blocking: the drain loop has
  // to end, and Wake must not stall on a full pipe.
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
  }
  thread_ = std::thread([this] { Run(); });
}

RadioSim::~RadioSim() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  Wake();
  // Joined with the mutex free, since Run locks it again after its sleep, and before the
  // descriptors it polls are closed.
  if (thread_.joinable()) thread_.join();
  for (int fd : {masterFd_, slaveFd_, wakeRead_, wakeWrite_}) {
    if (fd >= 0) close(fd);
  }
}

void RadioSim::Wake() {
  if (wakeWrite_ >= 0) {
    const char c = 1;
    [[maybe_unused]] auto n = write(wakeWrite_, &c, 1);
  }
}

std::int64_t RadioSim::NowNs() const { return MonotonicNs() - startNs_; }

void RadioSim::SetPaced(bool paced) {
  std::lock_guard lock(mutex_);
  paced_ = paced;
}

void RadioSim::SetModelText(const std::string& text) {
  std::lock_guard lock(mutex_);
  modelText_ = text;
}
void RadioSim::SetSerialNumber(const std::string& text) {
  std::lock_guard lock(mutex_);
  serial_ = text;
}
void RadioSim::SetSoftwareVersion(const std::string& text) {
  std::lock_guard lock(mutex_);
  softwareVersion_ = text;
}
void RadioSim::SetCodeplugVersion(const std::string& text) {
  std::lock_guard lock(mutex_);
  codeplugVersion_ = text;
}
void RadioSim::SetInfoFlag(bool set) {
  std::lock_guard lock(mutex_);
  infoFlag_ = set;
}
void RadioSim::SetQueryValue(std::uint16_t value) {
  std::lock_guard lock(mutex_);
  queryValue_ = value;
}

void RadioSim::LoadImage(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
  std::lock_guard lock(mutex_);
  // Addresses are 24 bits and wrap: the byte after 0xFFFFFF goes to 0. Bytes loaded here do not
  // count in bytesWritten_, which counts write requests.
  for (std::size_t i = 0; i < bytes.size(); ++i) memory_[(address + i) & 0xFFFFFF] = bytes[i];
}

std::vector<std::uint8_t> RadioSim::Memory(std::uint32_t address, std::size_t n) const {
  std::lock_guard lock(mutex_);
  std::vector<std::uint8_t> out(n, 0xFF);
  for (std::size_t i = 0; i < n; ++i) {
    auto it = memory_.find((address + i) & 0xFFFFFF);
    if (it != memory_.end()) out[i] = it->second;
  }
  return out;
}

std::size_t RadioSim::BytesWritten() const {
  std::lock_guard lock(mutex_);
  return bytesWritten_;
}

void RadioSim::DefineSoftpot(int id, int size, std::uint16_t value) {
  std::lock_guard lock(mutex_);
  Softpot& s = softpots_[id];
  s.size = size;
  s.set.fill(value);
  s.programmed.fill(value);
}

// Changes the live value alone, so the next 0x10 request puts the stored one back. An id not yet
// defined gets an entry, and a point outside the array throws.
void RadioSim::SetSoftpotValue(int id, int point, std::uint16_t value) {
  std::lock_guard lock(mutex_);
  softpots_[id].set.at(static_cast<std::size_t>(point)) = value;
}

std::uint16_t RadioSim::SoftpotSet(int id, int point) const {
  std::lock_guard lock(mutex_);
  auto it = softpots_.find(id);
  return it == softpots_.end() ? 0 : it->second.set.at(static_cast<std::size_t>(point));
}

std::uint16_t RadioSim::SoftpotProgrammed(int id, int point) const {
  std::lock_guard lock(mutex_);
  auto it = softpots_.find(id);
  return it == softpots_.end() ? 0 : it->second.programmed.at(static_cast<std::size_t>(point));
}

void RadioSim::SetTuningPointCodes(const std::array<std::uint16_t, 7>& codes) {
  std::lock_guard lock(mutex_);
  pointCodes_ = codes;
}

void RadioSim::ScriptReadings(int id, const std::vector<std::uint16_t>& readings) {
  std::lock_guard lock(mutex_);
  auto& queue = softpots_[id].readings;
  queue.insert(queue.end(), readings.begin(), readings.end());
}

void RadioSim::ClearReadings(int id) {
  std::lock_guard lock(mutex_);
  auto it = softpots_.find(id);
  if (it != softpots_.end()) it->second.readings.clear();
}

std::size_t RadioSim::ReadingsLeft(int id) const {
  std::lock_guard lock(mutex_);
  auto it = softpots_.find(id);
  return it == softpots_.end() ? 0 : it->second.readings.size();
}

int RadioSim::CurrentPoint() const {
  std::lock_guard lock(mutex_);
  return currentPoint_;
}
std::uint16_t RadioSim::TuneFrequency() const {
  std::lock_guard lock(mutex_);
  return tuneFrequency_;
}
TuneModeState RadioSim::TuneMode() const {
  std::lock_guard lock(mutex_);
  return tuneMode_;
}
bool RadioSim::Keyed() const {
  std::lock_guard lock(mutex_);
  return keyed_;
}
void RadioSim::SetKeyed(bool keyed) {
  std::lock_guard lock(mutex_);
  Key(keyed, NowNs() / 1000);
}

// Records changes only, so repeated keying requests leave one entry. The mutex must be held; the
// time is in microseconds since the simulator was made.
void RadioSim::Key(bool keyed, std::int64_t timeUs) {
  if (keyed != keyed_) keying_.push_back({timeUs, keyed});
  keyed_ = keyed;
}

std::vector<KeyingChange> RadioSim::KeyingTimeline() const {
  std::lock_guard lock(mutex_);
  return keying_;
}

int RadioSim::Resets() const {
  std::lock_guard lock(mutex_);
  return resets_;
}

void RadioSim::SendRaw(const std::vector<std::uint8_t>& bytes) {
  {
    std::lock_guard lock(mutex_);
    // Queued behind whatever the line still has to send; without the wake-up the thread could
    // sleep up to 100 ms before it saw the bytes.
    ScheduleBytes(bytes, NowNs(), 0, 0, Direction::kReply);
  }
  Wake();
}

void RadioSim::Inject(const Fault& fault) {
  std::lock_guard lock(mutex_);
  // The fault is tied to an absolute request number: with 5 requests taken and a skip of 2 it hits
  // number 7, the third from now, as counting starts at 0.
  faults_.push_back({fault, requests_ + fault.skip});
}

void RadioSim::ClearFaults() {
  {
    std::lock_guard lock(mutex_);
    faults_.clear();
    noise_ = false;
  }
  Wake();
}

// Measures the stretch from the first memory request (0x11 or 0x12) to the replies of the last;
// without one the figures stay as they start. Other requests inside that stretch count as well, in
// the time and in the bytes.
MemoryPhaseFigures MemoryPhase(const std::vector<JournalEntry>& journal) {
  const auto isMemoryRequest = [](const JournalEntry& e) {
    if (e.direction != Direction::kRequest) return false;
    const DecodedFrame frame = DecodeFrame(e.bytes);
    return frame.ok && (frame.opcode == 0x11 || frame.opcode == 0x12);
  };
  MemoryPhaseFigures figures;
  std::size_t first = journal.size();
  std::size_t last = journal.size();
  for (std::size_t i = 0; i < journal.size(); ++i) {
    if (!isMemoryRequest(journal[i])) continue;
    if (first == journal.size()) first = i;
    last = i;
    ++figures.requests;
  }
  if (first == journal.size()) return figures;
  // The last memory request's echo and replies end the phase.
  std::size_t end = last;
  for (std::size_t i = last + 1; i < journal.size() && journal[i].direction != Direction::kRequest; ++i) end = i;
  std::size_t bytes = 0;
  for (std::size_t i = first; i <= end; ++i) {
    // The echo is the request seen again on the same line, so its bytes would count twice. A read
    // of 32 bytes comes to 7 for the request, 1 for the acknowledgement and 40 for the data frame,
    // 48 in all.
    if (journal[i].direction == Direction::kRequest || journal[i].direction == Direction::kReply) {
      bytes += journal[i].bytes.size();
    }
  }
  const double byteSeconds = static_cast<double>(kByteTimeNs) / 1e9;
  const double endSeconds = static_cast<double>(journal[end].timeUs) / 1e6 +
                            static_cast<double>(journal[end].bytes.size()) * byteSeconds;
  figures.wallSeconds = endSeconds - static_cast<double>(journal[first].timeUs) / 1e6;
  double turnaroundSum = 0;
  int turnarounds = 0;
  double replyEndUs = -1;
  for (std::size_t i = first; i <= end; ++i) {
    const JournalEntry& e = journal[i];
    // Turnaround runs from the end of the latest echo or reply to the next memory request. The
    // first request has nothing before it, which the -1 marks.
    if (isMemoryRequest(e) && replyEndUs >= 0) {
      const double gapMs = (static_cast<double>(e.timeUs) - replyEndUs) / 1e3;
      turnaroundSum += gapMs;
      figures.maxTurnaroundMs = std::max(figures.maxTurnaroundMs, gapMs);
      ++turnarounds;
    }
    if (e.direction == Direction::kReply || e.direction == Direction::kEcho) {
      replyEndUs = static_cast<double>(e.timeUs) + static_cast<double>(e.bytes.size()) * byteSeconds * 1e6;
    }
  }
  if (turnarounds > 0) figures.meanTurnaroundMs = turnaroundSum / turnarounds;
  figures.wireSeconds = static_cast<double>(bytes) * byteSeconds;
  return figures;
}

std::vector<JournalEntry> RadioSim::Journal() const {
  std::lock_guard lock(mutex_);
  return journal_;
}

std::vector<std::vector<std::uint8_t>> RadioSim::Requests() const {
  std::lock_guard lock(mutex_);
  std::vector<std::vector<std::uint8_t>> out;
  for (const auto& e : journal_) {
    if (e.direction == Direction::kRequest) out.push_back(e.bytes);
  }
  return out;
}

void RadioSim::ClearJournal() {
  std::lock_guard lock(mutex_);
  journal_.clear();
}

// Puts bytes on the line behind what is already scheduled, so two frames do not mix. When paced, a
// byte is due once it has crossed the line whole: three bytes from time T are due 1, 2 and 3 byte
// times later, and the line is free from then on. Unpaced bytes are due at the start time itself.
void RadioSim::ScheduleBytes(const std::vector<std::uint8_t>& bytes, std::int64_t startNs, std::int64_t gapAfter,
                             std::int64_t gapNs, Direction direction) {
  std::int64_t t = std::max(startNs, lineFreeNs_);
  if (!bytes.empty()) journal_.push_back({(t + (paced_ ? kByteTimeNs : 0)) / 1000, direction, bytes});
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A gapAfter of 2 puts the pause before the third byte; 0 means no pause.
    if (gapAfter > 0 && static_cast<std::int64_t>(i) == gapAfter) t += gapNs;
    if (paced_) t += kByteTimeNs;
    outQueue_.push_back({t, bytes[i]});
  }
  lineFreeNs_ = t;
}

void RadioSim::FlushDue(std::int64_t now) {
  if (noise_) {
    if (paced_) {
      // Kept one byte time ahead of the clock, so that noise runs without holes and falls in
      // behind frames already scheduled.
      while (noiseNextNs_ <= now + kByteTimeNs) {
        noiseState_ = noiseState_ * 1103515245u + 12345u;
        outQueue_.push_back({std::max(noiseNextNs_, lineFreeNs_), static_cast<std::uint8_t>(noiseState_ >> 16)});
        noiseNextNs_ = std::max(noiseNextNs_, lineFreeNs_) + kByteTimeNs;
        lineFreeNs_ = noiseNextNs_;
      }
    } else if (outHead_ == outQueue_.size()) {
      for (int i = 0; i < 256; ++i) {
        noiseState_ = noiseState_ * 1103515245u + 12345u;
        outQueue_.push_back({now, static_cast<std::uint8_t>(noiseState_ >> 16)});
      }
    }
  }
  std::uint8_t buffer[4096];
  while (outHead_ < outQueue_.size() && outQueue_[outHead_].dueNs <= now) {
    std::size_t n = 0;
    while (n < sizeof buffer && outHead_ + n < outQueue_.size() && outQueue_[outHead_ + n].dueNs <= now) {
      buffer[n] = outQueue_[outHead_ + n].byte;
      ++n;
    }
    const ssize_t written = write(masterFd_, buffer, n);
    if (written <= 0) break;
    outHead_ += static_cast<std::size_t>(written);
    if (static_cast<std::size_t>(written) < n) break;
  }
  if (outHead_ == outQueue_.size()) {
    outQueue_.clear();
    outHead_ = 0;
  } else if (outHead_ > 65536) {
    outQueue_.erase(outQueue_.begin(), outQueue_.begin() + static_cast<long>(outHead_));
    outHead_ = 0;
  }
}

void RadioSim::TakeInput(std::int64_t now) {
  std::uint8_t buffer[1024];
  for (;;) {
    const ssize_t n = read(masterFd_, buffer, sizeof buffer);
    if (n <= 0) return;
    // One read can hold the end of a frame and the start of the next. Going byte by byte,
    // CompleteFrame empties inFrame_ exactly at the boundary.
    for (ssize_t i = 0; i < n; ++i) {
      if (inFrame_.empty()) inFirstNs_ = now;
      inLastNs_ = now;
      inFrame_.push_back(buffer[i]);
      const std::size_t total = FrameLength(inFrame_);
      if ((total != 0 && inFrame_.size() >= total) || inFrame_.size() >= kMaxInFrame) CompleteFrame(now);
    }
  }
}

// Handles what TakeInput or Run gathered, in the order of the line: journal, echo, then the
// replies. What does not decode is journalled as junk and echoed, but draws no reply and is not
// counted, so it uses up no fault.
void RadioSim::CompleteFrame(std::int64_t /*now*/) {
  std::vector<std::uint8_t> bytes;
  bytes.swap(inFrame_);
  const DecodedFrame frame = DecodeFrame(bytes);
  const std::int64_t arrival = inFirstNs_;
  const std::int64_t lineNs = paced_ ? kByteTimeNs * static_cast<std::int64_t>(bytes.size()) : 0;

  if (!frame.ok) {
    journal_.push_back({arrival / 1000, Direction::kJunk, bytes});
    ScheduleBytes(bytes, arrival, 0, 0, Direction::kEcho);
    return;
  }
  journal_.push_back({arrival / 1000, Direction::kRequest, bytes});
  requestTimeUs_ = arrival / 1000;

  const Fault* fault = nullptr;
  Fault taken{};
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->atRequest == requests_) {
      taken = it->fault;
      fault = &taken;
      faults_.erase(it);
      break;
    }
  }
  ++requests_;
  // Without a fault the kind is a filler, so each use below has to ask has as well.
  const auto kind = fault ? fault->kind : FaultKind::kNoReply;
  const bool has = fault != nullptr;

  // The echo: the line gives back what went over it.
  std::vector<std::uint8_t> echo = bytes;
  std::int64_t echoStart = arrival;
  if (has && kind == FaultKind::kBadEcho) {
    // Flips a bit in the last byte before the check and renews the check: the echo is a
    // well-formed frame and differs from the request in content alone.
    const std::size_t at = echo.size() >= 2 ? echo.size() - 2 : 0;
    echo[at] ^= 0x01;
    if (echo.size() >= 2) {
      echo.pop_back();
      echo.push_back(Check(echo));
    }
  } else if (has && (kind == FaultKind::kShortEcho || kind == FaultKind::kShortEchoOnly)) {
    echo.resize(std::min<std::size_t>(echo.size(), static_cast<std::size_t>(fault->keep)));
  } else if (has && kind == FaultKind::kLateEcho) {
    echoStart += static_cast<std::int64_t>(fault->delayMs) * 1'000'000;
  }
  if (noise_ && !paced_) {
    // A flooding line leaves no quiet moment for a frame to pass in whole,
    // however quickly the program drained it before sending.
    const std::int64_t t = std::max(arrival, lineFreeNs_);
    for (int i = 0; i < 16; ++i) {
      noiseState_ = noiseState_ * 1103515245u + 12345u;
      outQueue_.push_back({t, static_cast<std::uint8_t>(noiseState_ >> 16)});
    }
    lineFreeNs_ = t;
  }
  if (has && (kind == FaultKind::kNoEcho || kind == FaultKind::kLineDead)) {
    // Even without an echo the request has occupied the line, so the replies come no earlier than
    // they would after one.
    lineFreeNs_ = std::max(arrival, lineFreeNs_) + lineNs;
  } else {
    const std::int64_t before = std::max(arrival, lineFreeNs_);
    ScheduleBytes(echo, echoStart, 0, 0, Direction::kEcho);
    // A cut echo does not free the line early: a 7-byte request echoed for 2 bytes still holds it
    // for 7 byte times when paced.
    lineFreeNs_ = std::max(lineFreeNs_, before + lineNs);
  }

  // The radio refuses before it acts on the request.
  const bool refusedFirst =
      has && fault->reply == 1 && (kind == FaultKind::kNak || kind == FaultKind::kNotSupported);
  std::vector<std::vector<std::uint8_t>> answer;
  // Answer is skipped, so memory and softpots stay as they were; the acknowledgement is a
  // placeholder that the switch below replaces. With a fault on reply 2 the request is carried out
  // first and refused after.
  if (refusedFirst) {
    answer = {EncodeFrame(kAck, {})};
  } else if (has && kind == FaultKind::kWriteRefused) {
    answer = {EncodeFrame(kAck, {}), EncodeFrame(0x85, {})};
  } else if (has && kind == FaultKind::kLineDead) {
    // Lost on the way: the radio never saw it.
  } else {
    answer = Answer(frame);
  }

  std::vector<Reply> replies;
  for (auto& a : answer) replies.push_back({a});
  if (has) {
    const std::size_t r = static_cast<std::size_t>(std::max(1, fault->reply) - 1);
    const bool inRange = r < replies.size();
    // Encodes again after the change, so length and check fit and the reader has to notice the
    // wrong content itself.
    auto recode = [&](auto change) {
      DecodedFrame d = DecodeFrame(replies[r].bytes);
      change(d);
      replies[r].bytes = EncodeFrame(d.opcode, d.data);
    };
    switch (kind) {
      // After kNoReply and kShortEchoOnly the request has been carried out all the same: a write
      // is in memory though nothing says so.
      case FaultKind::kNoReply:
      case FaultKind::kLineDead:
      case FaultKind::kShortEchoOnly: replies.clear(); break;
      case FaultKind::kLateReply:
        if (inRange) replies[r].delayNs = static_cast<std::int64_t>(fault->delayMs) * 1'000'000;
        break;
      case FaultKind::kGapInReply:
        if (inRange) {
          replies[r].gapAfter = static_cast<std::size_t>(fault->keep);
          replies[r].gapNs = static_cast<std::int64_t>(fault->delayMs) * 1'000'000;
        }
        break;
      case FaultKind::kBadCheck:
        // An acknowledgement has no check byte, so its single byte changes: 0x50 becomes 0x0A,
        // which announces ten more bytes.
        if (inRange) replies[r].bytes.back() ^= 0x5A;
        break;
      case FaultKind::kShortReply:
        if (inRange) {
          replies[r].bytes.resize(std::min(replies[r].bytes.size(), static_cast<std::size_t>(fault->keep)));
          replies.resize(r + 1);
        }
        break;
      case FaultKind::kOverlongFrame:
        if (inRange) {
          replies[r].bytes = EncodeFrame(0x80, std::vector<std::uint8_t>(300, 0x55));
          replies.resize(r + 1);
        }
        break;
      case FaultKind::kNak:
        if (inRange) {
          replies[r].bytes = EncodeFrame(kNak, {});
          replies.resize(r + 1);
        }
        break;
      case FaultKind::kNotSupported:
        if (inRange) {
          replies[r].bytes = EncodeFrame(kNotSupported, {});
          replies.resize(r + 1);
        }
        break;
      case FaultKind::kWrongOpcode:
        if (inRange) recode([](DecodedFrame& d) { d.opcode = static_cast<std::uint8_t>(d.opcode + 0x10); });
        break;
      case FaultKind::kWrongAddress:
        if (inRange) {
          recode([](DecodedFrame& d) {
            if (d.data.size() < 3) return;
            std::uint32_t a = static_cast<std::uint32_t>(d.data[0]) << 16 |
                              static_cast<std::uint32_t>(d.data[1]) << 8 | d.data[2];
            // Added to the whole 24-bit address so that a carry goes through: 0x00B6F0 becomes
            // 0x00B710.
            a += 32;
            d.data[0] = static_cast<std::uint8_t>(a >> 16);
            d.data[1] = static_cast<std::uint8_t>(a >> 8);
            d.data[2] = static_cast<std::uint8_t>(a);
          });
        }
        break;
      case FaultKind::kShortData:
        if (inRange)
          recode([](DecodedFrame& d) {
            if (!d.data.empty()) d.data.pop_back();
          });
        break;
      case FaultKind::kNeverQuiet:
        replies.clear();
        noise_ = true;
        noiseNextNs_ = lineFreeNs_;
        break;
      default: break;
    }
  }
  for (const auto& reply : replies) {
    ScheduleBytes(reply.bytes, lineFreeNs_ + reply.delayNs, static_cast<std::int64_t>(reply.gapAfter), reply.gapNs,
                  Direction::kReply);
  }
}

// Carries out a request at once and returns its replies in sending order: a refusal alone, or an
// acknowledgement followed, where there is a result, by a second frame. The changes are made
// before any reply is on the line.
std::vector<std::vector<std::uint8_t>> RadioSim::Answer(const DecodedFrame& frame) {
  const auto ack = EncodeFrame(kAck, {});
  const auto nak = EncodeFrame(kNak, {});
  const auto& d = frame.data;
  auto address = [&](std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) << 16 | static_cast<std::uint32_t>(d[at + 1]) << 8 | d[at + 2];
  };
  switch (frame.opcode) {
    case 0x10:
      // Out of tuning: the transmitter off, the live values back to what is
      // stored.
      ++resets_;
      Key(false, requestTimeUs_);
      for (auto& [id, softpot] : softpots_) softpot.set = softpot.programmed;
      tuneMode_ = {};
      currentPoint_ = -1;
      return {ack};
    case 0x19:
      if (d.size() != 1) return {nak};
      Key(d[0] == 1, requestTimeUs_);
      return {ack};
    case 0x20: {
      if (d.size() < 2) return {nak};
      auto it = softpots_.find(d[0]);
      if (it == softpots_.end()) return {ack, EncodeFrame(kNotSupported, {})};
      Softpot& s = it->second;
      const auto size = static_cast<std::size_t>(s.size);
      if (d[1] == 0) {
        const int point = d.size() >= 3 ? d[2] : currentPoint_;
        // A measurement needs no tuning point; away from every point a value
        // reads as the one a pointless set gave every point.
        const bool scripted = !s.readings.empty();
        if ((!scripted && point > 6) || d.size() > 3) return {nak};
        std::uint16_t v = 0;
        if (scripted) {
          v = s.readings.front();
          s.readings.erase(s.readings.begin());
        } else {
          v = s.set[static_cast<std::size_t>(point < 0 ? 0 : point)];
        }
        std::vector<std::uint8_t> data{d[0]};
        // High byte first, and zeros above 16 bits: 0x1234 goes out as 34 with a size of 1, 12 34
        // with 2 and 00 00 12 34 with 4.
        for (std::size_t k = size; k-- > 0;) data.push_back(static_cast<std::uint8_t>(k < 2 ? v >> (8 * k) : 0));
        return {ack, EncodeFrame(0x8A, data)};
      }
      if ((d[1] != 1 && d[1] != 2) || d.size() != 2 + size) return {nak};
      const auto v = static_cast<std::uint16_t>(size == 2 ? d[2] << 8 | d[3] : d[2]);
      // Away from every tuning point (a threshold, a control level set
      // before any point is chosen) the value is the radio's one value of
      // that softpot: every point reads it.
      const std::size_t first = currentPoint_ < 0 ? 0 : static_cast<std::size_t>(currentPoint_);
      const std::size_t last = currentPoint_ < 0 ? s.set.size() - 1 : first;
      for (std::size_t p = first; p <= last; ++p) {
        s.set[p] = v;
        // Both 1 and 2 change the live value; with 2 the stored one stays, and a 0x10 request
        // brings it back.
        if (d[1] == 1) s.programmed[p] = v;
      }
      return {ack};
    }
    case 0x21: {
      if (d.size() != 3 || d[0] != 0) return {nak};
      tuneFrequency_ = static_cast<std::uint16_t>(d[1] << 8 | d[2]);
      // A frequency that is no tuning point's code leaves no point chosen, so later sets go to
      // every point.
      currentPoint_ = -1;
      for (std::size_t i = 0; i < pointCodes_.size(); ++i) {
        if (pointCodes_[i] == tuneFrequency_) {
          currentPoint_ = static_cast<int>(i);
          break;
        }
      }
      return {ack};
    }
    case 0x22:
      if (d.size() != 2 && d.size() != 3) return {nak};
      tuneMode_ = {d[0], d[1], d.size() == 3 ? d[2] : -1};
      return {ack};
    case 0x23: {
      if (d.empty()) return {nak};
      auto text = [&](const std::string& t) {
        std::vector<std::uint8_t> data{d[0]};
        data.insert(data.end(), t.begin(), t.end());
        return std::vector<std::vector<std::uint8_t>>{ack, EncodeFrame(0x8B, data)};
      };
      switch (d[0]) {
        case 0x00: return text(modelText_);
        case 0x01: return text(serial_);
        case 0x03: return text(softwareVersion_);
        case 0x04: return text(codeplugVersion_);
        case 0x08:
          if (d.size() != 3) return {nak};
          return {ack, EncodeFrame(0x8B, {0x08, static_cast<std::uint8_t>(infoFlag_ ? 1 : 0)})};
        default: return {ack, EncodeFrame(kNotSupported, {})};
      }
    }
    case 0x11: {
      if (d.size() != 4) return {nak};
      const std::uint32_t at = address(1);
      // The reply repeats the address ahead of the bytes. Request data 20 FF B6 00 reads 32 bytes
      // from 0xFFB600.
      std::vector<std::uint8_t> data{d[1], d[2], d[3]};
      for (std::uint32_t i = 0; i < d[0]; ++i) {
        auto it = memory_.find((at + i) & 0xFFFFFF);
        data.push_back(it == memory_.end() ? 0xFF : it->second);
      }
      return {ack, EncodeFrame(0x80, data)};
    }
    case 0x17: {
      if (d.size() < 3) return {nak};
      const std::uint32_t at = address(0);
      for (std::size_t i = 3; i < d.size(); ++i) memory_[(at + i - 3) & 0xFFFFFF] = d[i];
      bytesWritten_ += d.size() - 3;
      return {ack, EncodeFrame(0x84, {})};
    }
    case 0x13:
      if (!d.empty()) return {nak};
      return {ack, EncodeFrame(0x82, {static_cast<std::uint8_t>(queryValue_ >> 8),
                                      static_cast<std::uint8_t>(queryValue_)})};
    case 0x12: {
      if (d.size() != 5) return {nak};
      const unsigned w = static_cast<unsigned>(d[0] << 8 | d[1]);
      const std::uint32_t at = address(2);
      unsigned sum = 0;
      for (unsigned i = 0; i < w; ++i) {
        auto it = memory_.find((at + i) & 0xFFFFFF);
        sum += it == memory_.end() ? 0xFFu : it->second;
      }
      // The sum is cut to 16 bits: 258 unwritten bytes add up to 0x100FE and are reported as
      // 0x00FE.
      return {ack, EncodeFrame(0x81, {static_cast<std::uint8_t>(sum >> 8), static_cast<std::uint8_t>(sum)})};
    }
    default: return {nak};
  }
}

// Runs on the simulator's thread until stop_ is set. Each pass sends what is due, gives up stale
// input, works out how long it may sleep, and sleeps with the mutex free so that other threads get
// in.
void RadioSim::Run() {
  // Wake-ups as exact as the kernel gives them: the pacing depends on it.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  std::unique_lock lock(mutex_);
  while (!stop_) {
    std::int64_t now = NowNs();
    FlushDue(now);
    if (!inFrame_.empty() && now - inLastNs_ > kInputGapNs) {
      inFirstNs_ = std::min(inFirstNs_, now);
      // Ends a frame whose rest did not come, as junk; the next pass sends its echo.
      CompleteFrame(now);
      continue;
    }
    std::int64_t next = now + 100'000'000;
    bool blocked = false;
    if (outHead_ < outQueue_.size()) {
      // A byte that is due but still queued after FlushDue means the terminal did not take it, so
      // room to write is waited for, not a time.
      if (outQueue_[outHead_].dueNs <= now) blocked = true;
      else next = std::min(next, outQueue_[outHead_].dueNs);
    }
    if (noise_) {
      if (paced_) next = std::min(next, noiseNextNs_);
      else blocked = true;
    }
    // The 1 ns puts the wake-up just past the limit, which is tested with a strict comparison.
    if (!inFrame_.empty()) next = std::min(next, inLastNs_ + kInputGapNs + 1);
    lock.unlock();

    pollfd fds[2] = {{masterFd_, static_cast<short>(POLLIN | (blocked ? POLLOUT : 0)), 0}, {wakeRead_, POLLIN, 0}};
    const std::int64_t wait = std::max<std::int64_t>(0, next - now);
    timespec ts{static_cast<time_t>(wait / 1'000'000'000), static_cast<long>(wait % 1'000'000'000)};
    ppoll(fds, wakeRead_ >= 0 ? 2 : 1, &ts, nullptr);
    if (wakeRead_ >= 0 && (fds[1].revents & POLLIN) != 0) {
      char drain[64];
      while (read(wakeRead_, drain, sizeof drain) > 0) {}
    }

    lock.lock();
    if ((fds[0].revents & POLLIN) != 0) TakeInput(NowNs());
  }
}

}  // namespace kvt::sim
