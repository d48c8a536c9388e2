// Opening screens across packages: the package loader, Carrega_Form, the look every screen gets
// when it opens, the translation list, the test whether a screen is open, the window bar's
// creation, the first-page reset of page controls and the Escape handling of edit screens.
#pragma once

#include <memory>
#include <vector>

#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/strings.h"

class TImageList;
class TJanelasSistema;

namespace Funcoes {

using vcl::String;

// ---------------------------------------------------------------- menu entries of the host
class TsCustomMenuItem : public vcl::TMenuItem {
public:
  using vcl::TMenuItem::TMenuItem;
  const String& NomeBpl() const { return nomeBpl_; }
  void SetNomeBpl(const String& v) { nomeBpl_ = v; }
  const String& NomeForm() const { return nomeForm_; }
  void SetNomeForm(const String& v) { nomeForm_ = v; }
  const String& NivelForm() const { return nivelForm_; }
  void SetNivelForm(const String& v) { nivelForm_ = v; }
  const String& CodRelatorio() const { return codRelatorio_; }
  void SetCodRelatorio(const String& v) { codRelatorio_ = v; }

private:
  String nomeBpl_, nomeForm_, nivelForm_, codRelatorio_;
};

class TsMenuItem : public TsCustomMenuItem {
public:
  using TsCustomMenuItem::TsCustomMenuItem;
};

// ---------------------------------------------------------------- saved events of a screen
class TFormEventStorage : public vcl::TObject {
public:
  vcl::TCustomForm* Form = nullptr;
  vcl::TNotifyEvent onActivate;
  vcl::TCloseEvent onClose;
};

// Owns its items.
class TFormEventStorageList : public vcl::TObject {
public:
  ~TFormEventStorageList() override;
  int Add(TFormEventStorage* item);
  // First item whose Form is form; -1 when none.
  int indexOfForm(const vcl::TCustomForm* form) const;
  TFormEventStorage* Items(int index) const { return items_.at(size_t(index)).get(); }
  void SetItems(int index, TFormEventStorage* item);
  void Delete(int index);  // frees the item
  int Count() const { return int(items_.size()); }
  void Clear() { items_.clear(); }

private:
  std::vector<std::unique_ptr<TFormEventStorage>> items_;
};

// ---------------------------------------------------------------- globals of the unit
// Each session of the host runs on its own thread: these are the calling thread's.
// Parameter of the screen being opened (read by the screen while it is created).
extern thread_local String sRelatorio;
extern thread_local TFormEventStorageList* fFormEventStorageList;
// The window bar, created by SetFormPrincipal.
extern thread_local TJanelasSistema* sysJanelas;
// Button glyphs by index (the button's Tag); set by the host. Index 40 is the search glyph.
extern thread_local TImageList* vImageListIcones;

// ---------------------------------------------------------------- module packages
// A package is "<name>.so" in the package folder (a ".bpl" or ".so" ending of the name is
// dropped). Loading one loads the packages it requires (its DT_NEEDED links and the optional
// exported list VXPackageRequires), then runs its exported VXPackageInit; loading it again only
// raises its count. A name that holds a path separator is refused.
void CarregaPacote(const String& nome);
// Lowers the count; at zero runs VXPackageFinal, removes the package's registered classes,
// unloads it and releases the packages it required. Unknown names are ignored.
void DescarregaPacote(const String& nome);
// Load count of a package; 0 when not loaded.
int ContagemPacote(const String& nome);
// The folder packages load from, with a trailing "/": the program's own folder (the packages are
// installed beside it, wherever VX_HOME puts the data), unless set here ("" restores it).
String PastaPacotes();
void SetPastaPacotes(const String& pasta);

// ---------------------------------------------------------------- opening screens
// Opens screen class NomeForm of package Pacote with Parametro. A package name whose first "."
// starts ".exe" runs that program from the configured folder and waits for it instead.
void Carrega_Form(const String& Pacote, const String& NomeForm, const String& Parametro, bool Modal,
                  bool Mostrar);
// The look every screen receives when it opens (theme, font size, glyphs, translation).
void AplicaVisual(vcl::TComponent* componente);
// Brings an open screen of that class to the front; see the report screens' special case.
bool TelaCarregada(const String& NomeForm, const String& Parametro);
// Called by the host with its main form: creates the window bar.
void SetFormPrincipal(vcl::TCustomForm* Form);
// Every page control of the form shows its first page.
void IniciaPageControl(vcl::TCustomForm* Form);
// Key-press helper of edit screens; the result replaces the key.
char32_t pSetFocus(vcl::TCustomForm* Form, char32_t Key);

// ---------------------------------------------------------------- translation
String getTraducaoString(const vcl::TStrings& lista, const String& texto);
// A new list the caller frees.
std::unique_ptr<vcl::TStringList> Explode(const String& texto, const String& separador);
String AcertaCase(const String& ignorado, const String& texto);

}  // namespace Funcoes
