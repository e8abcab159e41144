// Buffered output to a file descriptor whose every write is checked. After
// the first failure nothing more is written and the failure is kept, so a
// tool can stop its work and say why.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

class TOutput {
 public:
  explicit TOutput(int fd, std::size_t bufferSize = 1 << 16);
  TOutput(const TOutput&) = delete;
  TOutput& operator=(const TOutput&) = delete;

  // Appends text; writes the buffer out when it is full. False once failed.
  bool Write(std::string_view text);
  // Writes out what is buffered. False once failed.
  bool Flush();

  bool Failed() const { return Errno != 0; }
  // The reader went away (EPIPE, whether or not SIGPIPE is ignored).
  bool BrokenPipe() const { return Errno == EPIPE; }
  int Error() const { return Errno; }
  // strerror of the failure.
  std::string ErrorText() const;
  // The shell's status for the failure: 141 (128 + SIGPIPE) for a broken
  // pipe, else 1; 0 when nothing failed.
  int ExitCode() const;

  std::size_t Written() const { return Total; }

 private:
  bool WriteOut(const char* data, std::size_t size);

  int Fd;
  std::size_t Capacity;
  std::string Buffer;
  std::size_t Total = 0;
  int Errno = 0;
};

// Writes all of data to fd, retrying after signals and short writes; false
// with errno set on failure.
bool WriteAll(int fd, const char* data, std::size_t size);
