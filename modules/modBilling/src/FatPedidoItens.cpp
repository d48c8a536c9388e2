// What the user adjusts before confirming: quantities of the items, the shipping boxes of the
// invoice, volumes, packs and weights, and the item grid's searches and keys.
#include <cmath>

#include "FatComum.h"
#include "FatPedido.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

double Milesimos(double v) { return StrToFloat(FormatFloatC("0.000", v)); }

int Inteiro(const String& s) {
  int64_t v = 0;
  return TryStrToInt(Trim(s), v) ? int(v) : 0;
}

// Restores the row that was current when it was made (failures to return are ignored).
struct VoltaLinha {
  TDataSet* d;
  TBookmark b;
  explicit VoltaLinha(TDataSet* ds) : d(ds), b(ds->IsEmpty() ? TBookmark{} : ds->GetBookmark()) {}
  ~VoltaLinha() {
    try {
      if (!d->IsEmpty() && d->BookmarkValid(b)) d->GotoBookmark(b);
    } catch (const std::exception&) {
    }
  }
};

}  // namespace

void TfmFatPedido::ZerarProduto1Click(TObject*) {
  if (TbPedItens->IsEmpty()) return;
  const String codigo = Item("Codigo")->AsString();
  VoltaLinha volta(TbPedItens);
  OrdemUnica ordem(*TbPedItens, "Numero;Ordem");
  TbPedItens->DisableControls();
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    if (Item("Codigo")->AsString() != codigo) continue;
    TbPedItens->Edit();
    Item("Faturar")->SetAsFloat(0);
    TbPedItens->Post();
  }
  TbPedItens->EnableControls();
}

void TfmFatPedido::ZerarTodos1Click(TObject*) {
  if (TbPedItens->IsEmpty()) return;
  VoltaLinha volta(TbPedItens);
  OrdemUnica ordem(*TbPedItens, "Numero;Ordem");
  TbPedItens->DisableControls();
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    TbPedItens->Edit();
    Item("Faturar")->SetAsFloat(0);
    TbPedItens->Post();
  }
  TbPedItens->EnableControls();
}

void TfmFatPedido::VXDBGridCaixasExit(TObject*) {
  if (tbCaixas->State() == dsEdit) tbCaixas->Post();
  VoltaLinha volta(tbCaixas);
  ZerarTodos1Click(this);
  double bruto = 0, liquido = 0, cubagem = 0;
  for (tbCaixas->First(); !tbCaixas->Eof(); tbCaixas->Next()) {
    if (tbCaixas->FieldByName("SEL")->AsString() != "S") continue;
    bruto += tbCaixas->FieldByName("PESO")->AsFloat();
    liquido += tbCaixas->FieldByName("PESO_L")->AsFloat();
    cubagem += tbCaixas->FieldByName("Cubagem")->AsFloat();
    const String numero = tbCaixas->FieldByName("NUMERO")->AsString();
    for (const auto& l : Sql().Abre("SELECT CODIGO, COR, TAM, ORDEM, SUM(QTDE) FROM " + Funcoes::DBLocal("PEDIDO3") +
                                        " WHERE NUMERO = :N AND CAIXA = :C GROUP BY NUMERO, CODIGO, COR, TAM, ORDEM",
                                    {{"N", numero}, {"C", tbCaixas->FieldByName("CAIXA")->AsString()}})
                             .Linhas) {
      if (!TbPedItens->Locate("Numero;Codigo;Cor;Tam;Ordem",
                              std::vector<Variant>{Variant(numero), l[0], l[1], l[2], Variant(int64_t(Numero(l[3])))}))
        continue;
      TbPedItens->Edit();
      Item("Faturar")->SetAsFloat(Milesimos(Item("Faturar")->AsFloat()) + Milesimos(Numero(l[4])));
      TbPedItens->Post();
    }
  }
  edtPPeso_Bruto->SetValue(bruto);
  edtPPeso_Liquido->SetValue(liquido);
  EdtCubagem->SetValue(cubagem);
}

void TfmFatPedido::Alterarquantidadedevolumes2Click(TObject*) {
  for (tbCaixas->First(); !tbCaixas->Eof(); tbCaixas->Next()) {
    tbCaixas->Edit();
    tbCaixas->FieldByName("SEL")->SetAsString("N");
    tbCaixas->Post();
  }
  String resposta = IntToStr(tbCaixas->RecordCount());
  if (!InputQuery("Faturamento de Pedidos", "Volumes", resposta)) return;
  const int n = Inteiro(resposta);
  ZerarTodos1Click(this);
  int posicao = 0;
  for (tbCaixas->First(); !tbCaixas->Eof() && ++posicao <= n; tbCaixas->Next()) {
    const String numero = tbCaixas->FieldByName("NUMERO")->AsString();
    for (const auto& l : Sql().Abre("SELECT CODIGO, COR, TAM, SUM(QTDE) FROM " + Funcoes::DBLocal("PEDIDO3") +
                                        " WHERE NUMERO = :N AND CAIXA = :C GROUP BY NUMERO, CODIGO, COR, TAM",
                                    {{"N", numero}, {"C", tbCaixas->FieldByName("CAIXA")->AsString()}})
                             .Linhas) {
      if (!TbPedItens->Locate("Numero;Codigo;Cor;Tam", std::vector<Variant>{Variant(numero), l[0], l[1], l[2]}))
        continue;
      TbPedItens->Edit();
      Item("Faturar")->SetAsFloat(Item("Faturar")->AsFloat() + Numero(l[3]));
      TbPedItens->Post();
    }
    tbCaixas->Edit();
    tbCaixas->FieldByName("SEL")->SetAsString("S");
    tbCaixas->Post();
  }
  edtPVolumes->SetValue(n);
}

void TfmFatPedido::AlterarQuantidadedeVolumesporCdigo1Click(TObject*) {
  if (TbPedItens->IsEmpty()) return;
  const String numero = Item("Numero")->AsString(), codigo = Item("Codigo")->AsString(),
               cor = Item("Cor")->AsString(), tam = Item("Tam")->AsString(), lote = Item("Lote")->AsString();
  const bool porLote = sParamFAT120 == "S";
  Parametros p{{"N", numero}, {"C", codigo}, {"COR", cor}, {"TAM", tam}};
  String onde = " WHERE NUMERO = :N AND CODIGO = :C AND COR = :COR AND TAM = :TAM";
  if (porLote) {
    onde += " AND LOTE = :LOTE";
    p.push_back({"LOTE", lote});
  }
  std::vector<String> caixas;
  for (const auto& l :
       Sql().Abre("SELECT DISTINCT CAIXA FROM " + Funcoes::DBLocal("PEDIDO3") + onde + " AND QTDE > 0 ORDER BY CAIXA", p)
           .Linhas)
    caixas.push_back(Texto(l[0]));
  for (const String& c : caixas)
    if (tbCaixas->Locate("NUMERO;CAIXA", std::vector<Variant>{Variant(numero), Variant(c)})) {
      tbCaixas->Edit();
      tbCaixas->FieldByName("SEL")->SetAsString("N");
      tbCaixas->Post();
    }
  String resposta = IntToStr(int64_t(caixas.size()));
  if (!InputQuery("Faturamento de Pedidos", "Volumes", resposta)) return;
  const int n = Inteiro(resposta);
  TbPedItens->Edit();
  Item("Faturar")->SetAsFloat(0);
  TbPedItens->Post();
  const TBookmark item = TbPedItens->GetBookmark();
  for (int i = 0; i < n && i < int(caixas.size()); ++i) {
    Parametros q = p;
    q.push_back({"CX", caixas[size_t(i)]});
    auto s = Sql().Abre("SELECT SUM(QTDE) FROM " + Funcoes::DBLocal("PEDIDO3") + onde + " AND CAIXA = :CX", q, 1);
    if (!tbCaixas->Locate("NUMERO;CAIXA", std::vector<Variant>{Variant(numero), Variant(caixas[size_t(i)])})) continue;
    TbPedItens->GotoBookmark(item);
    TbPedItens->Edit();
    Item("Faturar")->SetAsFloat(Item("Faturar")->AsFloat() + (s.Vazio() ? 0 : Numero(s.Linhas[0][0])));
    TbPedItens->Post();
    tbCaixas->Edit();
    tbCaixas->FieldByName("SEL")->SetAsString("S");
    tbCaixas->Post();
  }
  int marcadas = 0;
  for (tbCaixas->First(); !tbCaixas->Eof(); tbCaixas->Next())
    if (tbCaixas->FieldByName("SEL")->AsString() == "S") ++marcadas;
  edtPVolumes->SetValue(marcadas);
}

void TfmFatPedido::AplicarnaDescrioaBarradoCliente1Click(TObject*) {
  if (TbPedItens->IsEmpty()) return;
  VoltaLinha volta(TbPedItens);
  OrdemUnica ordem(*TbPedItens, "Numero;Ordem");
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    const String barra = Item("Barra_Cli")->AsString();
    if (Trim(barra).empty()) continue;
    TbPedItens->Edit();
    Item("Descricao")->SetAsString(Copy(barra + " - " + Item("Descricao")->AsString(), 1, 100));
    TbPedItens->Post();
  }
}

void TfmFatPedido::Aplicarparatodos1Click(TObject*) {
  if (TbPedItens->IsEmpty()) return;
  const String deposito = Item("Deposito")->AsString();
  VoltaLinha volta(TbPedItens);
  OrdemUnica ordem(*TbPedItens, "Numero;Ordem");
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    TbPedItens->Edit();
    Item("Deposito")->SetAsString(deposito);
    TbPedItens->Post();
  }
}

void TfmFatPedido::PopupMenuPopup(TObject*) {
  TField* f = dbgridPedidoItens->SelectedField();
  Aplicarparatodos1->SetEnabled(f && SameText(f->FieldName(), "Deposito"));
}

void TfmFatPedido::EdtPackExit(TObject*) {
  const double packs = std::trunc(EdtPack->Value());
  if (!TbPedItens->IsEmpty()) {
    OrdemUnica ordem(*TbPedItens, "Numero;Ordem");
    TbPedItens->DisableControls();
    for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
      const int64_t pack = Item("Pack")->AsInteger();
      if (pack == 0) continue;  // a line without packs keeps its quantity
      TbPedItens->Edit();
      Item("Faturar")->SetAsFloat(Item("Qtde")->AsFloat() / double(pack) * packs);
      TbPedItens->Post();
    }
    TbPedItens->First();
    TbPedItens->EnableControls();
  }
  if (edtPFrete->CanFocus()) SetActiveControl(edtPFrete);
}

void TfmFatPedido::SpeedButton3Click(TObject*) {
  double liquido = 0, bruto = 0;
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    const double q = Item("Faturar")->AsFloat();
    if (Item("Unidade")->AsString() == "KG") {
      liquido += q;
      bruto += q;
    } else {
      liquido += q * Item("Peso")->AsFloat();
      bruto += q * Item("PesoBruto")->AsFloat();
    }
  }
  TbPedItens->First();
  edtPPeso_Liquido->SetValue(liquido);
  edtPPeso_Bruto->SetValue(bruto);
}

void TfmFatPedido::dbgridPedidoItensExit(TObject*) {
  if (TbPedItens->State() == dsEdit) TbPedItens->Post();
  GeraTotalPedido(this);
  GeraDuplicatasPedido(this, false);
}

void TfmFatPedido::dbgridPedidoItensKeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key == VK_DELETE && Shift.Contains(ssCtrl)) {
    Key = 0;
    return;
  }
  TField* f = dbgridPedidoItens->SelectedField();
  if (!f || TbPedItens->IsEmpty()) return;
  const String campo = f->FieldName();
  if (Key == VK_F4) {
    if (SameText(campo, "Lote")) {
      PqLote->BuscaSQL().Clear();
      PqLote->BuscaSQL().Add("SELECT CODIGO, LOTE, QUANTIDADE, COR, TAM, DEPOSITO FROM " + Funcoes::DBLocal("PA_ITEN") +
                             " WHERE QUANTIDADE > 0 AND CODIGO = " + Funcoes::TextoSQL(Item("Codigo")->AsString()) +
                             " AND COR = " + Funcoes::TextoSQL(Item("Cor")->AsString()) +
                             " AND TAM = " + Funcoes::TextoSQL(Item("Tam")->AsString()) +
                             " AND DEPOSITO = " + Funcoes::TextoSQL(Item("Deposito")->AsString()));
      PqLote->AbrePesquisa();
    } else if (SameText(campo, "Natureza")) {
      pqNaturezaGrid->AbrePesquisa();
    } else if (SameText(campo, "Unidade")) {
      PqUnidade->AbrePesquisa();
    } else if (SameText(campo, "Deposito")) {
      PqDep->AbrePesquisa();
    } else if (SameText(campo, "codFis")) {
      PqClaFis->AbrePesquisa();
    }
    return;
  }
  if (Key == VK_TAB && SameText(campo, "codFis")) {
    if (TbPedItens->State() == dsEdit) TbPedItens->Post();
    TbPedItens->Edit();
    const String cod = Trim(Item("codFis")->AsString());
    if (cod.empty()) {
      PqClaFis->AbrePesquisa();
    } else if (Funcoes::ExisteChave("TABFIS", "CODIGO", cod)) {
      Item("DescCodFis")->SetAsString(Coluna("TABFIS", "CODIGO", cod, "DESCRICAO"));
    } else {
      Mensagem("Classificação fiscal inválida.", MB_ICONINFORMATION);
      Key = 0;
    }
  }
}

void TfmFatPedido::PqItemFechaPesquisa(TObject* Sender) {
  if (TbPedItens->IsEmpty()) return;
  TbPedItens->Edit();
  if (Sender == PqDep) Item("Deposito")->SetAsString(Texto(PqDep->RetornoPesquisa("CODIGO")));
  if (Sender == PqLote) Item("Lote")->SetAsString(Texto(PqLote->RetornoPesquisa("LOTE")));
  if (Sender == pqNaturezaGrid) Item("Natureza")->SetAsString(Texto(pqNaturezaGrid->RetornoPesquisa("NATUREZA")));
  if (Sender == PqUnidade) Item("Unidade")->SetAsString(Texto(PqUnidade->RetornoPesquisa("UNIDADE")));
  if (Sender == PqClaFis) {
    Item("codFis")->SetAsString(Texto(PqClaFis->RetornoPesquisa("CODIGO")));
    return;  // the row stays in edit
  }
  TbPedItens->Post();
}
