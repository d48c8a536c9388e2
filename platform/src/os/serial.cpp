#include "vcl/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "vcl/eventloop.h"
#include "vcl/registry.h"

namespace vcl {

namespace {

speed_t Velocidade(int baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: throw ESerialError("Velocidade de porta serial inválida: " + IntToStr(baud));
  }
}

String ErroSistema() { return std::strerror(errno); }

}  // namespace

TComPort::TComPort(TComponent* AOwner) : TComponent(AOwner) {}

TComPort::~TComPort() { Close(); }

String TComPort::DevicePath(const String& port) {
  if (Length(port) < 4 || !SameText(Copy(port, 1, 3), "COM")) return port;
  int64_t n = 0;
  if (!TryStrToInt(Copy(port, 4, Length(port)), n) || n < 1) return port;
  TRegistry reg;
  if (reg.OpenKeyReadOnly("\\Vozuv\\Portas") && reg.ValueExists(port)) {
    String dev = Trim(reg.ReadString(port));
    if (!dev.empty()) return dev;
  }
  return "/dev/ttyS" + IntToStr(n - 1);
}

void TComPort::Open() {
  if (fd_ >= 0) return;
  const String dev = DevicePath(Port);
  int fd = ::open(dev.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw ESerialError("Não foi possível abrir a porta " + Port + ": " + ErroSistema());
  termios t{};
  if (tcgetattr(fd, &t) != 0) {
    String e = ErroSistema();
    ::close(fd);
    throw ESerialError("Não foi possível configurar a porta " + Port + ": " + e);
  }
  cfmakeraw(&t);
  speed_t v;
  try {
    v = Velocidade(BaudRate);
  } catch (...) {
    ::close(fd);
    throw;
  }
  cfsetispeed(&t, v);
  cfsetospeed(&t, v);
  t.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag |= DataBits == 5 ? CS5 : DataBits == 6 ? CS6 : DataBits == 7 ? CS7 : CS8;
  if (StopBits == TStopBits::sbTwoStopBits) t.c_cflag |= CSTOPB;
  if (Parity != TParityBits::prNone) t.c_cflag |= PARENB | (Parity == TParityBits::prOdd ? PARODD : 0);
  if (FlowControl == TFlowControl::fcHardware) t.c_cflag |= CRTSCTS;
  if (FlowControl == TFlowControl::fcSoftware) t.c_iflag |= IXON | IXOFF;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &t) != 0) {
    String e = ErroSistema();
    ::close(fd);
    throw ESerialError("Não foi possível configurar a porta " + Port + ": " + e);
  }
  // Modem lines: a device without them (a pseudo-terminal) keeps working.
  int bits = 0;
  if (ioctl(fd, TIOCMGET, &bits) == 0) {
    bits = DTR ? bits | TIOCM_DTR : bits & ~TIOCM_DTR;
    bits = RTS ? bits | TIOCM_RTS : bits & ~TIOCM_RTS;
    ioctl(fd, TIOCMSET, &bits);
  }
  fd_ = fd;
}

void TComPort::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

void TComPort::WriteStr(const String& bytes) {
  if (fd_ < 0) throw ESerialError("Porta " + Port + " fechada");
  size_t feito = 0;
  while (feito < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + feito, bytes.size() - feito);
    if (n > 0) {
      feito += size_t(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, 100);
    } else {
      throw ESerialError("Erro de escrita na porta " + Port + ": " + ErroSistema());
    }
  }
}

String TComPort::ReadStr(int count) {
  if (fd_ < 0 || count <= 0) return {};
  String out(size_t(count), '\0');
  ssize_t n = ::read(fd_, out.data(), out.size());
  out.resize(n > 0 ? size_t(n) : 0);
  return out;
}

bool TComPort::WaitForInput(int ms) {
  if (fd_ < 0) {
    Sleep(ms);
    return false;
  }
  const bool virtual_ = VirtualClockActive();
  pollfd p{fd_, POLLIN, 0};
  const bool chegou = ::poll(&p, 1, virtual_ ? std::min(ms, 5) : ms) > 0 && (p.revents & POLLIN);
  if (virtual_ && !chegou) Sleep(ms);
  return chegou;
}

void TComPort::ClearBuffer(bool input, bool output) {
  if (fd_ < 0 || (!input && !output)) return;
  tcflush(fd_, input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH);
}

}  // namespace vcl
