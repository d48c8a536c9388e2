#include "PesquisaPadrao.h"

#include <sstream>

#include "vcl/dbdriver.h"
#include "vcl/sysutils.h"

namespace vx_datacore {

namespace {

// One block per table root. Keys: TAB (starts a block), DESC, SQL, CAPT and RETORNO (items
// separated by "|"), CHAVE, FORM, BPL. The searches of tables that a package registers are in that
// package's data files, with the register they open.
const char* const kPesquisas = R"pesq(
TAB CADFLUXO
DESC Setores
SQL SELECT CODIGO, DESCRICAO, TIPO FROM {CADFLUXO}
CAPT Código|Descrição|Tipo
RETORNO CODIGO|DESCRICAO
CHAVE CODIGO

TAB CADTAG
DESC Modelos de etiqueta
SQL SELECT CODIGO, DESCRICAO, TIPO FROM {CADTAG}
CAPT Código|Descrição|Tipo
RETORNO CODIGO|DESCRICAO
CHAVE CODIGO

TAB FLUXOTIN
DESC Fluxos de tinturaria
SQL SELECT CODIGO, DESCRICAO, CODCLI, CUSTO FROM {FLUXOTIN}
CAPT Código|Descrição|Tinturaria|Custo
RETORNO CODIGO|DESCRICAO
CHAVE CODIGO

TAB HISTCP
DESC Históricos
SQL SELECT HISTORICO, DESCRICAO, TIPO FROM {HISTCP}
CAPT Histórico|Descrição|Tipo
RETORNO HISTORICO|DESCRICAO
CHAVE HISTORICO

TAB OCORRENCIA
DESC Ocorrências bancárias
SQL SELECT CODIGO, DESCRICAO, BANCO, TIPO, CARTEIRA FROM {OCORRENCIA}
CAPT Código|Descrição|Banco|Tipo|Carteira
RETORNO CODIGO|DESCRICAO
CHAVE CODIGO

TAB PCPAPL
DESC Aplicações
SQL SELECT CODIGO, DESCRICAO, TIPOAPL FROM {PCPAPL}
CAPT Código|Descrição|Parte
RETORNO CODIGO|DESCRICAO
CHAVE CODIGO

TAB PCPFAIXA
DESC Faixas de tamanhos
SQL SELECT FAIXA, TAM01, TAM02, TAM03, TAM04, TAM05, TAM06 FROM {PCPFAIXA}
CAPT Faixa|Tam. 1|Tam. 2|Tam. 3|Tam. 4|Tam. 5|Tam. 6
RETORNO FAIXA
CHAVE FAIXA

TAB PCP_MOV
DESC Movimentos por setor
SQL SELECT CODIGO, SETOR, PARTE, DT_INICIO, DT_FIM, SITUACAO FROM {PCP_MOV}
CAPT Código|Setor|Parte|Início|Fim|Situação
RETORNO CODIGO|SETOR
CHAVE CODIGO

TAB PESSOAL
DESC Funcionários
SQL SELECT CODIGO, NOME, CARGO FROM {PESSOAL}
CAPT Código|Nome|Cargo
RETORNO CODIGO|NOME
CHAVE CODIGO

TAB PRECO
DESC Formações de preço
SQL SELECT CODIGO, NOME, CLIENTE, TAMANHO, DATA_CAD FROM {PRECO}
CAPT Código|Descrição|Cliente|Tamanho|Data
RETORNO CODIGO|CLIENTE|TAMANHO
CHAVE CODIGO

TAB SUBGRUPO
DESC Classes gerenciais
SQL SELECT CODIGO, DESCRICAO, TIPO FROM {SUBGRUPO}
CAPT Código|Descrição|Tipo
RETORNO CODIGO|DESCRICAO
CHAVE CODIGO

TAB TIPO_APL
DESC Partes
SQL SELECT CODIGO, DESCRICAO FROM {TIPO_APL}
CAPT Código|Descrição
RETORNO CODIGO|DESCRICAO
CHAVE CODIGO
)pesq";

std::string Linhas(const std::string& itens) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t p = itens.find('|', start);
    out += vcl::Trim(itens.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) break;
    out += "\r\n";
    start = p + 1;
  }
  return out;
}

}  // namespace

bool CampoPesquisa(DefinicaoPesquisa& d, const std::string& chave, const std::string& valor) {
  if (chave == "DESC") d.Descricao = valor;
  else if (chave == "SQL") d.SQL = valor;
  else if (chave == "CAPT") d.Titulos = Linhas(valor);
  else if (chave == "RETORNO") d.Retorno = Linhas(valor);
  else if (chave == "CHAVE") d.Chave = valor;
  else if (chave == "FORM") d.Form = valor;
  else if (chave == "BPL") d.Bpl = valor;
  else return false;
  return true;
}

std::vector<DefinicaoPesquisa> LePesquisas(const std::string& texto) {
  std::vector<DefinicaoPesquisa> out;
  std::istringstream in(texto);
  std::string linha;
  int n = 0;
  while (std::getline(in, linha)) {
    ++n;
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (vcl::Trim(linha).empty() || linha[0] == '#') continue;
    size_t sp = linha.find(' ');
    std::string chave = linha.substr(0, sp), valor = sp == std::string::npos ? "" : vcl::Trim(linha.substr(sp + 1));
    if (chave == "TAB") {
      out.push_back({});
      out.back().Tabela = valor;
      continue;
    }
    if (out.empty()) throw vcl::Exception("Pesquisas padrão, linha " + std::to_string(n) + ": bloco sem TAB.");
    if (!CampoPesquisa(out.back(), chave, valor)) throw vcl::Exception("Pesquisas padrão, linha " + std::to_string(n) + ": chave desconhecida " + chave + ".");
  }
  return out;
}

std::vector<DefinicaoPesquisa> PesquisasPadrao() { return LePesquisas(kPesquisas); }

int InserePesquisas(vcl::IDbConnection& con, const std::vector<DefinicaoPesquisa>& definicoes) {
  if (definicoes.empty()) return 0;
  auto maxCur = con.Prepare("SELECT MAX(PESQ_CODI) FROM PESQUISA")->Open();
  std::vector<vcl::Variant> row;
  int64_t codigo = maxCur->Fetch(row) && !row[0].IsNull() ? row[0].AsInteger() : 0;
  maxCur->Close();
  int inseridos = 0;
  for (const auto& d : definicoes) {
    auto existe = con.Prepare("SELECT COUNT(*) FROM PESQUISA WHERE PESQ_TAB = :TAB");
    existe->SetParam("TAB", vcl::Variant(d.Tabela));
    auto cur = existe->Open();
    bool tem = cur->Fetch(row) && row[0].AsInteger() > 0;
    cur->Close();
    if (tem) continue;
    auto ins = con.Prepare(
        "INSERT INTO PESQUISA (PESQ_CODI, PESQ_DESC, PESQ_TAB, PESQ_SQL, PESQ_CAPT, PESQ_RETORNO, PESQ_CHAVE, "
        "PESQ_FORM, PESQ_BPL) VALUES (:COD, :DSC, :TAB, :SQ, :CAP, :RET, :CHV, :FRM, :BPL)");
    ins->SetParam("COD", vcl::Variant((long long)++codigo));
    ins->SetParam("DSC", vcl::Variant(d.Descricao));
    ins->SetParam("TAB", vcl::Variant(d.Tabela));
    ins->SetParam("SQ", vcl::Variant(d.SQL));
    ins->SetParam("CAP", vcl::Variant(d.Titulos));
    ins->SetParam("RET", vcl::Variant(d.Retorno));
    ins->SetParam("CHV", vcl::Variant(d.Chave));
    ins->SetParam("FRM", d.Form.empty() ? vcl::Variant() : vcl::Variant(d.Form));
    ins->SetParam("BPL", d.Bpl.empty() ? vcl::Variant() : vcl::Variant(d.Bpl));
    ins->Execute();
    ++inseridos;
  }
  return inseridos;
}

int SemeiaPesquisa(vcl::IDbConnection& con) {
  auto& tx = con.DefaultTransaction();
  int inseridos = 0;
  try {
    inseridos = InserePesquisas(con, PesquisasPadrao());
  } catch (...) {
    tx.Rollback();
    throw;
  }
  tx.Commit();
  return inseridos;
}

}  // namespace vx_datacore
