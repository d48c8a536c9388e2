#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "vcl/paths.h"

using namespace vcl;

namespace {

class TempDir {
public:
  TempDir() {
    char tmpl[] = "/tmp/vx_paths_XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const String& path() const { return path_; }
  String operator/(const String& name) const { return path_ + "/" + name; }

private:
  String path_;
};

// Sets an environment variable for the scope of a test.
class EnvVar {
public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (had_)
      ::setenv(name_, old_.c_str(), 1);
    else
      ::unsetenv(name_);
  }

private:
  const char* name_;
  String old_;
  bool had_ = false;
};

int Mode(const String& f) {
  struct stat st;
  ::stat(f.c_str(), &st);
  return int(st.st_mode & 0777);
}

}  // namespace

TEST(Paths, FileNamePartsSplitAtBothDelimiters) {
  struct Case {
    const char* name;
    const char* path;
    const char* file;
    const char* ext;
    const char* changed;  // ChangeFileExt(name, ".bak")
  } cases[] = {
      {"/opt/vx/VX.INI", "/opt/vx/", "VX.INI", ".INI", "/opt/vx/VX.bak"},
      {"C:\\VX\\Banco2.ini", "C:\\VX\\", "Banco2.ini", ".ini", "C:\\VX\\Banco2.bak"},
      {"rel/arq.tar.gz", "rel/", "arq.tar.gz", ".gz", "rel/arq.tar.bak"},
      {"/opt/v.x/semext", "/opt/v.x/", "semext", "", "/opt/v.x/semext.bak"},
      {"nome", "", "nome", "", "nome.bak"},
      {"/pasta/", "/pasta/", "", "", "/pasta/.bak"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
    EXPECT_EQ(ChangeFileExt(c.name, ".bak"), c.changed) << c.name;
  }
  EXPECT_EQ(ExtractFileDir("/opt/vx/VX.INI"), "/opt/vx");
  EXPECT_EQ(ExtractFileDir("/VX.INI"), "/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/opt"), "/opt/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/opt/"), "/opt/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\VX\\"), "C:\\VX\\");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/opt//"), "/opt");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

TEST(Paths, InstallAndUserFoldersFollowOverridesThenEnvironment) {
  SetInstallDir("");
  SetUserDir("");
  {
    EnvVar home("VX_HOME", nullptr);
    EXPECT_EQ(InstallDir(), ExtractFilePath(ExeName()));  // the folder of the test program
  }
  {
    EnvVar home("VX_HOME", "/srv/quelvo");
    EXPECT_EQ(InstallDir(), "/srv/quelvo/");
    SetInstallDir("/tmp/inst");
    EXPECT_EQ(InstallDir(), "/tmp/inst/");
    SetInstallDir("");
    EXPECT_EQ(InstallDir(), "/srv/quelvo/");
  }
  struct Case {
    const char* vxUser;
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/u/vx", "/x", "/h", "/u/vx/"},
      {nullptr, "/x/cfg", "/h", "/x/cfg/quelvo/"},
      {nullptr, nullptr, "/home/ana", "/home/ana/.config/quelvo/"},
      {nullptr, "relativo", "/home/ana", "/home/ana/.config/quelvo/"},  // XDG paths must be absolute
  };
  for (const auto& c : cases) {
    EnvVar a("VX_USER_DIR", c.vxUser), b("XDG_CONFIG_HOME", c.xdg), h("HOME", c.home);
    EXPECT_EQ(UserDir(), c.expected);
  }
  SetUserDir("/tmp/u");
  EXPECT_EQ(UserDir(), "/tmp/u/");
  SetUserDir("");
}

TEST(Paths, WindowsPathsMapIntoTheInstallationTree) {
  TempDir dir;
  std::filesystem::create_directories(dir / "vx/Relatorio");
  SetInstallDir(dir.path());
  String root = dir.path() + "/";
  struct Case {
    const char* windows;
    String expected;
  } cases[] = {
      {"C:\\VX\\Banco2.ini", root + "vx/Banco2.ini"},  // existing folder "vx" matched without case
      {"c:\\tag.bat", root + "tag.bat"},
      {"C:\\Tag.txt", root + "Tag.txt"},
      {"C:\\VX\\relatorio\\a.prt", root + "vx/Relatorio/a.prt"},
      {"\\\\servidor\\share\\x.txt", root + "servidor/share/x.txt"},
      {"C:\\VX\\..\\..\\etc\\passwd", root + "vx/etc/passwd"},  // never leaves the tree
      {"layout\\nota.prt", root + "layout/nota.prt"},
      {"/etc/quelvo/VX.INI", "/etc/quelvo/VX.INI"},
  };
  for (const auto& c : cases) EXPECT_EQ(MapWindowsPath(c.windows), c.expected) << c.windows;
  SetInstallDir("");
}

TEST(Paths, FilesAndFolders) {
  TempDir dir;
  String f = dir / "a/b/c/arq.txt";
  EXPECT_FALSE(ForceDirectories(""));
  EXPECT_TRUE(ForceDirectories(ExtractFilePath(f)));
  EXPECT_TRUE(DirectoryExists(dir / "a/b/c"));
  EXPECT_FALSE(FileExists(dir / "a/b/c"));  // a folder is no file
  WriteFileBytes(f, "um");
  EXPECT_TRUE(FileExists(f));
  EXPECT_FALSE(DirectoryExists(f));
  EXPECT_EQ(ReadFileBytes(f), "um");
  EXPECT_FALSE(RenameFile(f, f));  // never replaces an existing file
  EXPECT_TRUE(RenameFile(f, dir / "b.txt"));
  EXPECT_FALSE(DeleteFile(dir / "a"));
  EXPECT_TRUE(DeleteFile(dir / "b.txt"));
  EXPECT_FALSE(DeleteFile(dir / "b.txt"));
  EXPECT_THROW(ReadFileBytes(dir / "b.txt"), EInOutError);
  EXPECT_THROW(WriteFileBytes(dir / "nao/existe/x", "1"), EInOutError);
}

TEST(Paths, WriteFileBytesReplacesWholeFilesAndKeepsOrSetsTheirMode) {
  TempDir dir;
  String f = dir / "cfg.ini";
  WriteFileBytes(f, "senha=1", true);
  EXPECT_EQ(Mode(f), 0600);
  ::chmod(f.c_str(), 0640);
  WriteFileBytes(f, "senha=2");
  EXPECT_EQ(Mode(f), 0640);  // an existing file keeps its mode
  EXPECT_EQ(ReadFileBytes(f), "senha=2");
  WriteFileBytes(f, "senha=3", true);
  EXPECT_EQ(Mode(f), 0600);
  // No temporary file is left behind.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) ++files, (void)e;
  EXPECT_EQ(files, 1);
}
