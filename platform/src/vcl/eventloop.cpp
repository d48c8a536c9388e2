#include "vcl/eventloop.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "vcl/clock.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

namespace vcl {

namespace {

// Drops the posted calls of a component when it is freed.
class TPostGuard : public TComponent {
public:
  TPostGuard() : TComponent(nullptr) {}
  void Watch(TComponent* c) { FreeNotification(c); }

protected:
  void Notification(TComponent* c, TOperation op) override;
};

struct Posted {
  std::function<void()> fn;
  TComponent* guard;
};

}  // namespace

// Calls handed over by other threads; the only part of a loop they touch.
class TThreadCallQueue {
public:
  std::mutex mx;
  std::condition_variable cv;
  std::deque<std::function<void()>> calls;
};

namespace {

// The queue of the first loop made (the program's main thread): calls handed over without naming a
// loop go there.
std::mutex gPrincipalMx;
TLoopHandle gPrincipal;

struct Loop {
  std::deque<Posted> posted;
  std::vector<TTimer*> timers;
  bool virtualClock = false;
  bool runTimers = true;
  int64_t virtualMs = 0;
  TDateTime virtualStart = 0;
  TPostGuard* guard = nullptr;
  TLoopHandle calls = std::make_shared<TThreadCallQueue>();
  Loop() {
    std::lock_guard<std::mutex> g(gPrincipalMx);
    if (!gPrincipal) gPrincipal = calls;
  }
};

// One loop per thread. The main thread's lives for the whole run (timers and forms may outlive
// statics); other threads free theirs with FreeThreadLoop.
thread_local Loop* tLoop = nullptr;

Loop& L() {
  if (!tLoop) tLoop = new Loop();
  return *tLoop;
}

// Moves the calls of other threads to the end of the posted queue.
void TakeThreadCalls() {
  std::deque<std::function<void()>> taken;
  {
    TThreadCallQueue& q = *L().calls;
    std::lock_guard<std::mutex> g(q.mx);
    taken.swap(q.calls);
  }
  for (auto& fn : taken) L().posted.push_back(Posted{std::move(fn), nullptr});
}

void TPostGuard::Notification(TComponent* c, TOperation op) {
  if (op != TOperation::opRemove) return;
  for (auto& p : L().posted)
    if (p.guard == c) {
      p.guard = nullptr;
      p.fn = nullptr;
    }
}

TPostGuard& Guard() {
  if (!L().guard) L().guard = new TPostGuard();
  return *L().guard;
}

int64_t WallMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void RunGuarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    Application->HandleException(nullptr);
  }
}

// The armed timer due first at or before limit (ties: the one registered first).
TTimer* NextDueTimer(int64_t limit) {
  TTimer* best = nullptr;
  for (TTimer* t : L().timers)
    if (t->Armed() && t->NextDue() <= limit && (!best || t->NextDue() < best->NextDue())) best = t;
  return best;
}

bool RunPosted() {
  TakeThreadCalls();
  auto& q = L().posted;
  size_t n = q.size();
  bool ran = false;
  for (size_t i = 0; i < n && !q.empty(); ++i) {
    Posted p = std::move(q.front());
    q.pop_front();
    if (p.guard) Guard().RemoveFreeNotification(p.guard);
    if (p.fn) {
      ran = true;
      RunGuarded(p.fn);
    }
  }
  return ran;
}

}  // namespace

void FreeThreadLoop() {
  Loop* l = tLoop;
  if (!l) return;
  l->posted.clear();
  l->timers.clear();
  {
    std::lock_guard<std::mutex> g(l->calls->mx);
    l->calls->calls.clear();
  }
  delete l->guard;
  l->guard = nullptr;
  tLoop = nullptr;
  delete l;
}

void PostCall(std::function<void()> fn, TComponent* guard) {
  if (guard) Guard().Watch(guard);
  L().posted.push_back(Posted{std::move(fn), guard});
}

int PendingCalls() { return int(L().posted.size()); }

TLoopHandle CurrentLoop() { return L().calls; }

void PostCallFromThread(const TLoopHandle& loop, std::function<void()> fn) {
  if (!loop) return;
  {
    std::lock_guard<std::mutex> g(loop->mx);
    loop->calls.push_back(std::move(fn));
  }
  loop->cv.notify_all();
}

void PostCallFromThread(std::function<void()> fn) {
  TLoopHandle principal;
  {
    std::lock_guard<std::mutex> g(gPrincipalMx);
    principal = gPrincipal;
  }
  PostCallFromThread(principal, std::move(fn));
}

bool WaitForThreadCalls(int64_t ms) {
  TThreadCallQueue& q = *L().calls;
  std::unique_lock<std::mutex> lk(q.mx);
  return q.cv.wait_for(lk, std::chrono::milliseconds(ms < 0 ? 0 : ms), [&] { return !q.calls.empty(); });
}

int64_t TickCount() { return L().virtualClock ? L().virtualMs : WallMs(); }

bool ProcessMessages() {
  bool ran = RunPosted();
  if (!L().runTimers) return ran;
  // Each timer due now fires once per round.
  std::vector<TTimer*> due;
  int64_t now = TickCount();
  for (TTimer* t : L().timers)
    if (t->Armed() && t->NextDue() <= now) due.push_back(t);
  std::stable_sort(due.begin(), due.end(), [](TTimer* a, TTimer* b) { return a->NextDue() < b->NextDue(); });
  for (TTimer* t : due) {
    auto& v = L().timers;
    if (std::find(v.begin(), v.end(), t) == v.end() || !t->Armed()) continue;  // freed or stopped meanwhile
    ran = true;
    t->Fire();
  }
  return ran;
}

void UseVirtualClock(TDateTime start) {
  Loop& l = L();
  l.virtualClock = true;
  l.virtualMs = 0;
  l.virtualStart = start;
  // The time base changed: running timers count again from now.
  for (TTimer* t : std::vector<TTimer*>(l.timers)) t->Restart();
  // The clock is the one of the thread that installed it, whichever thread reads it.
  SetClockSource([&l] { return l.virtualStart + double(l.virtualMs) / 86400000.0; });
}

void UseWallClock() {
  L().virtualClock = false;
  SetClockSource(nullptr);
  for (TTimer* t : std::vector<TTimer*>(L().timers)) t->Restart();
}

bool VirtualClockActive() { return L().virtualClock; }

void AdvanceClock(int64_t ms) {
  Loop& l = L();
  if (!l.virtualClock) throw Exception("AdvanceClock exige o relógio virtual");
  if (ms < 0) throw Exception("O relógio não anda para trás");
  const int64_t target = l.virtualMs + ms;
  RunPosted();
  while (TTimer* t = NextDueTimer(target)) {
    if (t->NextDue() > l.virtualMs) l.virtualMs = t->NextDue();
    t->Fire();
    RunPosted();
  }
  l.virtualMs = target;
  RunPosted();
}

void Sleep(int64_t ms) {
  if (ms <= 0) return;
  if (L().virtualClock) L().virtualMs += ms;
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetLoopTimers(bool run) { L().runTimers = run; }

std::vector<TTimer*> ThreadTimers() { return L().timers; }

void TimerChanged(TTimer* t) {
  auto& v = L().timers;
  if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
}

void TimerRemoved(TTimer* t) {
  auto& v = L().timers;
  v.erase(std::remove(v.begin(), v.end(), t), v.end());
}

}  // namespace vcl
