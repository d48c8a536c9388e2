#include "WebContexto.h"

#include <functional>

#include "ClassesSis.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "ImgList.h"
#include "MDados.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/registry.h"

namespace quelvo::web {

std::mutex& TravaUI() {
  static std::mutex m;
  return m;
}

struct TContexto::TGlobais {
  vcl::TApplication* app = nullptr;
  vcl::TScreen* screen = nullptr;
  TTabela* tabela = nullptr;
  TMDados* mdados = nullptr;
  Funcoes::TDadosFuncoes* dados = nullptr;
  String vUsuario, vUsuarioCodigo, vUsuarioEMail, sLogTelas, sResolucao, vEmpresa_Atual, vSupervisor, vSenha,
      sPedidoLocado, sOrcamentoLocado, sRelatorio;
  int iSeq = 0;
  bool bTraducao = false, Volta_Codigo = false;
  TJanelasSistema* janelas = nullptr;
  TImageList* icones = nullptr;

  void Le() {
    app = vcl::Application;
    screen = vcl::Screen;
    tabela = Tabela;
    mdados = MDados;
    dados = Funcoes::SetDadosFuncoes(nullptr);
    Funcoes::SetDadosFuncoes(dados);
    vUsuario = Funcoes::vUsuario;
    vUsuarioCodigo = Funcoes::vUsuarioCodigo;
    vUsuarioEMail = Funcoes::vUsuarioEMail;
    sLogTelas = Funcoes::sLogTelas;
    sResolucao = Funcoes::sResolucao;
    vEmpresa_Atual = Funcoes::vEmpresa_Atual;
    vSupervisor = Funcoes::vSupervisor;
    vSenha = Funcoes::vSenha;
    sPedidoLocado = Funcoes::sPedidoLocado;
    sOrcamentoLocado = Funcoes::sOrcamentoLocado;
    sRelatorio = Funcoes::sRelatorio;
    iSeq = Funcoes::iSeq;
    bTraducao = Funcoes::bTraducao;
    Volta_Codigo = Funcoes::Volta_Codigo;
    janelas = Funcoes::sysJanelas;
    icones = Funcoes::vImageListIcones;
  }
  void Grava() const {
    vcl::Application = app;
    vcl::Screen = screen;
    Tabela = tabela;
    MDados = mdados;
    Funcoes::SetDadosFuncoes(dados);
    Funcoes::vUsuario = vUsuario;
    Funcoes::vUsuarioCodigo = vUsuarioCodigo;
    Funcoes::vUsuarioEMail = vUsuarioEMail;
    Funcoes::sLogTelas = sLogTelas;
    Funcoes::sResolucao = sResolucao;
    Funcoes::vEmpresa_Atual = vEmpresa_Atual;
    Funcoes::vSupervisor = vSupervisor;
    Funcoes::vSenha = vSenha;
    Funcoes::sPedidoLocado = sPedidoLocado;
    Funcoes::sOrcamentoLocado = sOrcamentoLocado;
    Funcoes::sRelatorio = sRelatorio;
    Funcoes::iSeq = iSeq;
    Funcoes::bTraducao = bTraducao;
    Funcoes::Volta_Codigo = Volta_Codigo;
    Funcoes::sysJanelas = janelas;
    Funcoes::vImageListIcones = icones;
  }
};

TContexto::TContexto() : meus_(std::make_unique<TGlobais>()), base_(std::make_unique<TGlobais>()) {
  app_ = new vcl::TApplication(nullptr);
  screen_ = new vcl::TScreen();
  meus_->app = app_;
  meus_->screen = screen_;
}

TContexto::~TContexto() {
  // Libera ran on the session's thread; what is left here is plain memory.
  delete screen_;
}

void TContexto::Ativa() {
  if (ativo_) return;
  base_->Le();
  meus_->Grava();
  ativo_ = true;
  // The registry value "Usuario" is one per workstation: it follows the session that runs.
  static String ultimoUsuario;
  if (!meus_->vUsuario.empty() && meus_->vUsuario != ultimoUsuario) {
    try {
      vcl::TRegistry reg;
      if (reg.OpenKey("\\Vozuv\\Parametros", true)) reg.WriteString("Usuario", meus_->vUsuario);
      ultimoUsuario = meus_->vUsuario;
    } catch (const std::exception&) {
    }
  }
}

void TContexto::Desativa() {
  if (!ativo_) return;
  RetiraTimers();
  meus_->Le();
  base_->Grava();
  ativo_ = false;
}

void TContexto::RetiraTimers() {
  std::function<void(vcl::TComponent*)> anda = [&](vcl::TComponent* c) {
    for (vcl::TComponent* f : c->ComponentList()) {
      if (auto* t = dynamic_cast<vcl::TTimer*>(f)) vcl::TimerRemoved(t);
      anda(f);
    }
  };
  if (app_) anda(app_);
}

void TContexto::Libera() {
  if (!app_) return;
  delete Funcoes::sysJanelas;
  Funcoes::sysJanelas = nullptr;
  try {
    FinalizaModDataCore();
  } catch (...) {
  }
  app_->Reset();
  for (int i = 0; i < 10 && vcl::ProcessMessages(); ++i) {
  }
  RetiraTimers();
  vcl::TApplication* app = app_;
  app_ = nullptr;
  meus_->app = nullptr;
  delete app;
  Funcoes::vImageListIcones = nullptr;  // owned by the freed main form
  auto* dados = Funcoes::SetDadosFuncoes(nullptr);
  (void)dados;  // owned by the session's host shell
  vcl::Application = base_->app;  // nothing may use the freed one
}

}  // namespace quelvo::web
