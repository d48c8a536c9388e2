#include "Estampas/Quadro.h"

#include <algorithm>
#include <filesystem>

#include "Estampas/Imagem.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::NumeroTexto;

namespace {

const TCadastroMembro kQuadro{
    .Tabela = "TbQuadro",
    .Ordem = "CODIGO",
    .Raiz = "QUADRO",
    .Chave = "CODIGO",
    .EdChave = "EdtCodigo",
    .EdAlterar = "EdtDescricao",
    .GradeIncluir = true,
    .Proximo = 5,
    .Duplicada = "Código já existente.",
    .TituloExclusao = "Eliminação de Registro",
    .NaoPadrao = false,
    .Relatorio = "WCadQuadro",
};

String Nome(const String& codcli) { return Descricao("ENTIDADE", "NOME", "CODCLI", codcli); }

}  // namespace

VX_LAYOUT_INHERITED(
    TfmQuadro, TfmCadastro,
    VX_MEMBERS(PageControl1, TabSheet1, TabSheet2, EdtCodigo, EdtDescricao, DbDTEmissao, EdtEstampa, EdtCodPort,
               EdtCodFor, DBEdit1, EdtTam, DBEdit2, DBEdtCustoFotolito, DBEdtCustoArte, EdtFotolito, DBCheckBox1,
               DBComboBox1, DBMemo1, EdtDesEst, EdtNomePort, EdtNomFor, EdtConsumo, PqEst, PqPort, PqFornec, Image1,
               sbSalvarImagem, TbFoto, qryImprimeQuadro, dtInicial, dtFinal, edtCodigoC, edtEstampaC, edtDesEstampaC,
               edtFornecC, edtNomeFornecC, edtPortC, edtNomePortC, edtDescricaoC, edtFotolitoC, PqEstC, PqFornecC,
               PqPortC, RgSituacao, RgOrdem, rgImpressao, cbTipoQuadro, btnExecuta, btnLimpar, btnImprimeListagem,
               qryRelatorio, dsRelatorio, dbgRelatorio, PopupMenu1, AtualizarConsumo1)
        VX_HANDLERS(FormCloseQuadro, EdtCodigoChange, EdtEstampaChange, EdtEstampaExit, EdtCodForChange, EdtCodForExit,
                    EdtCodPortChange, EdtCodPortExit, EdtConsumoExit, PqEstFechaPesquisa, PqFornecFechaPesquisa,
                    PqPortFechaPesquisa, SbConsultaAcessoClick, sbSalvarImagemClick, btnImprimirClick,
                    btnExecutaClick, btnLimparClick, btnImprimeListagemClick, qryRelatorioAfterScroll,
                    dbgRelatorioDblClick, dtInicialEnter, dtFinalEnter, edtEstampaCChange, edtFornecCChange,
                    edtPortCChange, PqEstCFechaPesquisa, PqFornecCFechaPesquisa, PqPortCFechaPesquisa,
                    AtualizarConsumo1Click))

// The frame's data panel, grid and bars make the page "Manutenção".
TfmQuadro::TfmQuadro(TComponent* AOwner) : TfmCadastro(AOwner, kQuadro) {
  LoadLayout(this);
  for (TControl* c : std::initializer_list<TControl*>{PainelDados, PainelConfirma, PainelControle, DBGrid1})
    c->SetParent(TabSheet2);
  PageControl1->SetActivePage(TabSheet2);
}

void TfmQuadro::MostraRegistro() {
  Tabela->AbreTabela("TbEstampa");
  Tabela->AbreTabela("TbEntidade");
  TbFoto->FieldDefs().Clear();
  TbFoto->FieldDefs().Add("Foto", ftBlob, 0);
  TbFoto->CreateDataSet();
  qryImprimeQuadro->SetDatabase(Tabela->IBDatabase);
  qryRelatorio->SetDatabase(Tabela->IBDatabase);
  dtInicial->SetText("01/01/1900");
  dtFinal->SetText("31/12/2050");
  btnImprimeListagem->SetEnabled(false);
  EdtCodigoChange(nullptr);
  EdtEstampaChange(nullptr);
  EdtCodForChange(nullptr);
  EdtCodPortChange(nullptr);
}

void TfmQuadro::FormCloseQuadro(TObject* Sender, TCloseAction& Action) {
  qryRelatorio->Close();
  if (Dados()) {
    Tabela->FechaTabela("TbEstampa");
    Tabela->FechaTabela("TbEntidade");
  }
  FormClose(Sender, Action);
}

void TfmQuadro::Campo(const char* nome, const String& valor) {
  if (EmEntrada()) Dados()->FieldByName(nome)->SetAsString(valor);
}

void TfmQuadro::NovoRegistro() {
  Dados()->FieldByName("ATIVO")->SetAsString("S");
  Dados()->FieldByName("DATA")->SetAsDateTime(Date());
}

void TfmQuadro::EdtCodigoChange(TObject*) {
  if (!Dados()) return;
  Estampas::MostraImagem(Image1, Dados()->FieldByName("CODIGO")->AsString(), Funcoes::tpQuadro);
  EdtConsumo->SetText(FormatFloat("0.000", Dados()->FieldByName("CONSUMO")->AsFloat()));
}

void TfmQuadro::EdtEstampaChange(TObject*) {
  if (Dados()) EdtDesEst->SetText(Descricao("ESTAMPA", "DESCRICAO", "CODIGO", Trim(EdtEstampa->Text())));
}
void TfmQuadro::EdtCodForChange(TObject*) {
  if (Dados()) EdtNomFor->SetText(Nome(Trim(EdtCodFor->Text())));
}
void TfmQuadro::EdtCodPortChange(TObject*) {
  if (Dados()) EdtNomePort->SetText(Nome(Trim(EdtCodPort->Text())));
}

void TfmQuadro::EdtEstampaExit(TObject*) {
  if (!Dados() || !EmEntrada()) return;
  const String estampa = Trim(EdtEstampa->Text());
  if (estampa.empty()) {
    PqEst->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("ESTAMPA", "CODIGO", estampa)) {
    Mensagem("Estampa não encontrada.", MB_ICONINFORMATION);
    Foca("EdtEstampa");
  }
}

void TfmQuadro::EdtCodForExit(TObject*) {
  if (!Dados() || !EmEntrada()) return;
  const String fornecedor = Trim(EdtCodFor->Text());
  if (fornecedor.empty()) {
    PqFornec->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("ENTIDADE", "CODCLI", fornecedor)) {
    Mensagem("Fornecedor não encontrado.", MB_ICONINFORMATION);
    Foca("EdtCodFor");
  }
}

void TfmQuadro::EdtCodPortExit(TObject*) {
  if (Dados() && EmEntrada() && Trim(EdtCodPort->Text()).empty()) PqPort->AbrePesquisa();
}

void TfmQuadro::EdtConsumoExit(TObject*) {
  if (Dados() && EmEntrada()) Dados()->FieldByName("CONSUMO")->SetAsFloat(NumeroTexto(EdtConsumo->Text()));
}

void TfmQuadro::PqEstFechaPesquisa(TObject*) { Campo("ESTAMPA", PqEst->RetornoPesquisa("CODIGO").AsString()); }
void TfmQuadro::PqFornecFechaPesquisa(TObject*) { Campo("CODCLI", PqFornec->RetornoPesquisa("CODCLI").AsString()); }
void TfmQuadro::PqPortFechaPesquisa(TObject*) { Campo("PORTADOR", PqPort->RetornoPesquisa("CODCLI").AsString()); }

bool TfmQuadro::Valida() {
  if (Trim(Dados()->FieldByName("DESCRICAO")->AsString()).empty()) {
    Mensagem("Descrição é obrigatório.", MB_ICONINFORMATION);
    Foca("EdtDescricao");
    return false;
  }
  Dados()->FieldByName("CONSUMO")->SetAsFloat(NumeroTexto(EdtConsumo->Text()));
  return true;
}

// The row and its audit row, logged as an alteration whether it was included or altered.
void TfmQuadro::Grava(bool) {
  const String codigo = Dados()->FieldByName("CODIGO")->AsString();
  Funcoes::GeraLog("QUADRO",
                   "INCLUSAO/ALTERACAO QUADRO: " + codigo + " ESTAMPA: " + Dados()->FieldByName("ESTAMPA")->AsString() +
                       ".",
                   Funcoes::oplAlteracao, codigo);
  Dados()->Post();
}

void TfmQuadro::SbConsultaAcessoClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'C', "0")) return;
  PqPesquisa->AbrePesquisa();
}

void TfmQuadro::sbSalvarImagemClick(TObject*) {
  Estampas::EscolheImagem(this, Image1, Dados()->FieldByName("CODIGO")->AsString(), Funcoes::tpQuadro);
}

// One frame with its print, its supplier and its picture.
void TfmQuadro::btnImprimirClick(TObject*) {
  const String codigo = Dados()->FieldByName("CODIGO")->AsString();
  String foto;
  try {
    foto = Funcoes::BuscaArquivo(codigo, "", Funcoes::tpQuadro);
  } catch (const std::exception&) {
  }
  TbFoto->EmptyDataSet();
  TbFoto->Append();
  if (!foto.empty() && std::filesystem::exists(std::string(foto)))
    TbFoto->FieldByName("Foto")->SetAsString(ReadFileBytes(foto));
  TbFoto->Post();
  qryImprimeQuadro->Close();
  qryImprimeQuadro->SQL().SetText(
      "SELECT Q.CODCLI, Q.CODIGO, Q.DESCRICAO, Q.ESTAMPA, Q.FOTOLITO, Q.OBS, Q.TAMANHO, Q.ATIVO, Q.DATA, "
      "E.DESCRICAO AS NOMEESTAMPA, FORNECEDOR.NOME, CAST(:FOTO AS VARCHAR(250)) AS FOTO FROM " +
      Funcoes::DBLocal("QUADRO") + " Q INNER JOIN " + Funcoes::DBLocal("ESTAMPA") +
      " E ON (E.CODIGO = Q.ESTAMPA) INNER JOIN " + Funcoes::DBLocal("ENTIDADE") +
      " FORNECEDOR ON (FORNECEDOR.CODCLI = Q.CODCLI) WHERE Q.CODIGO = :C");
  qryImprimeQuadro->ParamByName("FOTO")->Value = Variant(foto);
  qryImprimeQuadro->ParamByName("C")->Value = Variant(codigo);
  qryImprimeQuadro->Open();
  prReport->AddDataSet("qryImprimeQuadro", qryImprimeQuadro);
  prReport->AddDataSet("TbFoto", TbFoto);
  Funcoes::Chama_RelatorioWin(prReport, "WCadQuadro", true, this, "", false, "", false, false, false, false);
}

void TfmQuadro::btnExecutaClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  struct Fecha {
    ~Fecha() { Funcoes::Ocupado(false); }
  } fecha;
  Parametros p{{"DE", Variant::FromDate(dtInicial->Date())}, {"ATE", Variant::FromDate(dtFinal->Date())}};
  String sql =
      "SELECT Q.CODIGO, Q.DESCRICAO, Q.ESTAMPA, Q.FOTOLITO, Q.LOCAL, Q.OBS, Q.TAMANHO, Q.ATIVO, Q.DATA, "
      "E.DESCRICAO AS NOMEESTAMPA, Q.ESPESSURA, Q.CODCLI, FORNECEDOR.NOME, Q.CONSUMO FROM " +
      Funcoes::DBLocal("QUADRO") + " Q LEFT JOIN " + Funcoes::DBLocal("ESTAMPA") +
      " E ON (E.CODIGO = Q.ESTAMPA) LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") +
      " FORNECEDOR ON (FORNECEDOR.CODCLI = Q.CODCLI) WHERE Q.DATA >= :DE AND Q.DATA <= :ATE";
  auto igual = [&](const char* coluna, TEdit* edit) {
    const String v = Trim(edit->Text());
    if (v.empty()) return;
    const String nome = "P" + std::to_string(p.size());
    sql += String(" AND Q.") + coluna + " = :" + nome;
    p.push_back({nome, Variant(v)});
  };
  igual("CODIGO", edtCodigoC);
  igual("ESTAMPA", edtEstampaC);
  igual("CODCLI", edtFornecC);
  igual("PORTADOR", edtPortC);
  if (!Trim(edtDescricaoC->Text()).empty()) {
    sql += " AND Q.DESCRICAO LIKE :DESCR";
    p.push_back({"DESCR", Variant("%" + Trim(edtDescricaoC->Text()) + "%")});
  }
  igual("FOTOLITO", edtFotolitoC);
  if (RgSituacao->ItemIndex() == 1) sql += " AND Q.ATIVO = 'S'";
  if (RgSituacao->ItemIndex() == 2) sql += " AND Q.ATIVO = 'N'";
  if (cbTipoQuadro->ItemIndex() > 0) {
    sql += " AND Q.TIPO = :TIPO";
    p.push_back({"TIPO", Variant(cbTipoQuadro->Text())});
  }
  static const char* const kOrdem[] = {"Q.CODIGO", "Q.CODCLI, Q.CODIGO", "Q.ESTAMPA, Q.CODIGO",
                                       "Q.DESCRICAO, Q.ESTAMPA"};
  sql += String(" ORDER BY ") + kOrdem[std::clamp(RgOrdem->ItemIndex(), 0, 3)];
  qryRelatorio->Close();
  qryRelatorio->SQL().SetText(sql);
  for (auto& [nome, valor] : p) qryRelatorio->ParamByName(nome)->Value = valor;
  qryRelatorio->Open();
  btnImprimeListagem->SetEnabled(!qryRelatorio->IsEmpty());
}

// The result moves the register only while browsing: a frame under entry is neither posted nor lost.
void TfmQuadro::qryRelatorioAfterScroll(TDataSet*) {
  if (qryRelatorio->Active() && !qryRelatorio->IsEmpty() && !EmEntrada())
    Dados()->Locate("CODIGO", Variant(qryRelatorio->FieldByName("CODIGO")->AsString()));
}

void TfmQuadro::dbgRelatorioDblClick(TObject*) { PageControl1->SetActivePage(TabSheet2); }

void TfmQuadro::btnLimparClick(TObject*) {
  qryRelatorio->Close();
  if (!EmEntrada()) Dados()->First();
  btnImprimeListagem->SetEnabled(false);
}

void TfmQuadro::btnImprimeListagemClick(TObject*) {
  prReport->AddDataSet("qryRelatorio", qryRelatorio);
  Funcoes::Chama_RelatorioWin(prReport, rgImpressao->ItemIndex() == 1 ? "WListQuadroR" : "WListQuadro", true, this,
                              "", false, "", false, false, false, false);
}

void TfmQuadro::dtInicialEnter(TObject*) { dtInicial->SetDate(Date()); }
void TfmQuadro::dtFinalEnter(TObject*) { dtFinal->SetText(dtInicial->Text()); }

void TfmQuadro::edtEstampaCChange(TObject*) {
  edtDesEstampaC->SetText(Descricao("ESTAMPA", "DESCRICAO", "CODIGO", Trim(edtEstampaC->Text())));
}
void TfmQuadro::edtFornecCChange(TObject*) { edtNomeFornecC->SetText(Nome(Trim(edtFornecC->Text()))); }
void TfmQuadro::edtPortCChange(TObject*) { edtNomePortC->SetText(Nome(Trim(edtPortC->Text()))); }
void TfmQuadro::PqEstCFechaPesquisa(TObject*) { edtEstampaC->SetText(PqEstC->RetornoPesquisa("CODIGO").AsString()); }
void TfmQuadro::PqFornecCFechaPesquisa(TObject*) {
  edtFornecC->SetText(PqFornecC->RetornoPesquisa("CODCLI").AsString());
}
void TfmQuadro::PqPortCFechaPesquisa(TObject*) { edtPortC->SetText(PqPortC->RetornoPesquisa("CODCLI").AsString()); }

// The frame's consumption goes to every product print layer that uses the frame, in one operation.
void TfmQuadro::AtualizarConsumo1Click(TObject*) {
  if (!qryRelatorio->Active() || qryRelatorio->IsEmpty()) return;
  const String codigo = qryRelatorio->FieldByName("CODIGO")->AsString();
  const double consumo = qryRelatorio->FieldByName("CONSUMO")->AsFloat();
  if (consumo <= 0) {
    Mensagem("Consumo zerado. Impossível continuar.", MB_ICONINFORMATION);
    return;
  }
  if (Mensagem("Deseja atualizar o consumo desse quadro em todas as estampas?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Executa("UPDATE " + Funcoes::DBLocal("EST_QUADRO") + " SET CONSUMO = :V WHERE QUADRO = :Q",
            {{"V", Variant(consumo)}, {"Q", codigo}});
    Funcoes::GeraLog("QUADRO",
                     "ATUALIZADO CONSUMO DO QUADRO: " + codigo + " CONSUMO: " + Funcoes::PermanecePonto(consumo) + ".",
                     Funcoes::oplAlteracao, codigo);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}
