// The message loop stand-in: posted calls, timers and a clock that tests advance. Each thread has
// its own loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vcl/sysutils.h"

namespace vcl {

class TComponent;
class TTimer;

// Runs fn on a later ProcessMessages. With a guard, the call is dropped when the guard is freed first.
void PostCall(std::function<void()> fn, TComponent* guard = nullptr);
// Runs the calls posted so far and the timers that are due; calls posted meanwhile wait for the next
// round. Exceptions go to Application->HandleException. Returns whether anything ran.
bool ProcessMessages();
int PendingCalls();
// The calling thread's loop as other threads name it to hand it calls (kept alive by the handle).
class TThreadCallQueue;
using TLoopHandle = std::shared_ptr<TThreadCallQueue>;
TLoopHandle CurrentLoop();
// A call handed over by another thread (thread-safe): it runs on that loop's thread at its next
// ProcessMessages (or AdvanceClock), after the calls posted there before it. Without a loop: the
// main thread's (the first loop made).
void PostCallFromThread(const TLoopHandle& loop, std::function<void()> fn);
void PostCallFromThread(std::function<void()> fn);
// Blocks the calling thread for at most ms of wall time until another thread has handed its loop a
// call; true when one waits to run. For the few places that must wait for a real worker thread.
bool WaitForThreadCalls(int64_t ms);

// Milliseconds of the loop's clock (virtual when installed, else monotonic).
int64_t TickCount();
// Installs a virtual clock starting at the given date-time as the clock source of ClockNow/Now.
void UseVirtualClock(TDateTime start);
// Back to the wall clock.
void UseWallClock();
bool VirtualClockActive();
// Moves the virtual clock forward; each timer fires when its time comes, in time order, with the
// posted calls run between. Raises EInvalidOperation-like Exception without a virtual clock.
void AdvanceClock(int64_t ms);
// Blocks the caller: advances a virtual clock without firing timers, else sleeps.
void Sleep(int64_t ms);

// Whether ProcessMessages fires the thread's due timers (default true). A host that drives the
// ticks itself turns it off; Fire still works.
void SetLoopTimers(bool run);
// The timers of the calling thread's components, in the order they were first armed.
std::vector<TTimer*> ThreadTimers();
// Frees the calling thread's loop (posted calls and timers are forgotten).
void FreeThreadLoop();

// Bookkeeping of TTimer.
void TimerChanged(TTimer* t);
void TimerRemoved(TTimer* t);

}  // namespace vcl
