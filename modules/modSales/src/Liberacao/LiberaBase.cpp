#include "Liberacao/LiberaBase.h"

#include <filesystem>

#include "Funcoes/Acesso.h"
#include "Funcoes/Anexos.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/ConsultaLog.h"
#include "Funcoes/Documentos.h"
#include "Funcoes/Estatisticas.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/RelExporta.h"
#include "Funcoes/RelFuncoes.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "SReport.h"
#include "FuncaoFat.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Texto;
namespace fs = std::filesystem;

namespace {

// The shared tables of the data module the screens position for their reports.
const char* const kTabelas[] = {"TbEntidade", "tbCep", "TbCidade", "tbRepresentante", "tbSubGrupo", "tbTransporte",
                                "tbSituaCliente"};

// Rounded to cents as the screens round: formatted with "0.00" and read back.
double Centavos(double v) { return StrToFloatDef(FormatFloat("0.00", v), 0); }
double CentavosC(double v) { return StrToFloatDef(FuncaoFat::FormatFloatC("0.00", v), 0); }

String Dinheiro(double v) { return FormatFloat("#,##0.00", v); }

// The wait window, closed however the block ends.
struct Espera {
  explicit Espera(TObject* s) { Funcoes::Ocupado(true, s); }
  ~Espera() { Funcoes::Ocupado(false); }
};

}  // namespace

TfmLiberaBase::TfmLiberaBase(TComponent* AOwner) : TForm(AOwner) {}

TfmLiberaBase::~TfmLiberaBase() {
  if (TbDados) {
    TbDados->AfterScroll = nullptr;
    TbDados->BeforePost = nullptr;
  }
}

int TfmLiberaBase::Mensagem(const String& texto, unsigned flags) { return Application->MessageBox(texto, Caption(), flags); }

void TfmLiberaBase::CampoLista(const char* nome, int tipo, int tamanho) {
  TbDados->FieldDefs().Add(nome, TFieldType(tipo), tamanho);
}

void TfmLiberaBase::EnchendoLista(bool sim) {
  enchendo_ += sim ? 1 : -1;
  TbDados->Tag = enchendo_ > 0 ? 1 : 0;
}
bool TfmLiberaBase::Enchendo() const { return enchendo_ > 0; }

String TfmLiberaBase::TextoData(TDateTime d) const { return d == 0 ? String() : FormatDateTime("dd/mm/yyyy", d); }

void TfmLiberaBase::FormCreate(TObject*) {
  PageControl1->SetActivePage(tsDetalhes);
  sParamFAT230 = Funcoes::BuscaParametro("FAT", 230);
  for (const char* t : kTabelas) Tabela->AbreTabela(t);
  MontaLista();
  TbDados->CreateDataSet();
  TbDados->AfterScroll = [this](TDataSet*) {
    if (!Enchendo()) AoMudarLinha();
  };
  TbDados->BeforePost = [this](TDataSet*) { AntesDeGravarLinha(); };
  TbArquivos->FieldDefs().Add("Nome", ftString, 100);
  TbArquivos->FieldDefs().Add("Data", ftDateTime);
  TbArquivos->FieldDefs().Add("Tamanho", ftString, 50);
  TbArquivos->CreateDataSet();
  for (TVXDateEdit* d : {dtInicio, DtEmiIni}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {dtFim, DtEmiFim}) d->SetDate(EncodeDate(2050, 12, 31));
  DtIni->SetDate(EncodeDate(1980, 1, 1));
  DtFin->SetDate(EncodeDate(2050, 1, 1));
  EdtPerIni->SetText("0");
  EdtPerFim->SetText("ZZZZ");
  for (const char* t : kTabelas)
    if (auto* d = dynamic_cast<TDataSet*>(Tabela->FindComponent(t))) prReport->AddDataSet(t, d);
  prReport->AddDataSet("TbDados", TbDados);
  prReport->AddDataSet("QryItens", QryItens);
  prReport->AddDataSet("QryReceber", QryReceber);
  prReport->AddDataSet("QryRel", QryRel);
  Cria();
}

void TfmLiberaBase::FormClose(TObject*, TCloseAction& Action) {
  for (const char* t : kTabelas) Tabela->FechaTabela(t);
  Action = caFree;
}

void TfmLiberaBase::FormKeyPress(TObject*, char32_t& Key) { Funcoes::pSetFocus(this, Key); }

// ---------------------------------------------------------------- filters

void TfmLiberaBase::EdtCodProChange(TObject*) {
  const String codigo = Trim(EdtCodPro->Text());
  const char* raiz = rgTipoPedido->ItemIndex() == 2 ? "MATERIAL" : "PRODUTO";
  EdtDescPro->SetText(Funcoes::consulta::Descricao(raiz, "DESCRICAO", "CODIGO", codigo));
}

void TfmLiberaBase::EdtCodCliChange(TObject*) {
  EdtNomeCli->SetText(Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", Trim(EdtCodCli->Text())));
}

void TfmLiberaBase::EdtCodCliExit(TObject*) {
  const String codigo = Trim(EdtCodCli->Text());
  if (codigo.empty() || Funcoes::ExisteChave("ENTIDADE", "CODCLI", codigo)) return;
  Mensagem("Cliente Inválido.", MB_ICONINFORMATION);
  SetActiveControl(EdtCodCli);
}

void TfmLiberaBase::rgTipoPedidoClick(TObject*) {
  EdtCodPro->SetText("");
  EdtDescPro->SetText("");
  PqProduto->BuscaTabela = rgTipoPedido->ItemIndex() == 2 ? "MATERIAL" : "PRODUTO";
}

// A search beside a code edit writes the chosen key into it.
void TfmLiberaBase::PqCodigoFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  TEdit* edit = pq == PqCliente ? EdtCodCli : pq == PqProduto ? EdtCodPro : pq == PqPerIni ? EdtPerIni
                : pq == PqPerFim ? EdtPerFim : pq == PqColecao ? edtCodCol : edtCodGrupoCli;
  const char* chave = pq == PqCliente ? "CODCLI" : (pq == PqPerIni || pq == PqPerFim) ? "PRAZO" : "CODIGO";
  edit->SetText(pq->RetornoPesquisa(chave).AsString());
}

// A search that builds a list: the chosen key, quoted, starts the list or follows a comma.
void TfmLiberaBase::PqListaFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  TEdit* edit = pq == PqRepresen ? EdtCodRep : pq == PqColecao ? edtCodCol : edtCodGrupoCli;
  const String codigo = pq->RetornoPesquisa(pq == PqRepresen ? "CODREP" : "CODIGO").AsString();
  if (Trim(codigo).empty()) return;
  const String item = Funcoes::TextoSQL(codigo);
  edit->SetText(Trim(edit->Text()).empty() ? item : edit->Text() + "," + item);
}

// The clear buttons of the list filters: the edit named in the button's Hint.
void TfmLiberaBase::LimpaListaClick(TObject* Sender) {
  auto* b = dynamic_cast<TControl*>(Sender);
  if (auto* e = b ? dynamic_cast<TEdit*>(FindComponent(b->Hint())) : nullptr) e->SetText("");
}

void TfmLiberaBase::CondicoesComuns(String& onde, Parametros& p, bool comProduto) {
  auto data = [](TVXDateEdit* e) { return Variant::FromDate(Trunc(e->Date())); };
  onde += " AND P.DT_EMISSAO BETWEEN :EMI1 AND :EMI2 AND P.PERIODO BETWEEN :PER1 AND :PER2";
  p.insert(p.end(), {{"EMI1", data(DtEmiIni)}, {"EMI2", data(DtEmiFim)}, {"PER1", Trim(EdtPerIni->Text())},
                     {"PER2", Trim(EdtPerFim->Text())}});
  if (!Trim(EdtCodCli->Text()).empty()) {
    onde += " AND P.CODCLI = :CLI";
    p.emplace_back("CLI", Trim(EdtCodCli->Text()));
  }
  onde += " " + Funcoes::consulta::CondicaoEm("P.CODREP", "REP", Funcoes::consulta::CodigosDaLista(EdtCodRep->Text()), p);
  if (!Trim(EdtNumero->Text()).empty()) {
    onde += " AND P.NUMERO = :NUM";
    p.emplace_back("NUM", Trim(EdtNumero->Text()));
  }
  if (comProduto && !Trim(EdtCodPro->Text()).empty()) {
    onde += " AND EXISTS (SELECT 1 FROM " + Funcoes::DBLocal("PED_ITEN") +
            " I2 WHERE I2.NUMERO = P.NUMERO AND I2.CODIGO = :PROD)";
    p.emplace_back("PROD", Trim(EdtCodPro->Text()));
  }
}

// ---------------------------------------------------------------- the list

// The grid is told once the list is filled, not row by row.
void TfmLiberaBase::bntConsultaClick(TObject*) {
  EnchendoLista(true);
  TbDados->DisableControls();
  try {
    Espera espera(this);
    TbDados->EmptyDataSet();
    PreencheLista();
    TotalPedidos();
    TbDados->First();
  } catch (...) {
    TbDados->EnableControls();
    EnchendoLista(false);
    AoMudarLinha();
    throw;
  }
  TbDados->EnableControls();
  EnchendoLista(false);
  AoMudarLinha();
}

void TfmLiberaBase::AoMudarLinha() {
  BuscaItens();
  CarregaDoctos();
  TotaisPedido();
}

// Each row whose flag, reason or invoicing date changed is written to its order, compared with what
// was loaded (an order another user changed meanwhile is left as that user left it and shown again),
// and logged; all in one operation.
void TfmLiberaBase::BitBtn1Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (Mensagem("Confirma a Liberação dos Pedidos?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (TbDados->State() == dsEdit || TbDados->State() == dsInsert) TbDados->Post();
  const String flag = Flag(), tabela = Funcoes::DBLocal("PEDIDO");
  struct Escrita {
    int recno;
    String numero, novo, motivo;
    TDateTime data;
  };
  std::vector<Escrita> escritas;
  std::vector<String> alterados;
  TVXDatabase& db = *Tabela->IBDatabase;
  EnchendoLista(true);
  try {
    TVXOperacao op(db);
    for (TbDados->First(); !TbDados->Eof(); TbDados->Next()) {
      auto campo = [this](const char* c) { return TbDados->FieldByName(c); };
      const String numero = campo("NUMERO")->AsString();
      const String novo = campo("LIBERAR")->AsString() == "S" ? "1" : "0";
      const String antigo = campo(flag.c_str())->AsString();
      const String motivo = campo("MOTIVO")->AsString(), motivoAntes = campo("MOTIVO_ORI")->AsString();
      const TDateTime data = campo("DT_FATURA")->AsDateTime(), dataAntes = campo("DT_FATURA_ORI")->AsDateTime();
      if (novo == antigo && motivo == motivoAntes && data == dataAntes) continue;
      Parametros p{{"NOVO", novo},
                   {"DATA", data == 0 ? Variant() : Variant::FromDate(data)},
                   {"MOT", motivo},
                   {"NUM", numero},
                   {"ANT", antigo},
                   {"MANT", motivoAntes}};
      String sql = "UPDATE " + tabela + " SET " + flag + " = :NOVO, DT_FATURA = :DATA, MOTIVO = :MOT, DT_ALTERA = "
                   "CURRENT_TIMESTAMP WHERE NUMERO = :NUM AND COALESCE(" + flag + ", '') = :ANT AND "
                   "COALESCE(MOTIVO, '') = :MANT AND ";
      if (dataAntes == 0) sql += "DT_FATURA IS NULL";
      else {
        sql += "DT_FATURA = :DANT";
        p.emplace_back("DANT", Variant::FromDate(dataAntes));
      }
      if (Executa(sql, p) == 0) {
        alterados.push_back(numero);
        continue;
      }
      const bool libera = novo == "1";
      Funcoes::GeraLog(libera ? TelaLiberacao() : TelaBloqueio(),
                       "PEDIDO NR. " + numero + (libera ? TextoLiberado() : TextoBloqueado()) + Funcoes::vUsuario +
                           " DATA FATURA " + TextoData(data) + ".",
                       Funcoes::oplAlteracao, numero);
      escritas.push_back({TbDados->RecNo(), numero, novo, motivo, data});
    }
    db.CommitRetaining();
  } catch (const std::exception& e) {
    EnchendoLista(false);
    Application->ShowException(e);
    return;
  }
  for (const Escrita& e : escritas) {
    TbDados->SetRecNo(e.recno);
    TbDados->Edit();
    TbDados->FieldByName(flag.c_str())->SetAsString(e.novo);
    TbDados->FieldByName("MOTIVO_ORI")->SetAsString(e.motivo);
    TbDados->FieldByName("DT_FATURA_ORI")->SetAsDateTime(e.data);
    TbDados->Post();
  }
  // Orders another user changed: the list shows them as stored.
  for (const String& numero : alterados) {
    if (!TbDados->Locate("NUMERO", Variant(numero))) continue;
    const auto l = Abre("SELECT " + flag + ", MOTIVO, DT_FATURA FROM " + tabela + " WHERE NUMERO = :N", {{"N", numero}}, 1);
    if (l.empty()) continue;
    TbDados->Edit();
    TbDados->FieldByName(flag.c_str())->SetAsString(Texto(l[0][0]));
    TbDados->FieldByName("LIBERAR")->SetAsString(Texto(l[0][0]) == "1" ? "S" : "N");
    for (const char* c : {"MOTIVO", "MOTIVO_ORI"}) TbDados->FieldByName(c)->SetAsString(Texto(l[0][1]));
    for (const char* c : {"DT_FATURA", "DT_FATURA_ORI"})
      TbDados->FieldByName(c)->SetValue(l[0][2].IsNull() ? Variant() : l[0][2]);
    TbDados->Post();
  }
  EnchendoLista(false);
  AoMudarLinha();
  if (!alterados.empty()) {
    String lista;
    for (const String& n : alterados) lista += (lista.empty() ? "" : ", ") + n;
    Mensagem("Pedidos alterados por outro usuário, não gravados: " + lista + ". A lista mostra como estão gravados.",
             MB_ICONWARNING);
  }
}

void TfmLiberaBase::BitBtn8Click(TObject*) {
  if (TbDados->IsEmpty()) return;
  BuscaReceber();
  PosicionaTabela("TbEntidade", "Codcli", TbDados->FieldByName("CODCLI")->AsString());
  Funcoes::Chama_Relatorio(prReport, prTxReport, RelatorioLista(), this, "", true, true, "", "", false, false, false);
}

void TfmLiberaBase::BitBtn19Click(TObject*) { Close(); }

// The text the user types goes first, the order's observation after it.
void TfmLiberaBase::IncluirObservaonoPedido1Click(TObject*) {
  if (TbDados->IsEmpty()) return;
  String texto;
  if (!InputQuery(TituloObservacao(), "Observação:", texto)) return;
  const String numero = TbDados->FieldByName("NUMERO")->AsString(), tabela = Funcoes::DBLocal("PEDIDO");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    const String atual = Funcoes::consulta::Primeiro("SELECT OBS FROM " + tabela + " WHERE NUMERO = :N", {{"N", numero}});
    Executa("UPDATE " + tabela + " SET OBS = :O WHERE NUMERO = :N",
            {{"O", UpperCase(Trim(texto + "\r\n" + atual))}, {"N", numero}});
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

void TfmLiberaBase::wwDBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  if (TbDados->IsEmpty()) return;
  TField* f = wwDBGrid1->SelectedField();
  if (Key == VK_F3 && !TelaFinanceira()) {
    Funcoes::AcessaLog(ListaLog(), TbDados->FieldByName("NUMERO")->AsString(), true);
    return;
  }
  if (!f || !SameText(f->FieldName(), "MOTIVO")) return;
  if (Key == VK_F4) {
    PqMotivo->AbrePesquisa();
  } else if (Key == VK_RETURN) {
    if (TbDados->State() == dsEdit) TbDados->Post();
    const String motivo = Trim(TbDados->FieldByName("MOTIVO")->AsString());
    const String descricao = Funcoes::consulta::Descricao("MENSAGEM", "DESCRICAO", "CODMEN", motivo);
    TbDados->Edit();
    if (!motivo.empty() && Funcoes::ExisteChave("MENSAGEM", "CODMEN", motivo)) {
      TbDados->FieldByName("DESCRICAO")->SetAsString(descricao);
    } else {
      Mensagem("Motivo Inválido.", MB_ICONINFORMATION);
      TbDados->FieldByName("MOTIVO")->SetAsString("");
      Key = 0;
    }
    TbDados->Post();
  }
}

void TfmLiberaBase::PqMotivoFechaPesquisa(TObject*) {
  const String codigo = PqMotivo->RetornoPesquisa("CODMEN").AsString();
  if (TbDados->IsEmpty() || codigo.empty()) return;
  TbDados->Edit();
  TbDados->FieldByName("MOTIVO")->SetAsString(codigo);
  TbDados->FieldByName("DESCRICAO")->SetAsString(PqMotivo->RetornoPesquisa("DESCRICAO").AsString());
}

// A row to release shows green, one to block red.
void TfmLiberaBase::wwDBGrid1DrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  if (TbDados->IsEmpty()) return;
  wwDBGrid1->CellFont().SetColor(TbDados->FieldByName("LIBERAR")->AsString() == "S" ? clGreen : clRed);
}

void TfmLiberaBase::PageControl1Change(TObject*) {
  if (PageControl1->ActivePage() == tsReceber) BuscaReceber();
}

// ---------------------------------------------------------------- order details

void TfmLiberaBase::BuscaItens() {
  QryItens->Close();
  EdtValorTotalDetalhes->SetText(Dinheiro(0));
  if (TbDados->IsEmpty()) return;
  QryItens->SQL().SetText(
      "SELECT I.CODIGO, CASE WHEN I.TIPO = 'M' THEN M.DESCRICAO ELSE PR.DESCRICAO END AS DESCRICAO, "
      "CASE WHEN I.TIPO = 'M' THEN M.UNIDADE ELSE PR.UNIDADE END AS UNIDADE, I.COR, C.DESCRICAO AS DESCCOR, I.TAM, "
      "I.QTDE, I.PRECO, I.IPI, M.DESCRICAO AS DESC_MATERIAL, M.UNIDADE AS UND_MATERIAL, I.QTDE_F, "
      "M.PESO AS PESO_MATERIAL, I.MARGEM, I.MARGEM * COALESCE(I.QTDE, 0) * I.PRECO AS TOT_MARGEM, P.PER_DESC, P.FRETE, "
      "P.VLR_DESC, I.VALOR_ST, PR.CUBAGEM FROM " + Funcoes::DBLocal("PED_ITEN") + " I LEFT JOIN " +
      Funcoes::DBLocal("PEDIDO") + " P ON (P.NUMERO = I.NUMERO) LEFT JOIN " + Funcoes::DBLocal("PRODUTO") +
      " PR ON (PR.CODIGO = I.CODIGO) LEFT JOIN " + Funcoes::DBLocal("MATERIAL") + " M ON (M.CODIGO = I.CODIGO) LEFT JOIN " +
      Funcoes::DBLocal("CADCOR") + " C ON (C.COR = I.COR) WHERE I.NUMERO = :NUMERO");
  QryItens->ParamByName("NUMERO")->SetAsString(TbDados->FieldByName("NUMERO")->AsString());
  QryItens->Open();
  // "Valor Total": the gross less both discounts, plus freight, the lines' IPI and their ST.
  double bruto = 0, ipi = 0, st = 0, perDesc = 0, frete = 0, vlrDesc = 0;
  for (QryItens->First(); !QryItens->Eof(); QryItens->Next()) {
    auto f = [this](const char* c) { return QryItens->FieldByName(c)->AsFloat(); };
    bruto += (f("QTDE") + f("QTDE_F")) * f("PRECO");
    perDesc = f("PER_DESC");
    frete = f("FRETE");
    vlrDesc = f("VLR_DESC");
  }
  const double desconto = vlrDesc > 0 ? vlrDesc : perDesc > 0 ? Centavos(bruto * perDesc / 100) : 0;
  for (QryItens->First(); !QryItens->Eof(); QryItens->Next()) {
    auto f = [this](const char* c) { return QryItens->FieldByName(c)->AsFloat(); };
    const double v = (f("QTDE") + f("QTDE_F")) * f("PRECO");
    if (f("IPI") > 0 && v > 0 && bruto > 0) {
      const double parte = v / bruto;
      const double fr = sParamFAT230 == "S" ? frete * parte : 0;
      const double base = CentavosC(v + fr - parte * desconto);
      ipi += CentavosC(f("IPI") * base / 100);
    }
    st += f("VALOR_ST");
  }
  if (bruto > 0)
    EdtValorTotalDetalhes->SetText(Dinheiro(bruto - bruto * perDesc / 100 + frete + ipi + st - vlrDesc));
  QryItens->First();
}

void TfmLiberaBase::TotaisPedido() {
  double qtde = 0, bruto = 0, margem = 0;
  if (QryItens->Active())
    for (QryItens->First(); !QryItens->Eof(); QryItens->Next()) {
      qtde += QryItens->FieldByName("QTDE")->AsFloat();
      bruto += QryItens->FieldByName("QTDE")->AsFloat() * QryItens->FieldByName("PRECO")->AsFloat();
      margem += QryItens->FieldByName("TOT_MARGEM")->AsFloat();
    }
  if (QryItens->Active()) QryItens->First();
  const double perDesc = TbDados->IsEmpty() ? 0 : TbDados->FieldByName("PER_DESC")->AsFloat();
  const double vlrDesc = TbDados->IsEmpty() ? 0 : TbDados->FieldByName("VLR_DESC")->AsFloat();
  EdtTotQtde->SetText(FormatFloat("#,##0.00", qtde));
  EdtTotValBruto->SetText(Dinheiro(bruto));
  EdtTotValLiq->SetText(Dinheiro(bruto - bruto / 100 * perDesc - vlrDesc));
  EdtTotMargem->SetText(bruto > 0 ? FormatFloat("0.00%", margem / bruto) : String());
}

// ---------------------------------------------------------------- receivables

// The customer's titles: of the current company, or of every company joined; the financial screen
// lists the settled situation too and shows the open balance.
void TfmLiberaBase::BuscaReceber() {
  QryReceber->Close();
  EdtValor->SetText("");
  EdtValorPago->SetText("");
  EdtSaldo->SetText("");
  if (TbDados->IsEmpty()) return;
  const bool fin = TelaFinanceira();
  const String pendente = RgReceber->ItemIndex() == 0 ? " AND R.VALOR2 + COALESCE(R.JUROS, 0) > COALESCE(R.VALOR_PAGO, 0) "
                                                        "+ COALESCE(R.DESCONTO, 0) + COALESCE(R.VAL_DEV, 0)"
                                                      : "";
  const String colunas = String("R.NUMERO, R.DT_EMISSAO, R.DT_VENCTO, MAX(B.DT_PAGTO) AS DT_PAGTO, R.SITUACAO, "
                                "S.DESCRICAO AS DESCSIT, R.VALOR2 AS VALOR, R.VALOR_PAGO") +
                         (fin ? ", R.STATUS, R.VALOR2 + COALESCE(R.JUROS, 0) - COALESCE(R.VALOR_PAGO, 0) - "
                                "COALESCE(R.DESCONTO, 0) - COALESCE(R.VAL_DEV, 0) AS SALDO, R.VALOR AS VALOR_NF, R.OBS"
                              : "");
  const String grupo = String("R.NUMERO, R.DT_EMISSAO, R.DT_VENCTO, R.SITUACAO, S.DESCRICAO, R.VALOR2, R.VALOR_PAGO") +
                       (fin ? ", R.STATUS, R.JUROS, R.DESCONTO, R.VAL_DEV, R.VALOR, R.OBS" : "");
  auto parte = [&](const String& sufixo) {
    return "SELECT " + colunas + " FROM RECEBER" + sufixo + " R LEFT JOIN TABSIT" + sufixo +
           " S ON (S.CODIGO = R.SITUACAO) LEFT JOIN RECEBERB" + sufixo + " B ON (B.NUMERO = R.NUMERO) WHERE R.CODCLI = "
           ":CLI AND R.STATUS IN ('N', 'CH')" + (fin ? "" : " AND COALESCE(R.SITUACAO, '') <> 'P'") + pendente +
           " GROUP BY " + grupo;
  };
  String sql;
  if (!CbEmpresas->Checked()) {
    sql = "SELECT DISTINCT * FROM (" + parte(Funcoes::DBLocal("RECEBER").substr(7)) + ") T ORDER BY 3";
  } else {
    // Every company's titles; a table shared through ARQLOCAL counts once.
    std::vector<String> sufixos;
    for (const auto& l : Abre("SELECT EMP_PAT FROM EMPRESA ORDER BY EMP_PAT")) sufixos.push_back(Trim(Texto(l[0])));
    const bool compartilhada = Funcoes::DBLocal("RECEBER") == "RECEBER";
    for (size_t i = 0; i < sufixos.size() && !(compartilhada && i > 0); ++i)
      sql += (i ? " UNION " : "") + parte(compartilhada ? String() : sufixos[i]);
    sql += " ORDER BY 3";
  }
  QryReceber->SQL().SetText(sql);
  QryReceber->ParamByName("CLI")->SetAsString(TbDados->FieldByName("CODCLI")->AsString());
  QryReceber->Open();
  double valor = 0, pago = 0;
  for (QryReceber->First(); !QryReceber->Eof(); QryReceber->Next()) {
    valor += QryReceber->FieldByName("VALOR")->AsFloat();
    pago += QryReceber->FieldByName("VALOR_PAGO")->AsFloat();
  }
  QryReceber->First();
  EdtValor->SetText(Dinheiro(valor));
  EdtValorPago->SetText(Dinheiro(pago));
  EdtSaldo->SetText(Dinheiro(valor - pago));
}

void TfmLiberaBase::RgReceberClick(TObject*) { BuscaReceber(); }

// ---------------------------------------------------------------- history reports

void TfmLiberaBase::PosicionaTabela(const char* tabela, const char* campo, const String& valor) {
  auto* t = dynamic_cast<TDataSet*>(Tabela->FindComponent(tabela));
  if (t && t->Active() && !Trim(valor).empty()) t->Locate(campo, Variant(Trim(valor)), {loCaseInsensitive});
}

// One report: the shared tables positioned on the customer, the option's rows in QryRel, the
// template prepared into the tab's preview. A missing template prepares nothing.
void TfmLiberaBase::Relatorio(int opcao, const char* modelo, bool todas) {
  if (TbDados->IsEmpty()) return;
  auto campo = [this](const char* c) { return TbDados->FieldByName(c)->AsString(); };
  PosicionaTabela("TbEntidade", "Codcli", campo("CODCLI"));
  if (todas) {
    PosicionaTabela("tbRepresentante", "codrep", campo("CODREP_CLI"));
    PosicionaTabela("tbCep", "cep", campo("CEP"));
    PosicionaTabela("TbCidade", "Cod_Cid",
                    Funcoes::consulta::Descricao("CADCEP", "COD_CID", "CEP", Trim(campo("CEP"))));
    PosicionaTabela("tbSubGrupo", "codigo", campo("CLASSE"));
    PosicionaTabela("tbTransporte", "codigo", campo("TRANSP_CLI"));
    PosicionaTabela("tbSituaCliente", "codigo", campo("SIT_CLI"));
  }
  Funcoes::BuscaInformacoesEstatisticas(*QryRel, Funcoes::TOpcaoInfEst(opcao), Trunc(DtIni->Date()),
                                        Trunc(DtFin->Date()), campo("CODCLI"), RgOrdem->ItemIndex(),
                                        RgSituacao->ItemIndex(), CbEmpresas->Checked());
  Funcoes::AnexaFuncoesRelatorio(*prReport);
  String arquivo;
  prPreviewPanel1->SetReport(nullptr);
  prReport->ClearTemplate();
  if (!Funcoes::LocalizaTemplate(String(modelo) + ".prt", arquivo) && !Funcoes::LocalizaTemplate(modelo, arquivo)) return;
  prReport->LoadTemplateFromFile(arquivo);
  prReport->PrepareReport();
  prPreviewPanel1->SetReport(prReport);
}

void TfmLiberaBase::BitBtn3Click(TObject*) { Relatorio(Funcoes::TpieTitulo, "WCliTitulo", true); }
void TfmLiberaBase::BitBtn4Click(TObject*) { Relatorio(Funcoes::TpieEstatistica, "WCliEstat", true); }
void TfmLiberaBase::BitBtn6Click(TObject*) { Relatorio(Funcoes::TpiePedido, "WCliPedido", false); }
void TfmLiberaBase::BitBtn9Click(TObject*) { Relatorio(Funcoes::TpieNotaFiscal, "WCliNotas", false); }
void TfmLiberaBase::BitBtn7Click(TObject*) { Relatorio(Funcoes::TpieContato, "WContatoCli", false); }

void TfmLiberaBase::BitBtn2Click(TObject*) {
  if (prReport->Prepared() && prReport->SetupPrintParams()) prReport->PrintPreparedReport();
}

// The prepared report leaves as a file the user downloads (the host offers what the export writes).
void TfmLiberaBase::ExportaClick(TObject*) {
  if (prReport->Prepared()) Funcoes::ExportaPrtXls(prReport);
}

// ---------------------------------------------------------------- documents

namespace {

String PastaDocumentos() { return Funcoes::PastaInstalacao() + "/arquivos/documentos"; }

String PastaCliente(const String& cnpj) {
  const String limpo = Funcoes::LimpaCpfCnpj(cnpj);
  return limpo.empty() ? PastaDocumentos() : PastaDocumentos() + "/" + limpo;
}

}  // namespace

void TfmLiberaBase::CarregaDoctos() {
  TbArquivos->EmptyDataSet();
  if (TbDados->IsEmpty()) return;
  const String cnpj = Funcoes::consulta::Descricao("ENTIDADE", "CNPJ", "CODCLI", TbDados->FieldByName("CODCLI")->AsString());
  Funcoes::CarregaAnexos(PastaCliente(cnpj), *TbArquivos);
  TbArquivos->First();
}

// A copy of a file the user uploads, under the name the user confirms, in the customer's folder.
void TfmLiberaBase::BitBtn10Click(TObject*) {
  if (TbDados->IsEmpty()) return;
  TOpenDialog dialogo(nullptr);
  if (!dialogo.Execute()) return;
  const String origem = dialogo.FileName;
  String nome = fs::path(std::string(origem)).stem().string();
  if (!InputQuery("Arquivo", "Nome do arquivo:", nome)) return;
  nome = Trim(nome);
  if (nome.empty()) return;
  nome = fs::path(std::string(nome)).filename().string();  // a folder part typed is dropped
  if (!Funcoes::NomeAnexoValido(nome)) return;
  int n = 1;
  Funcoes::AnexaArquivo(PastaCliente(TbDados->FieldByName("CNPJ")->AsString()), origem, nome, n);
  CarregaDoctos();
}

void TfmLiberaBase::BitBtn11Click(TObject*) {
  if (TbArquivos->IsEmpty()) return;
  if (Mensagem("Deseja realmente excluir este arquivo?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  Funcoes::ExcluiAnexo(PastaCliente(TbDados->FieldByName("CNPJ")->AsString()), TbArquivos->FieldByName("Nome")->AsString());
  CarregaDoctos();
}

// Opening a document hands it to the user (in the browser host, a download).
void TfmLiberaBase::DBGrid3DblClick(TObject*) {
  if (TbArquivos->IsEmpty() || TbDados->IsEmpty()) return;
  const String cnpj = Funcoes::consulta::Descricao("ENTIDADE", "CNPJ", "CODCLI", TbDados->FieldByName("CODCLI")->AsString());
  try {
    Funcoes::BuscaArquivo(cnpj, TbArquivos->FieldByName("Nome")->AsString(), Funcoes::tpDocumento);
  } catch (const EAbort&) {
    // the missing file was told to the user
  }
}
