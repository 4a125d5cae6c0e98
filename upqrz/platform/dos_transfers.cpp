// The whole transfers of the DOS file services, on the POSIX calls that
// Linux has and the C run-time of Windows has by the same names (its files
// are opened in binary mode).
#include <unistd.h>

#include <cerrno>

#include "dos_files.h"

namespace qrz::dos {
namespace {

// A call moves less than 2 GiB on either system; the loop moves the rest.
unsigned largestCall(std::size_t count) { return count < 0x7FFFF000u ? static_cast<unsigned>(count) : 0x7FFFF000u; }

}  // namespace

long readFile(FileHandle handle, void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t got = ::read(handle, static_cast<char*>(buffer) + done, largestCall(count - done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

long writeFile(FileHandle handle, const void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t put = ::write(handle, static_cast<const char*>(buffer) + done, largestCall(count - done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return done > 0 ? static_cast<long>(done) : -1;
    if (put == 0) break;
    done += static_cast<std::size_t>(put);
  }
  return static_cast<long>(done);
}

}  // namespace qrz::dos
