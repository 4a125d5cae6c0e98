// SetupSession: everything the Setup front-end knows during its one run,
// in one record with one instance for the process. Texts have the fixed
// capacities below (bytes, with the NUL); flags are 0 or 1. Fields are
// grouped as the program uses them; each group says who fills it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "dialog/win_types.h"
#include "session/fixed_text.h"

namespace qrz {

enum class SetupType : char {
  None = 0,
  Personal = 'P',
  User = 'U',
  Shared = 'S',
  Copy = 'C',
};

enum class InstallKind : char {
  None = 0,
  Complete = 'C',
  Update = 'U',
};

// A heap text that lives as long as its owner; null when there is none.
using HeapText = std::unique_ptr<char[]>;

// One font set of the catalogue in install.ins.
struct FontEntry {
  const char* name = nullptr;  // the [FONTS] key; points into SetupSession::fontKeyBuffer
  HeapText title;              // first line of the description
  HeapText description;        // every description line, each ended by CR LF
  std::uint32_t sizeKb = 0;   // Kb; 32 bits so that no kit size wraps
  char letter = 0;
};

inline constexpr std::size_t kMaxFontSets = 15;

using FontList = std::array<FontEntry*, kMaxFontSets>;

struct SetupSession {
  // Process, windows and help.
  HINSTANCE instance = nullptr;
  HWND mainWindow = nullptr;
  HeapText windowTitle;  // productName, a blank, setupVersion and " - Setup"
  FixedText<80> helpFilePath;
  int helpContext = 0;  // template number of the dialog on screen; 0 opens the contents
  WNDPROC editFilterProc = nullptr;
  WNDPROC savedEditProc = nullptr;
  FixedText<256> scratchText;
  FixedText<72> scratchPath;

  // Source, privileges and where the script is.
  FixedText<72> sourceDir;  // at most 64 characters are ever stored
  FixedText<4> sourceRootPath{"C:\\"};
  char sourceKind = 'F';  // 'F' removable, 'H' fixed disk, 'R' remote
  FixedText<80> scriptPathBuffer;
  const char* scriptPath = nullptr;  // always scriptPathBuffer once set
  int isAdministrator = 0;
  int sharedForAllUsers = 0;

  // Values of the installation script.
  FixedText<40> productName;
  FixedText<8> setupVersion;
  FixedText<72> defaultHomeDir;  // at most 64 characters
  FixedText<68> registryPath;    // at most 64 characters
  FixedText<8> userSubdirName;
  int userInstallOnly = 0;
  std::uint8_t diskCount = 0;
  FixedText<256> valueBuffer;
  std::array<char, 150> fontKeyBuffer{};  // NUL-terminated names, ended by an empty name
  FontList fontCatalogue{};               // without the "misc" set
  std::vector<std::unique_ptr<FontEntry>> fontEntryStore;  // owns the entries of fontCatalogue
  int fontCatalogueCount = 0;
  char miscFontLetter = 0;
  std::uint32_t serverSizeTotal = 0;  // Kb; totals are held at the largest count, never wrapped
  std::uint32_t userSizeTotal = 0;
  FixedText<16> serverLetters;
  FixedText<16> userLetters;
  FixedText<8> kitVersion;
  FixedText<8> baseVersion;

  // Choices and wizard control.
  SetupType setupType = SetupType::None;
  InstallKind installKind = InstallKind::None;
  int isUpdate = 0;
  int installsHome = 0;
  int installsUser = 0;
  int copyMode = 0;
  int copyScriptToHome = 0;
  int copyForcedComplete = 0;
  int savedUpdateChoice = 0;
  int wizardRestart = 1;
  int askFonts = 0;

  // Directories.
  FixedText<65> homeDir;
  int homeIsRoot = 0;
  FixedText<8> homeRootText;
  FixedText<80> homeIniPath;
  std::int16_t homeDriveNumber = 0;
  FixedText<65> userDir;
  int userIsRoot = 0;
  FixedText<8> userRootText;
  FixedText<72> fontDirPath;
  FixedText<8> installedVersion;

  // Fonts and component vectors.
  FontList* activeFontList = nullptr;  // fontCatalogue or installedFontList
  int activeFontCount = 0;
  FontList installedFontList{};
  int* selectedFontIndexes = nullptr;  // catalogueSelectionIndexes or installedSelectionIndexes
  std::array<int, 16> catalogueSelectionIndexes{};
  std::array<int, 15> installedSelectionIndexes{};
  int selectedFontCount = 0;
  int currentFontIndex = 0;
  FixedText<17> fontsVector;      // at most 16 characters
  FixedText<17> userFontsVector;  // at most 16 characters
  FixedText<31> doVector;         // every [server] and [USER] letter: 15 + 15
};

// The one instance, created before the program's entry flow runs.
SetupSession& session();

// Puts the instance back to its initial values (tests and a fresh run).
void resetSession();

}  // namespace qrz
