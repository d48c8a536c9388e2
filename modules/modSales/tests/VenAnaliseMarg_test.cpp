// The margin analysis of an order opened as the order screens open it (by name, the order given
// through its properties): margins from the customer's markup index list or from the cost
// parameters, stored as the dialog opens; an index changed and confirmed stores the new margins.
#include <gtest/gtest.h>

#include "Funcoes/Interface.h"
#include "Funcoes/Telas.h"
#include "VXDBGrid.h"
#include "teste/EmpresaTeste.h"
#include "vcl/controls.h"
#include "vcl/db.h"
#include "vcl/eventloop.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class VenAnaliseMargTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modSales");
    for (const char* s : {
             "UPDATE PRODUTO_001 SET CUSTO = 60 WHERE CODIGO = 'CAM01'",
             "UPDATE ENTIDADE_001 SET CEP = '01000000' WHERE CODCLI = '00001'",
             "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('01000000', '3550308')",
             "INSERT INTO CIDADE_001 (COD_CID, COD_EST) VALUES ('3550308', 'SP')",
             "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, ALIQUOTA) VALUES ('SP', 'SP', 18)",
             "INSERT INTO PRECO_PARAM_001 (CODIGO, NOME, TAXA, FIXO) VALUES ('MK', 'MARKUP VAREJO', 3, 4)",
             "INSERT INTO PRECO_INDICE_001 (CODCLI, CODIGO, DESCRICAO, INDICE, TIPO) VALUES ('MK', '01', 'ICMS', 18, '2')",
             "INSERT INTO PRECO_INDICE_001 (CODCLI, CODIGO, DESCRICAO, INDICE, TIPO) VALUES ('MK', '02', 'COMISSAO', 3, '3')",
             "INSERT INTO PRECO_INDICE_001 (CODCLI, CODIGO, DESCRICAO, INDICE, TIPO) VALUES ('MK', '03', 'FIXO', 4, '4')",
             "INSERT INTO PRECO_INDICE_001 (CODCLI, CODIGO, DESCRICAO, INDICE, TIPO) VALUES ('MK', '04', 'MARGEM', 20, '1')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, TAB_PRE, PGTO, FRETE, VLR_DESC, BONIF, PER_DESC, FATURA) "
             "VALUES ('000030', '00001', 'MK', '030', 0, 0, 0, 0, 100)",
             // CAM01 twice (product and material type): one analysis row, both in the order's value
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO) "
             "VALUES ('000030', 1, 'CAM01', 'P', 'AZ', 'P', 1, 0, 100)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO) "
             "VALUES ('000030', 2, 'CAM01', 'M', 'AZ', 'M', 0, 1, 100)",
             "INSERT INTO PED_COM_001 (NUMERO, CODREP, COM1, COM2) VALUES ('000030', 'R1', 5, 0)",
         })
      Sql(s);
  }

  std::string Linhas(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i) r += (i ? "|" : "") + (row[i].IsNull() ? std::string() : row[i].AsString());
      r += "\n";
    }
    c->DefaultTransaction().Commit();
    return r;
  }
  template <class T>
  static T* C(TCustomForm& f, const char* nome) {
    auto* c = dynamic_cast<T*>(f.FindComponent(nome));
    if (!c) ADD_FAILURE() << "componente " << nome;
    return c;
  }
  // The dialog opened as the order screens open it, the script run while it is shown.
  void Analisa(const char* tabela, int percFat, const std::function<void(TCustomForm&)>& script) {
    Entra("MASTER");
    Funcoes::Carrega_Form("modSales", "TFmVenAnaliseMarg", "", false, false);
    auto* f = dynamic_cast<TCustomForm*>(Application->FindComponent("FmVenAnaliseMarg"));
    ASSERT_NE(f, nullptr);
    Funcoes::SetVlrPropriedade(f, "Cliente", Variant("00001"));
    Funcoes::SetVlrPropriedade(f, "Pedido", Variant("000030"));
    Funcoes::SetVlrPropriedade(f, "TabPreco", Variant(tabela));
    Funcoes::SetVlrPropriedade(f, "PercFat", Variant(static_cast<long long>(percFat)));
    driver->AnswerModal([&](TCustomForm& d) { script(d); });
    f->ShowModal();
    ProcessMessages();  // the closed dialog is freed
  }
  std::string Margens() {
    return Linhas("SELECT ORDEM, CAST(MARGEM * 100 AS INTEGER), CAST(IMPOSTOS * 100 AS INTEGER) FROM PED_ITEN_001 "
                  "WHERE NUMERO = '000030' ORDER BY ORDEM");
  }
};

// Price 100, cost 60, rate 3 over 30 days, ICMS 18, commission 5 (the order's), fixed 4: 14 and 10,
// stored as soon as the dialog shows; at 50 % invoiced the ICMS index is 9.
TEST_P(VenAnaliseMargTest, IndicesDoCliente) {
  struct Caso {
    int percFat;
    const char *contrib, *lucro, *margens;
  };
  for (const Caso& c : {Caso{100, "%14,00", "%10,00", "1|1400|1800\n2|1400|1800\n"},
                        Caso{50, "%23,00", "%19,00", "1|2300|900\n2|2300|900\n"}}) {
    SCOPED_TRACE(c.percFat);
    Analisa("MK", c.percFat, [&](TCustomForm& d) {
      EXPECT_EQ(C<TEdit>(d, "EdtDescMark")->Text(), "MARKUP VAREJO");
      EXPECT_EQ(C<TEdit>(d, "EdtValPedido")->Text(), "R$ 200,00");
      EXPECT_EQ(C<TClientDataSet>(d, "TbItens")->RecordCount(), 1);
      EXPECT_EQ(C<TEdit>(d, "EdtMargContr")->Text(), c.contrib);
      EXPECT_EQ(C<TEdit>(d, "EdtMargLucro")->Text(), c.lucro);
      EXPECT_EQ(Margens(), c.margens);  // stored on opening
      UserClick(C<TControl>(d, "BitBtn2"));
    });
  }
  EXPECT_EQ(Linhas("SELECT CAST(TAXA * 100 AS INTEGER) FROM PEDIDO_001 WHERE NUMERO = '000030'"), "300\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'ALTERACAO MARGEM PEDIDO 000030 MARGEM LUCRO %10,00 "
                   "MARGEM CONTRIB. %14,00'"),
            "1\n");
}

// Without an index list the cost parameters give eleven rows, ICMS at the full state rate; an index
// changed in the grid (Tab) recomputes and "Confirmar" stores it.
TEST_P(VenAnaliseMargTest, ParametrosEConfirmacao) {
  Sql("DELETE FROM PRECO_INDICE_001");
  Analisa("MK", 50, [&](TCustomForm& d) {
    auto* ind = C<TClientDataSet>(d, "TbIndice");
    EXPECT_EQ(ind->RecordCount(), 11);
    ASSERT_TRUE(ind->Locate("Descricao", Variant("ICMS")));
    EXPECT_EQ(ind->FieldByName("Ind_Ped")->AsFloat(), 18);
    // F 3 + FIXO 4 + ICMS 18 + COMISAO 5 = 30
    EXPECT_EQ(C<TEdit>(d, "EdtMargContr")->Text(), "%10,00");
    ASSERT_TRUE(ind->Locate("Descricao", Variant("COMISAO")));
    ind->Edit();
    ind->FieldByName("Ind_Ped")->SetAsFloat(10);
    auto* g = C<TVXDBGrid>(d, "DBGrid2");
    Word tab = VK_TAB;
    g->OnKeyDown(g, tab, {});
    EXPECT_EQ(C<TEdit>(d, "EdtMargContr")->Text(), "%5,00");
    UserClick(C<TControl>(d, "BitBtn1"));
  });
  EXPECT_EQ(Margens(), "1|500|1800\n2|500|1800\n");
}

VX_DB_SERVERS(VenAnaliseMargTest);

}  // namespace
