// The list tab of the prototype register and the technical-sheet print.
#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelFuncoes.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "Prototipos/Prototipo.h"
#include "Prototipos/SPProduto.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

namespace {

TVXTable* Produto() { return Tabela->tbProduto; }

void Campos(TClientDataSet* ds, std::initializer_list<std::tuple<const char*, TFieldType, int>> campos) {
  if (ds->Active()) ds->Close();
  ds->FieldDefs().Clear();
  for (auto [nome, tipo, tamanho] : campos) ds->FieldDefs().Add(nome, tipo, tamanho);
  ds->CreateDataSet();
}

// A code filter of the list: its edit, description, search, the register and its key.
struct TFiltro {
  TEdit* TfmSPProduto::*codigo;
  TEdit* TfmSPProduto::*descricao;
  TPesquisa* TfmSPProduto::*pesquisa;
  const char *raiz, *chave, *colunaDescricao, *coluna;
};
const TFiltro kFiltros[] = {
    {&TfmSPProduto::edtACodCliente, &TfmSPProduto::edtADescCliente, &TfmSPProduto::pqACliente, "ENTIDADE", "CODCLI",
     "NOME", "CODCLI"},
    {&TfmSPProduto::edtACodFaixa, &TfmSPProduto::edtADescFaixa, &TfmSPProduto::pqAFaixa, "FAIXA", "CODIGO", "DESCRICAO",
     "FAIXA"},
    {&TfmSPProduto::edtACodColecao, &TfmSPProduto::edtADescColecao, &TfmSPProduto::pqAColecao, "COLECAO", "CODIGO",
     "DESCRICAO", "COLECAO"},
    {&TfmSPProduto::edtACodMarca, &TfmSPProduto::edtADescMarca, &TfmSPProduto::pqAMarca, "MARCA", "CODIGO", "DESCRICAO",
     "MARCA"},
    {&TfmSPProduto::edtACodLinha, &TfmSPProduto::edtADescLinha, &TfmSPProduto::pqALinha, "TABLIN", "CODIGO", "DESCRICAO",
     "LINHA"},
    {&TfmSPProduto::edtACodGrupo, &TfmSPProduto::edtADescGrupo, &TfmSPProduto::pqAGrupo, "GRUPO_PA", "CODIGO",
     "DESCRICAO", "GRUPO"},
    {&TfmSPProduto::edtACodEtiqueta, &TfmSPProduto::edtADescEtiqueta, &TfmSPProduto::pqAEtiqueta, "ETQ_PROD", "CODIGO",
     "DESCRICAO", "ETIQUETA"},
    {&TfmSPProduto::EdtACodFamilia, &TfmSPProduto::EdtADescFamilia, &TfmSPProduto::PqAFamilia, "FAMILIA", "CODIGO",
     "DESCRICAO", "FAMILIA"}};

const char* const kColunasAcesso[] = {"CODCLI",   "NOME",          "FAIXA",     "DESC_FAIXA",    "COLECAO",
                                      "DESC_COLECAO", "MARCA",     "DESC_MARCA", "LINHA",        "DESC_LINHA",
                                      "GRUPO",    "DESC_GRUPO",    "ETIQUETA",  "DESC_ETIQUETA", "STATUS",
                                      "PROTOTIPO", "DESC_PROTOTIPO", "FAMILIA", "DESC_FAMILIA",  "ESTILISTA",
                                      "MODELISTA"};

// A date edit's date, 0 when it holds none.
TDateTime DataDe(const TVXDateEdit* e) {
  TDateTime d = 0;
  return TVXDateEdit::TextoEhData(e->Text(), &d) ? d : 0;
}

}  // namespace

void TfmSPProduto::CriaDadosMemoria() {
  dtDeACadastro->SetText("01/01/1500");
  dtAteACadastro->SetText("31/12/2050");
  {
    if (TbAcesso->Active()) TbAcesso->Close();
    TbAcesso->FieldDefs().Clear();
    for (const char* d : {"DATA_CAD", "DT_PRODUCAO", "DT_ENTREGA"}) TbAcesso->FieldDefs().Add(d, ftDate, 0);
    for (const char* c : kColunasAcesso) TbAcesso->FieldDefs().Add(c, ftString, 100);
    TbAcesso->CreateDataSet();
  }
  Campos(TbImagens, {{"Imagem", ftBlob, 0}});
  Campos(QryEstampa, {{"ESTAMPA", ftString, 15},
                      {"DESCRICAO", ftString, 50},
                      {"TIPO", ftString, 1},
                      {"TAMANHO", ftString, 15},
                      {"OBS", ftString, 100},
                      {"IMAGEM", ftBlob, 0}});
  Campos(TbInstrucao, {{"ORDEM", ftInteger, 0},
                       {"COD_INSTRUCAO", ftString, 5},
                       {"DESC_INSTRUCAO", ftString, 100},
                       {"DATA", ftDate, 0},
                       {"OBSERVACAO", ftMemo, 0}});
  Campos(TbArquivos, {{"Nome", ftString, 255}, {"Data", ftString, 20}, {"Tamanho", ftString, 30}});
}

void TfmSPProduto::ACodChange(TObject* Sender) {
  for (const TFiltro& f : kFiltros)
    if (Sender == this->*f.codigo)
      (this->*f.descricao)
          ->SetText(Funcoes::consulta::Descricao(f.raiz, f.colunaDescricao, f.chave, Trim((this->*f.codigo)->Text())));
}

void TfmSPProduto::APesquisaFecha(TObject* Sender) {
  if (Sender == pqAEstilista) {
    const String nome = pqAEstilista->RetornoPesquisa("NOME").AsString();
    if (!nome.empty()) edtAEstilista->SetText(Copy(nome, 1, 30));
    return;
  }
  for (const TFiltro& f : kFiltros)
    if (Sender == this->*f.pesquisa) {
      const String codigo = (this->*f.pesquisa)->RetornoPesquisa(f.chave).AsString();
      if (!codigo.empty()) (this->*f.codigo)->SetText(codigo);
    }
}

void TfmSPProduto::btnAConsultarClick(TObject*) {
  TEspera espera;
  BuscaDados();
}

void TfmSPProduto::BuscaDados() {
  TbAcesso->EmptyDataSet();
  auto L = [](const char* raiz) { return Funcoes::DBLocal(raiz); };
  String sql =
      "SELECT PROD.DATA_CAD, PROD.DT_PRODUCAO, PROD.DT_ENTREGA, PROD.CODCLI, CLIENTE.NOME, PROD.FAIXA, "
      "FAIXA.DESCRICAO AS DESC_FAIXA, PROD.COLECAO, COLECAO.DESCRICAO AS DESC_COLECAO, PROD.MARCA, "
      "MARCA.DESCRICAO AS DESC_MARCA, PROD.LINHA, LINHA.DESCRICAO AS DESC_LINHA, PROD.GRUPO, "
      "GRUPO.DESCRICAO AS DESC_GRUPO, PROD.ETIQUETA, ETIQUETA.DESCRICAO AS DESC_ETIQUETA, PROD.STATUS, "
      "PROD.PROTOTIPO, PROD.DESCRICAO AS DESC_PROTOTIPO, PROD.FAMILIA, FAMILIA.DESCRICAO AS DESC_FAMILIA, "
      "PROD.ESTILISTA, PROD.MODELISTA FROM " +
      L("PRODUTO") + " PROD LEFT JOIN " + L("ENTIDADE") + " CLIENTE ON (CLIENTE.CODCLI = PROD.CODCLI) LEFT JOIN " +
      L("FAIXA") + " FAIXA ON (FAIXA.CODIGO = PROD.FAIXA) LEFT JOIN " + L("COLECAO") +
      " COLECAO ON (COLECAO.CODIGO = PROD.COLECAO) LEFT JOIN " + L("MARCA") +
      " MARCA ON (MARCA.CODIGO = PROD.MARCA) LEFT JOIN " + L("TABLIN") +
      " LINHA ON (LINHA.CODIGO = PROD.LINHA) LEFT JOIN " + L("GRUPO_PA") +
      " GRUPO ON (GRUPO.CODIGO = PROD.GRUPO) LEFT JOIN " + L("ETQ_PROD") +
      " ETIQUETA ON (ETIQUETA.CODIGO = PROD.ETIQUETA) LEFT JOIN " + L("FAMILIA") +
      " FAMILIA ON (FAMILIA.CODIGO = PROD.FAMILIA)"
      " WHERE PROD.DATA_CAD >= :CAD1 AND PROD.DATA_CAD < :CAD2 AND PROD.PROTOTIPO <> ''";
  Parametros p{{"CAD1", Variant::FromDate(int(DataDe(dtDeACadastro)))},
               {"CAD2", Variant::FromDate(int(DataDe(dtAteACadastro)) + 1)}};
  struct TData {
    TVXDateEdit* edit;
    const char *condicao, *nome;
    int soma;
  };
  for (const TData& d : {TData{dtDeAPrototipo, "PROD.DT_PRODUCAO >= :", "PROT1", 0},
                         {dtAteAPrototipo, "PROD.DT_PRODUCAO < :", "PROT2", 1},
                         {dtDeAEntrega, "PROD.DT_ENTREGA >= :", "ENT1", 0},
                         {dtAteAEntrega, "PROD.DT_ENTREGA < :", "ENT2", 1}}) {
    const TDateTime data = DataDe(d.edit);
    if (data <= 0) continue;
    sql += String(" AND ") + d.condicao + d.nome;
    p.emplace_back(d.nome, Variant::FromDate(int(data) + d.soma));
  }
  int n = 0;
  auto texto = [&](const char* coluna, const String& valor) {
    if (Trim(valor).empty()) return;
    const String nome = "T" + std::to_string(n++);
    sql += String(" AND PROD.") + coluna + " = :" + nome;
    p.emplace_back(nome, Trim(valor));
  };
  for (const TFiltro& f : kFiltros) texto(f.coluna, (this->*f.codigo)->Text());
  texto("ESTILISTA", edtAEstilista->Text());
  texto("MODELISTA", edtAModeslita->Text());
  if (cbAStatus->ItemIndex() > 0) texto("STATUS", cbAStatus->Text());
  sql += " ORDER BY PROD.PROTOTIPO";
  for (auto& l : Abre(sql, p)) {
    TbAcesso->Append();
    for (int i = 0; i < 3; ++i)
      if (!l[size_t(i)].IsNull()) TbAcesso->Fields()[i]->SetAsDateTime(l[size_t(i)].AsDateTime());
    for (size_t i = 3; i < l.size(); ++i) TbAcesso->Fields()[int(i)]->SetAsString(Texto(l[i]));  // same order
    TbAcesso->Post();
  }
  TbAcesso->First();
}

void TfmSPProduto::btnAImprimirClick(TObject*) {
  for (TprCustomReport* r : std::initializer_list<TprCustomReport*>{prReport, prTxReport})
    r->AddDataSet("TbAcesso", TbAcesso);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WSPProduto", this, "", true, false, "", "", false, false, false);
}

void TfmSPProduto::VXDBGrid1DblClick(TObject*) {
  if (TbAcesso->IsEmpty()) return;
  PageControl2->SetActivePage(TabPrototipo);
  Produto()->Locate("PROTOTIPO", Variant(TbAcesso->FieldByName("PROTOTIPO")->AsString()));
  DBcodigoChange(nullptr);
}

void TfmSPProduto::prReportUnknownFunction(TObject* Sender, const String& FuncName, const std::vector<Variant>& P,
                                           int n, Variant& Value, bool& IsProcessed) {
  if (SameText(FuncName, "pos") && n >= 2) {
    const std::u32string agulha = Utf8ToU32(P[0].AsString()), palheiro = Utf8ToU32(P[1].AsString());
    const size_t at = palheiro.find(agulha);
    Value = Variant(at == std::u32string::npos ? 0 : int(at) + 1);
    IsProcessed = true;
    return;
  }
  Funcoes::prReport1UnknownFunction(Sender, FuncName, P, n, Value, IsProcessed);
}

// The technical sheet of the prototype: picture, prints, measures, consumption and process times.
void TfmSPProduto::BitBtn2Click(TObject*) {
  if (Produto()->IsEmpty()) return;
  const String numero = Prototipo();
  TbImagens->EmptyDataSet();
  try {
    TbImagens->Append();
    static_cast<TBlobField*>(TbImagens->FieldByName("Imagem"))
        ->LoadFromFile(Funcoes::BuscaArquivo(numero, "", Funcoes::tpPrototipo));
    TbImagens->Post();
  } catch (const std::exception&) {
    if (TbImagens->State() == dsInsert) TbImagens->Post();
  }
  CarregaEstampa();
  Carrega_Medidas();
  Busca_Consumos();
  Busca_Tempos();
  Tabela->TbEntidade->Locate("codcli", Variant(Produto()->FieldByName("CODCLI")->AsString()));
  for (TprCustomReport* r : std::initializer_list<TprCustomReport*>{prReport, prTxReport})
    for (auto [nome, dados] : std::initializer_list<std::pair<const char*, TDataSet*>>{
             {"tbProduto", Produto()}, {"tbEntidade", Tabela->TbEntidade}, {"TbImagens", TbImagens},
             {"QryEstampa", QryEstampa}, {"TbMedidas", TbMedidas}, {"TbCons", TbCons}, {"QryTempos", QryTempos}})
      r->AddDataSet(nome, dados);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WProd_FichaSP", this, "", true, false, "", "", false, false, false);
}

void TfmSPProduto::Carrega_Medidas() {
  if (TbMedidas->Active()) TbMedidas->Close();
  TbMedidas->FieldDefs().Clear();
  TbMedidas->FieldDefs().Add("Descricao", ftString, 100);
  TbMedidas->FieldDefs().Add("Tolerancia", ftFloat, 0);
  for (int i = 1; i <= 16; ++i) TbMedidas->FieldDefs().Add("Med" + std::to_string(i), ftString, 4);
  for (int i = 1; i <= 16; ++i) TbMedidas->FieldDefs().Add("Tam" + std::to_string(i), ftString, 4);
  TbMedidas->FieldDefs().Add("Abrev", ftString, 3);
  TbMedidas->CreateDataSet();
  std::vector<Prototipos::TMedidaLinha> linhas;
  for (auto& l : Abre("SELECT M.ORDEM, M.DESCRICAO, M.ABREV, M.TOLERANCIA, M.TAM, M.MEDIDA FROM " +
                          Funcoes::DBLocal("PCP_MEDIDAS") + " M LEFT JOIN " + Funcoes::DBLocal("PRODUTO") +
                          " P ON (M.CODIGO = P.PROTOTIPO) LEFT JOIN " + Funcoes::DBLocal("FAIXA_ITEN") +
                          " F ON (F.FAIXA = P.FAIXA AND M.TAM = F.TAMANHO) WHERE M.CODIGO = :C"
                          " ORDER BY M.ORDEM, F.POSICAO",
                      {{"C", Prototipo()}}))
    linhas.push_back({int(Numero(l[0])), Texto(l[1]), Texto(l[2]), Texto(l[4]), Texto(l[5]), Numero(l[3])});
  for (const auto& m : Prototipos::DobraMedidas(linhas)) {
    TbMedidas->Append();
    TbMedidas->FieldByName("Descricao")->SetAsString(m.Descricao);
    TbMedidas->FieldByName("Tolerancia")->SetAsFloat(m.Tolerancia);
    TbMedidas->FieldByName("Abrev")->SetAsString(Copy(m.Abrev, 1, 3));
    for (size_t i = 0; i < m.Tam.size(); ++i) {
      TbMedidas->FieldByName("Tam" + std::to_string(i + 1))->SetAsString(m.Tam[i]);
      TbMedidas->FieldByName("Med" + std::to_string(i + 1))->SetAsString(m.Med[i]);
    }
    TbMedidas->Post();
  }
}

// One row per sheet line (material, range, application, line), its product and material colours
// across; a prototype without lines gives one empty row.
void TfmSPProduto::Busca_Consumos() {
  Campos(TbCons, {{"Codigo", ftString, 15},    {"Descricao", ftString, 100}, {"Unidade", ftString, 3},
                  {"Consumo", ftFloat, 0},     {"Apl", ftString, 4},         {"DescApl", ftString, 50},
                  {"Faixa", ftString, 10},     {"Cor_P", ftString, 500},     {"Cor_M", ftString, 500},
                  {"DesCor_P", ftString, 500}, {"DesCor_M", ftString, 500},  {"Composicao", ftString, 100},
                  {"Codcli", ftString, 5},     {"Reposicao", ftFloat, 0},    {"Descricao2", ftString, 100},
                  {"Largura", ftFloat, 0},     {"Gramatura", ftFloat, 0},    {"Nome_Cli", ftString, 100}});
  auto L = [](const char* raiz) { return Funcoes::DBLocal(raiz); };
  auto linhas = Abre(
      "SELECT DISTINCT F2.INSUMO, F2.CONSUMO, F2.FAIXA, F2.ID, F2.APLICACAO, M.DESCRICAO, M.UNIDADE, M.COMPOSICAO, "
      "M.CODCLI, M.REPOSICAO, M.DESCRICAO2, M.LARGURA, M.GRAMATURA, E.NOME, A.DESCRICAO AS DESCAPL, F3.COR, F3.COR_I, "
      "CP.DESCRICAO AS DESC_COR, CM.DESCRICAO AS DESC_COR_I FROM " +
          L("PCPFT2") + " F2 LEFT JOIN " + L("MATERIAL") + " M ON (M.CODIGO = F2.INSUMO) LEFT JOIN " + L("ENTIDADE") +
          " E ON (E.CODCLI = M.CODCLI) LEFT JOIN " + L("PCPAPL") + " A ON (A.CODIGO = F2.APLICACAO) LEFT JOIN " +
          L("PCPFT3") +
          " F3 ON (F3.CODIGO = F2.CODIGO AND F3.INSUMO = F2.INSUMO AND F3.APLICACAO = F2.APLICACAO AND "
          "F3.FAIXA = F2.FAIXA AND F3.ID = F2.ID) LEFT JOIN " +
          L("CADCOR") + " CP ON (CP.COR = F3.COR) LEFT JOIN " + L("CADCOR") +
          " CM ON (CM.COR = F3.COR_I) WHERE F2.CODIGO = :C ORDER BY F2.INSUMO, F2.APLICACAO, F2.FAIXA, F2.ID, F3.COR",
      {{"C", Prototipo()}});
  String corP, desP, corM, desM;
  auto fecha = [&](const std::vector<Variant>* l) {
    TbCons->Append();
    if (l) {
      const auto& r = *l;
      struct {
        const char* campo;
        size_t i;
      } const textos[] = {{"Codigo", 0},     {"Faixa", 2},    {"Apl", 4},         {"Descricao", 5}, {"Unidade", 6},
                          {"Composicao", 7}, {"Codcli", 8},   {"Descricao2", 10}, {"Nome_Cli", 13}, {"DescApl", 14}};
      for (auto t : textos) TbCons->FieldByName(t.campo)->SetAsString(Texto(r[t.i]));
      TbCons->FieldByName("Consumo")->SetAsFloat(Numero(r[1]));
      TbCons->FieldByName("Reposicao")->SetAsFloat(Numero(r[9]));
      TbCons->FieldByName("Largura")->SetAsFloat(Numero(r[11]));
      TbCons->FieldByName("Gramatura")->SetAsFloat(Numero(r[12]));
    }
    TbCons->FieldByName("Cor_P")->SetAsString(corP);
    TbCons->FieldByName("DesCor_P")->SetAsString(desP);
    TbCons->FieldByName("Cor_M")->SetAsString(corM);
    TbCons->FieldByName("DesCor_M")->SetAsString(desM);
    TbCons->Post();
    corP = desP = corM = desM = String();
  };
  auto chave = [](const std::vector<Variant>& l) {
    return Texto(l[0]) + "\x1f" + Texto(l[2]) + "\x1f" + Texto(l[4]) + "\x1f" + Texto(l[3]);
  };
  for (size_t i = 0; i < linhas.size(); ++i) {
    if (i > 0 && chave(linhas[i]) != chave(linhas[i - 1])) fecha(&linhas[i - 1]);
    const auto& l = linhas[i];
    if (l[15].IsNull() && l[16].IsNull()) continue;
    corP += Prototipos::ColunaCor(Texto(l[15]));
    desP += Prototipos::ColunaCor(Copy(Texto(l[17]), 1, 6));
    corM += Prototipos::ColunaCor(Texto(l[16]));
    desM += Prototipos::ColunaCor(Copy(Texto(l[18]), 1, 6));
  }
  fecha(linhas.empty() ? nullptr : &linhas.back());
  TbCons->First();
}

void TfmSPProduto::Busca_Tempos() {
  auto L = [](const char* raiz) { return Funcoes::DBLocal(raiz); };
  QryTempos->Close();
  QryTempos->SQL().SetText(
      "SELECT S.ORDEM, S.OPERACAO, O.DESCRICAO, O.TEMPO, O.MAQUINA, MQ.DESCRICAO AS DESC_MAQ, S.PERC, S.COMPLEMENTO, "
      "O.PARTE, T.DESCRICAO AS DESCPARTE, S.COMPRI FROM " +
      L("PCPSEQPROC") + " S LEFT JOIN " + L("OPERACAO") + " O ON (S.OPERACAO = O.CODIGO) LEFT JOIN " + L("TIPO_APL") +
      " T ON (T.CODIGO = O.PARTE) LEFT JOIN " + L("MAQUINA") +
      " MQ ON (O.MAQUINA = MQ.MAQUINA) WHERE S.PRODUTO = :C ORDER BY S.ORDEM");
  QryTempos->ParamByName("C")->Value = Variant(Prototipo());
  QryTempos->Open();
}

void TfmSPProduto::Mostra_Faixa() {
  QryFaixa->Close();
  QryFaixa->SQL().SetText(Prototipos::SqlFaixasPossiveis());
  QryFaixa->ParamByName("P")->Value = Variant(Prototipo());
  QryFaixa->Open();
}
