#include "RelFornecedor.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmRelFornecedor,
          VX_MEMBERS(EdtCompra, edt_SubGrupoCod, EdtDescSubGrupo, edt_SituaCodFor, EdtDescSitua, EdtCodGrupo,
                     EdtDescGrupo, edt_CidaFor, edt_EstFor, PqSubGrupo, PqSitua, PqGrupo, PqCidade, PqEstado, RgAtivo,
                     RgOrdem, cbRelEmpresa, btnExecutaSQL, BtnImprimir, BitBtn5, tbRelatorio, DsRelatorio,
                     DBGridRelatorio, prReport)
              VX_HANDLERS(FormCreate, FormClose, CodigoChange, PqFechaPesquisa, btnExecutaSQLClick, BtnImprimirClick,
                          BitBtn5Click))

namespace {
const std::pair<const char*, int> kCampos[] = {
    {"CODCLI", 5},   {"NOME", 80}, {"GRUPO", 6},     {"ENDERECO", 50}, {"CEP", 8},  {"ESTCEP", 2},      {"NOMCEP", 50},
    {"CNPJ", 18},    {"INSCRICAO", 18}, {"SITUACAO", 20}, {"TEL", 30}, {"FAX", 18}, {"DESCRICAO", 50}};
}  // namespace

TfmRelFornecedor::TfmRelFornecedor(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelFornecedor::FormCreate(TObject*) {
  EdtCompra->SetDate(EncodeDate(2000, 1, 1));
  tbRelatorio->FieldDefs().Clear();
  for (const auto& [nome, tamanho] : kCampos) tbRelatorio->FieldDefs().Add(nome, ftString, tamanho);
  tbRelatorio->CreateDataSet();
}

void TfmRelFornecedor::FormClose(TObject*, TCloseAction& Action) {
  tbRelatorio->Close();
  Action = caFree;
}

void TfmRelFornecedor::CodigoChange(TObject* Sender) {
  using Funcoes::consulta::Descricao;
  if (Sender == edt_SubGrupoCod)
    EdtDescSubGrupo->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", edt_SubGrupoCod->Text()));
  if (Sender == edt_SituaCodFor)
    EdtDescSitua->SetText(Descricao("TABSIT", "DESCRICAO", "CODIGO", edt_SituaCodFor->Text()));
  if (Sender == EdtCodGrupo) EdtDescGrupo->SetText(Descricao("GRUPO_CLI", "DESCRICAO", "CODIGO", EdtCodGrupo->Text()));
}

void TfmRelFornecedor::PqFechaPesquisa(TObject* Sender) {
  const std::pair<TPesquisa*, std::pair<TEdit*, const char*>> pares[] = {
      {PqSubGrupo, {edt_SubGrupoCod, "CODIGO"}}, {PqSitua, {edt_SituaCodFor, "CODIGO"}},
      {PqGrupo, {EdtCodGrupo, "CODIGO"}},        {PqCidade, {edt_CidaFor, "NOMCEP"}},
      {PqEstado, {edt_EstFor, "SIGLA_EST"}}};
  for (const auto& [pq, alvo] : pares)
    if (Sender == pq) {
      const String v = Funcoes::consulta::Texto(pq->RetornoPesquisa(alvo.second));
      if (!v.empty()) alvo.first->SetText(v);
    }
}

void TfmRelFornecedor::btnExecutaSQLClick(TObject*) {
  String s =
      "SELECT DISTINCT FORNECED.CODCLI, FORNECED.NOME, FORNECED.GRUPO, FORNECED.ENDERECO, FORNECED.CEP, "
      "CIDADE.COD_EST AS ESTCEP, CIDADE.NOME_CID AS NOMCEP, FORNECED.CNPJ, FORNECED.INSCRICAO, "
      "SITCLI.DESCRICAO AS SITUACAO, FORNECED.TELEFONE AS TEL, FORNECED.FAX, SUBGRUPO.DESCRICAO "
      "FROM {PAGTO} PAGTO "
      "LEFT JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
      "LEFT JOIN {CADCEP} CADCEP ON (FORNECED.CEP = CADCEP.CEP) "
      "LEFT JOIN {CIDADE} CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID) "
      "LEFT JOIN {SITCLI} SITCLI ON (FORNECED.SIT_CLI = SITCLI.CODIGO) "
      "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (FORNECED.CLASSE = SUBGRUPO.CODIGO) "
      "WHERE FORNECED.TIPO_ENTIDADE LIKE '%F%' ";
  Funcoes::consulta::Parametros p;
  TDateTime compra = 0;
  if (TVXDateEdit::TextoEhData(Trim(EdtCompra->Text()), &compra) && std::floor(compra) != EncodeDate(2000, 1, 1)) {
    s += "AND PAGTO.DT_EMI >= :COMPRA ";
    p.push_back({"COMPRA", Variant::FromDate(std::floor(compra))});
  }
  auto igual = [&](TEdit* e, const char* coluna, const char* nome) {
    const String v = Trim(e->Text());
    if (v.empty()) return;
    s += String("AND ") + coluna + " = :" + nome + " ";
    p.push_back({nome, Variant(v)});
  };
  igual(edt_SubGrupoCod, "FORNECED.CLASSE", "CLASSE");
  igual(edt_SituaCodFor, "FORNECED.SIT_CLI", "SIT");
  igual(EdtCodGrupo, "FORNECED.GRUPO", "GRUPO");
  igual(edt_CidaFor, "CIDADE.NOME_CID", "CIDADE");
  igual(edt_EstFor, "CIDADE.COD_EST", "UF");
  if (RgAtivo->ItemIndex() == 1) s += "AND FORNECED.ATIVO = 'S' ";
  if (RgAtivo->ItemIndex() == 2) s += "AND FORNECED.ATIVO = 'N' ";
  s = cbRelEmpresa->Checked() ? Funcoes::UnionTodasEmpresas(s, "PAGTO", true) : Funcoes::DBLocal_SQL(s);
  static const char* const ordens[] = {" ORDER BY 1", " ORDER BY 2", " ORDER BY 7"};
  const int o = RgOrdem->ItemIndex();
  s += ordens[o >= 0 && o <= 2 ? o : 0];
  Funcoes::Ocupado(true, this);
  tbRelatorio->DisableControls();
  try {
    tbRelatorio->EmptyDataSet();
    for (const auto& l : Funcoes::consulta::Abre(s, p)) {
      tbRelatorio->Append();
      for (size_t i = 0; i < l.size() && i < std::size(kCampos); ++i)
        tbRelatorio->Fields()[int(i)]->SetAsString(Funcoes::consulta::Texto(l[i]));
      tbRelatorio->Post();
    }
    tbRelatorio->First();
  } catch (const std::exception& e) {
    tbRelatorio->EnableControls();
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  tbRelatorio->EnableControls();
  Funcoes::Ocupado(false);
}

void TfmRelFornecedor::BtnImprimirClick(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagCadFornec", this, "", true, false, "", "", false, false, false);
}

void TfmRelFornecedor::BitBtn5Click(TObject*) { Close(); }
