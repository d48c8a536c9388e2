#include "ClassesSis/Aviamentos.h"

#include <exception>
#include <map>
#include <vector>

#include "../Funcoes/Banco.h"
#include "../Funcoes/Negocio.h"
#include "Funcoes/Login.h"
#include "vcl/memds.h"
#include "vcl/uidriver.h"

using namespace Funcoes;
using namespace Funcoes::negocio;
using vcl::String;
using vcl::Variant;

namespace {

// Money values of the result are kept to four decimals.
double Quatro(double v) { return vcl::Currency(v).ToDouble(); }

vcl::TDateTime DataFiltro(const String& texto) {
  vcl::TDateTime d = 0;
  if (!LeDataMDY(texto, d))
    throw vcl::EConvertError("Data inválida no filtro de aviamentos: '" + texto + "' (informe MM/DD/AAAA).");
  return d;
}

// The order numbers of a list "1,'2', 3": apostrophes around an element are dropped.
std::vector<String> ListaPedidos(const String& lista) {
  std::vector<String> r;
  size_t ini = 0;
  for (;;) {
    const size_t fim = lista.find(',', ini);
    String item = vcl::Trim(lista.substr(ini, fim == String::npos ? String::npos : fim - ini));
    if (!item.empty() && item.front() == '\'') item.erase(0, 1);
    if (!item.empty() && item.back() == '\'') item.pop_back();
    if (!item.empty()) r.push_back(item);
    if (fim == String::npos) return r;
    ini = fim + 1;
  }
}

// The conditions on the order numbers of the filter (the items' table is aliased PI).
void CondicaoPedidos(const TFiltro& f, String& sql, bd::Parametros& p) {
  if (!vcl::Trim(f.NumeroL).empty()) {
    const auto lista = ListaPedidos(f.NumeroL);
    String in;
    for (size_t i = 0; i < lista.size(); ++i) {
      const String nome = "L" + vcl::IntToStr(int(i));
      in += (i ? ", :" : ":") + nome;
      p.emplace_back(nome, lista[i]);
    }
    sql += lista.empty() ? String(" AND 1 = 0") : " AND PI.NUMERO IN (" + in + ")";
  }
  if (!vcl::Trim(f.NumeroUn).empty()) {
    sql += " AND PI.NUMERO = :NUMUN";
    p.emplace_back("NUMUN", f.NumeroUn);
  } else {
    if (!vcl::Trim(f.NumeroI).empty()) sql += " AND PI.NUMERO >= :NUMI", p.emplace_back("NUMI", f.NumeroI);
    if (!vcl::Trim(f.NumeroF).empty()) sql += " AND PI.NUMERO <= :NUMF", p.emplace_back("NUMF", f.NumeroF);
  }
}

struct Percentual {
  String cor;
  double percentual;
};

// The result rows, one per order, input and input colour.
class Resultado {
public:
  explicit Resultado(vcl::TClientDataSet& d) : d_(d) {}

  // Adds consumption and value to the row of the key, creating it when missing.
  void Soma(const String& numero, const String& insumo, const String& cor, double consumo, double preco,
            const String& descricao, const String& unidade, const String& grupo) {
    if (d_.Locate("NUMERO;CODIGO;COR", std::vector<Variant>{numero, insumo, cor})) {
      d_.Edit();
      F("CONSUMO")->SetAsFloat(F("CONSUMO")->AsFloat() + consumo);
      F("TOTAL")->SetAsFloat(Quatro(F("TOTAL")->AsFloat() + consumo * F("UNIT")->AsFloat()));
    } else {
      auto estoque = bd::Abre(DadosFuncoes().Database(),
                              "SELECT SUM(QTDE), MAX(PRECO_MED) FROM " + DBLocal("MAT_ITEN") +
                                  " WHERE CODIGO = :C AND COR = :COR",
                              {{"C", insumo}, {"COR", cor}}, 1);
      auto descCor = bd::Abre(DadosFuncoes().Database(),
                              "SELECT DESCRICAO FROM " + DBLocal("CADCOR") + " WHERE COR = :COR", {{"COR", cor}}, 1);
      d_.Append();
      F("NUMERO")->SetAsString(numero);
      F("CODIGO")->SetAsString(insumo);
      F("DESCRICAO")->SetAsString(descricao);
      F("COR")->SetAsString(cor);
      F("DESCCOR")->SetAsString(descCor.Vazio() ? String() : Txt(descCor.Linhas[0][0]));
      F("ESTOQUE")->SetAsFloat(Quatro(estoque.Vazio() ? 0 : Num(estoque.Linhas[0][0])));
      F("PRECO_MED")->SetAsFloat(estoque.Vazio() ? 0 : Num(estoque.Linhas[0][1]));
      F("UNIT")->SetAsFloat(Quatro(preco));
      F("UNIDADE")->SetAsString(unidade);
      F("GRUPO")->SetAsString(grupo);
      F("CONSUMO")->SetAsFloat(consumo);
      F("TOTAL")->SetAsFloat(Quatro(F("UNIT")->AsFloat() * consumo));
    }
    d_.Post();
  }

  // The notice row of a product without registered percentages (once per order and product).
  void SemPercentuais(const String& numero, const String& produto) {
    const String aviso = "N. Cadastrado Percentuais.";
    if (d_.Locate("NUMERO;CODIGO;DESCRICAO", std::vector<Variant>{numero, produto, aviso})) return;
    d_.Append();
    F("NUMERO")->SetAsString(numero);
    F("CODIGO")->SetAsString(produto);
    F("DESCRICAO")->SetAsString(aviso);
    d_.Post();
  }

  void Pecas(double pecas) {
    if (d_.IsEmpty()) d_.Append();
    else d_.Edit();
    F("PECAS")->SetAsFloat(Quatro(pecas));
    d_.Post();
  }

private:
  vcl::TField* F(const char* nome) { return d_.FieldByName(nome); }
  vcl::TClientDataSet& d_;
};

}  // namespace

TExpAviamentos::TExpAviamentos(vcl::TClientDataSet& TabDados) {
  TabDados.Close();
  auto& defs = TabDados.FieldDefs();
  defs.Clear();
  defs.Add("NUMERO", vcl::ftString, 12);
  defs.Add("CODIGO", vcl::ftString, 15);
  defs.Add("DESCRICAO", vcl::ftString, 50);
  defs.Add("COR", vcl::ftString, 6);
  defs.Add("DESCCOR", vcl::ftString, 50);
  defs.Add("CONSUMO", vcl::ftFloat);
  defs.Add("ESTOQUE", vcl::ftFloat);
  defs.Add("PECAS", vcl::ftFloat);
  defs.Add("PRECO_MED", vcl::ftFloat);
  defs.Add("UNIT", vcl::ftFloat);
  defs.Add("UNIDADE", vcl::ftString, 3);
  defs.Add("TOTAL", vcl::ftFloat);
  defs.Add("GRUPO", vcl::ftString, 3);
  TabDados.CreateDataSet();
  Filtro.Pendente = 0;
}

void TExpAviamentos::Executa(vcl::TClientDataSet& TabDados) {
  TVXDatabase& db = DadosFuncoes().Database();
  Resultado resultado(TabDados);
  std::exception_ptr falha;
  try {
    String qtde, condicao;
    switch (Filtro.Pendente) {
      case 0: qtde = "PI.QTDE", condicao = " AND PI.QTDE > 0"; break;
      case 1: qtde = "PI.QTDE_CANC", condicao = " AND PI.QTDE_CANC > 0"; break;
      case 2: qtde = "PI.QTDE_F", condicao = " AND PI.QTDE_F > 0"; break;
      case 3: qtde = "0"; break;
      case 4:
        qtde = "(COALESCE(PI.QTDE, 0) + COALESCE(PI.QTDE_F, 0) + COALESCE(PI.QTDE_CANC, 0))";
        condicao = " AND " + qtde + " > 0";
        break;
      default: throw vcl::EConvertError("Situação inválida no filtro de aviamentos: " + vcl::IntToStr(Filtro.Pendente));
    }
    String faixa;
    for (int i = 1; i <= 24; ++i) faixa += (i > 1 ? ", FX.TAM" : "FX.TAM") + vcl::PadLeft(vcl::IntToStr(i), 2, U'0');
    String sql =
        "SELECT PI.NUMERO, PI.CODIGO, PI.COR, PI.TAM, " + qtde +
        " AS QTDE, F2.INSUMO, F2.CONSUMO, F2.FAIXA, F2.APLICACAO, F3.COR_I, M.DESCRICAO, M.GRUPO, M.UNIDADE, MP.PRECO_1"
        " FROM " + DBLocal("PED_ITEN") + " PI INNER JOIN " + DBLocal("PEDIDO") +
        " P ON (P.NUMERO = PI.NUMERO) INNER JOIN " + DBLocal("PCPFT2") + " F2 ON (F2.CODIGO = PI.CODIGO) INNER JOIN " +
        DBLocal("PCPFT3") + " F3 ON (F3.CODIGO = PI.CODIGO AND F3.COR = PI.COR AND F3.ID = F2.ID) INNER JOIN " +
        DBLocal("MATERIAL") + " M ON (M.CODIGO = F2.INSUMO) INNER JOIN " + DBLocal("PCPFAIXA") +
        " FX ON (FX.FAIXA = F2.FAIXA) LEFT OUTER JOIN " + DBLocal("MAT_PRECO") +
        " MP ON (MP.CODIGO = F2.INSUMO) WHERE P.DT_EMISSAO BETWEEN :EMI AND :EMF AND P.ENTREGA BETWEEN :ENI AND :ENF"
        " AND P.DT_FATURA BETWEEN :FAI AND :FAF" +
        condicao + " AND F3.COR_I <> '*****' AND PI.TAM IN (" + faixa + ")";
    bd::Parametros p{{"EMI", Variant::FromDate(DataFiltro(Filtro.DtEmissaoI))},
                     {"EMF", Variant::FromDate(DataFiltro(Filtro.DtEmissaoF))},
                     {"ENI", Variant::FromDate(DataFiltro(Filtro.DtEntregaI))},
                     {"ENF", Variant::FromDate(DataFiltro(Filtro.DtEntregaF))},
                     {"FAI", Variant::FromDate(DataFiltro(Filtro.DtFaturaI))},
                     {"FAF", Variant::FromDate(DataFiltro(Filtro.DtFaturaF))}};
    if (!vcl::Trim(Filtro.PedCli).empty()) sql += " AND P.PED_CLI = :PEDCLI", p.emplace_back("PEDCLI", Filtro.PedCli);
    CondicaoPedidos(Filtro, sql, p);
    if (!Filtro.Codigo.empty()) sql += " AND PI.CODIGO = :COD", p.emplace_back("COD", Filtro.Codigo);
    sql += " ORDER BY PI.NUMERO, PI.CODIGO, PI.COR, F2.INSUMO";
    auto itens = bd::Abre(db, sql, p);

    std::map<String, std::vector<Percentual>> percentuais;
    if (!itens.Vazio()) {
      auto r = bd::Abre(db, "SELECT CODIGO, COR, TAM, PERCENTUAL FROM " + DBLocal("PA_ITEN") +
                                " WHERE PERCENTUAL > 0 AND TIPO = '1' GROUP BY CODIGO, COR, TAM, PERCENTUAL"
                                " ORDER BY CODIGO, COR, TAM");
      for (auto& l : r.Linhas) percentuais[Txt(l[0])].push_back({Txt(l[1]), Num(l[3])});
    }
    const double desperdicio = 1 + Filtro.Percent / 100;
    for (auto& l : itens.Linhas) {
      const String numero = Txt(l[0]), produto = Txt(l[1]), insumo = Txt(l[5]), faixaInsumo = Txt(l[7]),
                   aplicacao = Txt(l[8]), corInsumo = Txt(l[9]), descricao = Txt(l[10]), grupo = Txt(l[11]),
                   unidade = Txt(l[12]);
      const double quantidade = Num(l[4]), consumo = Num(l[6]), preco = Num(l[13]);
      if (vcl::UpperCase(corInsumo) != "E") {
        resultado.Soma(numero, insumo, corInsumo, quantidade * consumo * desperdicio, preco, descricao, unidade, grupo);
        continue;
      }
      // The input takes the colours of the product's percentage grid, waste applied as for the others.
      auto it = percentuais.find(produto);
      if (it == percentuais.end()) {
        resultado.SemPercentuais(numero, produto);
        continue;
      }
      for (const Percentual& pc : it->second) {
        auto r = bd::Abre(db,
                          "SELECT COR_I FROM " + DBLocal("PCPFT3") +
                              " WHERE CODIGO = :C AND INSUMO = :I AND FAIXA = :F AND APLICACAO = :A AND COR = :COR",
                          {{"C", produto}, {"I", insumo}, {"F", faixaInsumo}, {"A", aplicacao}, {"COR", pc.cor}}, 1);
        String cor = r.Vazio() ? String() : vcl::Copy(Txt(r.Linhas[0][0]), 1, 5);
        if (cor.empty()) cor = "99999";
        const double parte = pc.percentual / 100 * desperdicio;
        resultado.Soma(numero, insumo, cor, quantidade * parte * consumo, preco, descricao, unidade, grupo);
      }
    }
  } catch (...) {
    falha = std::current_exception();
    if (TabDados.State() == vcl::dsEdit || TabDados.State() == vcl::dsInsert) TabDados.Cancel();
  }
  try {
    String sql = "SELECT SUM(PI.QTDE) FROM " + DBLocal("PED_ITEN") + " PI WHERE 1 = 1";
    bd::Parametros p;
    CondicaoPedidos(Filtro, sql, p);
    auto r = bd::Abre(db, sql, p, 1);
    resultado.Pecas(r.Vazio() ? 0 : Num(r.Linhas[0][0]));
  } catch (...) {
    if (!falha) falha = std::current_exception();
    if (TabDados.State() == vcl::dsEdit || TabDados.State() == vcl::dsInsert) TabDados.Cancel();
  }
  TabDados.SetFiltered(false);
  TabDados.SetIndexFieldNames("NUMERO;CODIGO;DESCCOR");
  if (falha) std::rethrow_exception(falha);
}

void Tlocal::Informa(const String& valor) { MLocal = vcl::AnsiUpperCase(valor); }

String Tlocal::Recebe() {
  if (vcl::Trim(MLocal).empty()) vcl::UIDriver().MessageBox("Aviso: vLocal nulo.", "Quelvo ERP", vcl::MB_ICONINFORMATION);
  return MLocal;
}
