#include "Margem/VenAnaliseMarg.h"

#include <cmath>
#include <tuple>

#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/props.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::NumeroTexto;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::TemLinha;
using Funcoes::consulta::Texto;

VX_LAYOUT(TFmVenAnaliseMarg,
          VX_MEMBERS(EdtCodMark, EdtDescMark, EdtTaxa, EdtPrazoMedio, EdtDesconto, EdtValPedido, EdtMargContr,
                     EdtMargLucro, TbItens, TbIndice, DBGrid1, DBGrid2, BitBtn1, BitBtn2)
          VX_HANDLERS(FormCreate, FormShow, FormClose, EdtCodMarkChange, RecalculaExit, DBGrid2KeyDown, BitBtn1Click,
                      BitBtn2Click))

namespace {

String TM(const char* raiz) { return Funcoes::DBLocal(raiz); }

// A percentage formatted with two decimals and read back (0 when unreadable).
double Arredonda(double v) {
  if (!std::isfinite(v)) return 0;
  return NumeroTexto(FormatFloat("0.00", v));
}

}  // namespace

TFmVenAnaliseMarg::TFmVenAnaliseMarg(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TFmVenAnaliseMarg::~TFmVenAnaliseMarg() = default;

void TFmVenAnaliseMarg::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TForm::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TFmVenAnaliseMarg, "Cliente", o.Cliente, o.Cliente = v.AsString()),
      VX_PROP(TFmVenAnaliseMarg, "Pedido", o.Pedido, o.Pedido = v.AsString()),
      VX_PROP(TFmVenAnaliseMarg, "TabPreco", o.TabPreco, o.TabPreco = v.AsString()),
      VX_PROP(TFmVenAnaliseMarg, "PercFat", Variant(static_cast<long long>(o.PercFat)), o.PercFat = int(v.AsInteger())),
  };
  for (const auto& p : props) out.push_back(&p);
}

void TFmVenAnaliseMarg::FormCreate(TObject*) {
  for (auto [n, t, s] : {std::tuple{"Codigo", ftString, 15}, {"Descricao", ftString, 100}, {"Preco", ftFloat, 0},
                         {"Custo", ftFloat, 0}, {"Qtde", ftFloat, 0}, {"Valor", ftFloat, 0}, {"Margem", ftFloat, 0},
                         {"MargemLucro", ftFloat, 0}})
    TbItens->FieldDefs().Add(n, t, s);
  TbItens->CreateDataSet();
  for (auto [n, t, s] : {std::tuple{"Codigo", ftString, 2}, {"Descricao", ftString, 30}, {"Indice", ftFloat, 0},
                         {"Ind_Ped", ftFloat, 0}, {"Tipo", ftString, 1}})
    TbIndice->FieldDefs().Add(n, t, s);
  TbIndice->CreateDataSet();
}

// Callers that only set the properties and show the dialog get the analysis loaded and stored here.
void TFmVenAnaliseMarg::FormShow(TObject*) {
  if (iniciado_) return;
  InicializaItens();
  GravarMargem();
}

void TFmVenAnaliseMarg::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

double TFmVenAnaliseMarg::Percentual(TEdit* e) const {
  String t = Trim(e->Text());
  t = StringReplace(t, "%", "");
  return NumeroTexto(Trim(t));
}

void TFmVenAnaliseMarg::EdtCodMarkChange(TObject*) {
  EdtDescMark->SetText(Primeiro("SELECT NOME FROM " + TM("PRECO_PARAM") + " WHERE CODIGO = :C", {{"C", Trim(EdtCodMark->Text())}}));
}

double TFmVenAnaliseMarg::BuscaCustoProduto() {
  if (TbItens->IsEmpty()) return 0;
  auto r = Abre("SELECT SUM(VALOR) FROM " + TM("PRECO_ITEN") + " WHERE ARTIGO = :A AND CODCLI = :C AND TAM = '0'",
                {{"A", TbItens->FieldByName("Codigo")->AsString()}, {"C", Trim(EdtCodMark->Text())}}, 1);
  return r.empty() ? 0 : Numero(r[0][0]);
}

void TFmVenAnaliseMarg::InicializaItens() {
  iniciado_ = true;
  auto ehParam = [](const String& c) {
    return !Trim(c).empty() && TemLinha("SELECT CODIGO FROM " + TM("PRECO_PARAM") + " WHERE CODIGO = :C", {{"C", Trim(c)}});
  };
  EdtCodMark->SetText(ehParam(TabPreco) ? Trim(TabPreco) : ehParam(Cliente) ? Trim(Cliente) : Funcoes::BuscaParametro("FAC", 80));
  EdtCodMarkChange(nullptr);
  TbItens->EmptyDataSet();
  double valor = 0;
  auto cab = Abre("SELECT PGTO, FRETE, VLR_DESC, BONIF, PER_DESC, CODCLI FROM " + TM("PEDIDO") + " WHERE NUMERO = :N",
                  {{"N", Pedido}}, 1);
  const String pgto = cab.empty() ? String() : Texto(cab[0][0]);
  frete_ = cab.empty() ? 0 : Numero(cab[0][1]);
  const double desconto = cab.empty() ? 0 : Numero(cab[0][4]) + Numero(cab[0][3]);
  comissao_ = Numero(Abre("SELECT SUM(COM1 + COM2) FROM " + TM("PED_COM") + " WHERE NUMERO = :N", {{"N", Pedido}}, 1).at(0).at(0));
  auto uf = Abre("SELECT U.ALIQUOTA FROM " + TM("PEDIDO") + " P JOIN " + TM("ENTIDADE") + " E ON E.CODCLI = P.CODCLI JOIN " +
                     TM("CADCEP") + " C ON C.CEP = E.CEP JOIN " + TM("CIDADE") + " D ON D.COD_CID = C.COD_CID JOIN " +
                     TM("TABUF") + " U ON U.SIGLA_EST = D.COD_EST WHERE P.NUMERO = :N",
                 {{"N", Pedido}}, 1);
  aliquota_ = uf.empty() ? 0 : Numero(uf[0][0]);
  EdtPrazoMedio->SetText(IntToStr(Funcoes::TotalDias(pgto)));
  for (auto& l : Abre("SELECT I.CODIGO, I.TIPO, MAX(I.PRECO), SUM(I.QTDE + I.QTDE_F) FROM " + TM("PED_ITEN") +
                          " I WHERE I.NUMERO = :N GROUP BY I.CODIGO, I.TIPO",
                      {{"N", Pedido}})) {
    const String codigo = Texto(l[0]);
    const double preco = Numero(l[2]), qtde = Numero(l[3]);
    if (!TbItens->Locate("Codigo", Variant(codigo))) {
      const String desc = Texto(l[1]) == "M"
                              ? Primeiro("SELECT DESCRICAO FROM " + TM("MATERIAL") + " WHERE CODIGO = :C", {{"C", codigo}})
                              : Primeiro("SELECT DESCRICAO FROM " + TM("PRODUTO") + " WHERE CODIGO = :C", {{"C", codigo}});
      TbItens->Append();
      TbItens->FieldByName("Codigo")->SetAsString(codigo);
      TbItens->FieldByName("Descricao")->SetAsString(desc);
      TbItens->FieldByName("Preco")->SetAsFloat(preco);
      TbItens->FieldByName("Qtde")->SetAsFloat(qtde);
      TbItens->FieldByName("Valor")->SetAsFloat(qtde * preco);
      TbItens->Post();
      double custo = BuscaCustoProduto();
      if (custo <= 0)
        custo = NumeroTexto(Primeiro("SELECT CUSTO FROM " + TM("PRODUTO") + " WHERE CODIGO = :C", {{"C", codigo}}));
      TbItens->Edit();
      TbItens->FieldByName("Custo")->SetAsFloat(custo);
      TbItens->Post();
    } else {
      // the same code under another type: its quantity joins the row, so the margins weigh it too
      TbItens->Edit();
      TbItens->FieldByName("Qtde")->SetAsFloat(TbItens->FieldByName("Qtde")->AsFloat() + qtde);
      TbItens->FieldByName("Valor")->SetAsFloat(TbItens->FieldByName("Valor")->AsFloat() + qtde * preco);
      TbItens->Post();
    }
    valor += qtde * preco;
  }
  EdtDesconto->SetText(FormatFloat("% 0.00", desconto));
  valor -= valor / 100 * desconto;
  EdtValPedido->SetText(FormatFloat("R$ #,##0.00", valor));
  InicializaMarkup();
  CalculaMargem();
}

void TFmVenAnaliseMarg::InicializaMarkup() {
  TbIndice->EmptyDataSet();
  const String mark = Trim(EdtCodMark->Text());
  auto taxa = Abre("SELECT TAXA FROM " + TM("PRECO_PARAM") + " WHERE CODIGO = :C", {{"C", mark}}, 1);
  EdtTaxa->SetText(FormatFloat("% 0.00", taxa.empty() ? 0 : Numero(taxa[0][0])));
  auto linha = [this](const String& cod, const String& desc, double ind, double ped, const String& tipo) {
    TbIndice->Append();
    TbIndice->FieldByName("Codigo")->SetAsString(cod);
    TbIndice->FieldByName("Descricao")->SetAsString(desc);
    TbIndice->FieldByName("Indice")->SetAsFloat(ind);
    TbIndice->FieldByName("Ind_Ped")->SetAsFloat(ped);
    TbIndice->FieldByName("Tipo")->SetAsString(tipo);
    TbIndice->Post();
  };
  auto indices = Abre("SELECT CODIGO, DESCRICAO, INDICE, TIPO FROM " + TM("PRECO_INDICE") + " WHERE CODCLI = :C ORDER BY CODIGO",
                      {{"C", mark}});
  if (!indices.empty()) {
    for (auto& l : indices) {
      const String tipo = Trim(Texto(l[3]));
      const double ind = Numero(l[2]);
      const char k = tipo.empty() ? ' ' : tipo[0];
      const double ped = k == '2' ? aliquota_ * PercFat / 100 : k == '3' ? comissao_ : k == '5' ? ind * PercFat / 100 : ind;
      linha(Texto(l[0]), Texto(l[1]), ind, ped, tipo);
    }
  } else {
    static const char* const kColunas[] = {"MARGEM", "FIXO",   "IRPJ",    "FINANCEIRO", "MARKTING", "CONTR_SOCIAL",
                                           "FRETE",  "COMISAO", "ICMS",   "COFINS",     "INDICE_N"};
    String sel;
    for (const char* c : kColunas) sel += (sel.empty() ? "" : ", ") + String(c);
    auto r = Abre("SELECT " + sel + " FROM " + TM("PRECO_PARAM") + " WHERE CODIGO = :C", {{"C", mark}}, 1);
    const double valorPedido = NumeroTexto(StringReplace(Trim(EdtValPedido->Text()), "R$", ""));
    for (int i = 0; i < 11; ++i) {
      const String c = kColunas[i];
      const double v = r.empty() ? 0 : Numero(r[0][i]);
      double ped = v;
      String tipo = "0";
      if (c == "MARGEM") tipo = "1";
      if (c == "ICMS") tipo = "2", ped = aliquota_;
      if (c == "COMISAO") tipo = "3", ped = comissao_;
      if (c == "FRETE") ped = valorPedido > 0 ? Arredonda(frete_ / (valorPedido / 100)) : 0;
      linha(IntToStr(i), c, v, ped, tipo);
    }
  }
  TbIndice->First();
}

void TFmVenAnaliseMarg::CalculaMargem() {
  const int atual = TbIndice->RecNo();
  const double f = Percentual(EdtTaxa) / 30 * NumeroTexto(EdtPrazoMedio->Text());
  double c = f, l = f;
  for (TbIndice->First(); !TbIndice->Eof(); TbIndice->Next()) {
    const String t = TbIndice->FieldByName("Tipo")->AsString();
    const double v = TbIndice->FieldByName("Ind_Ped")->AsFloat();
    if (t == "0" || t == "2" || t == "3" || t == "5") c += v;
    if (t == "0" || t == "2" || t == "3" || t == "4" || t == "5") l += v;
  }
  if (atual > 0) TbIndice->SetRecNo(atual);
  const double desconto = Percentual(EdtDesconto);
  double valor = 0, somaC = 0, somaL = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const double preco = TbItens->FieldByName("Preco")->AsFloat(), custo = TbItens->FieldByName("Custo")->AsFloat();
    const double q = TbItens->FieldByName("Qtde")->AsFloat();
    const double p = preco - preco / 100 * desconto;
    // a net price of 0 has no margin to show
    const double mc = p > 0 ? Arredonda((p - (custo + p * c / 100)) * 100 / p) : 0;
    const double ml = p > 0 ? Arredonda((p - (custo + p * l / 100)) * 100 / p) : 0;
    TbItens->Edit();
    TbItens->FieldByName("Margem")->SetAsFloat(mc);
    TbItens->FieldByName("MargemLucro")->SetAsFloat(ml);
    TbItens->Post();
    valor += p * q;
    somaC += p * q * mc;
    somaL += p * q * ml;
  }
  TbItens->First();
  EdtValPedido->SetText(FormatFloat("R$ #,##0.00", valor));
  EdtMargContr->SetText(FormatFloat("%0.00", valor > 0 ? somaC / valor : 0));
  EdtMargLucro->SetText(FormatFloat("%0.00", valor > 0 ? somaL / valor : 0));
}

void TFmVenAnaliseMarg::GravarMargem() {
  double impostos = 0;
  for (TbIndice->First(); !TbIndice->Eof(); TbIndice->Next()) {
    const String t = TbIndice->FieldByName("Tipo")->AsString();
    if (t == "2" || t == "5") impostos += TbIndice->FieldByName("Ind_Ped")->AsFloat();
  }
  TbIndice->First();
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next())
      Executa("UPDATE " + TM("PED_ITEN") + " SET MARGEM = :M, IMPOSTOS = :I WHERE NUMERO = :N AND CODIGO = :C",
              {{"M", TbItens->FieldByName("Margem")->AsFloat()},
               {"I", impostos},
               {"N", Pedido},
               {"C", TbItens->FieldByName("Codigo")->AsString()}});
    TbItens->First();
    Executa("UPDATE " + TM("PEDIDO") + " SET TAXA = :T WHERE NUMERO = :N", {{"T", Percentual(EdtTaxa)}, {"N", Pedido}});
    Funcoes::GeraLog("PEDIDO",
                     "ALTERACAO MARGEM PEDIDO " + Pedido + " MARGEM LUCRO " + EdtMargLucro->Text() + " MARGEM CONTRIB. " +
                         EdtMargContr->Text(),
                     Funcoes::oplInclusao, Pedido, this);
  } catch (const Exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
  }
}

void TFmVenAnaliseMarg::RecalculaExit(TObject*) {
  if (TbIndice->State() == dsEdit) TbIndice->Post();
  CalculaMargem();
}

void TFmVenAnaliseMarg::DBGrid2KeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_TAB) RecalculaExit(nullptr);
}

void TFmVenAnaliseMarg::BitBtn1Click(TObject*) {
  if (!Funcoes::Acessa("TfmVenPedidoGrade", 'A', "1")) return;
  GravarMargem();
  SetModalResult(mrOk);
}

void TFmVenAnaliseMarg::BitBtn2Click(TObject*) { SetModalResult(mrCancel); }
