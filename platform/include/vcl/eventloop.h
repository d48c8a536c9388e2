// The message loop stand-in: posted calls, timers and a clock that tests advance.
#pragma once

#include <cstdint>
#include <functional>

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
// A call handed over by another thread (thread-safe): it runs on the loop's thread at the next
// ProcessMessages (or AdvanceClock), after the calls posted there before it.
void PostCallFromThread(std::function<void()> fn);
// Blocks the loop's thread for at most ms of wall time until another thread has handed over a call;
// true when one waits to run. For the few places that must wait for a real worker thread.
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

// Bookkeeping of TTimer.
void TimerChanged(TTimer* t);
void TimerRemoved(TTimer* t);

}  // namespace vcl
