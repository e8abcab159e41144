/*
 * Gathers text in Buffer and passes it to WriteAll on Flush or when the next text would not fit.
 * The first failure stays in Errno, and later writes and flushes then return false without
 * touching the descriptor.
 */
#include "TOutput.h"

#include <unistd.h>

#include <cstring>

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Without progress the loop would never end, so a write of 0 bytes counts as an I/O error.
    if (done == 0) {
      errno = EIO;
      return false;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

TOutput::TOutput(int fd, std::size_t bufferSize) : Fd(fd), Capacity(bufferSize) {
  Buffer.reserve(Capacity);
}

bool TOutput::WriteOut(const char* data, std::size_t size) {
  if (Errno != 0) return false;
  if (!WriteAll(Fd, data, size)) {
    Errno = errno != 0 ? errno : EIO;
    return false;
  }
  Total += size;
  return true;
}

bool TOutput::Write(std::string_view text) {
  if (Errno != 0) return false;
  if (Buffer.size() + text.size() > Capacity) {
    if (!Flush()) return false;
    // Text larger than the whole buffer goes out directly, after the flush so that the order
    // holds.
    if (text.size() > Capacity) return WriteOut(text.data(), text.size());
  }
  Buffer.append(text);
  return true;
}

bool TOutput::Flush() {
  if (Errno != 0) return false;
  const bool ok = WriteOut(Buffer.data(), Buffer.size());
  Buffer.clear();
  return ok;
}

std::string TOutput::ErrorText() const {
  return Errno != 0 ? std::strerror(Errno) : std::string();
}

int TOutput::ExitCode() const {
  if (Errno == 0) return 0;
  return Errno == EPIPE ? 141 : 1;
}
