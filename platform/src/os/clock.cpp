// The clock source: the wall clock in local time unless a test installs its own.
#include "vcl/clock.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>

namespace vcl {

namespace {
std::mutex& ClockMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<std::function<TDateTime()>>& ClockSlot() {
  static std::shared_ptr<std::function<TDateTime()>> slot;
  return slot;
}

TDateTime WallClock() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm lt{};
  localtime_r(&secs, &lt);
  return EncodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday) +
         EncodeTime(lt.tm_hour, lt.tm_min, lt.tm_sec > 59 ? 59 : lt.tm_sec, int(ms < 0 ? 0 : ms));
}
}  // namespace

void SetClockSource(std::function<TDateTime()> source) {
  std::shared_ptr<std::function<TDateTime()>> next;
  if (source) next = std::make_shared<std::function<TDateTime()>>(std::move(source));
  std::lock_guard<std::mutex> lock(ClockMutex());
  ClockSlot() = std::move(next);
}

TDateTime ClockNow() {
  std::shared_ptr<std::function<TDateTime()>> source;
  {
    std::lock_guard<std::mutex> lock(ClockMutex());
    source = ClockSlot();
  }
  return source ? (*source)() : WallClock();
}

}  // namespace vcl
