/*
 * Forks a child, redirects its output and follows it until it has ended. Standard output comes
 * back through a pipe or goes to a named path, while standard error goes to a temporary file read
 * after the child is reaped. A read loop and then a wait loop both drive the same lambdas for
 * signals, memory samples and the timeout, so these work whether the child writes, stays silent or
 * has closed its output.
 */
#include "TChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(int fd) {
  std::string text;
  // The child's writes moved the file offset shared through fork, so without this rewind the read
  // would start at the end.
  lseek(fd, 0, SEEK_SET);
  char buffer[65536];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  return text;
}

int StatusOf(int ws) {
  // A child ended by SIGKILL (9) gives 137.
  return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
}

}  // namespace

TChildResult RunChild(const std::vector<std::string>& args, const TChildOptions& o) {
  TChildResult r;
  char errPath[] = "/tmp/kelvane-child-err-XXXXXX";
  const int errFd = mkstemp(errPath);
  // The open descriptor keeps the file alive, so nothing is left behind on any path out.
  unlink(errPath);
  int pipeFds[2] = {-1, -1};
  if (o.OutPath.empty() && pipe(pipeFds) != 0) return r;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (o.OutPath.empty()) {
      dup2(pipeFds[1], 1);
      close(pipeFds[0]);
      close(pipeFds[1]);
    } else {
      const int fd = open(o.OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 1);
      close(fd);
    }
    dup2(errFd, 2);
    close(errFd);
    if (o.Setup) o.Setup();
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit skips the exit handlers copied from the parent.
    _exit(127);
  }
  if (pid < 0) return r;
  long long seen = 0;
  bool signalled = o.Signal == 0;
  auto elapsedMs = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  std::size_t nextRss = 0;
  auto sampleRss = [&] {
    if (nextRss >= o.RssAtMs.size() || elapsedMs() < o.RssAtMs[nextRss]) return;
    ++nextRss;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    long kb = -1;
    while (std::getline(status, line))
      if (line.rfind("VmRSS:", 0) == 0) kb = std::atol(line.c_str() + 6);
    r.RssKb.push_back(kb);
  };
  auto maybeSignal = [&] {
    sampleRss();
    if (signalled) return;
    // Whichever trigger comes first sends the signal, once. With OutPath seen stays 0, so a
    // positive byte count never fires.
    const bool byBytes = o.SignalAfterBytes >= 0 && seen >= o.SignalAfterBytes;
    const bool byTime = o.DelayMs >= 0 && elapsedMs() >= o.DelayMs;
    if (byBytes || byTime) {
      kill(pid, o.Signal);
      signalled = true;
    }
  };
  if (o.OutPath.empty()) {
    // While the parent held this end open, read would never report the end of output.
    close(pipeFds[1]);
    int readFd = pipeFds[0];
    char buffer[65536];
    while (readFd >= 0) {
      pollfd p{readFd, POLLIN, 0};
      // Waits 5 ms at most, so the timed work goes on while the child is silent.
      const int ready = poll(&p, 1, 5);
      maybeSignal();
      if (elapsedMs() > o.TimeoutMs) {
        kill(pid, SIGKILL);
        break;
      }
      if (ready <= 0) continue;
      const ssize_t got = read(readFd, buffer, sizeof buffer);
      if (got <= 0) break;
      if (r.Out.size() < o.KeepOut)
        r.Out.append(buffer, std::min<std::size_t>(got, o.KeepOut - r.Out.size()));
      // Counts discarded bytes too, so the byte triggers can lie beyond KeepOut.
      seen += got;
      maybeSignal();
      if (o.CloseOutAfter >= 0 && seen >= o.CloseOutAfter) {
        close(readFd);
        readFd = -1;
      }
    }
    if (readFd >= 0) close(readFd);
  }
  int ws = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &ws, WNOHANG);
    if (done == pid) break;
    maybeSignal();
    if (elapsedMs() > o.TimeoutMs) kill(pid, SIGKILL);
    usleep(1000);
  }
  r.Seconds = elapsedMs() / 1000.0;
  r.Status = StatusOf(ws);
  r.Err = ReadAll(errFd);
  close(errFd);
  return r;
}

int RunInChild(const std::function<int()>& fn) {
  // Text still buffered would be copied into the child and could appear twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(fn());
  int ws = 0;
  waitpid(pid, &ws, 0);
  return StatusOf(ws);
}

bool UnderSanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  return true;
#endif
#endif
  return false;
}
