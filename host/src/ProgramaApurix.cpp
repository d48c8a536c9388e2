#include "ProgramaApurix.h"

#include <algorithm>

#include "SessaoHost.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace quelvo {

String MesDoApurix(const String& mmaaaa) {
  const String s = Trim(mmaaaa);
  if (s.size() != 6 || s.find_first_not_of("0123456789") != String::npos) return {};
  const int mes = int(StrToInt(s.substr(0, 2)));
  const int ano = int(StrToInt(s.substr(2)));
  if (mes < 1 || mes > 12 || ano < 1900) return {};
  return s.substr(0, 2) + "/" + s.substr(2);
}

TDesfechoApurix DesfechoApurix(const TResultadoProcesso& r, int64_t limiteMs) {
  TDesfechoApurix d;
  d.Detalhes = Trim(r.Erros);
  // The screen shows the first lines; the program's error log holds them all.
  size_t fim = String::npos, inicio = 0;  // the end of the last line kept
  for (int n = 0; n < kLinhasDesfecho; ++n) {
    fim = d.Detalhes.find('\n', inicio);
    if (fim == String::npos) break;
    inicio = fim + 1;
  }
  if (fim != String::npos) {
    const auto resto = 1 + std::count(d.Detalhes.begin() + long(fim) + 1, d.Detalhes.end(), '\n');
    d.Detalhes = d.Detalhes.substr(0, fim) + "\n... e mais " + IntToStr(int64_t(resto)) +
                 " linhas (a lista completa está no registro de erros em Logs/).";
  }
  if (!r.Iniciou) {
    d.Situacao = "Não foi possível executar o programa Apurix.";
  } else if (r.Excedeu) {
    d.Situacao = "O Apurix não terminou em " + IntToStr((limiteMs + 59999) / 60000) +
                 " minutos e foi interrompido: o arquivo não foi gerado.";
  } else if (r.Cancelado) {
    d.Situacao = "Geração interrompida: o arquivo não foi gerado.";
  } else if (r.Sinal) {
    d.Situacao = "O Apurix terminou de forma anormal (sinal " + IntToStr(r.Sinal) + "): o arquivo não foi gerado.";
  } else if (r.Codigo == 0) {
    d.Gerado = true;
    d.Situacao = "Arquivo gerado. Todas as verificações passaram.";
  } else if (r.Codigo == 3) {
    d.Gerado = true;
    d.Situacao = "Arquivo gerado, mas algumas verificações falharam.";
  } else if (r.Codigo == 1) {
    d.Situacao = "O arquivo não foi gerado.";
  } else if (r.Codigo == 2) {
    d.Situacao = "O Apurix recusou os parâmetros: o arquivo não foi gerado.";
  } else {
    d.Situacao = "O Apurix terminou com o código " + IntToStr(r.Codigo) + ": o arquivo não foi gerado.";
  }
  return d;
}

String ProgramaApurix() { return ExtractFilePath(ExeName()) + "Apurix"; }

int64_t LimiteApurixMs() {
  int64_t minutos = 30;
  const String arq = InstallDir() + "VX.INI";
  if (FileExists(arq)) {
    TIniFile ini(arq);
    minutos = ini.ReadInteger("Apurix", "limite", minutos);
  }
  return std::max<int64_t>(1, minutos) * 60000;
}

bool EhApurix(const String& pacote) {
  const String p = Trim(pacote);
  return SameText(p, "Apurix.exe") || SameText(p, "Apurix");
}

vx_datacore::ResultadoSemente SemeiaMenuApurix(vcl::IDbConnection& con) {
  static const char* const kMenu =
      "MENU 8\n"
      "CAPTION F&iscal\n"
      "\n"
      "MENU 81\n"
      "CAPTION SPED Fiscal (EFD ICMS/IPI)\n"
      "DESCRICAO Arquivo da EFD ICMS/IPI de uma empresa e um mês, gerado e verificado pelo programa Apurix\n"
      "BPL Apurix.exe\n"
      "FORM TFrmApurix\n"
      "DIREITOS C\n";
  return vx_datacore::SemeiaDadosPacote(con, vx_datacore::LeDadosPacote("Apurix", {{"menu.data", kMenu}}));
}

namespace {

// Keeps letters and digits only (a file name made of the session's own values).
String SoLetrasEDigitos(const String& s) {
  String out;
  for (char c : s)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += c;
  return out;
}

class TfmApurixHost : public TForm {
public:
  explicit TfmApurixHost(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmApurixHost");
    SetBounds(0, 0, 600, 440);
    SetPosition(poScreenCenter);
    OnClose = [](TObject*, TCloseAction& a) { a = caFree; };

    auto rotulo = [this](const char* nome, const String& texto, int topo) {
      auto* l = new TLabel(this);
      l->SetName(nome);
      l->SetParent(this);
      l->SetCaption(texto);
      l->SetBounds(12, topo, 110, 16);
      return l;
    };
    auto botao = [this](const char* nome, const String& texto, int esq, int larg) {
      auto* b = new TButton(this);
      b->SetName(nome);
      b->SetParent(this);
      b->SetCaption(texto);
      b->SetBounds(esq, 76, larg, 28);
      return b;
    };
    auto* lblEmpresa = rotulo("lblEmpresa", "&Empresa", 14);
    CbEmpresa = new TComboBox(this);
    CbEmpresa->SetName("CbEmpresa");
    CbEmpresa->SetParent(this);
    CbEmpresa->SetStyle(csDropDownList);
    CbEmpresa->SetBounds(126, 10, 458, 22);
    lblEmpresa->SetFocusControl(CbEmpresa);
    auto* lblMes = rotulo("lblMes", "&Mês (MMAAAA)", 46);
    EdMes = new TEdit(this);
    EdMes->SetName("EdMes");
    EdMes->SetParent(this);
    EdMes->SetMaxLength(6);
    EdMes->SetBounds(126, 42, 80, 22);
    lblMes->SetFocusControl(EdMes);
    BtnGerar = botao("BtnGerar", "&Gerar arquivo", 126, 130);
    BtnGerar->SetDefault(true);
    BtnGerar->OnClick = [this](TObject*) { Gera(); };
    BtnBaixar = botao("BtnBaixar", "&Baixar arquivo", 264, 130);
    BtnBaixar->SetEnabled(false);
    BtnBaixar->OnClick = [this](TObject*) {
      if (host_ && !arquivo_.empty()) host_->OfereceArquivo(arquivo_);
    };
    BtnFechar = botao("BtnFechar", "&Fechar", 494, 90);
    BtnFechar->SetCancel(true);
    BtnFechar->OnClick = [this](TObject*) { Close(); };
    lblSituacao = new TLabel(this);
    lblSituacao->SetName("lblSituacao");
    lblSituacao->SetParent(this);
    lblSituacao->SetBounds(12, 116, 572, 16);
    lblSituacao->SetCaption("");
    MemoResultado = new TMemo(this);
    MemoResultado->SetName("MemoResultado");
    MemoResultado->SetParent(this);
    MemoResultado->SetReadOnly(true);
    MemoResultado->SetScrollBars(ssBoth);
    MemoResultado->SetBounds(12, 140, 572, 260);
  }

  void Prepara(TSessaoHost& host, const String& titulo) {
    host_ = &host;
    SetCaption(titulo.empty() ? String("SPED Fiscal (Apurix)") : titulo);
    CbEmpresa->Items().Clear();
    for (const TEmpresaHost& e : host.Empresas()) {
      const String codigo = !e.Pat.empty() && e.Pat[0] == '_' ? e.Pat.substr(1) : e.Pat;
      CbEmpresa->Items().Add(codigo + " - " + e.Nome);
      if (e.Pat == host.Empresa()) CbEmpresa->SetItemIndex(CbEmpresa->Items().Count() - 1);
    }
  }

private:
  void Aviso(const String& texto) {
    lblSituacao->SetCaption(texto);
    MessageDlg(texto, mtWarning, {mbOK});
  }

  void Gera() {
    const int i = CbEmpresa->ItemIndex();
    const auto& empresas = host_->Empresas();
    if (i < 0 || i >= int(empresas.size())) return Aviso("Escolha a empresa.");
    const String pat = empresas[size_t(i)].Pat;
    const String codigo = !pat.empty() && pat[0] == '_' ? pat.substr(1) : pat;
    if (codigo.empty() || SoLetrasEDigitos(codigo) != codigo) return Aviso("Empresa não encontrada: " + pat + ".");
    const String mes = MesDoApurix(EdMes->Text());
    if (mes.empty()) return Aviso("Informe o mês no formato MMAAAA (por exemplo, 012023).");

    arquivo_.clear();
    BtnBaixar->SetEnabled(false);
    MemoResultado->Lines().Clear();
    const String pasta = InstallDir() + "SPED/";
    ForceDirectories(pasta);
    const String usuario = SoLetrasEDigitos(host_->CodigoUsuario());
    const String arquivo = pasta + "SPED_Fiscal_" + codigo + "_" + SoLetrasEDigitos(EdMes->Text()) +
                           (usuario.empty() ? String() : "_" + usuario) + ".txt";
    DeleteFile(arquivo);  // a file of an earlier run is never offered for this one
    const int64_t limite = LimiteApurixMs();
    TSessaoHost* host = host_;
    const TResultadoProcesso r = ExecutaProcesso(ProgramaApurix(), {"--empresa", codigo, "--mes", mes, "--arquivo", arquivo},
                                                 {{"VX_HOME", ExcludeTrailingPathDelimiter(InstallDir())}}, limite,
                                                 [host] { return host->Encerrando(); });
    TDesfechoApurix d = DesfechoApurix(r, limite);
    if (d.Gerado && !FileExists(arquivo)) {
      d.Gerado = false;
      d.Situacao = "O Apurix terminou sem gravar o arquivo.";
    }
    lblSituacao->SetCaption(d.Situacao);
    MemoResultado->Lines().SetText(d.Detalhes);
    if (d.Gerado) {
      arquivo_ = arquivo;
      BtnBaixar->SetEnabled(true);
    }
  }

  TSessaoHost* host_ = nullptr;
  String arquivo_;
  TComboBox* CbEmpresa;
  TEdit* EdMes;
  TButton *BtnGerar, *BtnBaixar, *BtnFechar;
  TLabel* lblSituacao;
  TMemo* MemoResultado;
};

}  // namespace

void AbreApurix(TSessaoHost& host, const String& titulo) {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* f = dynamic_cast<TfmApurixHost*>(Screen->Forms(i)); f && f->Visible()) {
      f->Show();
      return;
    }
  auto* f = vcl::CreateForm<TfmApurixHost>(Application);
  f->Prepara(host, titulo);
  f->Show();
}

}  // namespace quelvo
