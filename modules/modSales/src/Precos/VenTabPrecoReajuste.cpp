// Tab "Reajuste de Preços" of the price-table screen: the list of the rows a filter chooses, their
// readjustment by term (percentage or amount) and the import of rows from an .xlsx workbook. The
// readjustment and the import are each one operation: every row and its log row, or nothing.
#include <cctype>

#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Precos/PlanilhaXlsx.h"
#include "Precos/TabPreco.h"
#include "Precos/Telas.h"
#include "Precos/VenTabPreco.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/dialogs.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::NumeroTexto;
using Funcoes::consulta::Texto;

namespace {

// A row of the workbook that stops the import: its message, with the row number.
struct LinhaRecusada : Exception {
  using Exception::Exception;
};

// The filters of the list: code edit, column condition.
struct Filtro {
  const char* edit;
  const char* condicao;  // with :V for the code
};

}  // namespace

TEdit* TfmVenTabPreco::Percentual(int k) const {
  TEdit* const e[] = {edtPerc1, edtPerc2,  edtPerc3,  edtPerc4,  edtPerc5,  edtPerc6,  edtPerc7,
                      edtPerc8, edtPerc9,  edtPerc10, edtPerc11, edtPerc12, edtPerc13, edtPerc14};
  return e[k - 1];
}

// The description beside each code of the filter panel.
void TfmVenTabPreco::ReajusteCodigoChange(TObject* Sender) {
  auto* e = static_cast<TEdit*>(Sender);
  const String v = Trim(e->Text());
  const bool produtos = sParamFAT10 == "P";
  if (e == edtRTabela) edtRDescTabela->SetText(Descricao("REGIAO", "DESCRICAO", "REGIAO", v));
  else if (e == edtRGrupo) edtRDescGrupo->SetText(Descricao("GRUPO_COR", "DESCRICAO", "CODIGO", v));
  else if (e == edtRProduto) edtRDescProduto->SetText(Descricao("TABPRECO", "DESC_PRODUTO", "CODIGO", v));
  else if (e == EdtCodFor) EdtDescFor->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", v));
  else if (e == edtCodLinha) edtDescLinha->SetText(Descricao("TABLIN", "DESCRICAO", "CODIGO", v));
  else if (e == edtColecao) edtDescColecao->SetText(Descricao("COLECAO", "DESCRICAO", "CODIGO", v));
  else if (e == EdtMarca) EdtDescMarca->SetText(Descricao("MARCA", "DESCRICAO", "CODIGO", v));
  else if (e == edtCodGrupoProd)
    edtDescGrupoProd->SetText(Descricao(produtos ? "GRUPO_PA" : "GRUPO_MA", "DESCRICAO", "CODIGO", v));
}

void TfmVenTabPreco::PqReajusteFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  TEdit* edit = pq == pqRTabela     ? edtRTabela
                : pq == pqRGrupo    ? edtRGrupo
                : pq == pqRProduto  ? edtRProduto
                : pq == PqFornec    ? EdtCodFor
                : pq == PqLinha     ? edtCodLinha
                : pq == PqColecao   ? edtColecao
                : pq == PqMarca     ? EdtMarca
                                    : edtCodGrupoProd;
  const char* coluna = pq == pqRTabela ? "REGIAO" : pq == PqFornec ? "CODCLI" : "CODIGO";
  edit->SetText(Texto(pq->RetornoPesquisa(coluna)));
}

// "&Filtrar": the rows of the company's price tables that the filled filters choose.
void TfmVenTabPreco::btnRConsultarClick(TObject*) {
  precos::TEspera espera(this);
  static const Filtro kFiltros[] = {
      {"edtRTabela", "R.REGIAO = :V"},
      {"edtRGrupo", "T.GRUPO_COR = :V"},
      {"edtRProduto", "T.CODIGO = :V"},
      {"EdtCodFor", "((P.FORNECEDOR = :V AND T.TIPO = 'P') OR (M.CODCLI = :V AND T.TIPO = 'M'))"},
      {"edtCodLinha", "((P.LINHA = :V AND T.TIPO = 'P') OR (M.LINHA = :V AND T.TIPO = 'M'))"},
      {"edtColecao", "(P.COLECAO = :V AND T.TIPO = 'P')"},
      {"EdtMarca", "(P.MARCA = :V AND T.TIPO = 'P')"},
      {"edtCodGrupoProd", "((P.GRUPO = :V AND T.TIPO = 'P') OR (M.GRUPO = :V AND T.TIPO = 'M'))"},
  };
  String sql = "SELECT T.* FROM " + Funcoes::DBLocal("TABPRECO") + " T INNER JOIN " + Funcoes::DBLocal("REGIAO") +
               " R ON (R.REGIAO = T.REGIAO) LEFT JOIN " + Funcoes::DBLocal("PRODUTO") +
               " P ON (P.CODIGO = T.CODIGO) LEFT JOIN " + Funcoes::DBLocal("MATERIAL") +
               " M ON (M.CODIGO = T.CODIGO) WHERE 1=1 ";
  std::vector<std::pair<String, String>> valores;
  int n = 0;
  for (const Filtro& f : kFiltros) {
    const String v = Trim(static_cast<TEdit*>(FindComponent(f.edit))->Text());
    if (v.empty()) continue;
    const String nome = "V" + IntToStr(++n);
    String condicao = f.condicao;
    for (size_t p = condicao.find(":V"); p != String::npos; p = condicao.find(":V", p + 1)) {
      const bool sozinho = p + 2 >= condicao.size() || !std::isalnum((unsigned char)condicao[p + 2]);
      if (sozinho) condicao.replace(p, 2, ":" + nome);
    }
    sql += " AND " + condicao;
    valores.emplace_back(nome, v);
  }
  qryConsulta->Close();
  qryConsulta->SQL().SetText(sql);
  for (const auto& [nome, v] : valores) qryConsulta->ParamByName(nome)->Value = Variant(v);
  qryConsulta->Open();
}

void TfmVenTabPreco::bbtn_excluiClick(TObject*) {
  for (int k = 1; k <= 14; ++k) Percentual(k)->SetText(FormatFloat("0.0000", 0));
}

// "Atualizar": every listed row, in list order, readjusted term by term from its listed prices.
void TfmVenTabPreco::btnAtualizarClick(TObject*) {
  if (Mensagem("Esta operação irá atualizar os preços de todos os Produtos selecionados.\n"
               "Lembre-se de que esta operação é IRREVERSÍVEL.\n\nDeseja Realmente Continuar?",
               MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (!qryConsulta->Active()) {
    Mensagem("Nenhum preço listado. Use \"Filtrar\" antes de atualizar.", MB_ICONINFORMATION);
    return;
  }
  const int decimais = int(Trunc(NumeroTexto(edtDecimais->Text())));
  const bool percentual = CbTipo->ItemIndex() != 1;
  const String tipoTexto = percentual ? "Percentual" : "Valor";
  double v[15] = {};
  for (int k = 1; k <= 14; ++k) v[k] = precos::Quatro(NumeroTexto(Percentual(k)->Text()));
  const String padrao = precos::TabelaPadrao();
  const String tabela = Funcoes::DBLocal("TABPRECO");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    precos::TEspera espera(this);
    TVXOperacao op(db);
    Funcoes::bd::Comandos sql;
    sql.SetDatabase(&db);
    qryConsulta->DisableControls();
    struct Religa {
      TVXQuery* q;
      ~Religa() { q->EnableControls(); }
    } religa{qryConsulta};
    for (qryConsulta->First(); !qryConsulta->Eof(); qryConsulta->Next()) {
      auto campo = [&](const char* nome) { return qryConsulta->FieldByName(nome)->AsString(); };
      const String regiao = campo("REGIAO"), codigo = campo("CODIGO"), tipo = campo("TIPO");
      double total = 0;
      for (int k = 1; k <= 14; ++k) {
        total += v[k];
        if (v[k] == 0) continue;
        const String coluna = precos::ColunaPrazo(k);
        const double novo = precos::Reajusta(qryConsulta->FieldByName(coluna)->AsFloat(), v[k], percentual, decimais);
        sql.Executa("UPDATE " + tabela + " SET ULT_PRECO = PRECO_00, " + coluna +
                        " = :NOVO WHERE CODIGO = :CODIGO AND REGIAO = :REGIAO AND GRUPO_COR = :GRUPO AND "
                        "FAIXA_PRECO = :FAIXA AND TIPO = :TIPO AND COR = :COR AND VARIANTE = :VARIANTE",
                    {{"NOVO", novo},
                     {"CODIGO", codigo},
                     {"REGIAO", regiao},
                     {"GRUPO", campo("GRUPO_COR")},
                     {"FAIXA", campo("FAIXA_PRECO")},
                     {"TIPO", tipo},
                     {"COR", campo("COR")},
                     {"VARIANTE", campo("VARIANTE")}});
        if (k == 1 && regiao == padrao) precos::AtualizaPrecoItem(tipo, codigo, novo);
      }
      Funcoes::GeraLog("TABELA DE PRECOS",
                       "REAJUSTE DE PREÇO DA TABELA: " + regiao + " PRODUTO: " + codigo + " APLICADO: " +
                           FloatToStr(total) + " TIPO: " + tipoTexto,
                       Funcoes::oplAlteracao, regiao);
    }
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  btnRConsultarClick(nullptr);
  Tabela->tbTabPreco->Refresh();
  MostraItem();
}

void TfmVenTabPreco::BitBtn4Click(TObject*) {
  if (!OpenDialog1->Execute()) return;
  ImportarArquivo(OpenDialog1->FileName);
}

void TfmVenTabPreco::BitBtn1Click(TObject*) { Close(); }

// The rows of the first sheet from row 2: table (A), item (B), description (C), first price (D), minimum
// quantity (E), colour group (G) and the 2nd to 14th prices (I to U). A row whose table or item is not
// registered, or that the database refuses, stops the import: nothing of it is kept.
void TfmVenTabPreco::ImportarArquivo(const String& arquivo) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (!FileExists(arquivo)) {
    Mensagem("Não foi possível localizar o arquivo:\n" + arquivo, MB_ICONINFORMATION);
    return;
  }
  std::vector<precos::TLinhaPlanilha> linhas;
  {
    precos::TEspera espera(this);
    if (arquivo.find(".xlsx") == String::npos) {
      Mensagem("Arquivo inválido. Tente novamente com um arquivo .xlsx", MB_ICONINFORMATION);
      return;
    }
    try {
      linhas = precos::LePrimeiraPlanilhaXlsx(arquivo);
    } catch (const std::exception& e) {
      Mensagem(e.what(), MB_ICONERROR);
      return;
    }
  }
  const bool produtos = sParamFAT10 == "P";
  const String tabela = Funcoes::DBLocal("TABPRECO");
  TVXDatabase& db = *Tabela->IBDatabase;
  int linhaAtual = 0;
  try {
    precos::TEspera espera(this);
    TVXOperacao op(db);
    Funcoes::bd::Comandos sql;
    sql.SetDatabase(&db);
    for (const precos::TLinhaPlanilha& l : linhas) {
      if (l.Numero < 2) continue;
      linhaAtual = l.Numero;
      const String regiao = Trim(l.Celula(0)), item = Trim(l.Celula(1));
      if (regiao.empty() || item.empty()) continue;
      if (sql.Abre("SELECT 1 FROM " + Funcoes::DBLocal("REGIAO") + " WHERE REGIAO = :R", {{"R", regiao}}, 1).Vazio())
        throw LinhaRecusada("Tabela " + regiao + " não cadastrada.");
      if (sql.Abre("SELECT 1 FROM " + Funcoes::DBLocal(produtos ? "PRODUTO" : "MATERIAL") + " WHERE CODIGO = :C",
                   {{"C", item}}, 1)
              .Vazio())
        throw LinhaRecusada("Item " + item + " não cadastrado.");
      String grupo = Trim(l.Celula(6));
      if (grupo.empty() || sParamVEN190 == "N") grupo = "00";
      const String descricao = l.Celula(2);
      double precosLinha[14];
      precosLinha[0] = NumeroTexto(l.Celula(3));
      for (int k = 2; k <= 14; ++k) precosLinha[k - 1] = NumeroTexto(l.Celula(size_t(6 + k)));
      const double qtdeMin = NumeroTexto(l.Celula(4));
      const auto achada = sql.Abre("SELECT CODIGO, COR, FAIXA_PRECO, GRUPO_COR, REGIAO, TIPO, VARIANTE FROM " + tabela +
                                       " WHERE REGIAO = :R AND CODIGO = :C AND GRUPO_COR = :G"
                                       " ORDER BY CODIGO, COR, FAIXA_PRECO, GRUPO_COR, REGIAO, TIPO, VARIANTE",
                                   {{"R", regiao}, {"C", item}, {"G", grupo}}, 1);
      if (!achada.Vazio()) {
        const auto& k = achada.Linhas[0];
        String set = "PRECO_00 = :P00, QTDE_MIN = :QMIN";
        Funcoes::bd::Parametros p{{"P00", precosLinha[0]}, {"QMIN", qtdeMin}};
        if (!Trim(descricao).empty()) {
          set += ", DESC_PRODUTO = :DESC";
          p.emplace_back("DESC", descricao);
        }
        for (int i = 1; i < 14; ++i)
          if (precosLinha[i] > 0) {
            set += ", " + precos::ColunasPreco()[size_t(i)] + " = :P" + IntToStr(i);
            p.emplace_back("P" + IntToStr(i), precosLinha[i]);
          }
        const char* const chave[] = {"CODIGO", "COR", "FAIXA_PRECO", "GRUPO_COR", "REGIAO", "TIPO", "VARIANTE"};
        String onde;
        for (size_t i = 0; i < std::size(chave); ++i) {
          onde += String(i ? " AND " : " WHERE ") + chave[i] + " = :K" + IntToStr(int(i));
          p.emplace_back("K" + IntToStr(int(i)), k[i]);
        }
        sql.Executa("UPDATE " + tabela + " SET " + set + onde, p);
      } else {
        String colunas = "REGIAO, CODIGO, DESC_PRODUTO, TIPO, QTDE_MIN, GRUPO_COR, FAIXA_PRECO, COR, VARIANTE, DATA",
               valores = ":R, :C, :DESC, :TIPO, :QMIN, :G, '00', '0', '0', :DATA";
        Funcoes::bd::Parametros p{{"R", regiao},       {"C", item},       {"DESC", descricao},
                                  {"TIPO", produtos ? String("P") : String("M")},
                                  {"QMIN", qtdeMin},    {"G", grupo},      {"DATA", Variant::FromDate(Date())}};
        for (int i = 0; i < 14; ++i) {
          colunas += ", " + precos::ColunasPreco()[size_t(i)];
          valores += ", :P" + IntToStr(i);
          p.emplace_back("P" + IntToStr(i), precosLinha[i]);
        }
        sql.Executa("INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + valores + ")", p);
      }
    }
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const LinhaRecusada& e) {
    Mensagem(String(e.what()) + "\nLinha " + IntToStr(linhaAtual) + " da planilha. Nenhum preço foi importado.",
             MB_ICONWARNING);
    return;
  } catch (const std::exception& e) {
    Mensagem("Linha " + IntToStr(linhaAtual) + " da planilha: " + e.what() + "\nNenhum preço foi importado.",
             MB_ICONERROR);
    return;
  }
  Tabela->tbTabPreco->Refresh();
  MostraItem();
  Mensagem("Processo Concluído.", MB_ICONINFORMATION);
}
