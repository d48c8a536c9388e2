#include "EscEnvPagto.h"

#include "Regras/PagamentoApi.h"

#include <fstream>

#include "FuncaoRec.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelExporta.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Regras/Pagamento.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

VX_LAYOUT(TFmEscEnvPagto,
          VX_MEMBERS(PageControl1, TabSelecao, TabEnvio, PnlSelecao, PnlEnvio, EdtLote, dtInicio, dtFim, EdtCodFor,
                     EdtNomeFor, EdtValorSel, EdtLoteEnv, EdtConta, EdtEmpresa, EdtCodBanEnv, EdtNomBanEnv, EdtAgencia,
                     EdtOperacao, EdtDescOperacao, EdtCodSit, EdtDescSit, DtPagto, EdtQtde, EdtValorTotal, CbOpcao,
                     RGOrdem, BtnConsultar, BtnGravar, BtnFechar, BtnGerar, BtnExcluirAP, BtnFechar2, BitBtn6, GridAP,
                     GridEnvio, TbAP, TbEnvio, DsAP, DsEnvio, BtnImprimir, TbArquivo, prReport)
              VX_HANDLERS(FormCreate, FormClose, EdtLoteExit, EdtCodForChange, BtnConsultarClick, BtnGravarClick,
                          BtnFecharClick, EdtLoteEnvExit, EdtContaChange, EdtCodBanEnvChange, EdtOperacaoChange,
                          EdtOperacaoExit, EdtCodSitChange, EdtCodSitExit, BtnGerarClick, BtnExcluirAPClick,
                          BtnImprimirClick, BitBtn6Click))

namespace {

String RaizPagto(const char* r) { return Funcoes::DBLocal(r); }

void CriaPagto(TClientDataSet* t, std::initializer_list<std::tuple<const char*, TFieldType, int>> campos) {
  t->Close();
  t->FieldDefs().Clear();
  for (const auto& [n, tipo, w] : campos) t->FieldDefs().Add(n, tipo, w);
  t->CreateDataSet();
}

void PoePagto(TDataSet* t, const char* campo, const Variant& v) {
  if (v.IsNull()) return;
  TField* f = t->FieldByName(campo);
  if (f->DataType() == ftString)
    f->SetAsString(Copy(Trim(Texto(v)), 1, f->Size()));
  else if (f->DataType() == ftDate)
    f->SetAsDateTime(v.AsDateTime());
  else
    f->SetAsFloat(Numero(v));
}

const char* const kSaldoPagto = "(P.VALOR + P.JUROS) - (P.VAL_PAG + P.DESCONTO + P.VAL_DEV)";

}  // namespace

TFmEscEnvPagto::TFmEscEnvPagto(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmEscEnvPagto::Aviso(const String& texto) { Application->MessageBox(texto, Caption(), MB_ICONINFORMATION); }

void TFmEscEnvPagto::FormCreate(TObject*) {
  prReport->AddDataSet("TbArquivo", TbArquivo);
  CriaPagto(TbAP, {{"Seleciona", ftString, 1}, {"AP", ftString, 6},     {"CodFor", ftString, 5},
                   {"Nome", ftString, 50},     {"Emissao", ftDate, 0},  {"Vencimento", ftDate, 0},
                   {"Valor", ftFloat, 0},      {"CodBan", ftString, 3}, {"Barra", ftString, 50},
                   {"NrBanco", ftString, 60},  {"Lote", ftString, 6}});
  CriaPagto(TbEnvio, {{"AP", ftString, 6},        {"CodFor", ftString, 5},   {"Nome", ftString, 50},
                      {"Vencimento", ftDate, 0},  {"Valor", ftFloat, 0},     {"Desconto", ftFloat, 0},
                      {"Juros", ftFloat, 0},      {"Saldo", ftFloat, 0},     {"Barra", ftString, 50},
                      {"Historico", ftString, 4}, {"Tipo_Historico", ftString, 10}});
  DtPagto->SetText(DateToStr(Date()));
  PageControl1->SetActivePage(TabSelecao);
}

void TFmEscEnvPagto::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFmEscEnvPagto::BtnFecharClick(TObject*) { Close(); }

void TFmEscEnvPagto::EdtLoteExit(TObject*) {
  if (Trim(EdtLote->Text()).empty()) EdtLote->SetText(FuncaoRec::ProximoNumeroBordero("P"));
}

void TFmEscEnvPagto::EdtCodForChange(TObject*) {
  EdtNomeFor->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", Trim(EdtCodFor->Text())));
}

void TFmEscEnvPagto::BtnConsultarClick(TObject*) {
  Funcoes::consulta::Parametros p;
  String onde = String("P.BLOQUEIO = 'N' AND P.STATUS = 'N' AND ") + kSaldoPagto + " > 0";
  TDateTime d = 0;
  if (TryStrToDate(Trim(dtInicio->Text()), d)) onde += " AND P.DT_VEN >= :DI", p.push_back({"DI", Variant::FromDate(d)});
  if (TryStrToDate(Trim(dtFim->Text()), d)) onde += " AND P.DT_VEN <= :DF", p.push_back({"DF", Variant::FromDate(d)});
  if (!Trim(EdtCodFor->Text()).empty()) onde += " AND P.CODCRE = :F", p.push_back({"F", Variant(Trim(EdtCodFor->Text()))});
  if (CbOpcao->ItemIndex() == 1) onde += " AND (P.LOTE IS NULL OR P.LOTE = '' OR P.LOTE = '0')";
  if (CbOpcao->ItemIndex() == 2) onde += " AND P.LOTE IS NOT NULL AND P.LOTE <> '' AND P.LOTE <> '0'";
  auto linhas = Abre("SELECT P.NUM_AP, P.CODCRE, F.NOME, P.DT_EMI, P.DT_VEN, P.VALOR, P.BANCO, P.BARRA, P.NRBANCO, P.LOTE"
                     " FROM " + RaizPagto("PAGTO") + " P LEFT JOIN " + RaizPagto("ENTIDADE") +
                         " F ON (F.CODCLI = P.CODCRE) WHERE " + onde + " ORDER BY P.DT_VEN, P.NUM_AP",
                     p);
  TbAP->EmptyDataSet();
  double total = 0;
  for (const auto& l : linhas) {
    TbAP->Append();
    const char* campos[] = {"AP", "CodFor", "Nome", "Emissao", "Vencimento", "Valor", "CodBan", "Barra", "NrBanco", "Lote"};
    for (int i = 0; i < 10; ++i) PoePagto(TbAP, campos[i], l[size_t(i)]);
    const bool comBarra = !Trim(Texto(l[7])).empty();
    TbAP->FieldByName("Seleciona")->SetAsString(comBarra ? "S" : "");
    TbAP->Post();
    if (comBarra) total += Numero(l[5]);
  }
  TbAP->First();
  EdtValorSel->SetText(FormatFloat("#,##0.00", total));
}

// "&Gravar": the chosen payables recorded in the batch, in one operation.
void TFmEscEnvPagto::BtnGravarClick(TObject*) {
  if (Trim(EdtLote->Text()).empty()) {
    Aviso("Número Lote inválido.");
    EdtLote->SetFocus();
    return;
  }
  if (Application->MessageBox("Deseja realmente gravar estas APs neste Lote?", Caption(),
                              MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  std::vector<cobranca::TApLote> aps;
  for (TbAP->First(); !TbAP->Eof(); TbAP->Next()) {
    if (TbAP->FieldByName("Seleciona")->AsString() != "S") continue;
    const String nr = Trim(TbAP->FieldByName("NrBanco")->AsString());
    String barra = Trim(TbAP->FieldByName("Barra")->AsString());
    if (barra.empty()) barra = cobranca::BarraDaLinha(nr);
    aps.push_back({TbAP->FieldByName("AP")->AsString(), barra, nr});
  }
  try {
    cobranca::GravaLote(EdtLote->Text(), aps, Trim(EdtConta->Text()));
  } catch (const std::exception& e) {
    Aviso(e.what());
    return;
  }
  TbAP->EmptyDataSet();
  EdtLote->SetFocus();
}

void TFmEscEnvPagto::BuscaAP() {
  String lote = Trim(EdtLoteEnv->Text());
  String padded = lote;
  while (padded.size() < 6) padded = "0" + padded;
  const String inteiro = IntToStr(StrToIntDef(lote, -1));
  auto linhas = Abre(String("SELECT P.NUM_AP, P.CODCRE, F.NOME, P.DT_VEN, P.VALOR, P.DESCONTO, P.JUROS, ") + kSaldoPagto +
                         ", P.BARRA, P.HISTORICO, H.TIPO FROM " + RaizPagto("PAGTO") + " P LEFT JOIN " +
                         RaizPagto("ENTIDADE") + " F ON (F.CODCLI = P.CODCRE) LEFT JOIN " + RaizPagto("HISTCP") +
                         " H ON (H.HISTORICO = P.HISTORICO) WHERE P.STATUS = 'N' AND (P.LOTE = :L1 OR P.LOTE = :L2)"
                         " ORDER BY H.TIPO, P.BARRA, P.DT_VEN",
                     {{"L1", Variant(padded)}, {"L2", Variant(inteiro)}});
  TbEnvio->EmptyDataSet();
  double total = 0;
  for (const auto& l : linhas) {
    TbEnvio->Append();
    const char* campos[] = {"AP", "CodFor", "Nome", "Vencimento", "Valor", "Desconto", "Juros", "Saldo", "Barra",
                            "Historico", "Tipo_Historico"};
    for (int i = 0; i < 11; ++i) PoePagto(TbEnvio, campos[i], l[size_t(i)]);
    TbEnvio->Post();
    total += Numero(l[4]);
  }
  TbEnvio->First();
  EdtQtde->SetText(IntToStr(int(linhas.size())));
  EdtValorTotal->SetText(FormatFloat("#,##0.00", total));
}

void TFmEscEnvPagto::EdtLoteEnvExit(TObject*) {
  if (Trim(EdtLoteEnv->Text()).empty()) return;
  BuscaAP();
  auto b = Abre("SELECT CONTA, DATA, OCORRENCIA, CARTEIRA FROM " + RaizPagto("BORDERO") +
                    " WHERE NUMERO = :N AND TIPO = 'P'",
                {{"N", Variant(StrToIntDef(Trim(EdtLoteEnv->Text()), -1))}}, 1);
  if (b.empty()) return;
  EdtConta->SetText(Texto(b[0][0]));
  if (!b[0][1].IsNull()) DtPagto->SetText(DateToStr(b[0][1].AsDateTime()));
  EdtOperacao->SetText(Texto(b[0][2]));
  EdtCodSit->SetText(Texto(b[0][3]));
}

void TFmEscEnvPagto::EdtContaChange(TObject*) {
  auto r = Abre("SELECT EMPRESA, BANCO, AGENCIA FROM " + RaizPagto("CADCONTA") + " WHERE CONTA = :C",
                {{"C", Variant(Trim(EdtConta->Text()))}}, 1);
  if (r.empty()) return;
  EdtEmpresa->SetText(Texto(r[0][0]));
  EdtCodBanEnv->SetText(Texto(r[0][1]));
  EdtAgencia->SetText(Texto(r[0][2]));
}

void TFmEscEnvPagto::EdtCodBanEnvChange(TObject*) {
  EdtNomBanEnv->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(EdtCodBanEnv->Text())));
}

void TFmEscEnvPagto::EdtOperacaoChange(TObject*) {
  const String codigo = Trim(EdtOperacao->Text()), banco = Trim(EdtCodBanEnv->Text());
  auto r = Abre("SELECT DESCRICAO, SITUACAO FROM " + RaizPagto("OCORRENCIA") +
                    " WHERE CODIGO = :C AND BANCO = :B AND OPERACAO = 'P' ORDER BY CARTEIRA",
                {{"C", Variant(codigo)}, {"B", Variant(banco)}}, 1);
  EdtDescOperacao->SetText(r.empty() ? String() : Texto(r[0][0]));
  if (!r.empty() && !Trim(Texto(r[0][1])).empty()) EdtCodSit->SetText(Trim(Texto(r[0][1])));
}

void TFmEscEnvPagto::EdtOperacaoExit(TObject*) {
  const String codigo = Trim(EdtOperacao->Text());
  if (codigo.empty() || Funcoes::ExisteChave("OCORRENCIA", "CODIGO", codigo)) return;
  Aviso("Operação Inválida.");
  EdtOperacao->SetText("");
}

void TFmEscEnvPagto::EdtCodSitChange(TObject*) {
  EdtDescSit->SetText(Descricao("TABSIT", "DESCRICAO", "CODIGO", Trim(EdtCodSit->Text())));
}

void TFmEscEnvPagto::EdtCodSitExit(TObject*) {
  const String codigo = Trim(EdtCodSit->Text());
  if (codigo.empty() || Funcoes::ExisteChave("TABSIT", "CODIGO", codigo)) return;
  Aviso("Situação Inválida.");
  EdtCodSit->SetText("");
}

// "&Gerar Arq.": the batch's payment file, offered as a download.
void TFmEscEnvPagto::BtnGerarClick(TObject*) {
  cobranca::TPagamento p;
  p.Lote = Trim(EdtLoteEnv->Text());
  p.Conta = Trim(EdtConta->Text());
  p.Operacao = Trim(EdtOperacao->Text());
  p.Situacao = Trim(EdtCodSit->Text());
  TDateTime d = 0;
  p.DataPagto = TryStrToDate(Trim(DtPagto->Text()), d) ? d : Date();
  p.Ordem = RGOrdem->ItemIndex() < 0 ? 0 : RGOrdem->ItemIndex();
  if (p.Lote.empty()) {
    Aviso("Número Lote inválido.");
    return;
  }
  const String arquivo = Funcoes::PerguntaArquivoSalvar(p.Lote + ".REM", ".REM");
  if (arquivo.empty()) return;
  try {
    const String texto = cobranca::GeraRemessaPagamento(p);
    std::ofstream out(std::string(arquivo), std::ios::binary | std::ios::trunc);
    out << std::string(texto);
  } catch (const std::exception& e) {
    Aviso(e.what());
    return;
  }
  Aviso("Arquivo gerado " + p.Lote + ".REM");
  BuscaAP();
}

void TFmEscEnvPagto::BtnExcluirAPClick(TObject*) {
  if (TbEnvio->IsEmpty()) return;
  const String ap = TbEnvio->FieldByName("AP")->AsString();
  if (Application->MessageBox("Tem certeza que deseja excluir a AP " + ap + " do borderô?", Caption(),
                              MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  try {
    Executa("UPDATE " + RaizPagto("PAGTO") + " SET LOTE = '' WHERE NUM_AP = :A", {{"A", Variant(ap)}});
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Aviso(e.what());
    return;
  }
  TbEnvio->Delete();
}

// "&Imprimir": the batch as the payment file reads it, in the report "WRemEnvPagto".
void TFmEscEnvPagto::BtnImprimirClick(TObject*) {
  cobranca::TPagamento p;
  p.Lote = Trim(EdtLoteEnv->Text());
  p.Conta = Trim(EdtConta->Text());
  p.Operacao = Trim(EdtOperacao->Text());
  p.Situacao = Trim(EdtCodSit->Text());
  TDateTime d = 0;
  p.DataPagto = TryStrToDate(Trim(DtPagto->Text()), d) ? d : Date();
  p.Ordem = RGOrdem->ItemIndex() < 0 ? 0 : RGOrdem->ItemIndex();
  if (p.Lote.empty()) {
    Aviso("Número Lote inválido.");
    return;
  }
  try {
    cobranca::DadosPagamento(p, *TbArquivo);
  } catch (const std::exception& e) {
    Aviso(e.what());
    return;
  }
  Funcoes::Chama_RelatorioWin(prReport, "WRemEnvPagto", true, this, "", false, "", false, false, false, false);
}

// "&Transmitir": the batch sent to the bank's batch-payment web interface; the verdicts shown on the list.
void TFmEscEnvPagto::BitBtn6Click(TObject*) {
  pagamentoapi::TParamLoteApi p;
  p.Lote = Trim(EdtLoteEnv->Text());
  p.Conta = Trim(EdtConta->Text());
  p.Agencia = Trim(EdtAgencia->Text());
  p.Situacao = Trim(EdtCodSit->Text());
  try {
    bancoapi::TSessaoBanco s(bancoapi::EnderecosConfigurados());
    const auto r = pagamentoapi::TransmiteLote(s, p);
    if (!r.Mensagem.empty()) Aviso(r.Mensagem);
  } catch (const std::exception& e) {
    Aviso(e.what());
  }
  BuscaAP();
}
