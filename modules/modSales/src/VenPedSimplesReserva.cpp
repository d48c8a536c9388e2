// Page "Reserva" of the simple order screen: the stock reserved for the order on page "Pedido"
// (TbReserva), proposed from the free balances, edited row by row and stored as a whole by "Gravar".
#include <map>
#include <tuple>

#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Substituicao.h"
#include "Pedidos/Reserva.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VenPedSimples.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
namespace r = vendas::reserva;

namespace {

const char* const kIndice = "TIPO;CODIGO;COR;TAMANHO;LOTE;DEPOSITO";

String S(TDataSet* d, const char* campo) { return d->FieldByName(campo)->AsString(); }
double N(TDataSet* d, const char* campo) { return d->FieldByName(campo)->AsFloat(); }

// The dataset's handlers stand aside while a bulk fill runs (also when it fails).
struct SemEventos {
  explicit SemEventos(TClientDataSet* t) : t(t), antes(t->BeforePost), depois(t->AfterPost), apagou(t->AfterDelete) {
    t->BeforePost = nullptr;
    t->AfterPost = nullptr;
    t->AfterDelete = nullptr;
  }
  ~SemEventos() {
    t->BeforePost = antes;
    t->AfterPost = depois;
    t->AfterDelete = apagou;
  }
  TClientDataSet* t;
  TDataSetNotifyEvent antes, depois, apagou;
};

void Anexa(TClientDataSet* t, const r::TLinha& l) {
  t->Append();
  t->FieldByName("TIPO")->SetAsString(l.Material ? "M" : "P");
  t->FieldByName("CODIGO")->SetAsString(l.Codigo);
  t->FieldByName("DESCRICAO")->SetAsString(l.Descricao);
  t->FieldByName("COR")->SetAsString(l.Cor);
  t->FieldByName("DESC_COR")->SetAsString(l.DescCor);
  t->FieldByName("TAMANHO")->SetAsString(l.Tam);
  t->FieldByName("LOTE")->SetAsString(l.Lote);
  t->FieldByName("DEPOSITO")->SetAsString(l.Deposito);
  t->FieldByName("QUALIDADE")->SetAsString(l.Qualidade);
  t->FieldByName("DESC_QUALIDADE")->SetAsString(l.DescQualidade);
  t->FieldByName("QTDE_PED")->SetAsFloat(l.QtdePed);
  t->FieldByName("QTDE_ATE")->SetAsFloat(l.QtdeAte);
  t->FieldByName("ESTOQUE")->SetAsFloat(l.Estoque);
  t->FieldByName("RESERVADO")->SetAsFloat(l.Reservado);
  t->FieldByName("SALDO_EST")->SetAsFloat(l.Saldo);
  if (l.Validade > 0) t->FieldByName("DT_VALIDADE_LOTE")->SetAsDateTime(l.Validade);
  t->FieldByName("COMPLEMENTO")->SetAsString(l.Complemento);
  t->Post();
}

}  // namespace

void TfmVenPedSimples::CriaReserva() {
  TClientDataSet& t = *TbReserva;
  if (t.Active()) t.Close();
  t.FieldDefs().Clear();
  struct Def {
    const char* nome;
    TFieldType tipo;
    int tamanho;
  };
  const Def defs[] = {{"TIPO", ftString, 1},       {"CODIGO", ftString, 15},        {"DESCRICAO", ftString, 100},
                      {"COR", ftString, 6},        {"DESC_COR", ftString, 80},      {"TAMANHO", ftString, 4},
                      {"LOTE", ftString, 15},      {"DEPOSITO", ftString, 6},       {"QUALIDADE", ftString, 1},
                      {"DESC_QUALIDADE", ftString, 20}, {"QTDE_PED", ftFloat, 0},   {"QTDE_ATE", ftFloat, 0},
                      {"ESTOQUE", ftFloat, 0},     {"RESERVADO", ftFloat, 0},       {"SALDO_EST", ftFloat, 0},
                      {"DT_VALIDADE_LOTE", ftDate, 0}, {"COMPLEMENTO", ftString, 100}};
  for (const Def& d : defs) t.FieldDefs().Add(d.nome, d.tipo, d.tamanho);
  t.CreateDataSet();
  for (const char* n : {"QTDE_PED", "QTDE_ATE", "ESTOQUE", "RESERVADO", "SALDO_EST"})
    if (auto* c = dynamic_cast<TNumericField*>(t.FieldByName(n))) c->SetDisplayFormat("0.000");
  t.BeforePost = [this](TDataSet* d) { TbReservaBeforePost(d); };
  t.AfterPost = [this](TDataSet*) { TotaisReserva(); };
  t.AfterDelete = [this](TDataSet*) { TotaisReserva(); };
}

// A row may not reserve more than its position's balance.
void TfmVenPedSimples::TbReservaBeforePost(TDataSet* d) {
  if (r::Arred3(N(d, "QTDE_ATE")) <= r::Arred3(N(d, "SALDO_EST"))) return;
  Mensagem("Reserva maior que saldo em estoque.", MB_ICONINFORMATION);
  d->FieldByName("QTDE_ATE")->SetAsFloat(0);
  Abort();
}

void TfmVenPedSimples::TotaisReserva() {
  double ped = 0, ate = 0;
  String anterior[3];
  TClientDataSet* t = TbReserva;
  if (t->Active()) {
    TBookmark marca = t->GetBookmark();
    t->DisableControls();
    for (t->First(); !t->Eof(); t->Next()) {
      ate += N(t, "QTDE_ATE");
      const String chave[3] = {S(t, "CODIGO"), S(t, "COR"), S(t, "TAMANHO")};
      if (chave[0] != anterior[0] || chave[1] != anterior[1] || chave[2] != anterior[2]) ped += N(t, "QTDE_PED");
      for (int i = 0; i < 3; ++i) anterior[i] = chave[i];
    }
    try {
      t->GotoBookmark(marca);
    } catch (const std::exception&) {
    }
    t->EnableControls();
  }
  EdtQtde_Ped_Res->SetText(FormatFloat("0.00", ped));
  EdtAtendido_Res->SetText(FormatFloat("0.00", ate));
}

// The order's lines as the item grid holds them now.
std::vector<r::TItemPedido> TfmVenPedSimples::ItensParaReserva() {
  std::vector<r::TItemPedido> itens;
  TClientDataSet* t = TbItens;
  if (t->State() == dsEdit || t->State() == dsInsert) t->Post();
  TBookmark marca = t->GetBookmark();
  t->DisableControls();
  for (t->First(); !t->Eof(); t->Next()) {
    r::TItemPedido i;
    i.Material = S(t, "Tipo") == "M";
    i.Codigo = Trim(S(t, "Codigo"));
    i.Cor = Trim(S(t, "Cor"));
    i.Tam = Trim(S(t, "Tam"));
    i.Descricao = S(t, "Descricao");
    i.DescCor = S(t, "DescCor");
    i.Qtde = N(t, "Qtde");
    if (!i.Codigo.empty()) itens.push_back(i);
  }
  try {
    t->GotoBookmark(marca);
  } catch (const std::exception&) {
  }
  t->EnableControls();
  return itens;
}

void TfmVenPedSimples::BtnReservarClick(TObject*) {
  if (!TbReserva->IsEmpty() &&
      Mensagem("Deseja limpar a reserva existente e fazer uma nova reserva?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  const auto itens = ItensParaReserva();
  {
    SemEventos sem(TbReserva);
    TbReserva->DisableControls();
    TbReserva->EmptyDataSet();
    try {
      for (const auto& l : r::Propoe(*Tabela->IBDatabase, r::TTabelas::DaEmpresa(), Trim(txtNum_Ped->Text()), itens,
                                     Trim(EdtDepositoReserva->Text())))
        Anexa(TbReserva, l);
    } catch (...) {
      TbReserva->EnableControls();
      throw;
    }
    TbReserva->SetIndexFieldNames(kIndice);
    TbReserva->First();
    TbReserva->EnableControls();
  }
  TotaisReserva();
}

void TfmVenPedSimples::BtnExcluirItemReservaClick(TObject*) {
  if (TbReserva->IsEmpty()) return;
  if (Mensagem("Deseja realmente eliminar o registro?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  TbReserva->Delete();
}

void TfmVenPedSimples::BtnExcluirTudoReservaClick(TObject*) {
  if (Mensagem("Deseja realmente eliminar a reserva?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  {
    SemEventos sem(TbReserva);
    TbReserva->EmptyDataSet();
  }
  TotaisReserva();
}

// A copy of the current row without its position: the key split over one more position.
void TfmVenPedSimples::DupItReservaClick(TObject*) {
  TClientDataSet* t = TbReserva;
  if (!t->Active() || t->IsEmpty()) return;
  if (t->State() == dsEdit || t->State() == dsInsert) t->Post();
  const char* copiados[] = {"CODIGO", "COR", "TAMANHO", "DESCRICAO", "DESC_COR", "QTDE_PED", "SALDO_EST", "ESTOQUE",
                            "RESERVADO", "TIPO", "COMPLEMENTO", "DESC_QUALIDADE", "QUALIDADE"};
  std::vector<Variant> valores;
  for (const char* c : copiados) valores.push_back(t->FieldByName(c)->Value());
  t->Append();
  for (size_t i = 0; i < std::size(copiados); ++i) t->FieldByName(copiados[i])->SetValue(valores[i]);
  t->FieldByName("QTDE_ATE")->SetAsFloat(0);
  t->Post();
}

void TfmVenPedSimples::EdtDepositoReservaChange(TObject*) {
  EdtDescDepReserva->SetText(
      Funcoes::consulta::Descricao("DEPOSITO", "DESCRICAO", "CODIGO", Trim(EdtDepositoReserva->Text())));
}

void TfmVenPedSimples::PqDepositoResFechaPesquisa(TObject*) {
  EdtDepositoReserva->SetText(PqDepositoRes->RetornoPesquisa("CODIGO").AsString());
}

// Checks the grid against the order's lines, then stores it as the order's whole reservation in one
// operation, against the free balances read under the stock rows' lock.
void TfmVenPedSimples::BtnGravarReservaClick(TObject*) {
  TClientDataSet* t = TbReserva;
  if (t->State() == dsEdit || t->State() == dsInsert) t->Post();
  const String numero = Trim(txtNum_Ped->Text());
  std::vector<r::TLinha> linhas;
  double atendido = 0;
  for (t->First(); !t->Eof(); t->Next()) {
    r::TLinha l;
    l.Material = S(t, "TIPO") == "M";
    l.Codigo = Trim(S(t, "CODIGO"));
    l.Cor = Trim(S(t, "COR"));
    l.Tam = Trim(S(t, "TAMANHO"));
    l.Lote = Trim(S(t, "LOTE"));
    l.Deposito = Trim(S(t, "DEPOSITO"));
    l.Qualidade = Trim(S(t, "QUALIDADE"));
    l.QtdeAte = N(t, "QTDE_ATE");
    atendido += l.QtdeAte;
    if (!l.Codigo.empty() && !Funcoes::BuscarDtValidadeLote(l.Codigo, l.Lote)) return;
    linhas.push_back(l);
  }
  t->First();

  // Per key of the order: never more reserved than ordered.
  std::map<std::tuple<String, String, String>, double> pedido, reservado;
  double total = 0;
  for (const auto& i : ItensParaReserva()) {
    pedido[{i.Codigo, i.Cor, i.Tam}] += i.Qtde;
    total += i.Qtde;
  }
  for (const auto& l : linhas) reservado[{l.Codigo, l.Cor, l.Tam}] += l.QtdeAte;
  for (const auto& [chave, k] : reservado) {
    const double o = pedido.count(chave) ? pedido[chave] : 0;
    if (r::Arred3(o) >= r::Arred3(k)) continue;
    const auto& [codigo, cor, tam] = chave;
    Mensagem("Reserva maior que a quantidade do item no pedido.\r  Item: " + codigo + " / Cor: " + cor +
                 " / Tamanho: " + tam + "\r\r  Qtde. Pedido: " + FormatFloat("0.000", o) +
                 "\r  Qtde. Reservada: " + FormatFloat("0.000", k),
             MB_ICONINFORMATION);
    return;
  }
  if (r::Arred3(atendido) < r::Arred3(total) && !t->IsEmpty() &&
      Mensagem("Alguns itens não foram reservados por completo.\rDeseja continuar?",
               MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDYES)
    return;

  Funcoes::Ocupado(true, this);
  t->DisableControls();
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    r::Grava(*Tabela->IBDatabase, r::TTabelas::DaEmpresa(), numero, linhas, Trim(EdtDepositoReserva->Text()));
    Funcoes::GeraLog("PEDIDO", "GRAVAÇÃO RESERVA PEDIDO Nº " + numero, Funcoes::oplInclusao, numero);
  } catch (const std::exception& e) {
    t->EnableControls();
    Funcoes::Ocupado(false, this);
    Mensagem(e.what(), MB_ICONINFORMATION);
    return;
  }
  t->EnableControls();
  Funcoes::Ocupado(false, this);
  Mensagem("Reserva gravada com sucesso.", MB_ICONINFORMATION);
}

// The stored reservation of the order loaded on page "Pedido".
void TfmVenPedSimples::BuscaReserva() {
  const String numero = Trim(txtNum_Ped->Text());
  const r::TTabelas tb = r::TTabelas::DaEmpresa();
  namespace c = Funcoes::consulta;
  const String mat =
      "SELECT 'M', R.CODIGO, MATERIAL.DESCRICAO, R.COR, CADCOR.DESCRICAO, '0', R.LOTE, R.DEPOSITO, R.QTDE, "
      "(SELECT SUM(I.QTDE) FROM " + Funcoes::DBLocal("PED_ITEN") + " I WHERE I.NUMERO = R.NUMERO AND "
      "I.CODIGO = R.CODIGO AND I.COR = R.COR AND I.TIPO = 'M'), "
      "(SELECT SUM(M.QTDE) FROM " + tb.MatIten + " M WHERE M.CODIGO = R.CODIGO AND M.COR = R.COR AND M.LOTE = R.LOTE "
      "AND M.DEPOSITO = R.DEPOSITO AND M.QUALIDADE = R.TIPO AND M.QTDE > 0), "
      "(SELECT SUM(O.QTDE - COALESCE(O.QTDE_B, 0)) FROM " + tb.MatReserva + " O WHERE O.NUMERO <> R.NUMERO AND "
      "O.CODIGO = R.CODIGO AND O.COR = R.COR AND O.LOTE = R.LOTE AND O.TIPO = R.TIPO AND O.DEPOSITO = R.DEPOSITO), "
      "MATERIAL.DESCRICAO2, R.TIPO, Q.DESCRICAO FROM " + tb.MatReserva + " R LEFT JOIN " + tb.Material +
      " MATERIAL ON (MATERIAL.CODIGO = R.CODIGO) LEFT JOIN " + Funcoes::DBLocal("CADCOR") +
      " CADCOR ON (CADCOR.COR = R.COR) LEFT JOIN " + tb.TabQul + " Q ON (Q.CODIGO = R.TIPO) WHERE R.NUMERO = :NUMERO";
  const String pro =
      "SELECT 'P', R.CODIGO, PRODUTO.DESCRICAO, R.COR, CADCOR.DESCRICAO, R.TAM, R.LOTE, R.DEPOSITO, R.QTDE, "
      "(SELECT SUM(I.QTDE) FROM " + Funcoes::DBLocal("PED_ITEN") + " I WHERE I.NUMERO = R.NUMERO AND "
      "I.CODIGO = R.CODIGO AND I.COR = R.COR AND I.TAM = R.TAM AND I.TIPO = 'P'), "
      "(SELECT SUM(PA.QUANTIDADE) FROM " + tb.PaIten + " PA WHERE PA.CODIGO = R.CODIGO AND PA.COR = R.COR AND "
      "PA.TAM = R.TAM AND PA.LOTE = R.LOTE AND PA.TIPO = R.TIPO AND PA.DEPOSITO = R.DEPOSITO AND PA.QUANTIDADE > 0), "
      "COALESCE((SELECT SUM(O.QTDE) FROM " + tb.PedReserva + " O WHERE O.NUMERO <> R.NUMERO AND "
      "O.CODIGO = R.CODIGO AND O.COR = R.COR AND O.TAM = R.TAM AND O.LOTE = R.LOTE AND O.TIPO = R.TIPO AND "
      "O.DEPOSITO = R.DEPOSITO), 0) - COALESCE((SELECT SUM(COALESCE(P3.QTDE, 0)) FROM " + tb.Pedido3 +
      " P3 WHERE P3.NUMERO <> R.NUMERO AND P3.CODIGO = R.CODIGO AND P3.COR = R.COR AND P3.TAM = R.TAM AND "
      "P3.LOTE = R.LOTE AND P3.DEPOSITO = R.DEPOSITO AND P3.TCAIXA = R.TIPO AND EXISTS (SELECT 1 FROM " +
      tb.PedReserva + " O WHERE O.NUMERO = P3.NUMERO AND O.CODIGO = R.CODIGO AND O.COR = R.COR AND O.TAM = R.TAM "
      "AND O.LOTE = R.LOTE AND O.TIPO = R.TIPO AND O.DEPOSITO = R.DEPOSITO)), 0), "
      "PRODUTO.COMP1, R.TIPO, Q.DESCRICAO FROM " + tb.PedReserva + " R LEFT JOIN " + tb.Produto +
      " PRODUTO ON (PRODUTO.CODIGO = R.CODIGO) LEFT JOIN " + Funcoes::DBLocal("CADCOR") +
      " CADCOR ON (CADCOR.COR = R.COR) LEFT JOIN " + tb.TabQul + " Q ON (Q.CODIGO = R.TIPO) WHERE R.NUMERO = :NUMERO";
  const auto linhas = c::Abre(mat + " UNION " + pro + " ORDER BY 1, 2, 4, 6, 7, 8", {{"NUMERO", numero}});
  {
    SemEventos sem(TbReserva);
    TbReserva->DisableControls();
    TbReserva->SetIndexFieldNames("");
    TbReserva->EmptyDataSet();
    for (const auto& v : linhas) {
      r::TLinha l;
      l.Material = c::Texto(v[0]) == "M";
      l.Codigo = Trim(c::Texto(v[1]));
      l.Descricao = c::Texto(v[2]);
      l.Cor = Trim(c::Texto(v[3]));
      l.DescCor = c::Texto(v[4]);
      l.Tam = Trim(c::Texto(v[5]));
      l.Lote = Trim(c::Texto(v[6]));
      l.Deposito = Trim(c::Texto(v[7]));
      l.QtdeAte = c::Numero(v[8]);
      l.QtdePed = c::Numero(v[9]);
      l.Estoque = c::Numero(v[10]);
      l.Reservado = c::Numero(v[11]);
      l.Saldo = r::Arred3(l.Estoque - l.Reservado);
      l.Complemento = c::Texto(v[12]);
      l.Qualidade = v[10].IsNull() ? String() : Trim(c::Texto(v[13]));
      l.DescQualidade = v[10].IsNull() ? String() : c::Texto(v[14]);
      Anexa(TbReserva, l);
    }
    TbReserva->SetIndexFieldNames(kIndice);
    TbReserva->First();
    TbReserva->EnableControls();
  }
  TotaisReserva();
}
