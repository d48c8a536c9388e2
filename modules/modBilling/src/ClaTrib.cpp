#include "ClaTrib.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "VXDBGrid.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

namespace {

const TCadastroMembro kClaTrib{
    .Tabela = "tbTabTri",
    .Raiz = "TABTRI",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .Duplicada = "",
    .PrendeChaveVazia = false,
    .Relatorio = "WCadClaFis",
};

const char* const kTela = "CADASTRO DE CST";

// The nature typed or picked in a list: its description and ICMS rate; false when NATUREZA lacks it.
bool LeNatureza(const String& codigo, String& descricao, double& aliquota) {
  const auto l = Abre("SELECT DESCRICAO, ALIQUOTA FROM " + Funcoes::DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                      {{"N", codigo}}, 1);
  if (l.empty()) return false;
  descricao = Texto(l[0][0]);
  aliquota = Numero(l[0][1]);
  return true;
}

}  // namespace

VX_LAYOUT_INHERITED(TfmClaTrib, TfmCadastro,
                    VX_MEMBERS(PageControl1, tsCST, tsUF, tsIPI, tsBenef, CbTipo, CbOrigem, Panel2, TbICMS, TbIPI,
                               TbBenef, DBGrid2, DBGrid3, DBGrid4, BitBtn1, BitBtn2, BitBtn3, PqNatureza, PqNatureza1,
                               PqNatureza2, DsCodigo)
                        VX_HANDLERS(EdtCodigoExit, CbTipoChange, CbOrigemChange, GradeNaturezaKeyDown,
                                    PqNaturezaFechaPesquisa, PqPesquisaCstFechaPesquisa, BitBtn1Click, BitBtn2Click,
                                    BitBtn3Click))

TfmClaTrib::TfmClaTrib(TComponent* AOwner) : TfmCadastro(AOwner, kClaTrib) {
  LoadLayout(this);
  DBGrid1->SetParent(tsCST);
  DBGrid1->SetAlign(alClient);
  TbICMS->FieldDefs().Add("UF", ftString, 2);
  TbICMS->FieldDefs().Add("CFOP", ftString, 7);
  TbICMS->FieldDefs().Add("ICMS", ftFloat, 0);
  TbICMS->FieldDefs().Add("Natureza", ftString, 80);
  TbICMS->CreateDataSet();
  TbIPI->FieldDefs().Add("CFOP", ftString, 7);
  TbIPI->FieldDefs().Add("Natureza", ftString, 50);
  TbIPI->FieldDefs().Add("Enq_IPI", ftString, 3);
  TbIPI->CreateDataSet();
  TbBenef->FieldDefs().Add("CFOP", ftString, 7);
  TbBenef->FieldDefs().Add("Natureza", ftString, 50);
  TbBenef->FieldDefs().Add("Benef", ftString, 10);
  TbBenef->CreateDataSet();
  DsCodigo->OnDataChange = [this](TObject*, TField*) { MostraCodigo(false); };
}

TfmClaTrib::~TfmClaTrib() { DsCodigo->OnDataChange = nullptr; }

String TfmClaTrib::Codigo() const {
  return Dados() ? Trim(Dados()->FieldByName("CODIGO")->AsString()) : String();
}
String TfmClaTrib::Imposto() const { return Trim(Copy(CbTipo->Text(), 1, 2)); }
String TfmClaTrib::Origem() const { return Trim(Copy(CbOrigem->Text(), 1, 1)); }

void TfmClaTrib::MostraRegistro() {
  Companheiros(false);
  PageControl1->SetActivePage(tsCST);
  MostraCodigo(true);
}

// The code or the stored tax shown changed: the tax list, the tabs of the tax, the origin back on its
// blank entry and the three lists reloaded.
void TfmClaTrib::MostraCodigo(bool sempre) {
  TDataSet* d = Dados();
  if (!d || !d->Active()) return;
  const String codigo = Codigo(), tipo = UpperCase(Trim(d->FieldByName("TIPO")->AsString()));
  if (!sempre && codigo == codigoMostrado_ && tipo == tipoMostrado_) return;
  const bool outroCodigo = sempre || codigo != codigoMostrado_;
  codigoMostrado_ = codigo;
  tipoMostrado_ = tipo;
  int i = -1;
  for (int k = 0; k < CbTipo->Items().Count(); ++k)
    if (!tipo.empty() && Trim(Copy(CbTipo->Items().Strings(k), 1, 2)) == tipo) i = k;
  CbTipo->SetItemIndex(i);
  tsUF->SetTabVisible(tipo == "IC");
  tsBenef->SetTabVisible(tipo == "IC");
  tsIPI->SetTabVisible(tipo == "IP");
  if (outroCodigo) CbOrigem->SetItemIndex(0);
  CarregaEstados();
  CarregaBeneficios();
  CarregaEnquadramentos();
}

void TfmClaTrib::CbTipoChange(TObject*) {
  if (!Dados() || !EmEntrada()) return;
  Dados()->FieldByName("TIPO")->SetAsString(Imposto());
}

void TfmClaTrib::CbOrigemChange(TObject*) { CarregaEstados(); }

void TfmClaTrib::CarregaEstados() {
  TbICMS->EmptyDataSet();
  TbICMS->SetIndexFieldNames("");
  const String uf = Funcoes::DBLocal("TABUF");
  for (const auto& l : Abre("SELECT U.SIGLA_EST, T.NATUREZA, N.DESCRICAO, N.ALIQUOTA FROM " + uf + " U INNER JOIN " +
                                Funcoes::DBLocal("TRIBCST") + " T ON (T.UF = U.SIGLA_EST) LEFT JOIN " +
                                Funcoes::DBLocal("NATUREZA") +
                                " N ON (N.NATUREZA = T.NATUREZA) WHERE U.SIGLA_EST <> '' AND T.CODTRIB = :C AND "
                                "T.TIPO = :T AND T.ORIGEM = :O ORDER BY U.SIGLA_EST",
                            {{"C", Codigo()}, {"T", tipoMostrado_}, {"O", Origem()}})) {
    if (TbICMS->Locate("UF", l[0])) continue;
    TbICMS->Append();
    TbICMS->FieldByName("UF")->SetAsString(Texto(l[0]));
    TbICMS->FieldByName("CFOP")->SetAsString(Texto(l[1]));
    TbICMS->FieldByName("ICMS")->SetAsFloat(Numero(l[3]));
    TbICMS->FieldByName("Natureza")->SetAsString(Copy(Texto(l[2]), 1, 80));
    TbICMS->Post();
  }
  for (const auto& l : Abre("SELECT SIGLA_EST FROM " + uf + " WHERE SIGLA_EST <> '' ORDER BY SIGLA_EST")) {
    if (TbICMS->Locate("UF", l[0])) continue;
    TbICMS->Append();
    TbICMS->FieldByName("UF")->SetAsString(Texto(l[0]));
    TbICMS->Post();
  }
  TbICMS->SetIndexFieldNames("UF");
  TbICMS->First();
}

void TfmClaTrib::CarregaBeneficios() {
  TbBenef->EmptyDataSet();
  for (const auto& l : Abre("SELECT T.NATUREZA, N.DESCRICAO, T.COD_BENEF FROM " + Funcoes::DBLocal("TRIBCST") +
                                " T LEFT JOIN " + Funcoes::DBLocal("NATUREZA") +
                                " N ON (N.NATUREZA = T.NATUREZA) WHERE T.TIPO = 'IC' AND T.CODTRIB = :C AND T.UF = '0'"
                                " AND T.ORIGEM = '0' ORDER BY T.NATUREZA",
                            {{"C", Codigo()}})) {
    TbBenef->Append();
    TbBenef->FieldByName("CFOP")->SetAsString(Texto(l[0]));
    TbBenef->FieldByName("Natureza")->SetAsString(Copy(Texto(l[1]), 1, 50));
    TbBenef->FieldByName("Benef")->SetAsString(Texto(l[2]));
    TbBenef->Post();
  }
  TbBenef->First();
}

void TfmClaTrib::CarregaEnquadramentos() {
  TbIPI->EmptyDataSet();
  for (const auto& l : Abre("SELECT T.NATUREZA, N.DESCRICAO, T.ENQ_IPI FROM " + Funcoes::DBLocal("TRIBCST") +
                                " T LEFT JOIN " + Funcoes::DBLocal("NATUREZA") +
                                " N ON (N.NATUREZA = T.NATUREZA) WHERE T.CODTRIB = :C AND T.TIPO = :T AND T.UF = '0'"
                                " AND T.ORIGEM = '0' ORDER BY T.NATUREZA",
                            {{"C", Codigo()}, {"T", tipoMostrado_}})) {
    TbIPI->Append();
    TbIPI->FieldByName("CFOP")->SetAsString(Texto(l[0]));
    TbIPI->FieldByName("Natureza")->SetAsString(Copy(Texto(l[1]), 1, 50));
    TbIPI->FieldByName("Enq_IPI")->SetAsString(Texto(l[2]));
    TbIPI->Post();
  }
  TbIPI->First();
}

void TfmClaTrib::Companheiros(bool habilita) {
  for (TControl* c : std::initializer_list<TControl*>{DBGrid2, DBGrid3, DBGrid4, Panel2}) c->SetEnabled(habilita);
}

void TfmClaTrib::NovoRegistro() {
  Dados()->FieldByName("TP_CALC")->SetAsString("V");
  Companheiros(true);
  MostraCodigo(true);
}

void TfmClaTrib::TravaAlteracao(bool entrada) { Companheiros(entrada); }

// While including, the code with the tax chosen in the list is refused when it exists.
void TfmClaTrib::EdtCodigoExit(TObject* Sender) {
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  auto* edit = static_cast<TCustomEdit*>(Sender);
  const String codigo = Trim(edit->Text());
  if (codigo.empty() || !Funcoes::ExisteChaves("TABTRI", {{"CODIGO", codigo}, {"TIPO", Imposto()}})) return;
  Mensagem("Código CST Já Cadastrado.", MB_ICONINFORMATION);
  if (FocusTarget() != SbConfirmar) SetActiveControl(edit);
}

bool TfmClaTrib::Valida() {
  TDataSet* d = Dados();
  d->FieldByName("TIPO")->SetAsString(Imposto());
  if (d->State() == dsInsert &&
      Funcoes::ExisteChaves("TABTRI", {{"CODIGO", Trim(d->FieldByName("CODIGO")->AsString())}, {"TIPO", Imposto()}})) {
    Mensagem("Tributação já cadastrada para este Imposto.", MB_ICONINFORMATION);
    return false;
  }
  return true;
}

// The audit row and the code, in the confirm's operation; the companion rows are not written here.
void TfmClaTrib::Grava(bool inserindo) {
  const String codigo = Trim(Dados()->FieldByName("CODIGO")->AsString());
  if (inserindo)
    Funcoes::GeraLog(kTela, "INCLUSÃO CODIGO CST " + codigo + " TIPO " + CbTipo->Text(), Funcoes::oplInclusao, codigo);
  else
    Funcoes::GeraLog(kTela, "ALTERAÇÃO CODIGO CST " + codigo + " TIPO " + CbTipo->Text(), Funcoes::oplAlteracao, codigo);
  Dados()->Post();
}

// ---------------------------------------------------------------- the natures of the lists

void TfmClaTrib::GradeNaturezaKeyDown(TObject* Sender, Word& Key, TShiftState) {
  auto* grade = static_cast<TVXDBGrid*>(Sender);
  TDataSet* lista = grade == DBGrid2 ? static_cast<TDataSet*>(TbICMS) : grade == DBGrid3 ? TbIPI : TbBenef;
  TField* f = grade->SelectedField();
  if (!f || !SameText(f->FieldName(), "CFOP") || lista->IsEmpty()) return;
  if (Key == VK_F4) {
    (grade == DBGrid2 ? PqNatureza : grade == DBGrid3 ? PqNatureza1 : PqNatureza2)->AbrePesquisa();
    return;
  }
  if (Key != VK_TAB) return;
  const String antes = f->AsString();
  grade->SetEditorMode(false);  // the typed code into the field
  const String codigo = Trim(f->AsString());
  String descricao;
  double aliquota = 0;
  if (lista->State() == dsBrowse) lista->Edit();
  if (codigo.empty()) {
    lista->FieldByName("Natureza")->SetAsString("");
    if (lista == TbICMS) lista->FieldByName("ICMS")->SetAsFloat(0);
  } else if (LeNatureza(codigo, descricao, aliquota)) {
    lista->FieldByName("Natureza")->SetAsString(descricao);
    if (lista == TbICMS) lista->FieldByName("ICMS")->SetAsFloat(aliquota);
  } else {
    f->SetAsString(antes);
    Mensagem("Natureza Inválida.", MB_ICONINFORMATION);
    Key = 0;
  }
  lista->Post();
}

void TfmClaTrib::PqNaturezaFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  TDataSet* lista = pq == PqNatureza ? static_cast<TDataSet*>(TbICMS) : pq == PqNatureza1 ? TbIPI : TbBenef;
  if (lista->IsEmpty()) return;
  const String codigo = pq->RetornoPesquisa("NATUREZA").AsString();
  String descricao;
  double aliquota = 0;
  LeNatureza(codigo, descricao, aliquota);
  if (lista->State() == dsBrowse) lista->Edit();
  lista->FieldByName("CFOP")->SetAsString(codigo);
  lista->FieldByName("Natureza")->SetAsString(descricao);
  if (lista == TbICMS) lista->FieldByName("ICMS")->SetAsFloat(aliquota);
  lista->Post();
}

// ---------------------------------------------------------------- "Gravar" of each list

namespace {

void PostaPendente(TDataSet* d) {
  if (d->State() == dsEdit || d->State() == dsInsert) d->Post();
}

// The list's rows written in place of the stored ones, as one operation.
template <class F>
void GravaLista(F&& grava) {
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    grava();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

}  // namespace

// The natures per state of the origin chosen; the benefit and framing rows (UF "0") stay.
void TfmClaTrib::BitBtn1Click(TObject*) {
  PostaPendente(TbICMS);
  const String codigo = Codigo(), tipo = Imposto(), origem = Origem(), tabela = Funcoes::DBLocal("TRIBCST");
  GravaLista([&] {
    Executa("DELETE FROM " + tabela + " WHERE CODTRIB = :C AND TIPO = :T AND ORIGEM = :O AND UF > '0'",
            {{"C", codigo}, {"T", tipo}, {"O", origem}});
    for (TbICMS->First(); !TbICMS->Eof(); TbICMS->Next()) {
      const String uf = Trim(TbICMS->FieldByName("UF")->AsString()), nat = Trim(TbICMS->FieldByName("CFOP")->AsString());
      if (uf.empty() || nat.empty()) continue;
      Executa("INSERT INTO " + tabela + " (CODTRIB, TIPO, NATUREZA, UF, ORIGEM) VALUES (:C, :T, :N, :U, :O)",
              {{"C", codigo}, {"T", tipo}, {"N", nat}, {"U", uf}, {"O", origem}});
    }
  });
  TbICMS->First();
}

// The IPI framing codes per nature (UF and origin "0").
void TfmClaTrib::BitBtn2Click(TObject*) {
  PostaPendente(TbIPI);
  const String codigo = Codigo(), tipo = Imposto(), tabela = Funcoes::DBLocal("TRIBCST");
  GravaLista([&] {
    Executa("DELETE FROM " + tabela + " WHERE CODTRIB = :C AND TIPO = :T AND UF = '0' AND ORIGEM = '0'",
            {{"C", codigo}, {"T", tipo}});
    for (TbIPI->First(); !TbIPI->Eof(); TbIPI->Next()) {
      const String enq = Trim(TbIPI->FieldByName("Enq_IPI")->AsString());
      if (enq.empty() || Trim(TbIPI->FieldByName("Natureza")->AsString()).empty()) continue;
      Executa("INSERT INTO " + tabela +
                  " (CODTRIB, TIPO, NATUREZA, ENQ_IPI, ORIGEM, UF) VALUES (:C, :T, :N, :E, '0', '0')",
              {{"C", codigo}, {"T", tipo}, {"N", Trim(TbIPI->FieldByName("CFOP")->AsString())}, {"E", enq}});
    }
  });
  TbIPI->First();
}

// The fiscal benefit codes per nature (UF and origin "0").
void TfmClaTrib::BitBtn3Click(TObject*) {
  PostaPendente(TbBenef);
  const String codigo = Codigo(), tipo = Imposto(), tabela = Funcoes::DBLocal("TRIBCST");
  GravaLista([&] {
    Executa("DELETE FROM " + tabela + " WHERE CODTRIB = :C AND TIPO = :T AND UF = '0' AND ORIGEM = '0'",
            {{"C", codigo}, {"T", tipo}});
    for (TbBenef->First(); !TbBenef->Eof(); TbBenef->Next()) {
      const String benef = Trim(TbBenef->FieldByName("Benef")->AsString());
      if (benef.empty() || Trim(TbBenef->FieldByName("Natureza")->AsString()).empty()) continue;
      Executa("INSERT INTO " + tabela +
                  " (CODTRIB, TIPO, NATUREZA, COD_BENEF, UF, ORIGEM) VALUES (:C, :T, :N, :B, '0', '0')",
              {{"C", codigo}, {"T", tipo}, {"N", Trim(TbBenef->FieldByName("CFOP")->AsString())}, {"B", benef}});
    }
  });
  TbBenef->First();
}

// A chosen row of "Consultar" becomes current by its code and tax.
void TfmClaTrib::PqPesquisaCstFechaPesquisa(TObject*) {
  const Variant codigo = PqPesquisa->RetornoPesquisa("CODIGO"), tipo = PqPesquisa->RetornoPesquisa("TIPO");
  if (!codigo.AsString().empty()) Dados()->Locate("CODIGO;TIPO", std::vector<Variant>{codigo, tipo});
}
