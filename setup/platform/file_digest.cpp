/*
 * Computes the SHA-256 of a regular file through OpenSSL's EVP functions. A drive path is first
 * mapped to a host path, which is then opened, fed to the digest in chunks and written out as hex.
 * A failed step, such as an unmapped drive, a refused open or a read error, ends in an empty
 * optional, so a partial digest is not returned.
 */
#include "platform/file_digest.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/drive_paths.h"
#include "platform/guarded.h"
#include "platform/host_io.h"

namespace qrz::platform {
namespace {

struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// The high four bits go first, so the byte 0x0A gives "0a" and a 32-byte digest gives 64 digits.
std::string hexOf(const unsigned char* bytes, unsigned size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned i = 0; i < size; ++i) {
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0x0F];
  }
  return hex;
}

// Feeds the descriptor to the digest in pieces, so a large disk is never
// held in memory whole.
bool digestDescriptor(int fd, EVP_MD_CTX* context) {
  unsigned char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A signal that arrives before any data is not a read error, so the same read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (EVP_DigestUpdate(context, chunk, static_cast<std::size_t>(got)) != 1) return false;
  }
}

std::optional<Sha256Hex> digestOpenFile(int fd) {
  // The owning pointer frees the context on each early return below.
  const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  if (!digestDescriptor(fd, context.get())) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &size) != 1) return std::nullopt;
  return hexOf(digest, size);
}

}  // namespace

std::optional<Sha256Hex> hostFileSha256(const std::string& hostPath) noexcept {
  return guarded<std::optional<Sha256Hex>>(std::nullopt, [&]() -> std::optional<Sha256Hex> {
    const OpenedFile file = openRegularFile(hostPath);
    if (file.fd < 0) return std::nullopt;
    std::optional<Sha256Hex> digest = digestOpenFile(file.fd);
    ::close(file.fd);
    return digest;
  });
}

std::optional<Sha256Hex> fileSha256(const std::string& drivePath) noexcept {
  return guarded<std::optional<Sha256Hex>>(std::nullopt, [&]() -> std::optional<Sha256Hex> {
    const std::optional<std::string> host = hostPathOf(drivePath);
    if (!host) return std::nullopt;
    return hostFileSha256(*host);
  });
}

}  // namespace qrz::platform
