// sim::RadioSim: the simulated radio on a pseudo-terminal.
#pragma once
// A simulated radio on the master side of a pseudo-terminal. The program under
// test opens the slave side as its serial port. The simulator echoes every
// byte it receives (the line is shared), decodes request frames with its own
// codec, answers the service and memory requests from a sparse 24-bit memory
// and its softpot and identity state, and keeps a journal of every frame with
// its time. It can pace its output at the line rate of 9600 baud 8N1 and
// inject faults into its echo and replies.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvt::sim {

// One byte at 9600 baud, 8N1: ten bits.
inline constexpr std::int64_t kByteTimeNs = 10'000'000'000 / 9600;

// The simulator's own frame codec, kept apart from the program's.
std::vector<std::uint8_t> EncodeFrame(std::uint8_t opcode, const std::vector<std::uint8_t>& data);
struct DecodedFrame {
  bool ok = false;  // complete and the check byte right
  std::uint8_t opcode = 0;
  std::vector<std::uint8_t> data;
};
DecodedFrame DecodeFrame(const std::vector<std::uint8_t>& bytes);

enum class FaultKind {
  kNoEcho,         // the request is not echoed; the radio still answers
  kLineDead,       // neither echo nor answer: the request is lost
  kBadEcho,        // the echo has one byte changed (and a check byte that fits it)
  kShortEcho,      // only the first `keep` bytes of the echo come; the radio answers
  kShortEchoOnly,  // only the first `keep` bytes of the echo, and no answer
  kLateEcho,       // the echo comes `delayMs` late (the replies after it)
  kNoReply,        // echo only
  kLateReply,      // reply `reply` comes `delayMs` late
  kGapInReply,     // reply `reply` pauses `delayMs` after `keep` bytes
  kBadCheck,       // reply `reply` has a wrong check byte
  kShortReply,     // reply `reply` stops after `keep` bytes
  kOverlongFrame,  // reply `reply` is a frame of 300 data bytes, sent back to back
  kNak,            // reply `reply` is NAK, nothing follows
  kNotSupported,   // reply `reply` is "not supported", nothing follows
  kWrongOpcode,    // reply `reply` carries another opcode
  kWrongAddress,   // the read reply names the next block's address
  kShortData,      // reply `reply` lacks its last data byte
  kWriteRefused,   // a write is answered "refused"
  kNeverQuiet,     // from this request on the line carries noise without end
};

struct Fault {
  FaultKind kind;
  int reply = 2;    // 1: the first reply (ACK), 2: the second
  int delayMs = 0;  // late and gap faults
  int keep = 0;     // short echo, short reply, gap
  int skip = 0;     // requests to let through before the faulty one
};

enum class Direction { kRequest, kEcho, kReply, kJunk };

struct JournalEntry {
  std::int64_t timeUs;  // since the simulator started; for output, when its first byte is due
  Direction direction;
  std::vector<std::uint8_t> bytes;
};

// The memory reads and writes of a journal, from the first request to the
// end of the last reply: their wall time on the journal's clock and the wire
// time of their bytes at 9600 baud (what a transfer costs beyond the line).
struct MemoryPhaseFigures {
  double wallSeconds = 0;
  double wireSeconds = 0;
  int requests = 0;
  // From the end of one request's last reply to the next request: the
  // program's own time per request (its mean and its longest).
  double meanTurnaroundMs = 0;
  double maxTurnaroundMs = 0;
};
MemoryPhaseFigures MemoryPhase(const std::vector<JournalEntry>& journal);

// A change of the transmitter as the radio made it, on the journal's clock.
struct KeyingChange {
  std::int64_t timeUs;
  bool keyed;
  bool operator==(const KeyingChange&) const = default;
};

struct TuneModeState {
  int mode = -1;  // -1: never set
  int level = -1;
  int extra = -1;  // -1: not sent
};

class RadioSim {
public:
  explicit RadioSim(bool paced = false);
  ~RadioSim();
  RadioSim(const RadioSim&) = delete;
  RadioSim& operator=(const RadioSim&) = delete;

  // False when the pseudo-terminal could not be made.
  bool Ok() const { return masterFd_ >= 0; }
  const std::string& SlavePath() const { return slavePath_; }

  void SetPaced(bool paced);

  // Identity: the texts that the information requests answer.
  void SetModelText(const std::string& text);
  void SetSerialNumber(const std::string& text);
  void SetSoftwareVersion(const std::string& text);
  void SetCodeplugVersion(const std::string& text);
  void SetInfoFlag(bool set);
  void SetQueryValue(std::uint16_t value);

  // Memory: unset bytes read as 0xFF.
  void LoadImage(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
  std::vector<std::uint8_t> Memory(std::uint32_t address, std::size_t n) const;
  std::size_t BytesWritten() const;

  // Softpots: size 1 or 2 bytes on the wire (3 for reads only, the first 0);
  // one set (live) and one programmed value per tuning point. A value set or
  // programmed while no tuning point is selected goes to every point.
  void DefineSoftpot(int id, int size, std::uint16_t value);
  void SetSoftpotValue(int id, int point, std::uint16_t value);
  std::uint16_t SoftpotSet(int id, int point) const;
  std::uint16_t SoftpotProgrammed(int id, int point) const;
  // The frequency codes at which the radio is at tuning points 0..6.
  void SetTuningPointCodes(const std::array<std::uint16_t, 7>& codes);
  // Measurements (supply current, battery voltage, power, signal strength):
  // each read of the softpot answers the next of these readings, then, once
  // they are used up, its set value again.
  void ScriptReadings(int id, const std::vector<std::uint16_t>& readings);
  // Drops the readings of that softpot not yet answered.
  void ClearReadings(int id);
  std::size_t ReadingsLeft(int id) const;

  int CurrentPoint() const;  // -1: not at a tuning point
  std::uint16_t TuneFrequency() const;
  TuneModeState TuneMode() const;
  bool Keyed() const;
  // A radio whose transmitter is on before anything was asked of it: one that
  // was keyed when its line went and still sends when it comes back.
  void SetKeyed(bool keyed);
  // Every change of the transmitter, in order (SetKeyed included).
  std::vector<KeyingChange> KeyingTimeline() const;
  int Resets() const;

  // Puts bytes on the line now, as if the radio sent them unasked.
  void SendRaw(const std::vector<std::uint8_t>& bytes);

  void Inject(const Fault& fault);
  // Drops pending faults and ends the noise.
  void ClearFaults();

  std::vector<JournalEntry> Journal() const;
  // The journal's clock now: microseconds since the simulator started.
  std::int64_t NowUs() const { return NowNs() / 1000; }
  // The request frames received, in order.
  std::vector<std::vector<std::uint8_t>> Requests() const;
  void ClearJournal();

private:
  struct Out {
    std::int64_t dueNs;
    std::uint8_t byte;
  };
  struct Softpot {
    int size = 1;
    std::array<std::uint16_t, 7> set{};
    std::array<std::uint16_t, 7> programmed{};
    std::vector<std::uint16_t> readings;  // scripted, first first
  };
  struct Reply {
    std::vector<std::uint8_t> bytes;
    std::int64_t delayNs = 0;
    std::size_t gapAfter = 0;  // bytes before the gap (0: none)
    std::int64_t gapNs = 0;
  };

  void Run();
  std::int64_t NowNs() const;
  void TakeInput(std::int64_t now);
  void CompleteFrame(std::int64_t now);
  std::vector<std::vector<std::uint8_t>> Answer(const DecodedFrame& frame);
  void ScheduleBytes(const std::vector<std::uint8_t>& bytes, std::int64_t startNs, std::int64_t gapAfter,
                     std::int64_t gapNs, Direction direction);
  void FlushDue(std::int64_t now);
  void Wake();
  void Key(bool keyed, std::int64_t timeUs);

  int masterFd_ = -1;
  int slaveFd_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::string slavePath_;
  std::int64_t startNs_ = 0;

  mutable std::mutex mutex_;
  bool stop_ = false;
  bool paced_;
  std::vector<Out> outQueue_;  // in due order
  std::size_t outHead_ = 0;
  std::int64_t lineFreeNs_ = 0;

  std::vector<std::uint8_t> inFrame_;
  std::int64_t inFirstNs_ = 0;
  std::int64_t inLastNs_ = 0;

  std::string modelText_ = std::string("\x07\x01", 2);
  std::string serial_ = "123ABC4567";
  std::string softwareVersion_ = "D1.02.03";
  std::string codeplugVersion_ = "1 0";
  bool infoFlag_ = true;
  std::uint16_t queryValue_ = 0;
  std::map<std::uint32_t, std::uint8_t> memory_;
  std::size_t bytesWritten_ = 0;
  std::map<int, Softpot> softpots_;
  std::array<std::uint16_t, 7> pointCodes_{};
  std::uint16_t tuneFrequency_ = 0;
  int currentPoint_ = -1;
  TuneModeState tuneMode_;
  bool keyed_ = false;
  std::vector<KeyingChange> keying_;
  std::int64_t requestTimeUs_ = 0;  // of the request being answered
  int resets_ = 0;

  struct PendingFault {
    Fault fault;
    long atRequest;
  };
  std::vector<PendingFault> faults_;
  long requests_ = 0;
  bool noise_ = false;
  std::uint32_t noiseState_ = 0x1234567u;
  std::int64_t noiseNextNs_ = 0;

  std::vector<JournalEntry> journal_;
  std::thread thread_;
};

}  // namespace kvt::sim
