// The collection history of a title: the first note opens a contact for the title, later notes go
// under the contact shown, notes keep what was typed, and a note written meanwhile by another user
// does not collide with this one.
#include <gtest/gtest.h>

#include "Receber.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"

using namespace vcl;

namespace {

class RecContatoMovTest : public ReceberTeste {
protected:
  void SetUp() override {
    ReceberTeste::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO MENSAGEM_001 (CODMEN, PADRAO, DESCRICAO) VALUES ('000008', '8', 'COBRANCA')");
    Titulo("100/1", "00001", 100, Dia(-5));
    f = AbreTela("modReceivables", "TfmReceber");
    ASSERT_NE(f, nullptr);
    C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "tsManutencao"));
    Escreve(f, "txtNum_Dup", "100/1");
    f->SetActiveControl(C<TWinControl>(f, "txtNum_Dup"));
    f->SetActiveControl(C<TWinControl>(f, "txtObs"));
  }
  // Opens the history of the shown title and runs the script on it.
  void Historico(std::function<void(TForm&)> script) {
    driver->AnswerModal([script](TCustomForm& d) { script(static_cast<TForm&>(d)); });
    Clica(f, "BtHistorico");
    Application->ProcessMessages();
  }
  TForm* f = nullptr;
};

TEST_P(RecContatoMovTest, NotasDoTitulo) {
  Historico([&](TForm& d) {
    EXPECT_EQ(d.Caption(), "Histórico de Títulos ");
    EXPECT_TRUE(C<TDataSet>(&d, "qryHistorico")->IsEmpty());
    EXPECT_FALSE(C(&d, "btnConfirmar")->Enabled());
    Escreve(&d, "mmObs", "CLIENTE PROMETEU PAGAR NA 6ª; FALAR C/ D'ÁVILA");
    EXPECT_TRUE(C(&d, "btnConfirmar")->Enabled());
    Clica(&d, "btnConfirmar");
  });
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  const std::string contato = Valor("SELECT NUMERO FROM CONTATO_MOV_001");
  EXPECT_EQ(Linhas("SELECT CODCLI, DATA, TIPO, USUARIO, OBSERVACAO, MOTIVO, TP_CONTATO, ASSUNTO, DT_CONCLUSAO, "
                   "USUARIO_DEST, DOCTO FROM CONTATO_MOV_001"),
            "00001|" + DiaBr(0) + "|0|MASTER|CLIENTE PROMETEU PAGAR NA 6ª; FALAR C/ D'ÁVILA|000008|F|COBRANÇA DUPLICATA "
            "100/1|" + DiaBr(0) + "|MASTER|100/1\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, ORDEM, DATA, DT_RETORNO, USUARIO, DESCRICAO FROM CONTATO_ITEM_001"),
            contato + "|1|" + DiaBr(0) + "|" + DiaBr(0) + "|MASTER|CLIENTE PROMETEU PAGAR NA 6ª; FALAR C/ D'ÁVILA\n");

  // A contact of the same title made elsewhere shows too; the next note goes under the newest row's
  // contact, after the note another user wrote while this one was being typed.
  Sql("INSERT INTO CONTATO_MOV_001 (NUMERO, CODCLI, DOCTO, DATA) VALUES ('900001', '00001', '100/1', '" + Dia(-30) +
      "')");
  Sql("INSERT INTO CONTATO_ITEM_001 (NUMERO, ORDEM, DATA, USUARIO, DESCRICAO) VALUES ('900001', 1, '" + Dia(-30) +
      "', 'JOAO', 'ANTIGA')");
  Historico([&](TForm& d) {
    auto* h = C<TDataSet>(&d, "qryHistorico");
    EXPECT_EQ(h->RecordCount(), 2);
    EXPECT_EQ(h->FieldByName("NUMERO")->AsString(), contato);  // the newest row
    Sql("INSERT INTO CONTATO_ITEM_001 (NUMERO, ORDEM, DATA, USUARIO, DESCRICAO) VALUES ('" + contato + "', 2, '" +
        Dia(0) + "', 'MARIA', 'DE OUTRO USUARIO')");
    Escreve(&d, "mmObs", "SEGUNDA NOTA");
    Clica(&d, "btnConfirmar");
    EXPECT_EQ(d.ModalResult(), mrOk) << Ultima();
  });
  EXPECT_EQ(Linhas("SELECT ORDEM, USUARIO, DESCRICAO FROM CONTATO_ITEM_001 WHERE NUMERO = '" + contato +
                   "' ORDER BY ORDEM"),
            "1|MASTER|CLIENTE PROMETEU PAGAR NA 6ª; FALAR C/ D'ÁVILA\n2|MARIA|DE OUTRO USUARIO\n3|MASTER|SEGUNDA NOTA\n");
  EXPECT_EQ(Conta("CONTATO_MOV_001"), 2);
  // Closing without a note writes nothing.
  Historico([&](TForm& d) { Clica(&d, "btnFechar"); });
  EXPECT_EQ(Conta("CONTATO_ITEM_001"), 4);
}

VX_DB_SERVERS(RecContatoMovTest);

}  // namespace
