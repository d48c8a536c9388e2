// The window bar (one tab per open screen on the main form's tab strip "VXTabs1") and the saved
// per-user screen options of table OPCOES_USUARIO.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "vcl/forms.h"

class TVXTabs;

// One tab's entry of the window bar.
class TDadosJanela : public vcl::TObject {
public:
  vcl::TCustomForm* Form = nullptr;
  vcl::String NomeBpl;
  vcl::String Relatorio;
  vcl::TNotifyEvent EventoActivate;
  vcl::TCloseQueryEvent EventoCloseQuery;
};

class TJanelasSistema : public vcl::TObject {
public:
  TJanelasSistema();
  ~TJanelasSistema() override;

  void SetFormPrincipal(vcl::TCustomForm* ffForm);
  vcl::TCustomForm* FormPrincipal() const { return FFormPrincipal; }
  // Adds the tab of an MDI child screen, captioned from its ACESSO_MENU entry.
  void AddWindowBar(vcl::TCustomForm* ffForm, const vcl::String& sBpl, const vcl::String& sRel);
  void GetDadosJanela(vcl::TObject* Sender, TDadosJanela*& Dados, int& xIndex);
  void OnAtivaJanela(vcl::TObject* Sender);
  void OnCloseQueryJanela(vcl::TObject* Sender, bool& CanClose);
  void VXTabsTabChange(vcl::TObject* Sender);
  void VXTabsCloseTab(vcl::TObject* Sender, int Index, bool& Close);

protected:
  TVXTabs* Barra();
  TVXTabs* FBar = nullptr;
  vcl::TCustomForm* FFormPrincipal = nullptr;
  vcl::String FNomeBpl;

private:
  void RemoveAba(int index);
  struct Vigia;
  friend struct Vigia;
  std::unique_ptr<Vigia> vigia_;  // drops the tab of a screen freed without closing
};

// Per-user values of the option controls of a screen. All operations are class operations.
class TSalvaOpcoesUsuario : public vcl::TObject {
public:
  static void InicializaOpcoesUsuario(vcl::TCustomForm* Tela);
  static void SalvaOpcoesUsuario(vcl::TCustomForm* Tela);
  static void EventoSalvaOpcoesUsuario(vcl::TObject* Sender, vcl::TCloseAction& Action);
  static void EventoFormActivate(vcl::TObject* Sender);

  // How a saved value is applied to a component of a class that lives outside this unit (the data
  // grids): registered by class name by the library that defines the class.
  using TAplicaOpcao = std::function<void(vcl::TComponent& componente, const vcl::String& valor)>;
  static void RegistraAplicacao(const vcl::String& classe, TAplicaOpcao aplica);
};
