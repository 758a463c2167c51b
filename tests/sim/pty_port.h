/*
 * Gives the link a raw 9600 baud line on a terminal device opened by path, with reads that do not
 * block. GetByte fills a buffer with what is waiting and hands it out a byte at a time;
 * WaitForByte sleeps when that buffer is empty.
 */
#pragma once
// A byte port straight on a pseudo-terminal's slave side, for tests and the
// benchmark that want the link without the serial driver underneath.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "rif/byteport.h"

namespace kvt::sim {

class PtyPort : public C_BYTE_PORT {
public:
  explicit PtyPort(const std::string& path) {
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) return;
    termios t{};
    tcgetattr(fd_, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(fd_, TCSANOW, &t);
  }
  virtual ~PtyPort() {
    if (fd_ >= 0) close(fd_);
  }
  PtyPort(const PtyPort&) = delete;
  PtyPort& operator=(const PtyPort&) = delete;

  int PutByte(std::uint8_t byte) override { return fd_ >= 0 && write(fd_, &byte, 1) == 1 ? 1 : 0; }
  int GetByte() override {
    if (head_ == tail_) {
      if (fd_ < 0) return -1;
      const ssize_t n = read(fd_, buffer_, sizeof buffer_);
      // No data, a hang-up and a read error all look like an empty line.
      if (n <= 0) return -1;
      head_ = 0;
      tail_ = static_cast<std::size_t>(n);
    }
    return buffer_[head_++];
  }
  std::uint16_t TakeErrors() override { return fd_ < 0 ? 0x80 : 0; }
  void WaitForByte(Deadline deadline) override {
    if (head_ != tail_ || fd_ < 0) return;
    // A deadline has passed when the clock is strictly beyond it, hence the 1: at clock 100 and
    // deadline 100 there is still 1 ms to wait.
    const std::int64_t left = deadline - ClockMs() + 1;
    if (left <= 0) return;
    pollfd p{fd_, POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
  }

private:
  int fd_ = -1;
  std::uint8_t buffer_[256] = {};
  std::size_t head_ = 0;
  std::size_t tail_ = 0;
};

}  // namespace kvt::sim
