// A serial device played on the far side of a pseudo-terminal pair. The code under test opens
// Path() as its serial port; a thread reads what it writes, cuts it into messages and writes the
// answers the test gives.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vxtest {

class PtyDevice {
public:
  // The length of the complete message at the front of the bytes received (0: wait for more).
  // Default: whatever arrived is one message.
  using Framer = std::function<size_t(const std::string& pending)>;
  // The bytes answered to a message ("" for none).
  using Responder = std::function<std::string(const std::string& message)>;

  PtyDevice() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("pty");
    path_ = ptsname(master_);
    // Held open so that the terminal keeps its settings and data between the port's sessions.
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    thread_ = std::thread([this] { Loop(); });
  }
  ~PtyDevice() {
    stop_ = true;
    thread_.join();
    ::close(slave_);
    ::close(master_);
  }
  PtyDevice(const PtyDevice&) = delete;
  PtyDevice& operator=(const PtyDevice&) = delete;

  const std::string& Path() const { return path_; }
  void SetFramer(Framer f) {
    std::lock_guard<std::mutex> g(m_);
    framer_ = std::move(f);
  }
  void SetResponder(Responder r) {
    std::lock_guard<std::mutex> g(m_);
    responder_ = std::move(r);
  }
  std::string Received() {
    std::lock_guard<std::mutex> g(m_);
    return all_;
  }
  std::vector<std::string> Messages() {
    std::lock_guard<std::mutex> g(m_);
    return messages_;
  }
  void Clear() {
    std::lock_guard<std::mutex> g(m_);
    all_.clear();
    pending_.clear();
    messages_.clear();
  }
  // Waits (real time) until at least n bytes have arrived.
  bool WaitBytes(size_t n, int ms = 5000) {
    std::unique_lock<std::mutex> g(m_);
    return cv_.wait_for(g, std::chrono::milliseconds(ms), [&] { return all_.size() >= n; });
  }
  // The terminal settings the port left.
  termios Settings() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

private:
  void Loop() {
    char buf[512];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) continue;
      std::string answer;
      {
        std::lock_guard<std::mutex> g(m_);
        all_.append(buf, size_t(n));
        pending_.append(buf, size_t(n));
        for (;;) {
          size_t len = framer_ ? framer_(pending_) : pending_.size();
          if (len == 0 || len > pending_.size()) break;
          std::string msg = pending_.substr(0, len);
          pending_.erase(0, len);
          messages_.push_back(msg);
          if (responder_) answer += responder_(msg);
        }
      }
      cv_.notify_all();
      if (!answer.empty()) (void)!::write(master_, answer.data(), answer.size());
    }
  }

  int master_ = -1, slave_ = -1;
  std::string path_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  std::string all_, pending_;
  std::vector<std::string> messages_;
  Framer framer_;
  Responder responder_;
};

}  // namespace vxtest
