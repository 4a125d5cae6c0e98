// The Windows twin of file_digest.cpp: the CNG hash functions of the
// system. A drive path is a Windows path already.
#include "platform/file_digest.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <bcrypt.h>

#include <vector>

#include "platform/guarded.h"

namespace qrz::platform {
namespace {

// Owns the handle of the SHA-256 provider. The constructor does not report a failed open, it
// leaves the handle null, so the caller has to test get() before using it.
class Algorithm {
 public:
  Algorithm() {
    // CNG returns an NTSTATUS, in which failures are the negative values; hence the test for less
    // than zero.
    if (BCryptOpenAlgorithmProvider(&handle_, BCRYPT_SHA256_ALGORITHM, nullptr, 0) < 0) handle_ = nullptr;
  }
  ~Algorithm() {
    if (handle_ != nullptr) BCryptCloseAlgorithmProvider(handle_, 0);
  }
  Algorithm(const Algorithm&) = delete;
  Algorithm& operator=(const Algorithm&) = delete;
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// Owns one running hash. It has to go before the provider it was made from, which digestOf ensures
// by declaring the Algorithm first: locals are destroyed in reverse order.
class Hash {
 public:
  explicit Hash(BCRYPT_ALG_HANDLE algorithm) {
    // With no buffer given, CNG allocates the hash object itself; with no secret, the result is a
    // plain hash and not a keyed one.
    if (BCryptCreateHash(algorithm, &handle_, nullptr, 0, nullptr, 0, 0) < 0) handle_ = nullptr;
  }
  ~Hash() {
    if (handle_ != nullptr) BCryptDestroyHash(handle_);
  }
  Hash(const Hash&) = delete;
  Hash& operator=(const Hash&) = delete;
  BCRYPT_HASH_HANDLE get() const { return handle_; }

 private:
  BCRYPT_HASH_HANDLE handle_ = nullptr;
};

class OpenFile {
 public:
  // Sharing only reads makes the open fail while another handle has write access, and keeps new
  // writers out until the digest is done. A folder fails to open too, as that needs
  // FILE_FLAG_BACKUP_SEMANTICS.
  explicit OpenFile(const std::string& path)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {}
  ~OpenFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  // Only a file on a disk counts: a pipe or a device is never read.
  bool isRegularFile() const { return handle_ != INVALID_HANDLE_VALUE && GetFileType(handle_) == FILE_TYPE_DISK; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

std::string hexOf(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < size; ++i) {
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0x0F];
  }
  return hex;
}

bool digestFile(HANDLE file, BCRYPT_HASH_HANDLE hash) {
  std::vector<unsigned char> chunk(1 << 16);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) return false;
    // A read that succeeds with zero bytes marks the end of the file; an empty file gets here at
    // once and still has a valid digest.
    if (got == 0) return true;
    if (BCryptHashData(hash, chunk.data(), got, 0) < 0) return false;
  }
}

std::optional<Sha256Hex> digestOf(const std::string& path) {
  const OpenFile file(path);
  if (!file.isRegularFile()) return std::nullopt;
  const Algorithm algorithm;
  if (algorithm.get() == nullptr) return std::nullopt;
  const Hash hash(algorithm.get());
  if (hash.get() == nullptr || !digestFile(file.get(), hash.get())) return std::nullopt;
  // SHA-256 gives 32 bytes, and BCryptFinishHash wants a buffer of exactly the hash's length.
  unsigned char digest[32];
  if (BCryptFinishHash(hash.get(), digest, sizeof digest, 0) < 0) return std::nullopt;
  return hexOf(digest, sizeof digest);
}

}  // namespace

std::optional<Sha256Hex> hostFileSha256(const std::string& hostPath) noexcept {
  return guarded<std::optional<Sha256Hex>>(std::nullopt, [&] { return digestOf(hostPath); });
}

std::optional<Sha256Hex> fileSha256(const std::string& drivePath) noexcept { return hostFileSha256(drivePath); }

}  // namespace qrz::platform
