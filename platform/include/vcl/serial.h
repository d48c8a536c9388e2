// Serial ports through termios, as the serial-port object the devices' components drive: a port
// name, line settings, DTR and RTS, open and close, writing bytes, reading what has arrived and
// clearing the buffers.
//
// A Windows port name ("COM3") maps to the device named by the workstation setting
// HKEY_CURRENT_USER "Vozuv\Portas" value "COM3" (a device path such as "/dev/ttyUSB0"), else to
// "/dev/ttyS2" (COMn is /dev/ttyS(n-1)). Any other name is taken as a device path.
#pragma once

#include "vcl/classes.h"

namespace vcl {

// Opening or configuring a port failed ("Não foi possível abrir a porta COM1: ...").
class ESerialError : public Exception {
public:
  using Exception::Exception;
};

enum class TStopBits { sbOneStopBit, sbTwoStopBits };
enum class TParityBits { prNone, prOdd, prEven };
enum class TFlowControl { fcNone, fcHardware, fcSoftware };

class TComPort : public TComponent {
public:
  explicit TComPort(TComponent* AOwner = nullptr);
  ~TComPort() override;

  String Port = "COM1";
  int BaudRate = 9600;
  int DataBits = 8;
  TStopBits StopBits = TStopBits::sbOneStopBit;
  TParityBits Parity = TParityBits::prNone;
  TFlowControl FlowControl = TFlowControl::fcNone;
  // The modem lines raised when the port opens.
  bool DTR = false;
  bool RTS = false;

  // The device a port name stands for.
  static String DevicePath(const String& port);

  // Opens the device in raw mode with the settings above (ESerialError when that fails).
  void Open();
  void Close();
  bool Connected() const { return fd_ >= 0; }
  // Writes the bytes as they are; ESerialError when the port is closed or the write fails.
  void WriteStr(const String& bytes);
  // Up to count bytes that have arrived; "" when none (never waits).
  String ReadStr(int count);
  // Waits up to ms for bytes to arrive. With the virtual clock of the event loop the clock is
  // advanced by ms when nothing came, after a short real wait for the device.
  bool WaitForInput(int ms);
  // Discards what was received and not read, and what was written and not yet sent.
  void ClearBuffer(bool input, bool output);

private:
  int fd_ = -1;
};

}  // namespace vcl
