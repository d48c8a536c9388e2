#include "Contabilidade.h"

#include <cmath>

#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "vcl/db.h"

using namespace vcl;

namespace Contabilidade {

double Arred2(double v) { return StrToFloat(FormatFloat("0.00", v)); }
double Arred4(double v) { return StrToFloat(FormatFloat("0.0000", v)); }
int64_t DezMil(double v) { return std::llround(v * 10000.0); }
double DeDezMil(int64_t v) { return double(v) / 10000.0; }
String Formata2(double v) { return FormatFloat("0.00", v); }

namespace {

// A column of the first row of the company table whose key holds the value ("" when none).
String Coluna(const char* raiz, const char* coluna, const char* chave, const String& valor) {
  if (Trim(valor).empty()) return {};
  return Primeiro(String("SELECT ") + coluna + " FROM " + Funcoes::DBLocal(raiz) + " WHERE " + chave + " = :V",
                  {{"V", valor}});
}

bool Tem(const char* raiz, const char* chave, const String& valor, const char* condicao = "") {
  if (Trim(valor).empty()) return false;
  return TemLinha(String("SELECT 1 FROM ") + Funcoes::DBLocal(raiz) + " WHERE " + chave + " = :V" + condicao,
                  {{"V", valor}});
}

}  // namespace

bool ContaExiste(const String& codigo) { return Tem("CONTA_CONT", "CODIGO", codigo); }
bool ContaAnalitica(const String& codigo) { return Tem("CONTA_CONT", "CODIGO", codigo, " AND TP_CONTA = 'A'"); }
bool ContaResultado(const String& codigo) { return Tem("CONTA_CONT", "CODIGO", codigo, " AND CT_RESULT = 'S'"); }
String DescricaoConta(const String& codigo) { return Coluna("CONTA_CONT", "DESCRICAO", "CODIGO", codigo); }
bool ClasseExiste(const String& codigo) { return Tem("SUBGRUPO", "CODIGO", codigo); }
String DescricaoClasse(const String& codigo) { return Coluna("SUBGRUPO", "DESCRICAO", "CODIGO", codigo); }
String TipoContaClasse(const String& codigo) { return Trim(Coluna("SUBGRUPO", "TP_CONTA", "CODIGO", codigo)); }
bool CentroExiste(const String& codigo) { return Tem("CENTROCUSTO", "CODIGO", codigo); }
String DescricaoCentro(const String& codigo) { return Coluna("CENTROCUSTO", "DESCRICAO", "CODIGO", codigo); }
String TipoCentro(const String& codigo) { return Trim(Coluna("CENTROCUSTO", "TIPO", "CODIGO", codigo)); }

String Parametro(const String& tipo, int codigo) { return Trim(Funcoes::BuscaParametro(tipo, codigo)); }

bool ConfereRateioDaLinha(TDataSet* centros, TDataSet* itens, const String& textoDiferenca,
                          const std::function<void(const String&)>& aviso) {
  int64_t rateado = 0;
  bool algum = false;
  for (centros->First(); !centros->Eof(); centros->Next()) {
    const String centro = Campo(centros, "CentroCusto");
    if (centro.empty()) continue;
    if (!CentroExiste(centro)) {
      aviso("Centro de custo inválido.");
      return false;
    }
    rateado += DezMil(Arred2(centros->FieldByName("Valor_Rat")->AsFloat()));
    algum = true;
  }
  const int64_t linha = DezMil(Arred2(itens->FieldByName("Valor")->AsFloat()));
  const int64_t diferenca = linha - DezMil(Arred2(DeDezMil(rateado)));
  if (diferenca > 500 || diferenca < -500) {
    aviso(textoDiferenca + Formata2(DeDezMil(rateado - linha)));
    return false;
  }
  if (diferenca != 0 && algum) {
    centros->Last();
    while (!centros->Bof() && Campo(centros, "CentroCusto").empty()) centros->Prior();
    centros->Edit();
    centros->FieldByName("Valor_Rat")->SetAsFloat(centros->FieldByName("Valor_Rat")->AsFloat() + DeDezMil(diferenca));
    centros->Post();
  }
  return true;
}

String Campo(TDataSet* d, const char* nome) { return Trim(d->FieldByName(nome)->AsString()); }
bool Editando(TDataSet* d) { return d->State() == dsEdit || d->State() == dsInsert; }
void Edita(TDataSet* d) {
  if (!Editando(d)) d->Edit();
}
void Posta(TDataSet* d) {
  if (Editando(d)) d->Post();
}

String DataSQL(double data) { return FormatDateTime("mm/dd/yyyy", data); }

String SomaLinhas(const char* coluna, const String& condicao, bool semZeramento) {
  String sql = "(SELECT COALESCE(SUM(L.VALOR), 0) FROM {CONTABIL} L";
  if (semZeramento) sql += " INNER JOIN {CONTA_CONT} Z ON (Z.CODIGO = L.CONTA_C AND COALESCE(Z.TIPO, '') <> 'ZR')";
  return sql + " WHERE L." + coluna + " = CONTA.CODIGO AND " + condicao + ")";
}

String Empresas(const String& sql, bool todas) {
  return todas ? Funcoes::UnionTodasEmpresas(sql, "CONTABIL", true) : Funcoes::DBLocal_SQL(sql);
}

void TotalizaTitulos(TDataSet* lista, const std::vector<const char*>& campos) {
  struct Linha {
    String classe;
    bool titulo;
    std::vector<double> valores;
  };
  std::vector<Linha> linhas;
  lista->DisableControls();
  for (lista->First(); !lista->Eof(); lista->Next()) {
    Linha l{Campo(lista, "Classe"), Campo(lista, "Tipo") == "T", {}};
    for (const char* c : campos) l.valores.push_back(lista->FieldByName(c)->AsFloat());
    linhas.push_back(std::move(l));
  }
  std::vector<bool> mudou(linhas.size(), false);
  for (size_t t = 0; t < linhas.size(); ++t) {
    if (!linhas[t].titulo) continue;
    std::vector<double> soma(campos.size(), 0.0);
    for (const Linha& l : linhas)
      if (l.classe != linhas[t].classe && l.classe.compare(0, linhas[t].classe.size(), linhas[t].classe) == 0)
        for (size_t i = 0; i < campos.size(); ++i) soma[i] += l.valores[i];
    linhas[t].valores = soma;
    mudou[t] = true;
  }
  size_t i = 0;
  for (lista->First(); !lista->Eof(); lista->Next(), ++i) {
    if (!mudou[i]) continue;
    lista->Edit();
    for (size_t k = 0; k < campos.size(); ++k) lista->FieldByName(campos[k])->SetAsFloat(linhas[i].valores[k]);
    lista->Post();
  }
  lista->EnableControls();
  lista->First();
}

}  // namespace Contabilidade
