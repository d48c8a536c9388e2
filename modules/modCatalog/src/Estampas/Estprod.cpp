#include "Estampas/Estprod.h"

#include "Funcoes/Log.h"
#include "Pesquisa.h"
#include "vcl/layout.h"
#include "vcl/dialogs.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Produtos/Consulta.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::NumeroTexto;

VX_LAYOUT(TfmEstProd,
          VX_MEMBERS(DbEstampa, EdtCodPro, EdtDescPro, edtObs, PqProduto, DBGrid1, QryEstPro, DsEstPro, BitBtn1,
                     BitBtn2, BitBtn3)
              VX_HANDLERS(FormCreate, FormClose, EdtCodProChange, PqProdutoFechaPesquisa, BitBtn1Click, BitBtn2Click,
                          BitBtn3Click))

TfmEstProd::TfmEstProd(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

String TfmEstProd::Estampa() const { return Tabela->TbEstampa->FieldByName("CODIGO")->AsString(); }

void TfmEstProd::FormCreate(TObject*) {
  Tabela->AbreTabela("TbProduto");
  DBGrid1->SetExporta(true);
  BuscaProdutos();
}

void TfmEstProd::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("TbProduto");
  Action = caFree;
}

void TfmEstProd::BuscaProdutos() {
  QryEstPro->Close();
  QryEstPro->SetDatabase(Tabela->IBDatabase);
  QryEstPro->SQL().SetText("SELECT E.PRODUTO, P.DESCRICAO, E.OBSERVACAO FROM " + Funcoes::DBLocal("EST_PROD") +
                           " E LEFT JOIN " + Funcoes::DBLocal("PRODUTO") +
                           " P ON (P.CODIGO = E.PRODUTO) WHERE E.ESTAMPA = :E ORDER BY E.PRODUTO");
  QryEstPro->ParamByName("E")->Value = Variant(Estampa());
  QryEstPro->Open();
  if (DBGrid1->Columns().Count() > 1) DBGrid1->Columns()[1]->SetWidth(250);
}

void TfmEstProd::EdtCodProChange(TObject*) {
  EdtDescPro->SetText(Descricao("PRODUTO", "DESCRICAO", "CODIGO", Trim(EdtCodPro->Text())));
}

void TfmEstProd::PqProdutoFechaPesquisa(TObject*) {
  EdtCodPro->SetText(PqProduto->RetornoPesquisa("CODIGO").AsString());
}

// A product joins the print once; the row and its audit row are one operation.
void TfmEstProd::BitBtn1Click(TObject*) {
  const String produto = EdtCodPro->Text();
  if (Trim(produto).empty()) return;
  if (QryEstPro->Locate("produto", Variant(produto))) {
    Application->MessageBox("Produto já cadastrado nesta estampa.", Caption(), MB_ICONINFORMATION);
    return;
  }
  const String estampa = Estampa();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Executa("INSERT INTO " + Funcoes::DBLocal("EST_PROD") + " (PRODUTO, ESTAMPA, OBSERVACAO) VALUES (:P, :E, :O)",
            {{"P", produto}, {"E", estampa}, {"O", edtObs->Text()}});
    Funcoes::GeraLog("CADASTRO DE ESTAMPA", "INCLUSAO DO PRODUTO " + produto + " NA ESTAMPA " + estampa,
                     Funcoes::oplInclusao, produto);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  BuscaProdutos();
  for (TEdit* e : {EdtCodPro, EdtDescPro, edtObs}) e->SetText("");
}

void TfmEstProd::BitBtn2Click(TObject*) {
  if (QryEstPro->IsEmpty()) return;
  const String produto = QryEstPro->FieldByName("PRODUTO")->AsString();
  const String estampa = Estampa();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Executa("DELETE FROM " + Funcoes::DBLocal("EST_PROD") + " WHERE PRODUTO = :P AND ESTAMPA = :E",
            {{"P", produto}, {"E", estampa}});
    Funcoes::GeraLog("CADASTRO DE ESTAMPA", "EXCLUSAO DO PRODUTO " + produto + " DA ESTAMPA " + estampa,
                     Funcoes::oplExclusao, produto);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  BuscaProdutos();
}

void TfmEstProd::BitBtn3Click(TObject*) { Close(); }
