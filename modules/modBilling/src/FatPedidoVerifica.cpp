// The checks run on the invoice being built before anything is written: stock, the number of items,
// fiscal classifications, natures and certificates, the shipped quantities; the partial-shipping
// tests and the quantities shipped to the customer.
#include <cmath>
#include <map>
#include <tuple>

#include "FatComum.h"
#include "FatPedido.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Fiscal.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

// The most items one NF-e carries (its schema numbers them 1 to 990).
constexpr int kItensNFe = 990;

double Milesimos(double v) { return StrToFloat(FormatFloat("0.000", v)); }

// Suspends the display and goes back to the row it found (or the one marked) on every exit.
struct Percorre {
  TClientDataSet* d;
  TBookmark volta;
  bool temVolta;
  explicit Percorre(TClientDataSet* ds) : d(ds), temVolta(!ds->IsEmpty()) {
    if (temVolta) volta = d->GetBookmark();
    d->DisableControls();
  }
  void Marca() { volta = d->GetBookmark(); }
  ~Percorre() {
    try {
      if (temVolta && d->BookmarkValid(volta)) d->GotoBookmark(volta);
    } catch (const std::exception&) {
    }
    d->EnableControls();
  }
};

}  // namespace

void TfmFatPedido::VerificaEstoque(TObject*) {
  if (sParamFAT70 != "N" || CbBaiEstoque->Text() != "Sim" || TbPedItens->IsEmpty()) return;
  OrdemUnica ordem(*TbPedItens, "Numero;Ordem");
  TbPedItens->DisableControls();
  struct Reativa {
    TClientDataSet* d;
    ~Reativa() { d->EnableControls(); }
  } reativa{TbPedItens};
  using Chave = std::tuple<String, String, String, String, String, String>;
  auto chave = [&] {
    return Chave{Item("Codigo")->AsString(), Item("Cor")->AsString(),      Item("Tam")->AsString(),
                 Item("Lote")->AsString(),   Item("Deposito")->AsString(), Item("Tipo")->AsString()};
  };
  std::map<Chave, double> demanda;
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) demanda[chave()] += Item("Faturar")->AsFloat();
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    const String origem = Item("Tipo")->AsString() == "M" ? "M" : "P";
    const double estoque = Funcoes::QtdeEstoque(Item("Codigo")->AsString(), Item("Cor")->AsString(),
                                                Item("Tam")->AsString(), Item("Lote")->AsString(),
                                                Item("Deposito")->AsString(), "1", origem);
    if (demanda[chave()] <= estoque - Item("Reserva")->AsFloat()) continue;
    Mensagem("Estoque insuficiente no item:\r  Produto: " + Item("Codigo")->AsString() + "\r  Cor: " +
                 Item("Cor")->AsString() + "\r  Tamanho: " + Item("Tam")->AsString() + ".",
             MB_ICONINFORMATION);
    TbPedItens->Edit();
    Item("Faturar")->SetAsFloat(0);
    TbPedItens->Post();
    TbPedItens->SetFiltered(false);
    Abort();
  }
}

bool TfmFatPedido::ValidaQtdeItens() {
  TClientDataSet clone(nullptr);
  clone.CloneCursor(TbPedItens, true);
  clone.SetFilter("FATURAR > 0");
  clone.SetFiltered(true);
  const int n = clone.RecordCount();
  if (n > kItensNFe) {
    // An NF-e holds at most 990 items: an invoice above that could not be issued.
    Mensagem("Nota Fiscal com " + IntToStr(n) + " itens.\r\nExcedendo o limite de " + IntToStr(kItensNFe) +
                 " itens da NF-e.\r\nImpossível continuar.",
             MB_ICONINFORMATION);
    return false;
  }
  if (n == 0) {
    Mensagem("Pedido sem quantidades para faturar. \r\nImpossível continuar.", MB_ICONINFORMATION);
    return false;
  }
  return true;
}

bool TfmFatPedido::VerificaCodFis() {
  if (TbPedItens->IsEmpty()) return true;
  Percorre percorre(TbPedItens);
  const String regime =
      Tabela->tbEmpresa->Active() ? Trim(Tabela->tbEmpresa->FieldByName("EMP_REGIME_TRIB")->AsString()) : String();
  const String pedido = Trim(edtPPedido->Text());
  // Each code is looked up once per check: the items of an invoice share a few.
  std::map<String, bool> ncm, cst;
  auto existe = [&](std::map<String, bool>& cache, const char* tabela, const String& codigo) {
    auto it = cache.find(codigo);
    if (it != cache.end()) return it->second;
    const bool achou = !codigo.empty() && !Sql().Abre(String("SELECT CODIGO FROM ") + Funcoes::DBLocal(tabela) +
                                                          " WHERE CODIGO = :C",
                                                      {{"C", codigo}}, 1)
                                                .Vazio();
    cache.emplace(codigo, achou);
    return achou;
  };
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    if (!existe(ncm, "TABFIS", Item("codFis")->AsString())) {
      Mensagem("Classificação fiscal inválida. Pedido " + pedido + " não faturado.", MB_ICONINFORMATION);
      percorre.Marca();
      return false;
    }
    const String codigo = Item("CodTri")->AsString();
    if (!existe(cst, "TABTRI", codigo)) {
      Mensagem("Classificação tributária inválida. Pedido " + pedido + " não faturado.", MB_ICONINFORMATION);
      percorre.Marca();
      return false;
    }
    if (regime == "1" && codigo.size() != 3)
      Mensagem("CST de ICMS incompatível com regime Simples.", MB_ICONINFORMATION);
    else if (regime == "2" && codigo.size() != 2)
      Mensagem("CST de ICMS incompatível com o regime Normal.", MB_ICONINFORMATION);
    else if (regime == "3" && codigo.size() != 2)
      Mensagem("CST de ICMS incompatível com o regime configurado na empresa.", MB_ICONINFORMATION);
  }
  return true;
}

bool TfmFatPedido::VerificaCertificados() {
  if (TbPedItens->IsEmpty()) return true;
  // Most companies require no certificate of sales: then no item needs the customer's looked up.
  const bool exigeCertificados =
      !Sql().Abre("SELECT MARCA_CERT.MARCA FROM " + Funcoes::DBLocal("MARCA_CERT") + " MARCA_CERT INNER JOIN " +
                      Funcoes::DBLocal("CERTIFICADOS") + " CERT ON (MARCA_CERT.CODCERT = CERT.CODCERT) WHERE"
                      " CERT.TIPO = 'V'",
                  {}, 1)
           .Vazio();
  Percorre percorre(TbPedItens);
  String ultima, tipo, ativo;
  bool primeira = true;
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    const String natureza = Item("Natureza")->AsString();
    if (primeira || natureza != ultima) {
      auto r = Sql().Abre("SELECT TIPO, ATIVO FROM " + Funcoes::DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                          {{"N", natureza}}, 1);
      tipo = r.Vazio() ? String() : UpperCase(Copy(Trim(Texto(r.Linhas[0][0])), 1, 1));
      ativo = r.Vazio() ? String() : Trim(Texto(r.Linhas[0][1]));
      ultima = natureza;
      primeira = false;
    }
    if (ativo == "N") {
      Mensagem("Natureza Inativa no Item " + Item("Codigo")->AsString() + ".", MB_ICONINFORMATION);
      return false;
    }
    if (exigeCertificados && (tipo == "R" || tipo == "V")) {
      String faltam;
      if (!Funcoes::ValidaCertificados(Item("Codigo")->AsString(), Trim(edtPCodCliente->Text()), dtePEmissao->Date(),
                                       faltam, "V")) {
        Mensagem("Cliente não possui os certificados exigidos para o item " + Item("Codigo")->AsString() + " / " +
                     Item("Descricao")->AsString() + ".\r" + faltam + "\r\rImpossível continuar.",
                 MB_ICONINFORMATION);
        return false;
      }
    }
  }
  return true;
}

bool TfmFatPedido::ValidaExpedicao() {
  tbCaixas->DisableControls();
  TbPedItens->DisableControls();
  struct Fim {
    TClientDataSet *c, *i;
    ~Fim() {
      c->SetFiltered(false);
      c->EnableControls();
      i->EnableControls();
    }
  } fim{tbCaixas, TbPedItens};
  bFaturaParcial = false;
  std::vector<String> pedidos;
  for (TbPedidos->First(); !TbPedidos->Eof(); TbPedidos->Next())
    pedidos.push_back(TbPedidos->FieldByName("Numero")->AsString());
  Parametros p;
  const String em = Funcoes::consulta::CondicaoEm("NUMERO", "P", pedidos, p);
  if (pedidos.empty() ||
      Sql().Abre("SELECT NUMERO FROM " + Funcoes::DBLocal("PEDIDO3") + " WHERE 1 = 1 " + em, p, 1).Vazio())
    return true;
  tbCaixas->SetFilter("SEL = 'S'");
  tbCaixas->SetFiltered(true);
  double expedido = 0;
  for (tbCaixas->First(); !tbCaixas->Eof(); tbCaixas->Next())
    expedido += Milesimos(tbCaixas->FieldByName("QTDE")->AsFloat());
  if (FaturaParcial()) bFaturaParcial = true;
  double faturado = 0, cubagem = 0;
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    const double f = Item("Faturar")->AsFloat();
    faturado += Milesimos(f);
    cubagem += f * Item("Cubagem")->AsFloat();
    if (f < Item("Qtde")->AsFloat() || f < Item("Qtde_Ped")->AsFloat()) bFaturaParcial = true;
  }
  TbPedItens->First();
  if (Milesimos(expedido) != Milesimos(faturado) &&
      Mensagem("Quantidade Expedida diferente da Quantidade Faturada.\rDeseja continuar?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return false;
  const double c = EdtCubagem->Value() > 0 ? EdtCubagem->Value() : cubagem;
  if (c > 0) MMensagem->SetText(MMensagem->Text() + "\r\nCubagem: " + FormatFloat("0.000", c) + " m³");
  return true;
}

bool TfmFatPedido::FaturaParcial() {
  const String numero = Trim(edtPPedido->Text());
  if (sParamFAT100 != "S" || !Funcoes::ExisteChave("PEDIDO3", "NUMERO", numero)) return false;
  auto r = Sql().Abre("SELECT SUM(I.QTDE), (SELECT SUM(P3.QTDE) FROM " + Funcoes::DBLocal("PEDIDO3") +
                          " P3 WHERE P3.NUMERO = I.NUMERO) FROM " + Funcoes::DBLocal("PED_ITEN") +
                          " I WHERE I.NUMERO = :N GROUP BY I.NUMERO",
                      {{"N", numero}}, 1);
  if (r.Vazio()) return false;
  const double aberto = Numero(r.Linhas[0][0]), expedido = Numero(r.Linhas[0][1]);
  return expedido > 0 && expedido < aberto;
}

bool TfmFatPedido::FaturaExpedicaoParcial() { return FaturaParcial(); }

void TfmFatPedido::BuscarQtdeExpCliente() {
  if (sParamFAT100 != "S" || TbPedItens->IsEmpty()) return;
  OrdemUnica ordem(*TbPedItens, "Numero;Ordem");
  TbPedItens->DisableControls();
  struct Reativa {
    TClientDataSet* d;
    ~Reativa() {
      d->First();
      d->EnableControls();
    }
  } reativa{TbPedItens};
  const String cliente = Trim(edtPCodCliente->Text());
  String anterior;
  bool temExpedicao = false, primeira = true;
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    const String numero = Item("Numero")->AsString();
    if (primeira || numero != anterior) {
      temExpedicao = !Sql().Abre("SELECT NUMERO FROM " + Funcoes::DBLocal("PEDIDO3") +
                                     " WHERE NUMERO = :N AND CODCLI = :C",
                                 {{"N", numero}, {"C", cliente}}, 1)
                          .Vazio();
      anterior = numero;
      primeira = false;
    }
    if (!temExpedicao) continue;
    auto s = Sql().Abre("SELECT SUM(QTDE) FROM " + Funcoes::DBLocal("PEDIDO3") +
                            " WHERE NUMERO = :N AND CODCLI = :C AND CODIGO = :P AND COR = :COR AND TAM = :T AND"
                            " ORDEM = :O",
                        {{"N", numero},
                         {"C", cliente},
                         {"P", Item("Codigo")->AsString()},
                         {"COR", Item("Cor")->AsString()},
                         {"T", Item("Tam")->AsString()},
                         {"O", Variant(int64_t(Item("Ordem")->AsInteger()))}},
                        1);
    TbPedItens->Edit();
    Item("Faturar")->SetAsFloat(s.Vazio() ? 0 : Numero(s.Linhas[0][0]));
    TbPedItens->Post();
  }
}
