// Duplication of an order as a user drives it: into company 002 with part of the quantities taken
// off the source, into the same company with the whole ordered quantity and the new delivery date,
// the refusals (no access to the target company, no right, locked order, reservation, packs...) and
// a failing write that leaves both companies as they were.
#include <gtest/gtest.h>

#include "Funcoes/Login.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "teste/EmpresaTeste.h"
#include "vcl/db.h"
#include "vcl/eventloop.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"
#include "Schema.h"
#include <functional>

using namespace vcl;

namespace {

class DuplicaPedidoTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modSales");
    {
      auto con = Connect();
      vx_datacore::InstalaBanco(*con, "002");
      con->Close();
    }
    for (const char* s : {
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'VEN', 160, 'Bloq', '1')",
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'VEN', 210, 'Fin', '0')",
             "INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '001', 'S')",
             "INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '002', 'S')",
             "INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0002', '001', 'S')",
             "INSERT INTO REPRESEN_001 (CODREP, NOME, ATIVO) VALUES ('R1', 'ANA', 'S')",
             "INSERT INTO REPRESEN_001 (CODREP, NOME, ATIVO) VALUES ('R2', 'BETO', 'S')",
             "INSERT INTO REPRESEN_001 (CODREP, NOME, ATIVO) VALUES ('R9', 'INATIVO', 'N')",
             "INSERT INTO TABTRAN_001 (CODIGO, NOME, ATIVO) VALUES ('T1', 'RAPIDO', 'S')",
             "INSERT INTO TABTRAN_001 (CODIGO, NOME, ATIVO) VALUES ('T9', 'PARADO', 'N')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, TAB_TRANS, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, "
             "ENTREGA, PED_CLI, LOCADO) VALUES ('000010', '00001', 'R1', 'T1', '1', '1', '2024-03-01', '2024-03-10', "
             "'2024-03-20', 'PC-7', '0')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA, QTDE_PACKS) "
             "VALUES ('000010', 1, 'CAM01', 'P', 'AZ', 'P', 4, 6, 20, '2024-03-20', 0)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA, QTDE_PACKS) "
             "VALUES ('000010', 2, 'CAL01', 'P', 'AZ', 'M', 12, 0, 50, '2024-03-20', 4)",
             "INSERT INTO PED_COM_001 (NUMERO, CODREP, COM1) VALUES ('000010', 'R1', 5)",
             "INSERT INTO PEDIDO4_001 (NUMERO) VALUES ('000010')",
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
  T* C(const char* nome) {
    auto* c = dynamic_cast<T*>(tela->FindComponent(nome));
    if (!c) ADD_FAILURE() << "componente " << nome;
    return c;
  }
  // A text typed into an edit and left for another control (its exit handler runs).
  void Digita(const char* nome, const char* texto, const char* proximo = "DBGrid1") {
    tela->SetActiveControl(C<TWinControl>(nome));
    C<TEdit>(nome)->SetText(texto);
    tela->SetActiveControl(C<TWinControl>(proximo));
  }
  void Abre(const char* usuario = "MASTER") {
    Entra(usuario);
    tela = AbreTela("modSales", "TfmDuplicaPedido");
    ASSERT_NE(tela, nullptr);
    Digita("edtPedido", "000010");
  }
  void Empresa(const char* sufixo) {
    auto* cb = C<TComboBox>("CbEmp");
    cb->SetItemIndex(cb->Items().IndexOf(sufixo));
  }
  void Quantidade(const char* tam, double q) {
    auto* t = C<TClientDataSet>("TbItens");
    ASSERT_TRUE(t->Locate("TAM", Variant(tam)));
    t->Edit();
    t->FieldByName("QTDE")->SetAsFloat(q);
    t->Post();
  }
  std::string Duplica() {
    const size_t n = driver->Shown.size();
    UserClick(C<TControl>("BitBtn1"));
    std::string r;
    for (size_t i = n; i < driver->Shown.size(); ++i) r += std::string(driver->Shown[i].Text) + "\n";
    return r;
  }
  std::string Origem() {
    return Linhas("SELECT TAM, CAST(QTDE AS INTEGER), QTDE_PACKS FROM PED_ITEN_001 WHERE NUMERO = '000010' ORDER BY ORDEM");
  }
  TForm* tela = nullptr;
};

// Into company 002: the next number of 002 proposed while 001 stays current; only the pending
// quantities typed go into the copy, the source loses them, the commission follows the new
// representative and the lock is free.
TEST_P(DuplicaPedidoTest, ParaOutraEmpresaComBaixa) {
  Sql("INSERT INTO PEDIDO_002 (NUMERO, CODCLI) VALUES ('00001', '00001')");
  Abre();
  EXPECT_EQ(C<TEdit>("EdtQtde")->Text(), "16,00");
  EXPECT_EQ(C<TEdit>("EdtValor")->Text(), "800,00");
  EXPECT_EQ(C<TEdit>("EdtPedCli")->Text(), "PC-7");
  EXPECT_GE(C<TComboBox>("CbEmp")->Items().IndexOf("_002"), 0);
  Empresa("_002");
  Digita("edtNovo", "");
  EXPECT_EQ(C<TEdit>("edtNovo")->Text(), "00002");  // 00001 is taken in 002
  EXPECT_EQ(Funcoes::DBLocal("PEDIDO"), "PEDIDO_001");
  EXPECT_TRUE(Funcoes::vEmpresa_Atual.empty());
  Quantidade("M", 6);
  EXPECT_EQ(C<TEdit>("EdtQtdeMov")->Text(), "10,00");
  C<TEdit>("edtCodRepres")->SetText("R2");
  C<TCheckBox>("cbGeraQtd")->SetChecked(true);
  C<TCheckBox>("CbBaixa")->SetChecked(true);
  EXPECT_EQ(Duplica(), "Pedido duplicado para o número: 00002.\n");
  EXPECT_EQ(Linhas("SELECT CODCLI, CODREP, TAB_TRANS, BLOQUEIO, FINANCEIRO, PED_CLI, LOCADO FROM PEDIDO_002 "
                   "WHERE NUMERO = '00002'"),
            "00001|R2|T1|1|0|PC-7|0\n");
  EXPECT_EQ(Linhas("SELECT TAM, CAST(QTDE AS INTEGER), CAST(QTDE_ORIG AS INTEGER), CAST(QTDE_F AS INTEGER) "
                   "FROM PED_ITEN_002 WHERE NUMERO = '00002' ORDER BY ORDEM"),
            "P|4|4|0\nM|6|6|0\n");
  EXPECT_EQ(Linhas("SELECT CODREP, CAST(COM1 AS INTEGER) FROM PED_COM_002 WHERE NUMERO = '00002'"), "R2|5\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM PEDIDO4_002 WHERE NUMERO = '00002'"), "1\n");
  EXPECT_EQ(Origem(), "P|0|0\nM|6|4\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM PEDIDO_001 WHERE NUMERO = '00002'"), "0\n");
  EXPECT_EQ(C<TEdit>("edtNovo")->Text(), "");
}

// Same company, whole ordered quantity: an item half invoiced goes in with 10, a zeroed item is
// dropped, the new delivery date reaches every item and a representative user blocks the copy.
TEST_P(DuplicaPedidoTest, MesmaEmpresaQuantidadeTotal) {
  Sql("UPDATE ACESSO_USUARIOS SET CODREP = 'R1' WHERE CODIGO = '0001'");
  Abre();
  Empresa("_001");
  Digita("edtNovo", "");
  const std::string novo = std::string(C<TEdit>("edtNovo")->Text());
  ASSERT_FALSE(novo.empty());
  Quantidade("M", 0);
  driver->Answer(mbYes);
  tela->SetActiveControl(C<TWinControl>("EdtEntrega"));
  C<TVXDateEdit>("EdtEntrega")->SetDate(EncodeDate(2024, 4, 15));
  tela->SetActiveControl(C<TWinControl>("DBGrid1"));
  EXPECT_EQ(driver->Last().Text, "Deseja atualizar a data de entrega em todos os itens do pedido?");
  EXPECT_EQ(Duplica(), "Pedido duplicado para o número: " + novo + ".\n");
  EXPECT_EQ(Linhas("SELECT TAM, CAST(QTDE AS INTEGER), CAST(QTDE_F AS INTEGER) FROM PED_ITEN_001 WHERE NUMERO = '" + novo +
                   "' AND DT_ENTREGA = '2024-04-15'"),
            "P|10|0\n");
  EXPECT_EQ(Linhas("SELECT BLOQUEIO FROM PEDIDO_001 WHERE NUMERO = '" + novo + "'"), "0\n");
  EXPECT_EQ(Origem(), "P|4|0\nM|12|4\n");  // nothing taken off without the option
}

// Each refusal shows its message and writes nothing in either company.
TEST_P(DuplicaPedidoTest, Recusas) {
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    const char* usuario;
    std::string mensagem;
  };
  const std::vector<Caso> casos = {
      {"sem acesso a 002", [this] { Direito("JOAO", "4323", "Sim", "Sim", "Não"); }, "JOAO", "Usuário sem acesso à empresa _002.\n"},
      {"pedido locado", [this] { Sql("UPDATE PEDIDO_001 SET LOCADO = 'MARIA'"); }, "MASTER",
       "Pedido em alteracão por MARIA. Tente novamente mais tarde.\n"},
      {"reserva",
       [this] {
         Sql("INSERT INTO PED_RESERVA_001 (NUMERO, RESERVA, CODIGO, COR, TAM, LOTE, DEPOSITO, QTDE) "
               "VALUES ('000010', 0, 'CAM01', 'AZ', 'P', '000000', '01', 1)");
         C<TCheckBox>("CbBaixa")->SetChecked(true);
       },
       "MASTER", "Impossível baixar pedido original. Pedido possui reserva.\n"},
      {"transportadora inativa", [this] { C<TEdit>("edtCodTrans")->SetText("T9"); }, "MASTER",
       "Transportadora Inválida.\n"},
      {"representante inativo", [this] { C<TEdit>("edtCodRepres")->SetText("R9"); }, "MASTER",
       "Representante Inativo, Impossível Continuar.\n"},
      {"acima do saldo", [this] { Quantidade("P", 5); }, "MASTER",
       "Quantidade maior que a disponível no pedido.\n"},
      {"packs nao dividem",
       [this] {
         Quantidade("M", 10);
       },
       "MASTER", "Quantidade de Packs não é Divisor da Quantidade Pendente.\n"},
      {"todos os packs sem todo o saldo",
       [this] {
         Quantidade("M", 8);
         C<TCheckBox>("CbBaixa")->SetChecked(true);
       },
       "MASTER", "Quantidade de Packs deste item deve ser diferente da disponível no pedido.\n"},
      {"sem numero", [this] { C<TEdit>("edtNovo")->SetText(" "); }, "MASTER",
       "Número do novo Pedido inválido.\n"},
      {"sem quantidades",
       [this] { Sql("UPDATE PED_ITEN_001 SET QTDE = 0, QTDE_F = 0"); }, "MASTER",
       "Impossível duplicar pedido original. Pedido sem quantidades.\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM EMP_PARAM WHERE TIPO = 'VEN' AND CODIGO = 130");
    if (std::string(c.nome).find("packs") != std::string::npos)  // packs typed on orders (read when the screen opens)
      Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'VEN', 130, 'Packs', 'S')");
    Abre(c.usuario);
    Empresa("_002");
    C<TEdit>("edtNovo")->SetText("00005");
    c.prepara();
    EXPECT_EQ(Duplica(), c.mensagem);
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM PEDIDO_002"), "0\n");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM PED_ITEN_002"), "0\n");
    tela->Close();
    ProcessMessages();
    Sql("UPDATE PEDIDO_001 SET LOCADO = '0'");
    Sql("UPDATE PED_ITEN_001 SET QTDE = 4, QTDE_F = 6 WHERE ORDEM = 1");
    Sql("UPDATE PED_ITEN_001 SET QTDE = 12 WHERE ORDEM = 2");
    Sql("DELETE FROM PED_RESERVA_001");
    Sql("DELETE FROM EMP_PARAM WHERE TIPO = 'VEN' AND CODIGO = 130");
  }
  // a user without the change right of the menu entry is refused before anything is written
  Direito("JOAO", "4323", "Sim", "Não", "Não");
  Sql("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0002', '002', 'S')");
  Abre("JOAO");
  Empresa("_002");
  C<TEdit>("edtNovo")->SetText("00005");
  Duplica();
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM PEDIDO_002"), "0\n");
}

// A write failing late (the commission rows) leaves no header or item in 002 and the source whole.
TEST_P(DuplicaPedidoTest, FalhaNaGravacaoNaoDeixaNada) {
  Sql("ALTER TABLE PED_COM_002 ADD CONSTRAINT CK_FALHA_DUP CHECK (CODREP <> 'R1')");
  Abre();
  Empresa("_002");
  C<TEdit>("edtNovo")->SetText("00007");
  C<TCheckBox>("cbGeraQtd")->SetChecked(true);
  C<TCheckBox>("CbBaixa")->SetChecked(true);
  const std::string m = Duplica();
  EXPECT_EQ(m.find("Pedido duplicado"), std::string::npos) << m;
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM PEDIDO_002"), "0\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM PED_ITEN_002"), "0\n");
  EXPECT_EQ(Origem(), "P|4|0\nM|12|4\n");
  EXPECT_EQ(C<TEdit>("edtNovo")->Text(), "00007");  // the input stays for another try
}

VX_DB_SERVERS(DuplicaPedidoTest);

}  // namespace
