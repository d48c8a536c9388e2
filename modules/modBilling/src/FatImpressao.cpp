#include "FatImpressao.h"

#include "Boleto/BoletoDaNota.h"
#include "FatComum.h"
#include "FuncaoFat/EmissaoNFe.h"
#include "NFe/Servico.h"
#include "VoltaNota.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

thread_local TfmFatImpressao* FmFatImpressao = nullptr;

VX_LAYOUT(TfmFatImpressao,
          VX_MEMBERS(TbNota, DsNota, Panel2, PnlNFe, PainelEmissao, PageControl3, TabTransmissao, TabImpressao, Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8,
                     Label9, LabelMotivo, EdtCliente, EdtNF, EdtSerie, EdtIDNota, EdtProtocolo, dteEmiIni02,
                     dteEmiFim02, CbStatus, CbOrdem, btnGeraNFe, btnCancelarNFe, btnInutilizarNFe, btnImpDanfe,
                     btnEmail, BitBtn6, BitBtn7, BitBtn2, BtExcluir, BitBtn1, BitBtn3, DBGrid1, btnEmailBoleto,
                     PopupNotas, ImprimirBoleto1)
              VX_HANDLERS(FormShow, FormClose, FiltroExit, btnGeraNFeClick, btnCancelarNFeClick,
                          btnInutilizarNFeClick, btnImpDanfeClick, btnEmailClick, BitBtn6Click, BitBtn2Click,
                          BtExcluirClick, BitBtn1Click, BitBtn7Click, DBGrid1DblClick, btnEmailBoletoClick,
                          ImprimirBoleto1Click))

namespace {

const char* const kStatus[] = {"N", "S", "T", "A", "C", "D"};

String DescStatus(const String& s) {
  const String u = UpperCase(Trim(s));
  if (u == "N" || u == "A") return "Não Impressa";
  if (u == "S") return "Impressa";
  if (u == "C") return "Cancelada";
  if (u == "D") return "Denegada";
  return {};
}

String SemQuebras(String s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

}  // namespace

TfmFatImpressao::TfmFatImpressao(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  FmFatImpressao = this;
  struct Campo {
    const char* nome;
    TFieldType tipo;
    int tam;
  } campos[] = {{"Selecao", ftString, 1},   {"Status", ftString, 1},       {"Fatura", ftString, 9},
                {"Serie", ftString, 3},     {"Dt_Emissao", ftDate, 0},     {"Codcli", ftString, 5},
                {"Nome", ftString, 80},     {"Natureza", ftString, 7},     {"Valor", ftFloat, 0},
                {"Chave_NFe", ftString, 44}, {"Protocolo_NFe", ftString, 20}, {"Recibo_NFe", ftString, 20},
                {"Lote_NFe", ftString, 7},  {"Desc_Status", ftString, 15}, {"Tipo_Fiscal", ftString, 4},
                {"Motivo", ftString, 200}};
  for (auto& c : campos) TbNota->FieldDefs().Add(c.nome, c.tipo, c.tam);
  TbNota->CreateDataSet();
  DsNota->SetDataSet(TbNota);
  TbNota->AfterScroll = [this](TDataSet*) {
    if (preenchendo_) return;
    EdtIDNota->SetText(TbNota->FieldByName("Chave_NFe")->AsString());
    EdtProtocolo->SetText(TbNota->FieldByName("Protocolo_NFe")->AsString());
    LabelMotivo->SetCaption(TbNota->FieldByName("Motivo")->AsString());
  };
  dteEmiIni02->SetDate(EncodeDate(2000, 1, 1));
  dteEmiFim02->SetDate(EncodeDate(2050, 1, 1));
  CbStatus->SetItemIndex(0);
  CbOrdem->SetItemIndex(1);
  BuscaNota();
  // Production shows the transmission tab and hides the undo buttons of printing; homologation the reverse.
  const bool producao = Trim(fat::Primeiro("SELECT EMP_AMB_NFE FROM EMPRESA WHERE EMP_PAT = :P",
                                           {{"P", Trim(Funcoes::DadosFuncoes().EmpPat())}})) == "1";
  PainelEmissao->SetVisible(!producao);
  PageControl3->SetActivePage(producao ? TabTransmissao : TabImpressao);
}

TfmFatImpressao::~TfmFatImpressao() {
  if (FmFatImpressao == this) FmFatImpressao = nullptr;
}

int TfmFatImpressao::Mensagem(const String& texto, int flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

void TfmFatImpressao::FormShow(TObject*) {
  if (Trim(fat::Primeiro("SELECT EMP_REGIME_TRIB FROM EMPRESA WHERE EMP_PAT = :P",
                         {{"P", Trim(Funcoes::DadosFuncoes().EmpPat())}}))
          .empty()) {
    Mensagem("Regime tributário da empresa não está configurado.\nFaça a configuração no cadastro da empresa.",
             MB_ICONERROR);
    Close();
  }
}

void TfmFatImpressao::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TfmFatImpressao::BitBtn6Click(TObject*) { Close(); }

// The alteration of the current invoice (it reads this screen's lists and refreshes them).
void TfmFatImpressao::DBGrid1DblClick(TObject*) {
  if (TbNota->IsEmpty() || !Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Funcoes::Carrega_Form("modBilling", "TfmFatAlteraNF", "", true, true);
  BringToFront();
}

void TfmFatImpressao::FiltroExit(TObject*) { BuscaNota(); }

void TfmFatImpressao::BuscaNota() {
  fat::Parametros p{{"DE", Variant::FromDate(dteEmiIni02->Date())}, {"ATE", Variant::FromDate(dteEmiFim02->Date())}};
  String sql = "SELECT N.IMPRESSO, N.FATURA, N.SERIE, N.DT_EMISSAO, N.CODCLI, E.NOME, N.NATUREZA, N.VALOR, "
               "N.CHAVE_NFE, N.PROTOCOLO_NFE, N.RECIBO_NFE, N.LOTE_NFE, T.ABREVI FROM " + Funcoes::DBLocal("NOTA") +
               " N LEFT OUTER JOIN " + Funcoes::DBLocal("ENTIDADE") + " E ON E.CODCLI = N.CODCLI LEFT OUTER JOIN " +
               Funcoes::DBLocal("TIPO_FISCAL") + " T ON T.CODIGO = N.TIPO_FISCAL WHERE N.DT_EMISSAO >= :DE AND "
               "N.DT_EMISSAO <= :ATE";
  auto filtro = [&](TEdit* e, const char* coluna, const char* nome) {
    if (Trim(e->Text()).empty()) return;
    sql += String(" AND N.") + coluna + " = :" + nome;
    p.push_back({nome, Trim(e->Text())});
  };
  filtro(EdtCliente, "CODCLI", "CLI");
  filtro(EdtNF, "FATURA", "NF");
  filtro(EdtSerie, "SERIE", "SER");
  const int st = CbStatus->ItemIndex();
  if (st >= 0 && st < 6) {
    sql += " AND N.IMPRESSO = :ST";
    p.push_back({"ST", String(kStatus[st])});
  }
  sql += CbOrdem->ItemIndex() == 0 ? " ORDER BY N.DT_EMISSAO" : CbOrdem->ItemIndex() == 2 ? " ORDER BY N.CODCLI"
                                                                                            : " ORDER BY N.FATURA";
  const fat::Linhas linhas = fat::Abre(sql, p);  // a failure keeps the list as it was
  preenchendo_ = true;
  TbNota->DisableControls();
  TbNota->EmptyDataSet();
  for (auto& l : linhas) {
    const String status = fat::Texto(l[0]);
    TbNota->AppendRecordValues({String(), status, fat::Texto(l[1]), fat::Texto(l[2]), l[3], fat::Texto(l[4]),
                                fat::Texto(l[5]), fat::Texto(l[6]), fat::Numero(l[7]), fat::Texto(l[8]),
                                fat::Texto(l[9]), fat::Texto(l[10]), fat::Texto(l[11]), DescStatus(status),
                                fat::Texto(l[12]), String()});
  }
  TbNota->First();
  TbNota->EnableControls();
  preenchendo_ = false;
  if (TbNota->AfterScroll) TbNota->AfterScroll(TbNota);
}

FuncaoFat::TEmissaoNFe* TfmFatImpressao::Emissao() {
  if (!emissao_) {
    try {
      emissao_ = std::make_unique<FuncaoFat::TEmissaoNFe>();
    } catch (const Exception& e) {
      Mensagem(e.what(), MB_ICONERROR);
      return nullptr;
    }
  }
  return emissao_.get();
}

bool TfmFatImpressao::TransmiteNFe(bool desassistido) {
  const String fatura = TbNota->FieldByName("Fatura")->AsString();
  auto falha = [&](const String& texto) {
    if (desassistido) {
      TbNota->Edit();
      TbNota->FieldByName("Motivo")->SetAsString(("Motivo: " + SemQuebras(texto)).substr(0, 200));
      TbNota->Post();
    } else {
      Mensagem(texto, MB_ICONERROR);
    }
    return false;
  };
  try {
    const FuncaoFat::TResultadoNFe r = emissao_->Transmite(fatura, FuncaoFat::TOpcoesNFe{});
    switch (r.Desfecho) {
      case FuncaoFat::TDesfecho::Autorizada:
      case FuncaoFat::TDesfecho::Duplicada:
      case FuncaoFat::TDesfecho::Contingencia:
        return true;
      case FuncaoFat::TDesfecho::EmProcessamento:
        return falha(r.Status);
      default:
        return falha("Inconsistencia: \r" + r.Status);
    }
  } catch (const Exception& e) {
    return falha(e.what());
  }
}

void TfmFatImpressao::btnGeraNFeClick(TObject*) {
  if (TbNota->IsEmpty()) return;
  if (Trim(TbNota->FieldByName("Tipo_Fiscal")->AsString()) == "65") {
    Mensagem("Tipo de documento NFCe inválido para esta operação.");
    return;
  }
  if (!Emissao()) return;
  const String atual = TbNota->FieldByName("Fatura")->AsString();
  std::vector<String> fila;
  for (TbNota->First(); !TbNota->Eof(); TbNota->Next())
    if (TbNota->FieldByName("Selecao")->AsString() == "S") fila.push_back(TbNota->FieldByName("Fatura")->AsString());
  if (fila.empty()) {
    TbNota->Locate("Fatura", Variant(atual));
    if (TransmiteNFe(false)) {
      Application->MessageBox("NFe Autorizada com Sucesso.", "Transmissão de NFe", MB_ICONINFORMATION);
      BuscaNota();
    }
    return;
  }
  // The queue: every row runs unattended; a failure stays in its Motivo and the next goes on.
  bool falhou = false;
  for (const String& f : fila) {
    if (!TbNota->Locate("Fatura", Variant(f))) continue;
    const bool ok = TransmiteNFe(true);
    falhou = falhou || !ok;
    TbNota->Edit();
    TbNota->FieldByName("Selecao")->SetAsString("N");
    if (ok) {
      TbNota->FieldByName("Status")->SetAsString("N");
      TbNota->FieldByName("Protocolo_NFe")->SetAsString(
          fat::Primeiro("SELECT PROTOCOLO_NFE FROM " + Funcoes::DBLocal("NOTA") + " WHERE FATURA = :F", {{"F", f}}));
    }
    TbNota->Post();
  }
  if (!falhou) BuscaNota();
}

void TfmFatImpressao::btnCancelarNFeClick(TObject*) {
  if (TbNota->IsEmpty() || !Emissao()) return;
  const String fatura = TbNota->FieldByName("Fatura")->AsString();
  if (Application->MessageBox("Deseja realmente cancelar esta Nota Fiscal?", "Cancelamento de NF",
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  String just = ".";
  if (!InputQuery("NFe", "Insira a justificativa(Min. 15 caracteres)", just)) return;
  try {
    // The invoice's stock, orders, titles and postings are undone with the marking, all or nothing.
    fat::TVoltaNota volta(fatura);
    if (volta.BuscaReceberB() && volta.Tipo() != "L") {
      Mensagem("Existem Baixas de Duplicatas referente a esta NF-e. Impossível Continuar.");
      return;
    }
    emissao_->Cancela(
        fatura, just,
        [&](const String&) {
          return Application->MessageBox(
                     "NF-e já esta cancelada na base de dados da SEFAZ. Deseja cancelar no sistema?",
                     "Cancelamento NF-e", MB_YESNO | MB_DEFBUTTON2) == IDYES;
        },
        [&] {
          if (volta.Status() != "C") volta.VoltaEfeitosNota();
          volta.ExcluiPagar();
        });
    Mensagem("Cancelamento da NFe concluído.");
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
  BuscaNota();
}

void TfmFatImpressao::btnInutilizarNFeClick(TObject*) {
  if (!Emissao()) return;
  String ini = "0";
  if (!InputQuery("NFe", "Insira o número da NFe inicial a ser inutilizada", ini)) return;
  String fim = ini;
  if (!InputQuery("NFe", "Insira o número da NFe final a ser inutilizada", fim)) return;
  String just;
  if (!InputQuery("NFe", "Justificativa (min. 15 caracteres)", just)) return;
  try {
    emissao_->Inutiliza(ini, fim, just);
    Mensagem("Inutilização da NFe concluído.");
  } catch (const Exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
}

void TfmFatImpressao::btnImpDanfeClick(TObject*) {
  if (TbNota->IsEmpty() || !Emissao()) return;
  const String status = Trim(TbNota->FieldByName("Status")->AsString());
  if (status != "S" && status != "N" && status != "T") {
    Mensagem("Nota Fiscal não disponível para impressão de DANFE. Status " + status);
    return;
  }
  if (Trim(TbNota->FieldByName("Protocolo_NFe")->AsString()).empty()) {
    Mensagem("Protocolo da NF inválido. A NF deve ser transmitida antes da impressão da DANFE.");
    return;
  }
  try {
    const String fatura = TbNota->FieldByName("Fatura")->AsString();
    const String pdf = emissao_->ExportaDanfe(fatura);
    fat::Executa("UPDATE " + Funcoes::DBLocal("NOTA") + " SET IMPRESSO = 'S' WHERE FATURA = :F", {{"F", fatura}});
    fat::Banco().CommitRetaining();
    Funcoes::AbreDocumento(pdf);
  } catch (const Exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
  BuscaNota();
}

void TfmFatImpressao::btnEmailClick(TObject*) {
  if (TbNota->IsEmpty() || !Emissao()) return;
  try {
    emissao_->EnviaEmailAutomatico(TbNota->FieldByName("Fatura")->AsString(),
                                   TbNota->FieldByName("Status")->AsString() == "C" ? 'C' : 'E');
    Application->MessageBox("Concluído!", "Envio de Email NFe", MB_ICONINFORMATION);
  } catch (const Exception& e) {
    Mensagem("Envio de e-mail automático: " + String(e.what()), MB_ICONINFORMATION);
  }
}

template <class Acao>
void TfmFatImpressao::Desfaz(Acao acao) {
  if (TbNota->IsEmpty()) return;
  fat::TEmissaoNF tela;
  tela.Caption = Caption();
  tela.Homologacao = PainelEmissao->Visible();
  // Whether the authority holds the key as authorised (asked only for a key never given a protocol).
  tela.NotaTransmitida = [this](const String& chave) {
    if (!Emissao()) throw EAbort("");
    const String ret = emissao_->Servico().ConsultaNF(chave);
    return NFe::CodigoStatus(NFe::StatusRetorno(ret)) == 100;
  };
  tela.InutilizaNFe = [this](const String& numero, const String&, const String& justificativa) {
    if (!Emissao()) return false;
    try {
      emissao_->Inutiliza(numero, numero, justificativa);
      Mensagem("Inutilização da NFe concluído.");
      return true;
    } catch (const Exception& e) {
      Mensagem(e.what(), MB_ICONERROR);
      return false;
    }
  };
  try {
    fat::TVoltaNota nota(TbNota->FieldByName("Fatura")->AsString());
    (nota.*acao)(tela);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
  BuscaNota();
}

void TfmFatImpressao::BitBtn2Click(TObject*) { Desfaz(&fat::TVoltaNota::Cancela); }
void TfmFatImpressao::BtExcluirClick(TObject*) { Desfaz(&fat::TVoltaNota::ExcluiCancelada); }
void TfmFatImpressao::BitBtn1Click(TObject*) { Desfaz(&fat::TVoltaNota::VoltaCancelamento); }
void TfmFatImpressao::BitBtn7Click(TObject*) { Desfaz(&fat::TVoltaNota::ExcluiTransmissao); }

// "Enviar Boleto via E-mail": the boleto screen e-mails the current invoice's boletos.
void TfmFatImpressao::btnEmailBoletoClick(TObject*) {
  if (TbNota->IsEmpty()) return;
  const String status = Trim(TbNota->FieldByName("Status")->AsString());
  if (status != "N" && status != "S") {
    Mensagem("Nota Fiscal Cancelada ou Denegada. Impossível continuar.");
    return;
  }
  fat::BoletoDaNota(Trim(TbNota->FieldByName("Fatura")->AsString()), true);
}

// "Imprimir Boleto" of the invoice list's pop-up: the boleto screen prints the current invoice's.
void TfmFatImpressao::ImprimirBoleto1Click(TObject*) {
  if (TbNota->IsEmpty()) return;
  fat::BoletoDaNota(Trim(TbNota->FieldByName("Fatura")->AsString()), false);
}
