// The start of a program through CreateProcess, with one command line and
// without waiting. The started program inherits only the standard handles
// and, when it is handed over, the installation lock.
#include <windows.h>

#include <memory>

#include "platform/command_line_text.h"
#include "platform/guarded.h"
#include "platform/handed_lock.h"
#include "platform/program_start.h"

namespace qrz::platform {
namespace {

bool inheritable(HANDLE handle) {
  DWORD flags = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetHandleInformation(handle, &flags) &&
         (flags & HANDLE_FLAG_INHERIT) != 0;
}

// The standard handles the program shares with this one, each once.
std::vector<HANDLE> standardHandles() {
  std::vector<HANDLE> handles;
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = ::GetStdHandle(which);
    bool seen = false;
    for (const HANDLE other : handles) seen = seen || other == handle;
    if (!seen && inheritable(handle)) handles.push_back(handle);
  }
  return handles;
}

// "NAME=VALUE" texts as an environment block, each ended by a NUL and the
// whole by one more.
std::string environmentBlock(const std::vector<std::string>& variables) {
  std::string block;
  for (const std::string& variable : variables) (block += variable) += '\0';
  return block + '\0';
}

// The attribute list that names the handles the program inherits.
class InheritedHandles {
 public:
  explicit InheritedHandles(std::vector<HANDLE> handles) : handles_(std::move(handles)) {
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_ = std::make_unique<unsigned char[]>(size);
    list_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.get());
    ready_ = ::InitializeProcThreadAttributeList(list_, 1, 0, &size) &&
             (handles_.empty() || ::UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                              handles_.data(), handles_.size() * sizeof(HANDLE),
                                                              nullptr, nullptr));
  }
  ~InheritedHandles() { ::DeleteProcThreadAttributeList(list_); }
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;

  bool ready() const { return ready_; }
  bool any() const { return !handles_.empty(); }
  LPPROC_THREAD_ATTRIBUTE_LIST list() const { return list_; }

 private:
  std::vector<HANDLE> handles_;
  std::unique_ptr<unsigned char[]> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
  bool ready_ = false;
};

// A console program started by one without a console (setup.exe, a GUI
// program started from the desktop) would make a console of its own as it
// starts, and Wine starts that console's host from the new program, with
// every handle the program inherited: the host then holds the handed-over
// lock file open until the program ends, so the second stage could not
// remove it. A console made here, while no handle is inheritable, is the
// same window for the person, and the program shares it. AllocConsole
// fails, and changes nothing, where this program has a console already.
void giveConsole() { ::AllocConsole(); }

bool create(const std::string& program, std::string commandLine, const InheritedHandles& inherited,
            std::string* environment) {
  STARTUPINFOEXA startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.lpAttributeList = inherited.list();
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, inherited.any() ? TRUE : FALSE,
                        EXTENDED_STARTUPINFO_PRESENT, environment != nullptr ? environment->data() : nullptr,
                        nullptr, &startup.StartupInfo, &process)) {
    return false;
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return true;
}

}  // namespace

bool startProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                  InstallationLock* handOver) noexcept {
  return guarded(false, [&]() -> bool {
    giveConsole();
    const bool handing = handOver != nullptr && handOver->held();
    std::vector<HANDLE> handles = standardHandles();
    std::string environment;
    const HANDLE lock = handing ? LongToHandle(handOver->descriptor_) : nullptr;
    if (handing) {
      // Inheritable for this start only, so no other program gets it.
      if (!::SetHandleInformation(lock, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) return false;
      handles.push_back(lock);
      environment = environmentBlock(environmentHandingOver(handOver->descriptor_));
    }
    const InheritedHandles inherited(std::move(handles));
    const bool started = inherited.ready() && create(programPath, commandLineOf(programPath, arguments), inherited,
                                                     handing ? &environment : nullptr);
    if (handing) ::SetHandleInformation(lock, HANDLE_FLAG_INHERIT, 0);
    if (started && handing) handOver->handedOver_ = true;
    return started;
  });
}

}  // namespace qrz::platform
