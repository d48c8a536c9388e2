#include "vcl/registry.h"

#include <memory>

#include "vcl/inifiles.h"
#include "vcl/paths.h"

namespace vcl {

namespace {

constexpr const char* kFileName = "Registro.ini";

// "a\\b\" -> "a\b": no empty parts, no leading or trailing delimiter.
String Normalize(const String& path) {
  String out;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('\\', i);
    if (j == String::npos) j = path.size();
    String part = Trim(path.substr(i, j - i));
    if (!part.empty()) {
      if (!out.empty()) out += '\\';
      out += part;
    }
    i = j + 1;
  }
  return out;
}

bool IsUnder(const String& path, const String& key) {
  // Key names are ASCII in practice; compare without case.
  return path.size() > key.size() && path[key.size()] == '\\' && SameText(path.substr(0, key.size()), key);
}

std::unique_ptr<TIniFile> OpenStore(HKEY root) {
  String file = TRegistry::RootFile(root);
  if (file.empty()) return nullptr;
  auto ini = std::make_unique<TIniFile>(file);
  ini->PrivateFile = true;
  return ini;
}

bool KeyIn(TIniFile& ini, const String& key) {
  if (key.empty()) return true;
  if (ini.SectionExists(key)) return true;
  TStringList sections;
  ini.ReadSections(sections);
  for (int i = 0; i < sections.Count(); ++i)
    if (IsUnder(Normalize(sections[i]), key)) return true;
  return false;
}

void EnsureFolder(const String& file) {
  String dir = ExtractFilePath(file);
  if (!dir.empty() && !DirectoryExists(dir)) ForceDirectories(dir);
}

}  // namespace

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

String TRegistry::RootFile(HKEY root) {
  switch (root) {
    case HKEY_CURRENT_USER:
      return UserDir() + kFileName;
    case HKEY_LOCAL_MACHINE:
      return InstallDir() + kFileName;
    default:
      return String();
  }
}

String TRegistry::Resolve(const String& key) const {
  if (!key.empty() && key[0] == '\\') return Normalize(key);
  if (open_ && !currentPath_.empty()) return Normalize(currentPath_ + "\\" + key);
  return Normalize(key);
}

bool TRegistry::OpenKey(const String& key, bool canCreate) {
  String path = Resolve(key);
  auto ini = OpenStore(RootKey);
  if (!ini) return false;
  if (!KeyIn(*ini, path)) {
    if (!canCreate || path.empty()) return false;
    if (!CreateKey("\\" + path)) return false;
  }
  currentPath_ = path;
  open_ = true;
  readOnly_ = false;
  openRoot_ = RootKey;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const String& key) {
  String path = Resolve(key);
  auto ini = OpenStore(RootKey);
  if (!ini || !KeyIn(*ini, path)) return false;
  currentPath_ = path;
  open_ = true;
  readOnly_ = true;
  openRoot_ = RootKey;
  return true;
}

void TRegistry::CloseKey() {
  currentPath_.clear();
  open_ = false;
  readOnly_ = false;
}

bool TRegistry::KeyExists(const String& key) {
  auto ini = OpenStore(RootKey);
  return ini && KeyIn(*ini, Resolve(key));
}

bool TRegistry::CreateKey(const String& key) {
  String path = Resolve(key);
  auto ini = OpenStore(RootKey);
  if (!ini || path.empty()) return false;
  if (ini->SectionExists(path)) return true;
  EnsureFolder(ini->FileName());
  // An empty section: write a marker value and take it out again.
  try {
    TMemIniFile mem(ini->FileName());
    mem.PrivateFile = true;
    mem.WriteString(path, "_", "");
    mem.DeleteKey(path, "_");
    mem.UpdateFile();
  } catch (const Exception&) {
    return false;
  }
  return true;
}

bool TRegistry::DeleteKey(const String& key) {
  String path = Resolve(key);
  if (path.empty()) return false;
  EnsureFolder(RootFile(RootKey));
  auto ini = OpenStore(RootKey);
  if (!ini || !KeyIn(*ini, path)) return false;
  TStringList sections;
  ini->ReadSections(sections);
  for (int i = 0; i < sections.Count(); ++i) {
    String s = Normalize(sections[i]);
    if (SameText(s, path) || IsUnder(s, path)) ini->EraseSection(sections[i]);
  }
  if (open_ && openRoot_ == RootKey && (SameText(currentPath_, path) || IsUnder(currentPath_, path))) CloseKey();
  return true;
}

void TRegistry::GetKeyNames(TStrings& names) {
  names.BeginUpdate();
  names.Clear();
  if (auto ini = OpenStore(open_ ? openRoot_ : RootKey)) {
    String base = open_ ? currentPath_ : String();
    TStringList sections;
    ini->ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
      String s = Normalize(sections[i]);
      String rest;
      if (base.empty())
        rest = s;
      else if (IsUnder(s, base))
        rest = s.substr(base.size() + 1);
      else
        continue;
      String child = rest.substr(0, rest.find('\\'));
      if (!child.empty() && names.IndexOf(child) < 0) names.Add(child);
    }
  }
  names.EndUpdate();
}

bool TRegistry::HasSubKeys() {
  TStringList names;
  GetKeyNames(names);
  return names.Count() > 0;
}

void TRegistry::RequireKey(bool forWriting) const {
  if (!open_ || currentPath_.empty() || (forWriting && readOnly_))
    throw ERegistryException("Falha ao acessar a chave do registro '" + currentPath_ + "'");
}

bool TRegistry::ValueExists(const String& name) {
  if (!open_ || currentPath_.empty()) return false;
  auto ini = OpenStore(openRoot_);
  return ini && ini->ValueExists(currentPath_, name);
}

void TRegistry::GetValueNames(TStrings& names) {
  names.Clear();
  if (!open_ || currentPath_.empty()) return;
  if (auto ini = OpenStore(openRoot_)) ini->ReadSection(currentPath_, names);
}

bool TRegistry::DeleteValue(const String& name) {
  if (!open_ || readOnly_ || !ValueExists(name)) return false;
  auto ini = OpenStore(openRoot_);
  ini->DeleteKey(currentPath_, name);
  return true;
}

String TRegistry::ReadString(const String& name) {
  if (!open_ || currentPath_.empty()) return String();
  auto ini = OpenStore(openRoot_);
  return ini ? ini->ReadString(currentPath_, name, String()) : String();
}

int64_t TRegistry::ReadInteger(const String& name) {
  RequireKey(false);
  auto ini = OpenStore(openRoot_);
  if (ini && ini->ValueExists(currentPath_, name)) {
    String v = ini->ReadString(currentPath_, name, String());
    int64_t out;
    if (TryStrToInt(v, out)) return out;
  }
  throw ERegistryException("Tipo de dado inválido para '" + name + "'");
}

bool TRegistry::ReadBool(const String& name) { return ReadInteger(name) != 0; }

double TRegistry::ReadFloat(const String& name) {
  RequireKey(false);
  String v = ReadString(name);
  double out;
  if (!v.empty() && TryStrToFloat(v, out)) return out;
  throw ERegistryException("Tipo de dado inválido para '" + name + "'");
}

TDateTime TRegistry::ReadDateTime(const String& name) { return ReadFloat(name); }

void TRegistry::WriteString(const String& name, const String& value) {
  RequireKey(true);
  auto ini = OpenStore(openRoot_);
  EnsureFolder(ini->FileName());
  try {
    ini->WriteString(currentPath_, name, value);
  } catch (const Exception& e) {
    throw ERegistryException("Falha ao gravar o valor '" + name + "': " + e.Message);
  }
}

void TRegistry::WriteInteger(const String& name, int64_t value) { WriteString(name, IntToStr(value)); }
void TRegistry::WriteBool(const String& name, bool value) { WriteString(name, value ? "1" : "0"); }
void TRegistry::WriteFloat(const String& name, double value) { WriteString(name, FloatToStr(value)); }
void TRegistry::WriteDateTime(const String& name, TDateTime value) { WriteFloat(name, value); }

}  // namespace vcl
