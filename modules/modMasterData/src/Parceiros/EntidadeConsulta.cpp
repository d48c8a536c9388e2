// Page "Acesso" of the partner register: the partners by a set of filters, with the dates of their
// last contact, order, purchase and invoice, and a contact recorded from the list.
#include <memory>

#include "DadosParceiros.h"
#include "Entidade.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "SReport.h"
#include "vcl/report.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using parceiros::Texto;

namespace {

// The fields of the list, in grid order (dates are ftDate; "Cor" holds the situation's colour).
struct CampoConsulta {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
const CampoConsulta kCamposConsulta[] = {
    {"Codigo", ftString, 5},         {"Nome", ftString, 80},          {"Telefone", ftString, 30},
    {"Contato", ftString, 50},       {"Ultimo Contato", ftDate, 0},   {"Ultimo Pedido", ftDate, 0},
    {"Ultima Compra", ftDate, 0},    {"Ultima NF", ftDate, 0},        {"Cadastro", ftDate, 0},
    {"Cidade", ftString, 60},        {"Cod_Cidade", ftString, 10},    {"UF", ftString, 2},
    {"Tipo Entidade", ftString, 5},  {"Ativo", ftString, 1},          {"Bloqueio", ftString, 1},
    {"Tipo_Cli", ftString, 5},       {"CodRep", ftString, 5},         {"NomeRep", ftString, 60},
    {"Motivo", ftString, 5},         {"Desc_Mot", ftString, 100},     {"Classe", ftString, 10},
    {"Desc_Classe", ftString, 60},   {"Inadimplente", ftString, 1},   {"Suframa", ftString, 20},
    {"Cor", ftInteger, 0},
};

// Fields of the list and the columns of the query that fill them.
const std::pair<const char*, const char*> kTextos[] = {
    {"Codigo", "CODIGO"},        {"Nome", "NOME"},         {"Telefone", "TELEFONE"},   {"Contato", "CONTATO"},
    {"Cidade", "CIDADE"},        {"Cod_Cidade", "COD_CIDADE"}, {"UF", "UF"},           {"Tipo Entidade", "TIPO_ENTIDADE"},
    {"Ativo", "ATIVO"},          {"Bloqueio", "BLOQUEIO"}, {"Tipo_Cli", "TIPO_CLIENTE"}, {"CodRep", "CODREP"},
    {"NomeRep", "NOMEREP"},      {"Motivo", "MOTIVO"},     {"Desc_Mot", "DESC_MOT"},   {"Classe", "CLASSE"},
    {"Desc_Classe", "DESC_CLASSE"}, {"Suframa", "SUFRAMA"}};
// Dates: an absent one is the zero date.
const std::pair<const char*, const char*> kDatas[] = {{"Ultimo Contato", "ULTIMO_CONTATO"},
                                                      {"Ultimo Pedido", "ULTIMO_PEDIDO"},
                                                      {"Ultima Compra", "ULTIMA_COMPRA"},
                                                      {"Ultima NF", "ULTIMA_NF"},
                                                      {"Cadastro", "CADASTRO"}};

// Closes the wait window however the query ends.
struct Espera {
  explicit Espera(TObject* dono) : dono_(dono) { Funcoes::Ocupado(true, dono_, true); }
  ~Espera() { Funcoes::Ocupado(false, dono_, true); }
  TObject* dono_;
};

// An open balance due before today, of a receivable of the partner.
String Vencido(const String& r) {
  return r + ".CODCLI = CLIENTE.CODCLI AND " + r + ".STATUS = 'N' AND " + r + ".DT_VENCTO < :HOJE AND (" + r +
         ".VALOR2 + " + r + ".JUROS - " + r + ".VALOR_PAGO - " + r + ".DESCONTO - " + r + ".VAL_DEV) > 0";
}

TDateTime DataDe(TVXDateEdit* e) { return parceiros::DataOuZero(e->Text()); }

}  // namespace

void TFmEntidade::BitBtn9Click(TObject*) {
  Espera espera(this);
  TbConsulta->EmptyDataSet();
  BuscaDados();
}

void TFmEntidade::BuscaDados() {
  auto L = [](const char* raiz) { return Funcoes::DBLocal(raiz); };
  const String rep = parceiros::Valor("SELECT CODREP FROM ACESSO_USUARIOS WHERE NOME = :U", {{"U", Funcoes::vUsuario}});
  String sql =
      "SELECT CLIENTE.CODCLI AS CODIGO, CLIENTE.NOME, CLIENTE.TELEFONE, SITCLI.COR, "
      "(SELECT MAX(CT.NOME) FROM " + L("CONTATO") + " CT WHERE CT.CODCLI = CLIENTE.CODCLI) AS CONTATO, "
      "(SELECT MAX(CM.DT_CONTATO) FROM " + L("CONTATO_MOV") + " CM WHERE CM.CODCLI = CLIENTE.CODCLI) AS ULTIMO_CONTATO, "
      "(SELECT MAX(RC.DT_EMISSAO) FROM " + L("RECEBER") + " RC WHERE RC.CODCLI = CLIENTE.CODCLI AND RC.STATUS = 'N') "
      "AS ULTIMA_COMPRA, "
      "(SELECT MAX(PD.DT_EMISSAO) FROM " + L("PEDIDO") + " PD WHERE PD.CODCLI = CLIENTE.CODCLI) AS ULTIMO_PEDIDO, "
      "(SELECT MAX(NF.DT_EMISSAO) FROM " + L("NOTA") + " NF WHERE NF.CODCLI = CLIENTE.CODCLI) AS ULTIMA_NF, "
      "CLIENTE.DATA_CAD AS CADASTRO, CEP.COD_CID AS COD_CIDADE, CIDADE.NOME_CID AS CIDADE, CIDADE.COD_EST AS UF, "
      "CLIENTE.TIPO_ENTIDADE, CLIENTE.ATIVO, CLIENTE.BLOQUEIO, CLIENTE.SIT_CLI AS TIPO_CLIENTE, CLIENTE.CODREP, "
      "REPRESEN.NOME AS NOMEREP, CLIENTE.COD_MOT AS MOTIVO, MOTIVO.DESCRICAO AS DESC_MOT, CLIENTE.CLASSE, "
      "SUBGRUPO.DESCRICAO AS DESC_CLASSE, "
      "(SELECT COUNT(*) FROM " + L("RECEBER") + " RV WHERE " + Vencido("RV") + ") AS INADIMPLENTE, CLIENTE.SUFRAMA "
      "FROM " + L("ENTIDADE") + " CLIENTE "
      "LEFT JOIN " + L("SITCLI") + " SITCLI ON (SITCLI.CODIGO = CLIENTE.SIT_CLI) "
      "LEFT JOIN " + L("CADCEP") + " CEP ON (CEP.CEP = CLIENTE.CEP) "
      "LEFT JOIN " + L("CIDADE") + " CIDADE ON (CIDADE.COD_CID = CEP.COD_CID) "
      "LEFT JOIN " + L("REPRESEN") + " REPRESEN ON (REPRESEN.CODREP = CLIENTE.CODREP) "
      "LEFT JOIN " + L("MENSAGEM") + " MOTIVO ON (MOTIVO.CODMEN = CLIENTE.COD_MOT) "
      "LEFT JOIN " + L("SUBGRUPO") + " SUBGRUPO ON (SUBGRUPO.CODIGO = CLIENTE.CLASSE) "
      "WHERE 1 = 1";
  parceiros::Parametros p{{"HOJE", Variant::FromDate(Date())}};
  auto filtro = [&](const String& condicao, const char* nome, const Variant& valor) {
    sql += " AND " + condicao;
    p.emplace_back(nome, valor);
  };

  const String nome = Trim(EdtNomeEnt->Text());
  if (!nome.empty()) filtro("CLIENTE.NOME LIKE :NOME", "NOME", "%" + nome + "%");
  // Dates at or before the zero date set no condition.
  if (TDateTime d = DataDe(DtCadInicio); d > 0) filtro("CLIENTE.DATA_CAD >= :CADINI", "CADINI", Variant::FromDate(d));
  if (TDateTime d = DataDe(DtCadFinal); d > 0) filtro("CLIENTE.DATA_CAD <= :CADFIM", "CADFIM", Variant::FromDate(d));
  const TDateTime semDe = DataDe(DtSemCompDe), semAte = DataDe(DtSemCompAte);
  if (semDe > 0 && semAte > 0) {
    sql += " AND NOT EXISTS (SELECT 1 FROM " + L("RECEBER") +
           " RS WHERE RS.CODCLI = CLIENTE.CODCLI AND RS.DT_EMISSAO BETWEEN :SEMDE AND :SEMATE)";
    p.emplace_back("SEMDE", Variant::FromDate(semDe));
    p.emplace_back("SEMATE", Variant::FromDate(semAte));
  }
  const TDateTime comDe = DataDe(DtComCompDe), comAte = DataDe(DtComCompAte);
  if (comDe > 0 && comAte > 0) {
    sql += " AND EXISTS (SELECT 1 FROM " + L("RECEBER") +
           " RP WHERE RP.CODCLI = CLIENTE.CODCLI AND RP.DT_EMISSAO BETWEEN :COMDE AND :COMATE)";
    p.emplace_back("COMDE", Variant::FromDate(comDe));
    p.emplace_back("COMATE", Variant::FromDate(comAte));
  }
  if (const String s = Trim(EdtTipoCli->Text()); !s.empty()) filtro("CLIENTE.SIT_CLI = :SITCLI", "SITCLI", s);
  if (const String s = Trim(edtCodGrupoCli->Text()); !s.empty()) filtro("CLIENTE.GRUPO = :GRUPO", "GRUPO", s);
  if (const String s = Trim(EdtCodCidEnt->Text()); !s.empty()) filtro("CEP.COD_CID = :CODCID", "CODCID", s);
  if (const String s = Trim(CbUfEnt->Text()); !s.empty()) filtro("CIDADE.COD_EST = :UF", "UF", s);
  if (const String s = Trim(EdtContEnt->Text()); !s.empty())
    filtro("(SELECT MAX(CF.NOME) FROM " + L("CONTATO") + " CF WHERE CF.CODCLI = CLIENTE.CODCLI) LIKE :CONTATO",
           "CONTATO", "%" + s + "%");
  static const char* const kTipos[] = {"", "%C%", "%F%", "%T%", "%P%"};
  if (int i = RgTipoCons->ItemIndex(); i >= 1 && i <= 4) filtro("CLIENTE.TIPO_ENTIDADE LIKE :TIPOENT", "TIPOENT", kTipos[i]);
  if (int i = CbTipoPessoa->ItemIndex(); i == 1 || i == 2) filtro("CLIENTE.TIPO = :PESSOA", "PESSOA", i == 1 ? "1" : "2");
  if (int i = RgAtivo->ItemIndex(); i == 1 || i == 2) filtro("CLIENTE.ATIVO = :ATIVO", "ATIVO", i == 1 ? "S" : "N");
  switch (RgBloq->ItemIndex()) {
    case 1: filtro("CLIENTE.BLOQUEIO = :BLOQ", "BLOQ", "S"); break;
    case 2: filtro("CLIENTE.BLOQUEIO = :BLOQ", "BLOQ", "N"); break;
    case 3:
      sql += " AND (EXISTS (SELECT 1 FROM " + L("RECEBER") + " RB WHERE " + Vencido("RB") +
             ") OR CLIENTE.BLOQUEIO = 'S')";
      break;
    default: break;
  }
  if (cbAcessoTributacao->ItemIndex() > 0) {
    const String item = cbAcessoTributacao->Text();
    const size_t fim = item.find(" - ");
    filtro("CLIENTE.SIMPLES = :SIMPLES", "SIMPLES", Trim(fim == String::npos ? item : item.substr(0, fim)));
  }
  if (!rep.empty()) {
    sql += " AND (EXISTS (SELECT 1 FROM " + L("CLI_COM") +
           " CC WHERE CC.CODCLI = CLIENTE.CODCLI AND CC.CODREP = :REP) OR CLIENTE.CODREP = :REP2)";
    p.emplace_back("REP", rep);
    p.emplace_back("REP2", rep);
  }
  // "Nome", "Últ. Contato" (the sixth column), "Cidade", "UF".
  static const char* const kOrdens[] = {" ORDER BY CLIENTE.NOME", " ORDER BY 6", " ORDER BY CIDADE.NOME_CID",
                                        " ORDER BY CIDADE.COD_EST"};
  const int ordem = RgOrdemCons->ItemIndex();
  sql += kOrdens[ordem >= 0 && ordem < 4 ? ordem : 0];

  QryConsulta->Close();
  QryConsulta->SQL().SetText(sql);
  for (auto& [n, v] : p) {
    TParam* par = QryConsulta->ParamByName(n);
    if (v.kind() == Variant::Kind::Date)
      par->SetAsDateTime(v.AsDateTime());
    else
      par->SetAsString(v.AsString());
  }
  QryConsulta->Open();
  auto data = [&](const char* coluna) {
    TField* f = QryConsulta->FieldByName(coluna);
    return f->IsNull() ? TDateTime(0) : f->AsDateTime();
  };
  auto texto = [&](const char* coluna) { return Trim(QryConsulta->FieldByName(coluna)->AsString()); };
  TbConsulta->DisableControls();
  for (QryConsulta->First(); !QryConsulta->Eof(); QryConsulta->Next()) {
    TbConsulta->Append();
    for (auto [campo, coluna] : kTextos) TbConsulta->FieldByName(campo)->SetAsString(texto(coluna));
    for (auto [campo, coluna] : kDatas) TbConsulta->FieldByName(campo)->SetAsDateTime(data(coluna));
    TbConsulta->FieldByName("Inadimplente")
        ->SetAsString(QryConsulta->FieldByName("INADIMPLENTE")->AsInteger() >= 1 ? "S" : "N");
    TField* cor = QryConsulta->FieldByName("COR");
    TbConsulta->FieldByName("Cor")->SetAsInteger(cor->IsNull() ? 0 : cor->AsInteger());
    TbConsulta->Post();
  }
  QryConsulta->Close();
  TbConsulta->First();
  TbConsulta->EnableControls();
}

// Inactive partners grey, blocked ones red, others in their situation's colour.
void TFmEntidade::DBGrid1DrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  if (TbConsulta->IsEmpty()) return;
  TFont& fonte = DBGrid1->CellFont();
  const int cor = TbConsulta->FieldByName("Cor")->AsInteger();
  if (TbConsulta->FieldByName("Ativo")->AsString() == "N")
    fonte.SetColor(clGray);
  else if (TbConsulta->FieldByName("Bloqueio")->AsString() == "S")
    fonte.SetColor(clRed);
  else if (cor > 0)
    fonte.SetColor(TColor(cor));
}

void TFmEntidade::DBGrid1DblClick(TObject*) {
  if (TbConsulta->IsEmpty() || !Dados()) return;
  PageControl->SetActivePage(TabDados);
  Dados()->Locate("CODCLI", Variant(TbConsulta->FieldByName("Codigo")->AsString()));
}

// A contact with the partner, numbered and committed at once.
void TFmEntidade::RegistrarContato1Click(TObject*) {
  if (TbConsulta->IsEmpty()) return;
  const String codigo = TbConsulta->FieldByName("Codigo")->AsString();
  TVXDatabase& db = *Tabela->IBDatabase;
  {
    TVXOperacao op(db);
    parceiros::Executa("INSERT INTO " + Funcoes::DBLocal("CONTATO_MOV") +
                           " (NUMERO, CODCLI, CONTATO, DATA, DT_CONTATO, TIPO, TP_CONTATO, USUARIO, OBSERVACAO) "
                           "VALUES (:NUMERO, :CODCLI, :CONTATO, :DATA, :DT_CONTATO, '0', '0', :USUARIO, :OBS)",
                       {{"NUMERO", Funcoes::Proximo("CONTATO_MOV", "NUMERO", 6)},
                        {"CODCLI", codigo},
                        {"CONTATO", codigo},
                        {"DATA", Variant::FromDate(Date())},
                        {"DT_CONTATO", Variant::FromDate(Date())},
                        {"USUARIO", Funcoes::vUsuario},
                        {"OBS", String("CONTATO GERADO AUTOMATICAMENTE PELO ACESSO DA ENTIDADE.")}});
    db.CommitRetaining();
  }
  Mensagem("Contato registrado com Sucesso.", MB_ICONINFORMATION);
}

// ---------------------------------------------------------------- filter edits

void TFmEntidade::PqCidadeEntFechaPesquisa(TObject*) {
  EdtCodCidEnt->SetText(PqCidadeEnt->RetornoPesquisa("COD_CID").AsString());
}

void TFmEntidade::EdtCodCidEntChange(TObject*) {
  const String c = Trim(EdtCodCidEnt->Text());
  auto r = c.empty() ? std::vector<parceiros::Linha>{}
                     : parceiros::Consulta("SELECT NOME_CID, COD_EST FROM " + Funcoes::DBLocal("CIDADE") +
                                               " WHERE COD_CID = :C",
                                           {{"C", c}});
  Edit6->SetText(r.empty() ? String() : Texto(r[0][0]));
  if (!r.empty()) CbUfEnt->SetItemIndex(CbUfEnt->Items().IndexOf(Texto(r[0][1])));
}

void TFmEntidade::PqTipoCliFechaPesquisa(TObject*) {
  EdtTipoCli->SetText(PqTipoCli->RetornoPesquisa("CODIGO").AsString());
}

void TFmEntidade::EdtTipoCliChange(TObject*) {
  EdtDescTipoCli->SetText(parceiros::Descricao("SITCLI", "CODIGO", "DESCRICAO", EdtTipoCli->Text()));
}

void TFmEntidade::PqGrupoCliFechaPesquisa(TObject*) {
  edtCodGrupoCli->SetText(PqGrupoCli->RetornoPesquisa("CODIGO").AsString());
}

void TFmEntidade::edtCodGrupoCliChange(TObject*) {
  edtDescGrupoCli->SetText(parceiros::Descricao("GRUPO_CLI", "CODIGO", "DESCRICAO", edtCodGrupoCli->Text()));
}

// ---------------------------------------------------------------- the pages' set-up

namespace {
const char* const kTabelasPaginas[] = {"TbGrupoCli", "TbNatureza",      "TbBanco",      "TbRegiao",    "TbCidade",
                                       "TbSituaCliente", "TbSubGrupo", "TbRepresentante", "TbTransporte", "TbHistorico"};
}

void TFmEntidade::IniciaPaginas() {
  for (const CampoConsulta& c : kCamposConsulta) TbConsulta->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  TbConsulta->CreateDataSet();
  for (const char* t : kTabelasPaginas) Tabela->AbreTabela(t);
  paginasAbertas_ = true;
  PqCidadeEnt->BuscaSQL().SetText("SELECT * FROM (SELECT COD_CID, NOME_CID, COD_EST FROM " +
                                  Funcoes::DBLocal("CIDADE") + ") PESQUISA WHERE 1 = 1");
  IniciaHistorico();
  IniciaDocumentos();
}

void TFmEntidade::FechaPaginas() {
  if (!paginasAbertas_ || !Tabela) return;
  paginasAbertas_ = false;
  for (const char* t : kTabelasPaginas) Tabela->FechaTabela(t);
}

// Another partner shown: its documents, the charts when they show, no prepared report.
void TFmEntidade::MostraPaginas() {
  CarregaDoctos();
  QryRel->Close();
  prPreviewPanel1->SetReport(nullptr);
  prReport->ClearTemplate();
  PageControlChange(PageControl);
}

void TFmEntidade::PaginasEmEntrada(bool entrada) {
  PainelArquivos->SetEnabled(entrada);
  dtAnalise->SetEnabled(entrada);
  DtPrevAnalise->SetEnabled(entrada);
}
