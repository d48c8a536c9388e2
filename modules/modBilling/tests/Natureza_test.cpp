// The natures of operation driven as a user drives them: include with the tax switches and the kind,
// the confirmation's refusals, the base boxes of a stored row, duplication, the adjustment-code checks,
// the delete refused by an invoice and the rights of a user without them.
#include <gtest/gtest.h>

#include "FuncaoFat/Empenho.h"
#include "Fiscais.h"
#include "vcl/memds.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class NaturezaTest : public FiscaisTest {
protected:
  TForm* Abre() {
    Entra("MASTER");
    TabelasFiscais();
    TForm* f = AbreTela("modBilling", "TfmNatureza");
    EXPECT_NE(f, nullptr) << Mensagens();
    return f;
  }
  // A complete new nature on the screen, not yet confirmed.
  void Preenche(TForm* f, const std::string& codigo) {
    Clica(f, "Btincluir");
    Texto(f, "DBEdit1", codigo);
    Texto(f, "DBEdit2", "VENDA DE PRODUCAO");
    Texto(f, "EdtCfop", "5101");
    Comp<TComboBox>(f, "CbAntecipa")->SelectByUser(0);
    Comp<TDBComboBox>(f, "CbTpBase")->SelectByUser(0);
    Comp<TDBComboBox>(f, "CbDupli")->SelectByUser(0);
    Texto(f, "EdtAliquota", "18");
    Texto(f, "EdtCla", "01");
    Texto(f, "EdtCodTrib", "000");
    Foca(f, "DBEdit2");
  }
};

// A new nature starts with its defaults; the boxes compose the two base columns; the audit row
// carries the switches; the row and its audit row are stored together.
TEST_P(NaturezaTest, IncluiComBasesETipo) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Preenche(f, "5101");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescCla")->Text(), "61091000");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescTrib")->Text(), "TRIBUTADA INTEGRALMENTE");
  for (const char* c : {"CbIPIBaseICMS", "CbSomaDespesa", "CbICMSBasePICO"}) Comp<TCheckBox>(f, c)->SetChecked(true);
  for (const char* c : {"CbFreteBaseICMS", "CbIPIBasePICO", "CbDespBasePICO"}) Comp<TCheckBox>(f, c)->SetChecked(false);
  for (int i = 0; i < 3 && !Comp<TDBCheckBox>(f, "CbMovEst")->Checked(); ++i) Clica(f, "CbMovEst");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Mensagens(), "");
  EXPECT_EQ(Linhas("SELECT NATUREZA, DESCRICAO, CFOP, TIPO, TP_BASE, DUPLI, PIS_COFINS, ICMS, IPI, ATIVO, MOV_EST, "
                   "COMP_BASE_ICMS, COMP_BASE_PICO, CLAFIS, CLATRIB FROM NATUREZA_001"),
            "5101|VENDA DE PRODUCAO|5101|V|1|S|S|1|1|S|S|SNNS|NNS|01|000\n");
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO, OPERACAO, CHAVE FROM LOG"),
            "NATUREZA|INCLUSAO DA NATUREZA 5101 ALIQ. ICMS: 18,00 MOV. EST.: S TIPO: V REGRA TRIB.:  GERA DUP.: S "
            "ATIVO: S CONS. FINAL: |Inclusão|5101\n");
  EXPECT_FALSE(Comp<TControl>(f, "PainelConfirma")->Visible());
  // The invoice lines read the stored kind: a sale nature gives the Simples Nacional credit note.
  Sql("UPDATE EMPRESA SET EMP_REGIME_TRIB = '1', EMP_IMP_ESP = 1.25 WHERE EMP_PAT = '_001'");
  TClientDataSet linhas;
  for (auto [nome, tipo, tamanho] : {std::tuple{"Ordem", ftInteger, 0}, {"Codigo", ftString, 7}, {"Descricao", ftString, 200},
                                     {"TipoVal", ftString, 1}, {"SubTotal", ftString, 1}, {"Valor", ftFloat, 0},
                                     {"Preco", ftFloat, 0}, {"Tipo", ftString, 1}})
    linhas.FieldDefs().Add(nome, tipo, tamanho);
  linhas.CreateDataSet();
  FuncaoFat::AddMenssagemSIMPLES(1000, 0, "00002", "5101", 0, linhas);
  EXPECT_EQ(linhas.RecordCount(), 2);
}

// Each check of the confirmation refuses with its message and leaves the row in entry.
TEST_P(NaturezaTest, ConfirmacaoRecusada) {
  struct Caso {
    const char* campo;  // the edit emptied, or the list left without an entry
    const char* mensagem;
  };
  const Caso casos[] = {
      {"DBEdit1", "Código da natureza não pode ser vazio."},
      {"DBEdit2", "Descrição da natureza não pode ser vazio."},
      {"CbTpBase", "Defina se a natureza é entrada ou saída."},
      {"CbDupli", "Defina se a natureza de operação irá gerar duplicata no faturamento."},
      {"CbAntecipa", "Defina o Tipo da Natureza."},
  };
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    Preenche(f, "5102");
    if (auto* lista = dynamic_cast<TDBComboBox*>(f->FindComponent(c.campo)))
      lista->Field()->Clear();
    else if (auto* tipo = dynamic_cast<TComboBox*>(f->FindComponent(c.campo)))
      tipo->SetItemIndex(-1);
    else
      Texto(f, c.campo, "  ");
    const size_t antes = driver->Shown.size();
    Clica(f, "SbConfirmar");
    EXPECT_EQ(Mensagens(antes), std::string(c.mensagem) + "\n");
    EXPECT_EQ(driver->Last().Type, mtError);
    EXPECT_TRUE(Comp<TControl>(f, "PainelConfirma")->Visible());
    Clica(f, "SbDesistir");
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NATUREZA_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "0");
}

// A stored base column of two characters shows the expense box checked; saving writes all positions.
TEST_P(NaturezaTest, BasesCurtasEAlteracao) {
  Sql("INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, TIPO, TP_BASE, DUPLI, COMP_BASE_ICMS, COMP_BASE_PICO, ALIQUOTA) "
      "VALUES ('6101', 'VENDA FORA', 'd', '2', 'N', 'SN', 'S', 12)");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(Comp<TCheckBox>(f, "CbIPIBaseICMS")->Checked());
  EXPECT_FALSE(Comp<TCheckBox>(f, "CbFreteBaseICMS")->Checked());
  EXPECT_TRUE(Comp<TCheckBox>(f, "CbSomaDespesa")->Checked());
  EXPECT_TRUE(Comp<TCheckBox>(f, "CbIPIBasePICO")->Checked());
  EXPECT_EQ(Comp<TComboBox>(f, "CbAntecipa")->Text(), "Devolução");
  Clica(f, "BtnAltera");
  EXPECT_FALSE(Comp<TControl>(f, "DBEdit1")->Enabled());
  Texto(f, "DBEdit2", "VENDA INTERESTADUAL");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, COMP_BASE_ICMS, COMP_BASE_PICO, TIPO FROM NATUREZA_001"),
            "VENDA INTERESTADUAL|SNNS|SNN|d\n");
  EXPECT_EQ(Valor("SELECT OPERACAO FROM LOG"), "Alteração");
}

// Duplicar starts a new nature with every value of the current one but the code.
TEST_P(NaturezaTest, Duplica) {
  Sql("INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, CFOP, TIPO, TP_BASE, DUPLI, COMP_BASE_ICMS, COMP_BASE_PICO, "
      "ALIQUOTA, ALIQ_PIS, CLAFIS, ATIVO, SUBST_TRIB, MENSAGEM) "
      "VALUES ('5101', 'VENDA', '5101', 'B', '1', 'S', 'NSNN', 'SSN', 18, 1.65, '01', 'S', 'S', 'MSG')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BtDuplicar");
  EXPECT_EQ(Comp<TDBEdit>(f, "DBEdit1")->Text(), "");
  Texto(f, "DBEdit1", "5910");
  Foca(f, "DBEdit2");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Mensagens(), "");
  EXPECT_EQ(Linhas("SELECT NATUREZA, DESCRICAO, CFOP, TIPO, COMP_BASE_ICMS, COMP_BASE_PICO, CAST(ALIQUOTA AS INTEGER), CLAFIS, "
                   "SUBST_TRIB, MENSAGEM FROM NATUREZA_001 ORDER BY NATUREZA"),
            Linhas("SELECT NATUREZA, DESCRICAO, CFOP, TIPO, COMP_BASE_ICMS, COMP_BASE_PICO, CAST(ALIQUOTA AS INTEGER), CLAFIS, "
                   "SUBST_TRIB, MENSAGEM FROM NATUREZA_001 WHERE NATUREZA = '5101'") +
                "5910|VENDA|5101|B|NSNN|SSN|18|01|S|MSG\n");
}

// The adjustment code: two letters and eight digits; each rule tells its own message.
TEST_P(NaturezaTest, CodigoDeAjuste) {
  const std::pair<const char*, const char*> casos[] = {
      {"SP10090718", ""},
      {"1P10090718", "Código de Ajuste nas posições 1 e 2 deve conter somente letras.\n"},
      {"SP1009071", "Código de Ajuste deve ter exatamente 10 posições.\n"},
      {"SP100907AB", "Código de Ajuste da posição 3 a 10 deve conter somente números.\n"},
  };
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Preenche(f, "5101");
  for (const auto& [codigo, mensagem] : casos) {
    SCOPED_TRACE(codigo);
    const size_t antes = driver->Shown.size();
    Texto(f, "EdtCodAjuste", codigo);
    Foca(f, "DBEdit2");
    EXPECT_EQ(Mensagens(antes), mensagem);
  }
}

// A nature of an outgoing invoice cannot be deleted; an unused one is deleted with its audit row.
TEST_P(NaturezaTest, Exclusao) {
  Sql("INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, TIPO, TP_BASE, DUPLI) VALUES ('5101', 'VENDA', 'V', '1', 'S')");
  Sql("INSERT INTO NOTA_001 (FATURA, NATUREZA) VALUES ('000001', '5101')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Mensagens(), "Natureza está sendo usada na Nota de Saída. Impossível Excluir.\n");
  Sql("DELETE FROM NOTA_001");
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Deseja eliminar este Registro?");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NATUREZA_001"), "0");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, OPERACAO FROM LOG"), "EXCLUSAO DA NATUREZA 5101|Exclusão\n");
}

// A user whose rights rows say "Não" may not include, alter, duplicate nor delete.
TEST_P(NaturezaTest, SemDireito) {
  Sql("INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, TIPO, TP_BASE, DUPLI) VALUES ('5101', 'VENDA', 'V', '1', 'S')");
  TabelasFiscais();
  TForm* f = AbreTela("modBilling", "TfmNatureza");
  ASSERT_NE(f, nullptr);
  for (const char* b : {"Btincluir", "BtnAltera", "BtDuplicar", "BtExcluir"}) {
    SCOPED_TRACE(b);
    Clica(f, b);
    EXPECT_FALSE(Comp<TControl>(f, "PainelConfirma")->Visible());
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NATUREZA_001"), "1");
  Direito("JOAO", "5101", "Sim", "Sim", "Não");
  Clica(f, "BtnAltera");
  EXPECT_TRUE(Comp<TControl>(f, "PainelConfirma")->Visible());
}

VX_DB_SERVERS(NaturezaTest);

}  // namespace
