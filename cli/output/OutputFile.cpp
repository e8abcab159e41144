/*
 * Writes the data to a temporary file beside the target and renames it over the target after
 * write, sync and close have succeeded. Targets that are not regular files go through
 * WriteInPlace, and directories are refused. Fail builds its message from errno, so cleanup saves
 * errno first and restores it afterwards.
 */
#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "TOutput.h"

namespace {

bool Fail(std::string& error, const std::string& what, const std::string& path) {
  error = what + " " + path + ": " + std::strerror(errno);
  return false;
}

// A device or a pipe: replacing it by a file would be wrong, so it is
// written as it is.
bool WriteInPlace(const std::string& path, std::string_view data, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot open", path);
  if (!WriteAll(fd, data.data(), data.size())) {
    // close may overwrite errno, which Fail still has to report.
    const int e = errno;
    ::close(fd);
    errno = e;
    return Fail(error, "cannot write", path);
  }
  if (::close(fd) != 0) return Fail(error, "cannot write", path);
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view data, std::string& error) {
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    errno = EISDIR;
    return Fail(error, "cannot write", path);
  }
  if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(path, data, error);

  // The temporary file shares the target's folder because rename cannot cross file systems:
  // "out/a.txt" gives "out/.a.txt.XXXXXX".
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = dir + "." + name + ".XXXXXX";
  // mkostemp writes the chosen name over the X characters, so it needs a writable, terminated
  // array.
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot write", path);
  const std::string tempPath(temp.data());
  // For failures while fd is still open; it closes and removes the temporary file.
  auto abandon = [&](const char* what) {
    const int e = errno;
    ::close(fd);
    ::unlink(tempPath.c_str());
    errno = e;
    return Fail(error, what, path);
  };
  // The permissions of the file it replaces, or those a new file gets.
  mode_t mode = 0;
  if (exists) {
    mode = old.st_mode & 07777;
  } else {
    // umask can be read only by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) return abandon("cannot write");
  if (!WriteAll(fd, data.data(), data.size())) return abandon("cannot write");
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return abandon("cannot write");
  // abandon would close fd a second time, so this path only unlinks.
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(tempPath.c_str());
    errno = e;
    return Fail(error, "cannot write", path);
  }
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(tempPath.c_str());
    errno = e;
    return Fail(error, "cannot replace", path);
  }
  return true;
}
