// The simple order screen opened as the menu opens it, on the sales company of Vendas.h, with the
// helpers that drive it by component name: the order number, header fields, the item grid and the save.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "Vendas.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/eventloop.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

class PedidoSimplesTeste : public VendasTeste {
 protected:
  void SetUp() override {
    VendasTeste::SetUp();
    if (IsSkipped()) return;
    vcl::UseVirtualClock(vcl::EncodeDate(2024, 6, 10) + 0.5);
    InstalaPacote("modSales");
    // The catalogue's defaults of what the screen reads, as an installation seeds them.
    for (auto [tipo, codigo, valor] : std::initializer_list<std::tuple<const char*, int, const char*>>{
             {"FAT", 10, "P"},  {"FAT", 30, "C"},  {"FAT", 230, "N"}, {"VEN", 10, "S"},  {"VEN", 70, "N"},
             {"VEN", 80, "N"},  {"VEN", 110, "S"}, {"VEN", 140, "S"}, {"VEN", 160, "1"}, {"VEN", 180, "N"},
             {"VEN", 190, "N"}, {"VEN", 210, "1"}, {"VEN", 230, "00"}, {"PRO", 100, "0"}, {"FIN", 10, "1"},
             {"CUS", 40, "0"},  {"FAC", 80, "00000"}, {"VEN", 30, "N"}, {"VEN", 40, "N"}, {"VEN", 50, "N"},
             {"VEN", 60, "365"}, {"FIN", 90, "N"}, {"FIN", 130, "S"}})
      Parametro(tipo, codigo, valor);
    Parametro("VEN", 240, "0");  // no financial block for a customer that never bought
  }
  void TearDown() override {
    if (!IsSkipped()) vcl::UseWallClock();
    VendasTeste::TearDown();
  }

  vcl::TForm* f = nullptr;
  template <class T>
  T* C(const char* nome) {
    auto* c = dynamic_cast<T*>(f->FindComponent(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  vcl::TEdit* E(const char* nome) { return C<vcl::TEdit>(nome); }
  vcl::TClientDataSet* Itens() { return C<vcl::TClientDataSet>("TbItens"); }
  vcl::TCustomDBGrid* Grade() { return C<vcl::TCustomDBGrid>("DBGrid3"); }

  // Opens the screen as a user (MASTER holds every right after the package's install).
  void Abre(const std::string& usuario = "MASTER") {
    Entra(usuario);
    f = AbreTela("modSales", "TfmVenPedSimples");
    ASSERT_NE(f, nullptr) << (driver->Shown.empty() ? "" : driver->Last().Text);
  }
  // Shows the page "Pedido" as a user's click on its tab does.
  void PaginaPedido() {
    C<vcl::TPageControl>("PageControl5")->SelectTabByUser(C<vcl::TTabSheet>("TabSheet21"));
  }
  void Foca(const char* nome) { f->SetActiveControl(C<vcl::TWinControl>(nome)); }
  // Types a value into an edit and leaves it with Tab.
  void Campo(const char* nome, const std::string& valor) {
    Foca(nome);
    E(nome)->SetText(valor);
    f->PressKey(vcl::VK_TAB);
  }
  // Leaves the number field with that number (empty: a new order).
  void Numero(const std::string& numero) {
    PaginaPedido();
    auto* n = E("txtNum_Ped");
    n->SetEnabled(true);
    Campo("txtNum_Ped", numero);
  }
  // Types a value into a column of the grid's current line and presses Tab.
  void Digita(const char* campo, const std::string& valor) {
    auto* g = Grade();
    if (!g->Focused()) f->SetActiveControl(g);
    g->SetSelectedField(g->DataSet()->FieldByName(campo));
    g->SetEditText(valor);
    f->PressKey(vcl::VK_TAB);
  }
  // A new line at the end of the grid with a code and a quantity.
  void Linha(const std::string& codigo, const std::string& qtde) {
    auto* g = Grade();
    f->SetActiveControl(g);
    if (Itens()->IsEmpty()) {
      f->PressKey(vcl::VK_INSERT);
    } else {
      Itens()->Last();
      f->PressKey(vcl::VK_DOWN);
    }
    Digita("Codigo", codigo);
    Digita("Qtde", qtde);
  }
  // A stored order: header for customer 00001 and its lines (code, open, invoiced, cancelled).
  struct LinhaGravada {
    const char* codigo;
    double qtde, faturado, cancelado;
  };
  void PedidoGravado(const std::string& numero, std::initializer_list<LinhaGravada> linhas, const std::string& locado = "0") {
    Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, TAB_PRE, TAB_PRE2, PGTO, CIF, REDESP_CIF, BLOQUEIO, FINANCEIRO, "
        "DESCONTO, PER_DESC, COM1, COM2, ENTREGA, DT_EMISSAO, DTDIGITA, DT_FATURA, PERIODO, MOEDA, TAB_TRANS, "
        "COLECAO, FATURA, LOCADO, OBS, TEMPO, CFOP) VALUES ('" + numero +
        "', '00001', 'R01', '001', '28', '30 60 ', '1', '2', '1', '1', '10,00 0,00 0,00 0,00 ', 10, 3, 1, "
        "'2024-06-20', '2024-06-05', '2024-06-05', '2024-06-20', '0001', '0', 'T01', '00', 100, '" + locado +
        "', 'GUARDAR NA CAIXA', 480, '5101')");
    int ordem = 0;
    for (const auto& l : linhas)
      Sql("INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_F, QTDE_CANC, QTDE_ORIG, PRECO, "
          "PRECO_ORIG, DESCONTO, IPI, QTDE_PACKS, DT_ENTREGA) VALUES ('" + numero + "', " + std::to_string(++ordem) +
          ", '" + l.codigo + "', '0', '0', 'P', " + std::to_string(l.qtde) + ", " + std::to_string(l.faturado) + ", " +
          std::to_string(l.cancelado) + ", " + std::to_string(l.qtde + l.faturado + l.cancelado) +
          ", 22.5, 25, '010', 0, 1, '2024-06-20')");
    Sql("INSERT INTO PED_COM_001 (NUMERO, CODREP, COM1, COM2) VALUES ('" + numero + "', 'R01', 3, 1)");
  }
  // The texts of the boxes shown since the last call, joined by " | ".
  std::string Mostrado() {
    std::string r;
    for (const auto& s : driver->Shown) r += (r.empty() ? "" : " | ") + s.Text;
    driver->Shown.clear();
    return r;
  }
};
