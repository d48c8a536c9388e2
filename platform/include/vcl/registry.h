// Registry stand-in. The keys of HKEY_CURRENT_USER live in the per-user settings file
// UserDir() + "Registro.ini" and those of HKEY_LOCAL_MACHINE in InstallDir() + "Registro.ini": one
// section per key, named by the key's path ("Vozuv\Parametros"), holding the values under their own
// names. The files are written with mode 0600.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/strings.h"
#include "vcl/sysutils.h"

namespace vcl {

class ERegistryException : public Exception {
public:
  using Exception::Exception;
};

enum class HKEY { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG };
using enum HKEY;

class TRegistry : public TObject {
public:
  TRegistry();
  ~TRegistry() override;
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY RootKey = HKEY_CURRENT_USER;
  // The settings file of a root key; "" for the roots that have none (they hold no keys).
  static String RootFile(HKEY root);

  // Key names are "\"-separated, without regard to case. A name starting with "\" is taken from the
  // root, any other from the open key. OpenKey creates a missing key when canCreate is set.
  bool OpenKey(const String& key, bool canCreate);
  bool OpenKeyReadOnly(const String& key);
  void CloseKey();
  const String& CurrentPath() const { return currentPath_; }
  bool KeyExists(const String& key);
  bool CreateKey(const String& key);
  bool DeleteKey(const String& key);  // the key and its subkeys
  void GetKeyNames(TStrings& names);  // direct subkeys of the open key
  bool HasSubKeys();

  // Values of the open key.
  bool ValueExists(const String& name);
  void GetValueNames(TStrings& names);
  bool DeleteValue(const String& name);
  // "" when the value is missing.
  String ReadString(const String& name);
  // ERegistryException "Tipo de dado inválido para 'name'" when the value is missing or not of the type.
  int64_t ReadInteger(const String& name);
  bool ReadBool(const String& name);
  double ReadFloat(const String& name);
  TDateTime ReadDateTime(const String& name);
  void WriteString(const String& name, const String& value);
  void WriteInteger(const String& name, int64_t value);
  void WriteBool(const String& name, bool value);
  void WriteFloat(const String& name, double value);
  void WriteDateTime(const String& name, TDateTime value);

private:
  String Resolve(const String& key) const;
  void RequireKey(bool forWriting) const;
  String currentPath_;
  bool open_ = false;
  bool readOnly_ = false;
  HKEY openRoot_ = HKEY_CURRENT_USER;
};

}  // namespace vcl
