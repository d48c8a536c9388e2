// The application's printer object over the CUPS queues, asked of "lpstat".
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "vcl/report.h"

extern char** environ;

namespace vcl {

namespace {

// Runs "lpstat" with one option and returns what it wrote; "" when it cannot run or fails.
// The messages are asked in the C locale so that the default line can be read.
String Lpstat(const char* option) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  std::vector<String> envs;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "LC_ALL=", 7) != 0 && std::strncmp(*e, "LANG=", 5) != 0 &&
        std::strncmp(*e, "LANGUAGE=", 9) != 0)
      envs.emplace_back(*e);
  envs.emplace_back("LC_ALL=C");
  std::vector<char*> envp;
  for (auto& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  String prog = "lpstat", opt = option;
  char* argv[] = {prog.data(), opt.data(), nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid;
  const int rc = posix_spawnp(&pid, "lpstat", &fa, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  String out;
  if (rc == 0) {
    char buf[4096];
    for (;;) {
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n > 0) out.append(buf, size_t(n));
      else if (n == 0 || errno != EINTR) break;
    }
  }
  close(fds[0]);
  if (rc != 0) return {};
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(st) && WEXITSTATUS(st) == 0 ? out : String();
}

std::vector<String> Lines(const String& text) {
  std::vector<String> r;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find('\n', i);
    if (j == String::npos) j = text.size();
    String l = Trim(text.substr(i, j - i));
    if (!l.empty()) r.push_back(std::move(l));
    i = j + 1;
  }
  return r;
}

}  // namespace

std::vector<String> TPrinter::Printers() const { return Lines(Lpstat("-e")); }

String TPrinter::DefaultPrinter() const {
  // "system default destination: NAME" ("no system default destination" when there is none).
  static const String kPrefix = "system default destination:";
  for (const String& l : Lines(Lpstat("-d")))
    if (l.compare(0, kPrefix.size(), kPrefix) == 0) return Trim(l.substr(kPrefix.size()));
  return {};
}

String TPrinter::DeviceName() const { return selected_.empty() ? DefaultPrinter() : selected_; }

TPrinter& Printer() {
  thread_local TPrinter p;  // the printer chosen is each session's own
  return p;
}

}  // namespace vcl
