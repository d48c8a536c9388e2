#include "Fichas/Contramostra.h"

#include "Fichas/Amostras.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Fichas;

VX_LAYOUT(TFmContrAmostra,
          VX_MEMBERS(PageControl1, TabSheet1, TabSheet2, EdtCodSet, EdtDescSetor, EdtCodPro, EdtDescPro, EdtCodCol,
                     EdtDescCol, EdtCodCli, EdtDescCodCli, DtInicio, DtFim, RgVizual, BitBtn1, BitBtn2, BitBtn7,
                     BitBtn5, DBGrid1, DBGrid2, PainelDados, PainelControle, PainelConfirma, EdtMCodPro, EdtMData,
                     EdtMObs, EdtMCodSet, EdtQtde, EdtMCodCli, EdtMDescPro, EdtMDescSet, EdtMDescCodCli, btnincluir,
                     BtnAltera, BtExcluir, SbConsulta, BtSaida, SbConfirmar, SbDesistir, PqSetor, PqProduto, PqColecao,
                     pqCodCli, PqMProduto, PqMSetor, pqMCodcli, PqConsulta, TbPCP_Mov, QryConsulta, prReport,
                     prTxReport)
              VX_HANDLERS(FormCreate, FormClose, btnincluirClick, BtnAlteraClick, BtExcluirClick, SbConfirmarClick,
                          SbDesistirClick, SbConsultaClick, PqConsultaFechaPesquisa, BitBtn1Click, DBGrid1DblClick,
                          BitBtn5Click, BitBtn2Click, BitBtn3Click, BtSaidaClick, DBGrid1DrawColumnCell, DBGrid1KeyDown,
                          DBGrid2KeyDown, EdtCodProChange, EdtMCodProChange, EdtCodSetChange, EdtMCodSetChange,
                          EdtCodCliChange, EdtMCodCliChange, EdtCodColChange, PqProdutoFechaPesquisa,
                          PqSetorFechaPesquisa, PqColecaoFechaPesquisa, pqCodCliFechaPesquisa, PqMProdutoFechaPesquisa,
                          PqMSetorFechaPesquisa, pqMCodcliFechaPesquisa))

namespace {
String Campo(TDataSet* d, const char* nome) { return Trim(d->FieldByName(nome)->AsString()); }
String Descricao(const char* raiz, const char* coluna, const char* chave, const String& codigo) {
  return Primeiro(String("SELECT ") + coluna + " FROM " + Funcoes::DBLocal(raiz) + " WHERE " + chave + " = :C",
                  {{"C", Trim(codigo)}});
}
// The description of the code typed in the edit (the sender); none while the layout loads or the
// screen is freed.
void Descreve(TObject* edit, TEdit* descricao, const char* raiz, const char* coluna, const char* chave) {
  auto* e = dynamic_cast<TCustomEdit*>(edit);
  if (e && descricao) descricao->SetText(Descricao(raiz, coluna, chave, e->Text()));
}
void Edita(TDataSet* d) {
  if (d->State() != dsEdit && d->State() != dsInsert) d->Edit();
}
}  // namespace

TFmContrAmostra::TFmContrAmostra(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

// The data-bound edits change once more while they are freed, after the descriptions.
TFmContrAmostra::~TFmContrAmostra() {
  EdtDescSetor = EdtDescPro = EdtDescCol = EdtDescCodCli = nullptr;
  EdtMDescPro = EdtMDescSet = EdtMDescCodCli = nullptr;
}

int TFmContrAmostra::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TFmContrAmostra::FormCreate(TObject*) {
  auto& m = TbPCP_Mov->FieldDefs();
  m.Add("CODIGO", ftString, 15);
  m.Add("SETOR", ftString, 3);
  m.Add("DT_INICIO", ftDate);
  m.Add("DT_FIM", ftDate);
  m.Add("SITUACAO", ftString, 1);
  m.Add("USUARIO", ftString, 30);
  m.Add("QTDE", ftFloat);
  m.Add("OBS", ftString, 50);
  m.Add("CODCLI", ftString, 5);
  TbPCP_Mov->CreateDataSet();
  CarregaAmostras();
  auto& c = QryConsulta->FieldDefs();
  c.Add("Sel", ftString, 1);
  c.Add("Codigo", ftString, 15);
  c.Add("Descricao", ftString, 100);
  c.Add("Setor", ftString, 3);
  c.Add("OBS", ftString, 100);
  c.Add("DescSetor", ftString, 30);
  c.Add("Ordem", ftInteger);
  c.Add("DT_Inicio", ftDate);
  c.Add("Usuario", ftString, 30);
  c.Add("Codcli", ftString, 5);
  c.Add("Nome", ftString, 80);
  c.Add("DT_Fim", ftDate);
  c.Add("Situacao", ftString, 1);
  c.Add("Dias", ftFloat);
  c.Add("Data_Cad", ftDate);
  c.Add("DT_Producao", ftDate);
  c.Add("DT_Entrega", ftDate);
  c.Add("Qtde", ftFloat);
  c.Add("Colecao", ftString, 4);
  c.Add("Desc_Colecao", ftString, 50);
  c.Add("Cliente", ftString, 5);
  c.Add("Nome_Cliente", ftString, 80);
  QryConsulta->CreateDataSet();
  DtInicio->SetText("01/01/2000");
  DtFim->SetText("01/01/2050");
  PageControl1->SetActivePage(TabSheet2);
}

void TFmContrAmostra::FormClose(TObject*, TCloseAction& Action) {
  if (TVXTable* setores = Tabela ? Tabela->TabelaPorNome("tbCadFluxo") : nullptr) setores->SetFiltered(false);
  Action = caFree;
}

void TFmContrAmostra::BitBtn3Click(TObject*) { Close(); }
void TFmContrAmostra::BtSaidaClick(TObject*) { Close(); }

// The sample rows of PCP_MOV, read again.
void TFmContrAmostra::CarregaAmostras() {
  TbPCP_Mov->EmptyDataSet();
  for (auto& a : LeAmostras())
    TbPCP_Mov->AppendRecordValues(
        {a.Codigo, a.Setor, a.DtInicio, a.DtFim, a.Situacao, a.Usuario, a.Qtde, a.Obs, a.Codcli});
  TbPCP_Mov->First();
}

void TFmContrAmostra::Localiza(const String& codigo, const String& setor) {
  for (TbPCP_Mov->First(); !TbPCP_Mov->Eof(); TbPCP_Mov->Next())
    if (Campo(TbPCP_Mov, "CODIGO") == codigo && Campo(TbPCP_Mov, "SETOR") == setor) return;
  TbPCP_Mov->First();
}

Amostra TFmContrAmostra::AmostraAtual() {
  Amostra a;
  a.Codigo = Campo(TbPCP_Mov, "CODIGO");
  a.Setor = Campo(TbPCP_Mov, "SETOR");
  a.DtInicio = TbPCP_Mov->FieldByName("DT_INICIO")->Value();
  a.DtFim = TbPCP_Mov->FieldByName("DT_FIM")->Value();
  a.Situacao = Campo(TbPCP_Mov, "SITUACAO");
  a.Usuario = Campo(TbPCP_Mov, "USUARIO");
  a.Qtde = TbPCP_Mov->FieldByName("QTDE")->AsFloat();
  a.Obs = Campo(TbPCP_Mov, "OBS");
  a.Codcli = Campo(TbPCP_Mov, "CODCLI");
  a.Lida = {a.Codigo, a.Setor, a.DtInicio, a.DtFim, a.Situacao, a.Usuario, a.Qtde, a.Obs, a.Codcli};
  return a;
}

void TFmContrAmostra::Bar_Confirma(bool editando) {
  PainelDados->SetEnabled(editando);
  PainelConfirma->SetVisible(editando);
  PainelControle->SetVisible(!editando);
  DBGrid2->SetEnabled(!editando);
}

void TFmContrAmostra::btnincluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  alterando_ = false;
  TbPCP_Mov->Append();
  TbPCP_Mov->FieldByName("DT_INICIO")->SetAsDateTime(Date());
  Bar_Confirma(true);
  if (EdtMCodPro->CanFocus()) EdtMCodPro->SetFocus();
}

void TFmContrAmostra::BtnAlteraClick(TObject*) {
  if (TbPCP_Mov->IsEmpty() || !Funcoes::Acessa(ClassName(), 'A', "0")) return;
  antiga_ = AmostraAtual();
  alterando_ = true;
  TbPCP_Mov->Edit();
  Bar_Confirma(true);
}

void TFmContrAmostra::SbConfirmarClick(TObject*) {
  if (EdtMCodPro->Focused()) EdtMCodPro->DoExit();  // the typed text reaches the row
  const Amostra a = AmostraAtual();
  if (a.Codigo.empty()) {
    Mensagem("Produto Inválido", MB_OK | MB_ICONINFORMATION);
    if (EdtMCodPro->CanFocus()) EdtMCodPro->SetFocus();
    return;
  }
  if (!TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("CADFLUXO") + " WHERE CODIGO = :C", {{"C", a.Setor}})) {
    Mensagem("Setor Inválido", MB_OK | MB_ICONINFORMATION);
    if (EdtMCodSet->CanFocus()) EdtMCodSet->SetFocus();
    return;
  }
  try {
    GravaAmostra(a, alterando_ ? &antiga_ : nullptr);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);  // still editing, nothing stored
    return;
  }
  TbPCP_Mov->FieldByName("SITUACAO")->SetAsString("A");
  TbPCP_Mov->Post();
  Bar_Confirma(false);
}

void TFmContrAmostra::SbDesistirClick(TObject*) {
  TbPCP_Mov->Cancel();
  Bar_Confirma(false);
}

void TFmContrAmostra::BtExcluirClick(TObject*) {
  if (TbPCP_Mov->IsEmpty() || !Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (Mensagem("Deseja eliminar este Registro?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  try {
    ExcluiAmostra(AmostraAtual());
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    return;
  }
  TbPCP_Mov->Delete();
}

void TFmContrAmostra::SbConsultaClick(TObject*) { PqConsulta->AbrePesquisa(); }

void TFmContrAmostra::PqConsultaFechaPesquisa(TObject*) {
  Localiza(Trim(PqConsulta->RetornoPesquisa("CODIGO").AsString()),
           Trim(PqConsulta->RetornoPesquisa("SETOR").AsString()));
}

void TFmContrAmostra::BitBtn1Click(TObject*) {
  Funcoes::Ocupado(true, this);
  try {
    FiltroAmostras filtro;
    filtro.Setor = Trim(EdtCodSet->Text());
    filtro.Produto = Trim(EdtCodPro->Text());
    filtro.Colecao = Trim(EdtCodCol->Text());
    filtro.Cliente = Trim(EdtCodCli->Text());
    filtro.De = DtInicio->Date();
    filtro.Ate = DtFim->Date();
    filtro.Situacao = RgVizual->ItemIndex();
    const Linhas linhas = ConsultaAmostras(filtro);
    QryConsulta->EmptyDataSet();
    QryConsulta->DisableControls();
    for (auto& l : linhas) QryConsulta->AppendRecordValues(TRecordValues(l.begin(), l.end()));
    QryConsulta->EnableControls();
    QryConsulta->First();
  } catch (...) {
    Funcoes::Ocupado(false, this);
    throw;
  }
  Funcoes::Ocupado(false, this);
}

void TFmContrAmostra::DBGrid1DblClick(TObject*) {
  if (QryConsulta->IsEmpty()) return;
  PageControl1->SetActivePage(TabSheet2);
  Localiza(Campo(QryConsulta, "Codigo"), Campo(QryConsulta, "Setor"));
}

void TFmContrAmostra::BitBtn5Click(TObject*) {
  if (QryConsulta->IsEmpty()) return;
  if (QryConsulta->State() == dsEdit) QryConsulta->Post();
  const int atual = QryConsulta->RecNo();
  std::vector<std::pair<String, String>> setores;
  bool finalizado = false;
  QryConsulta->DisableControls();
  for (QryConsulta->First(); !QryConsulta->Eof(); QryConsulta->Next())
    if (Campo(QryConsulta, "Sel") == "S") {
      if (Campo(QryConsulta, "Situacao") != "A") {
        finalizado = true;
        break;
      }
      setores.push_back({Campo(QryConsulta, "Codigo"), Campo(QryConsulta, "Setor")});
    }
  QryConsulta->SetRecNo(atual);
  QryConsulta->EnableControls();
  if (!finalizado && setores.empty()) {  // nothing ticked: the current row
    if (Campo(QryConsulta, "Situacao") != "A")
      finalizado = true;
    else
      setores.push_back({Campo(QryConsulta, "Codigo"), Campo(QryConsulta, "Setor")});
  }
  if (finalizado) {
    Mensagem("Setor já finalizado.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  String texto = DateToStr(Date());
  TDateTime data = 0;
  for (;;) {
    if (!Funcoes::InputBoxData("Baixa de Setor", "Digite a Data da Baixa", texto)) return;
    if (TryStrToDate(Trim(texto), data)) break;
    Mensagem("Data Inválida. Digite novamente.", MB_OK | MB_ICONINFORMATION);
  }
  try {
    FinalizaSetores(setores, data, Funcoes::vUsuario);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    return;
  }
  CarregaAmostras();
  BitBtn1Click(BitBtn1);
  if (atual >= 1 && atual <= QryConsulta->RecordCount()) QryConsulta->SetRecNo(atual);
}

void TFmContrAmostra::BitBtn2Click(TObject*) {
  prReport->AddDataSet("QryConsulta", QryConsulta);
  prTxReport->AddDataSet("QryConsulta", QryConsulta);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPCPMov", this, "", true, true, "", "", false, false, false);
}

void TFmContrAmostra::DBGrid1DrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  DBGrid1->CellFont().SetColor(Campo(QryConsulta, "Situacao") == "A" ? clRed : clGreen);
}

void TFmContrAmostra::DBGrid1KeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key == VK_DELETE && Shift.Contains(ssCtrl)) Key = 0;
}
void TFmContrAmostra::DBGrid2KeyDown(TObject* s, Word& Key, TShiftState Shift) { DBGrid1KeyDown(s, Key, Shift); }

void TFmContrAmostra::EdtCodProChange(TObject* Sender) {
  Descreve(Sender, EdtDescPro, "PRODUTO", "DESCRICAO", "CODIGO");
}
void TFmContrAmostra::EdtMCodProChange(TObject* Sender) {
  Descreve(Sender, EdtMDescPro, "PRODUTO", "DESCRICAO", "CODIGO");
}
void TFmContrAmostra::EdtCodSetChange(TObject* Sender) {
  Descreve(Sender, EdtDescSetor, "CADFLUXO", "DESCRICAO", "CODIGO");
}
void TFmContrAmostra::EdtMCodSetChange(TObject* Sender) {
  Descreve(Sender, EdtMDescSet, "CADFLUXO", "DESCRICAO", "CODIGO");
}
void TFmContrAmostra::EdtCodCliChange(TObject* Sender) {
  Descreve(Sender, EdtDescCodCli, "ENTIDADE", "NOME", "CODCLI");
}
void TFmContrAmostra::EdtMCodCliChange(TObject* Sender) {
  Descreve(Sender, EdtMDescCodCli, "ENTIDADE", "NOME", "CODCLI");
}
void TFmContrAmostra::EdtCodColChange(TObject* Sender) {
  Descreve(Sender, EdtDescCol, "COLECAO", "DESCRICAO", "CODIGO");
}

void TFmContrAmostra::PqProdutoFechaPesquisa(TObject*) {
  EdtCodPro->SetText(Trim(PqProduto->RetornoPesquisa("CODIGO").AsString()));
}
void TFmContrAmostra::PqSetorFechaPesquisa(TObject*) {
  EdtCodSet->SetText(Trim(PqSetor->RetornoPesquisa("CODIGO").AsString()));
}
void TFmContrAmostra::PqColecaoFechaPesquisa(TObject*) {
  EdtCodCol->SetText(Trim(PqColecao->RetornoPesquisa("CODIGO").AsString()));
}
void TFmContrAmostra::pqCodCliFechaPesquisa(TObject*) {
  EdtCodCli->SetText(Trim(pqCodCli->RetornoPesquisa("CODCLI").AsString()));
}
void TFmContrAmostra::PqMProdutoFechaPesquisa(TObject*) {
  Edita(TbPCP_Mov);
  TbPCP_Mov->FieldByName("CODIGO")->SetAsString(Trim(PqMProduto->RetornoPesquisa("CODIGO").AsString()));
}
void TFmContrAmostra::PqMSetorFechaPesquisa(TObject*) {
  Edita(TbPCP_Mov);
  TbPCP_Mov->FieldByName("SETOR")->SetAsString(Trim(PqMSetor->RetornoPesquisa("CODIGO").AsString()));
}
void TFmContrAmostra::pqMCodcliFechaPesquisa(TObject*) {
  Edita(TbPCP_Mov);
  TbPCP_Mov->FieldByName("CODCLI")->SetAsString(Trim(pqMCodcli->RetornoPesquisa("CODCLI").AsString()));
}
