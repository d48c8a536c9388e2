#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "support/pty_device.h"
#include "vcl/eventloop.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/serial.h"

using namespace vcl;

namespace {

class SerialTest : public ::testing::Test {
protected:
  void TearDown() override { UseWallClock(); }
  void MapeiaPorta(const String& porta, const String& dispositivo) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Vozuv\\Portas", true));
    reg.WriteString(porta, dispositivo);
  }
  vxtest::TempUserDir pasta{"vx_serial"};
  const String dir_ = pasta.Path();
};

TEST_F(SerialTest, WindowsPortNamesMapToDevices) {
  EXPECT_EQ(TComPort::DevicePath("COM1"), "/dev/ttyS0");
  EXPECT_EQ(TComPort::DevicePath("COM12"), "/dev/ttyS11");
  EXPECT_EQ(TComPort::DevicePath("/dev/ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(TComPort::DevicePath("COMX"), "COMX");
  MapeiaPorta("COM3", "/dev/ttyACM0");
  EXPECT_EQ(TComPort::DevicePath("com3"), "/dev/ttyACM0");  // value names without case
  EXPECT_EQ(TComPort::DevicePath("COM2"), "/dev/ttyS1");
}

TEST_F(SerialTest, APortThatCannotBeOpenedRaises) {
  MapeiaPorta("COM9", dir_ + "nao-existe");
  TComPort p;
  p.Port = "COM9";
  try {
    p.Open();
    FAIL();
  } catch (const ESerialError& e) {
    EXPECT_EQ(String(e.what()).rfind("Não foi possível abrir a porta COM9: ", 0), 0u) << e.what();
  }
  EXPECT_FALSE(p.Connected());
  EXPECT_THROW(p.WriteStr("x"), ESerialError);
  EXPECT_EQ(p.ReadStr(10), "");
}

TEST_F(SerialTest, SettingsBytesAndBuffersOnAPseudoTerminal) {
  vxtest::PtyDevice dev;
  dev.SetResponder([](const std::string& m) { return m == "?" ? std::string("OK\x03", 3) : std::string(); });
  MapeiaPorta("COM4", dev.Path());
  TComPort p;
  p.Port = "COM4";
  p.BaudRate = 4800;
  p.StopBits = TStopBits::sbTwoStopBits;
  p.Open();
  termios t = dev.Settings();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B4800));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));  // raw

  EXPECT_EQ(p.ReadStr(50), "");  // nothing yet, no wait
  p.WriteStr(String("\x1B\xA2" "237\r", 6));
  ASSERT_TRUE(dev.WaitBytes(6));
  EXPECT_EQ(dev.Received(), String("\x1B\xA2" "237\r", 6));  // bytes above 127 unchanged

  p.WriteStr("?");
  ASSERT_TRUE(p.WaitForInput(5000));
  String r;
  while (r.size() < 3 && p.WaitForInput(1000)) r += p.ReadStr(50);
  EXPECT_EQ(r, String("OK\x03", 3));

  // Received and not read: cleared.
  p.WriteStr("?");
  ASSERT_TRUE(p.WaitForInput(5000));
  p.ClearBuffer(true, false);
  EXPECT_EQ(p.ReadStr(50), "");

  // With the virtual clock a silent device costs virtual time only.
  UseVirtualClock(EncodeDate(2024, 3, 5));
  int64_t t0 = TickCount();
  EXPECT_FALSE(p.WaitForInput(100));
  EXPECT_EQ(TickCount() - t0, 100);
  p.Close();
  EXPECT_FALSE(p.Connected());
}

}  // namespace
