// File names, folders and the two roots of the system: the installation folder and the per-user
// settings folder.
#pragma once

#include <string>
#include <string_view>

#include "vcl/sysutils.h"

namespace vcl {

class EInOutError : public Exception {
public:
  using Exception::Exception;
};

// The installation folder, with a trailing "/": the folder set by SetInstallDir, else the environment
// variable VX_HOME, else the folder of the running executable.
String InstallDir();
// Overrides the installation folder (tests); an empty text restores the default.
void SetInstallDir(const String& dir);
// The full name of the running executable.
String ExeName();

// The per-user settings folder, with a trailing "/": the folder set by SetUserDir, else VX_USER_DIR,
// else $XDG_CONFIG_HOME/quelvo, else ~/.config/quelvo. Not created here.
String UserDir();
void SetUserDir(const String& dir);
// A folder for the calling thread only, ahead of all the others ("" clears it): each user of a
// multi-user host keeps its own settings.
void SetThreadUserDir(const String& dir);

// Both "/" and "\" count as path delimiters, so that names written the Windows way split alike.
String ExtractFilePath(std::string_view fileName);  // up to and including the last delimiter
String ExtractFileDir(std::string_view fileName);   // the same without the trailing delimiter
String ExtractFileName(std::string_view fileName);
String ExtractFileExt(std::string_view fileName);   // ".ini"; "" when there is none
String ChangeFileExt(std::string_view fileName, std::string_view ext);
String IncludeTrailingPathDelimiter(std::string_view path);
String ExcludeTrailingPathDelimiter(std::string_view path);

bool FileExists(const String& fileName);  // a file, not a folder
bool DirectoryExists(const String& dir);
// Creates the folder and every missing parent; false when that fails or dir is empty.
bool ForceDirectories(const String& dir);
bool DeleteFile(const String& fileName);
bool RenameFile(const String& oldName, const String& newName);

// A Windows path named by the system ("C:\VX\Banco2.ini", "c:\tag.bat", "\\server\share\x") mapped into
// the installation tree: the drive or server prefix is dropped, "\" becomes "/", "." and ".." parts
// are dropped, and the rest is placed under InstallDir(). Each part that does not exist as written is
// matched against an existing entry of its folder without regard to case. A relative Windows path is
// mapped under InstallDir() too; a POSIX absolute path is returned unchanged.
String MapWindowsPath(std::string_view windowsPath);

// Whole-file reading and writing. ReadFileBytes raises EInOutError when the file cannot be read.
String ReadFileBytes(const String& fileName);
bool TryReadFileBytes(const String& fileName, String& out);
// Writes through a temporary file in the same folder and renames it over the target, so a failure
// never leaves a half-written file. An existing file keeps its permissions; privateFile gives mode
// 0600 (files holding passwords or keys). Raises EInOutError when the file cannot be written.
void WriteFileBytes(const String& fileName, std::string_view data, bool privateFile = false);

}  // namespace vcl
