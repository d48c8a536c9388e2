#include "RelMateriais.h"

#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Regras/Consulta.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TfmRelMatCadastro,
          VX_MEMBERS(edtCodGrupo, edtDescGrupo, EdtCodSubGrupo, EdtDescSubGrupo, EdtCodFor, EdtNomeFor, edtCodLinha,
                     edtCodMat, EdtCodCor, PqGrupo, PqSubGrupo, PqFornecedor, PqLinha, PqMaterial, rgOrdem, rgBuscar,
                     cbTodasEmpresas, cbCompleto, cbQuebraSubGrupo, cbQuebraGrupo, cbEstoque, BtConfirmar, BtImprimir,
                     BtFechar, DBGrid1, tbRelatorio, prReport)
              VX_HANDLERS(FormCreate, FormShow, FormClose, edtCodGrupoChange, EdtCodSubGrupoChange, EdtCodForChange,
                          PqFechaPesquisa, BtLimpaLinhaClick, BtLimpaMatClick, BtConfirmarClick, BtImprimirClick,
                          BtFecharClick))

VX_LAYOUT(TfmRelCores,
          VX_MEMBERS(EdtCodGrupo, EdtDescGrupo, PqGrupoCor, rgOrdem, cbTodasEmpresas, BtConfirmar, BtImprimir,
                     BtFechar, DBGrid1, tbRelatorio, prReport)
              VX_HANDLERS(FormCreate, FormClose, EdtCodGrupoChange, PqGrupoCorFechaPesquisa, BtConfirmarClick,
                          BtImprimirClick, BtFecharClick))

VX_LAYOUT(TFmConsMatCor, VX_MEMBERS(PageControl1, tbMaterial, tbProduto)
                             VX_HANDLERS(FormActivate, FormClose, BtFecharClick))

namespace {

// The query's rows into the result set, creating it from the query's columns the first time.
void Acrescenta(TClientDataSet* destino, const String& sql, const Suprimentos::Parametros& p) {
  TVXQuery q;
  q.SetDatabase(&Suprimentos::Banco());
  q.SQL().SetText(sql);
  for (auto& [nome, valor] : p) q.ParamByName(nome)->Value = valor;
  q.Open();
  if (!destino->Active()) {
    destino->Fields().Clear();
    destino->FieldDefs().Clear();
    for (int i = 0; i < q.FieldCount(); ++i) {
      TField* f = q.Fields().Fields(i);
      const bool texto = f->DataType() == ftString || f->DataType() == ftWideString || f->DataType() == ftFixedChar;
      destino->FieldDefs().Add(f->FieldName(), texto ? ftString : f->DataType(), texto ? std::max(f->Size(), 1) : 0);
    }
    destino->CreateDataSet();
  }
  for (; !q.Eof(); q.Next()) {
    destino->Append();
    for (int i = 0; i < q.FieldCount(); ++i) destino->Fields().Fields(i)->SetValue(q.Fields().Fields(i)->Value());
    destino->Post();
  }
  q.Close();
}

// The query run for the current company or, with todas, once for every company (the current one is
// the current one again afterwards).
void Executa(TClientDataSet* destino, bool todas, const std::function<String(Suprimentos::Parametros&)>& monta) {
  destino->Close();
  if (!todas) {
    Suprimentos::Parametros p;
    const String sql = monta(p);
    Acrescenta(destino, sql, p);
    return;
  }
  const String atual = Funcoes::vEmpresa_Atual;
  try {
    for (auto& e : Suprimentos::Abre("SELECT EMP_PAT FROM EMPRESA ORDER BY EMP_PAT")) {
      Funcoes::vEmpresa_Atual = Trim(Suprimentos::Texto(e[0]));
      Suprimentos::Parametros p;
      const String sql = monta(p);
      Acrescenta(destino, sql, p);
    }
  } catch (...) {
    Funcoes::vEmpresa_Atual = atual;
    throw;
  }
  Funcoes::vEmpresa_Atual = atual;
}

void Imprime(TForm* f, TprReport* r, TprTxReport*& tx, const String& nome) {
  if (!tx) tx = new TprTxReport(f);
  Funcoes::Chama_Relatorio(r, tx, nome, f, "", true, false, "", "", false, false, false);
}

}  // namespace

// ---------------------------------------------------------------- material register report
TfmRelMatCadastro::TfmRelMatCadastro(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelMatCadastro::FormCreate(TObject*) {
  Tabela->AbreTabela("tbGrupo_MA");
  Tabela->AbreTabela("tbSubgrupo_ma");
  prReport->AddDataSet("tbRelatorio", tbRelatorio);
}

void TfmRelMatCadastro::FormShow(TObject*) {
  if (edtCodGrupo->CanFocus()) SetActiveControl(edtCodGrupo);
}

void TfmRelMatCadastro::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("tbGrupo_MA");
  Tabela->FechaTabela("tbSubgrupo_ma");
  Action = caFree;
}

void TfmRelMatCadastro::edtCodGrupoChange(TObject*) {
  edtDescGrupo->SetText(Suprimentos::Descricao("GRUPO_MA", "DESCRICAO", "CODIGO", edtCodGrupo->Text()));
}

void TfmRelMatCadastro::EdtCodSubGrupoChange(TObject*) {
  EdtDescSubGrupo->SetText(Suprimentos::Descricao("SUBGRUPO_MA", "DESCRICAO", "CODIGO", EdtCodSubGrupo->Text()));
}

void TfmRelMatCadastro::EdtCodForChange(TObject*) {
  EdtNomeFor->SetText(Suprimentos::Descricao("ENTIDADE", "NOME", "CODCLI", EdtCodFor->Text()));
}

// A chosen row: the code into its filter; lines and materials add up to a list.
void TfmRelMatCadastro::PqFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const String campo = pq == PqFornecedor ? "CODCLI" : "CODIGO";
  const String v = Trim(pq->RetornoPesquisa(campo).AsString());
  if (v.empty()) return;
  if (pq == PqGrupo) edtCodGrupo->SetText(v);
  if (pq == PqSubGrupo) EdtCodSubGrupo->SetText(v);
  if (pq == PqFornecedor) EdtCodFor->SetText(v);
  for (TEdit* lista : {pq == PqLinha ? edtCodLinha : nullptr, pq == PqMaterial ? edtCodMat : nullptr})
    if (lista) lista->SetText(lista->Text() + (Trim(lista->Text()).empty() ? "" : ",") + Funcoes::Aspas(v));
}

void TfmRelMatCadastro::BtLimpaLinhaClick(TObject*) { edtCodLinha->SetText(""); }
void TfmRelMatCadastro::BtLimpaMatClick(TObject*) { edtCodMat->SetText(""); }

void TfmRelMatCadastro::BtConfirmarClick(TObject*) {
  const bool completo = cbCompleto->Checked();
  const String vgrupo = String(cbQuebraSubGrupo->Checked() ? "S" : "N") + (cbQuebraGrupo->Checked() ? "S" : "N");
  auto monta = [&](Suprimentos::Parametros& p) {
    using Funcoes::DBLocal;
    String s =
        "SELECT MATERIAL.CODIGO, MATERIAL.DESCRICAO, MATERIAL.DESCRICAO2 AS COMPLEMENTO, MATERIAL.GRUPO AS CODGRUPO, "
        "GRUPO_MA.DESCRICAO AS DESCGRUPO, MATERIAL.SUB_GRUPO AS CODSUBGRUPO, SUBGRUPO_MA.DESCRICAO AS DESCSUBGRUPO, "
        "MATERIAL.PRE_COMPRA, MATERIAL.CODFIS, TABFIS.DESCRICAO AS DESCFIS, MATERIAL.CODTRI, TABTRI.DESCRICAO AS "
        "DESCTRI, MATERIAL.CODSPED, TABSPED.DESCRICAO AS DESCSPED, MATERIAL.LINHA, TABLIN.DESCRICAO AS DESCLINHA, "
        "MATERIAL.CODCLI, ENTIDADE.NOME, MATERIAL.REPOSICAO AS CUSTO_REPOS, MATERIAL.UNIDADE, MATERIAL.ATIVO, "
        "MATERIAL.ESTOQUE, MATERIAL.LARGURA, MATERIAL.GRAMATURA, MATERIAL.PESO, MATERIAL.MAXIMO AS TARA, "
        "MATERIAL.ORIGEM, MATERIAL.COMPOSICAO, MATERIAL.UNI_COM, MATERIAL.DIVISOR, '" + vgrupo + "' AS VGRUPO, ";
    s += completo ? "MAT_ITEN.COR, COR.DESCRICAO AS COR_DESCRICAO, COR.GRUPO AS GRUPO_COR, GRUPO_COR.DESCRICAO AS "
                    "DESC_GRUPO_COR "
                  : "'0' AS COR, '0' AS COR_DESCRICAO, '0' AS GRUPO_COR, '0' AS DESC_GRUPO_COR ";
    s += "FROM " + DBLocal("MATERIAL") + " MATERIAL LEFT JOIN " + DBLocal("MAT_ITEN") +
         " MAT_ITEN ON (MATERIAL.CODIGO = MAT_ITEN.CODIGO) LEFT JOIN " + DBLocal("CADCOR") +
         " COR ON (MAT_ITEN.COR = COR.COR) LEFT JOIN " + DBLocal("GRUPO_MA") +
         " GRUPO_MA ON (MATERIAL.GRUPO = GRUPO_MA.CODIGO) LEFT JOIN " + DBLocal("SUBGRUPO_MA") +
         " SUBGRUPO_MA ON (MATERIAL.SUB_GRUPO = SUBGRUPO_MA.CODIGO) LEFT JOIN " + DBLocal("TABFIS") +
         " TABFIS ON (MATERIAL.CODFIS = TABFIS.CODIGO) LEFT JOIN " + DBLocal("TABTRI") +
         " TABTRI ON (MATERIAL.CODTRI = TABTRI.CODIGO AND TABTRI.TIPO = 'IC') LEFT JOIN " + DBLocal("TABSPED") +
         " TABSPED ON (MATERIAL.CODSPED = TABSPED.CODIGO) LEFT JOIN " + DBLocal("TABLIN") +
         " TABLIN ON (MATERIAL.LINHA = TABLIN.CODIGO) LEFT JOIN " + DBLocal("ENTIDADE") +
         " ENTIDADE ON (MATERIAL.CODCLI = ENTIDADE.CODCLI) ";
    if (completo) s += "LEFT JOIN " + DBLocal("GRUPO_COR") + " GRUPO_COR ON (GRUPO_COR.CODIGO = COR.GRUPO) ";
    s += "WHERE 1=1 ";
    auto filtro = [&](const String& coluna, const String& nome, const String& valor) {
      if (Trim(valor).empty()) return;
      s += "AND " + coluna + " = :" + nome + " ";
      p.emplace_back(nome, Trim(valor));
    };
    filtro("MATERIAL.GRUPO", "GRUPO", edtCodGrupo->Text());
    filtro("MATERIAL.SUB_GRUPO", "SUBGRUPO", EdtCodSubGrupo->Text());
    filtro("MATERIAL.CODCLI", "CODCLI", EdtCodFor->Text());
    s += Suprimentos::CondicaoEm("MATERIAL.LINHA", "LIN", Suprimentos::CodigosDaLista(edtCodLinha->Text()), p);
    s += Suprimentos::CondicaoEm("MATERIAL.CODIGO", "MAT", Suprimentos::CodigosDaLista(edtCodMat->Text()), p);
    s += Suprimentos::CondicaoEm("MAT_ITEN.COR", "COR", Suprimentos::CodigosDaLista(EdtCodCor->Text()), p);
    if (rgBuscar->ItemIndex() == 1) s += "AND MATERIAL.ATIVO = 'S' ";
    if (rgBuscar->ItemIndex() == 2) s += "AND MATERIAL.ATIVO = 'N' ";
    if (cbEstoque->Checked()) s += "AND MATERIAL.ESTOQUE = 'S' ";
    s += "GROUP BY MATERIAL.CODIGO, MATERIAL.DESCRICAO, MATERIAL.DESCRICAO2, MATERIAL.GRUPO, GRUPO_MA.DESCRICAO, "
         "MATERIAL.SUB_GRUPO, SUBGRUPO_MA.DESCRICAO, MATERIAL.PRE_COMPRA, MATERIAL.CODFIS, TABFIS.DESCRICAO, "
         "MATERIAL.CODTRI, TABTRI.DESCRICAO, MATERIAL.CODSPED, TABSPED.DESCRICAO, MATERIAL.LINHA, TABLIN.DESCRICAO, "
         "MATERIAL.CODCLI, ENTIDADE.NOME, MATERIAL.REPOSICAO, MATERIAL.UNIDADE, MATERIAL.ATIVO, MATERIAL.ESTOQUE, "
         "MATERIAL.LARGURA, MATERIAL.GRAMATURA, MATERIAL.PESO, MATERIAL.ORIGEM, MATERIAL.COMPOSICAO, "
         "MATERIAL.MAXIMO, MATERIAL.UNI_COM, MATERIAL.DIVISOR";
    if (completo) s += ", MAT_ITEN.COR, COR.DESCRICAO, COR.GRUPO, GRUPO_COR.DESCRICAO";
    s += " ORDER BY ";
    if (cbQuebraGrupo->Checked()) s += "MATERIAL.GRUPO, ";
    if (cbQuebraSubGrupo->Checked()) s += "MATERIAL.SUB_GRUPO, ";
    const char* const ordens[] = {"MATERIAL.CODIGO", "MATERIAL.DESCRICAO", "MATERIAL.LINHA, MATERIAL.DESCRICAO"};
    const int o = rgOrdem->ItemIndex();
    s += o >= 0 && o < 3 ? String(ordens[o]) : completo ? String("COR.GRUPO, MATERIAL.CODIGO") : String("MATERIAL.CODIGO");
    return s;
  };
  BtImprimir->SetEnabled(false);
  try {
    Executa(tbRelatorio, cbTodasEmpresas->Checked(), monta);
  } catch (const std::exception& e) {
    BtImprimir->SetEnabled(true);
    Application->ShowException(e);
    return;
  }
  String indice;
  if (cbQuebraGrupo->Checked()) indice += "CODGRUPO;";
  if (cbQuebraSubGrupo->Checked()) indice += "CODSUBGRUPO;";
  const char* const ordens[] = {"CODIGO", "DESCRICAO", "LINHA;DESCRICAO"};
  const int o = rgOrdem->ItemIndex();
  if (o >= 0 && o < 3) indice += ordens[o];
  if (!indice.empty() && indice.back() == ';') indice.pop_back();
  if (!indice.empty()) tbRelatorio->SetIndexFieldNames(indice);
  tbRelatorio->First();
  BtImprimir->SetEnabled(true);
}

void TfmRelMatCadastro::BtImprimirClick(TObject*) { Imprime(this, prReport, prTxReport, "WMatCadastro"); }
void TfmRelMatCadastro::BtFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- colour register report
TfmRelCores::TfmRelCores(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelCores::FormCreate(TObject*) {
  Tabela->AbreTabela("tbGrupo_Cor");
  prReport->AddDataSet("tbRelatorio", tbRelatorio);
}

void TfmRelCores::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("tbGrupo_Cor");
  Action = caFree;
}

void TfmRelCores::EdtCodGrupoChange(TObject*) {
  EdtDescGrupo->SetText(Suprimentos::Descricao("GRUPO_COR", "DESCRICAO", "CODIGO", EdtCodGrupo->Text()));
}

void TfmRelCores::PqGrupoCorFechaPesquisa(TObject*) {
  const String v = Trim(PqGrupoCor->RetornoPesquisa("CODIGO").AsString());
  if (!v.empty()) EdtCodGrupo->SetText(v);
}

void TfmRelCores::BtConfirmarClick(TObject*) {
  auto monta = [&](Suprimentos::Parametros& p) {
    String s = "SELECT CADCOR.*, GRUPOCOR.DESCRICAO AS DESC_GRUPO FROM " + Funcoes::DBLocal("CADCOR") +
               " CADCOR LEFT JOIN " + Funcoes::DBLocal("GRUPO_COR") + " GRUPOCOR ON (CADCOR.GRUPO = GRUPOCOR.CODIGO) ";
    if (!Trim(EdtCodGrupo->Text()).empty()) {
      s += "WHERE CADCOR.GRUPO = :GRUPO ";
      p.emplace_back("GRUPO", Trim(EdtCodGrupo->Text()));
    }
    return s + "ORDER BY " + (rgOrdem->ItemIndex() == 1 ? "CADCOR.DESCRICAO" : "CADCOR.COR");
  };
  BtImprimir->SetEnabled(false);
  try {
    Executa(tbRelatorio, cbTodasEmpresas->Checked(), monta);
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  tbRelatorio->First();
  BtImprimir->SetEnabled(true);
}

void TfmRelCores::BtImprimirClick(TObject*) { Imprime(this, prReport, prTxReport, "WMatCores"); }
void TfmRelCores::BtFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- colour usage
TFmConsMatCor::TFmConsMatCor(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

// The materials and products with stock items of the colour current in Tabela.tbCor.
void TFmConsMatCor::FormActivate(TObject*) {
  auto* cores = dynamic_cast<TDataSet*>(Tabela->FindComponent("tbCor"));
  const String cor = cores && cores->Active() && !cores->IsEmpty() ? cores->FieldByName("COR")->AsString() : String();
  auto consulta = [&](TClientDataSet* destino, const char* itens, const char* cadastro) {
    destino->Close();
    Acrescenta(destino,
               String("SELECT DISTINCT I.CODIGO, C.DESCRICAO FROM ") + Funcoes::DBLocal(itens) + " I INNER JOIN " +
                   Funcoes::DBLocal(cadastro) + " C ON (I.CODIGO = C.CODIGO) WHERE I.COR = :COR ORDER BY I.CODIGO",
               {{"COR", cor}});
  };
  consulta(tbMaterial, "MAT_ITEN", "MATERIAL");
  consulta(tbProduto, "PA_ITEN", "PRODUTO");
}

void TFmConsMatCor::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TFmConsMatCor::BtFecharClick(TObject*) { Close(); }
