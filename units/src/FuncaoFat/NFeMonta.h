// The state and helpers shared by the builders of one NF-e (private to modCommon).
#pragma once

#include <string_view>
#include <unordered_map>

#include "NFe/DataSets.h"
#include "vcl/sysutils.h"

class TVXDatabase;
namespace vcl {
class TDataSet;
class TField;
}  // namespace vcl

namespace FuncaoFat::nfe {

using vcl::String;

// The current row of the invoice dataset, its fields found once.
class Linha {
public:
  explicit Linha(vcl::TDataSet& d) : d_(d) {}
  vcl::TDataSet& Dados() { return d_; }
  vcl::TField* Campo(const char* nome);
  String S(const char* nome);
  double F(const char* nome);
  int64_t I(const char* nome);

private:
  vcl::TDataSet& d_;
  std::unordered_map<std::string_view, vcl::TField*> campos_;  // names are literals
};

// The current company's row (Tabela.tbEmpresa), read once per document.
struct Empresa {
  String regime, ambiente, estado, cep, cnpj, nome, endereco, numero, bairro, cidade, telefone, inscricao;
  double impEsp = 0;
};

// Running values of one call, all zero at its start.
struct Estado {
  String sSeparador = "\\";
  double vTotOutro = 0, vTotFrete = 0, vTotDeson = 0, vTotSeg = 0, vTotDesc = 0;
  double vTotICMS = 0, vTotPIS = 0, vTotCOFINS = 0, vTotICMSUFDest = 0;
  double vTotFCP = 0, vTotFCPST = 0, vTotFCPSTRet = 0, vTotTrib = 0;
  double vTotDup = 0;
};

struct Contexto {
  Contexto(TspdNFeDataSets& k, vcl::TDataSet& d, TVXDatabase& b) : kit(k), linha(d), db(b) {}
  TspdNFeDataSets& kit;
  Linha linha;
  TVXDatabase& db;
  Empresa emp;
  Estado est;

  void Set(const char* campo, const String& valor) { kit.Campo(campo).SetValue(valor); }
  String Get(const char* campo) { return kit.Campo(campo).Value(); }
};

// Texts and numbers as the document carries them.
String Limpo(const String& texto);    // LimpaCaracterNFe, free text
String Digitos(const String& texto);  // LimpaCaracterNFe, digits only
String Ponto(double valor, int decimais);  // FormataPonto
// The value formatted "0.00" with the half-up rounding of FormatFloatC and read back.
double Arredonda(double valor);
// A value read back from the kit ("12.50"); empty gives 0.
double NumeroDoKit(const String& texto);
// "YYYY-MM-DD".
String DataNFe(vcl::TDateTime d);
// The first n characters.
String Primeiros(const String& texto, int n);

// A column of the entity's ENTIDADE row, trimmed ("" when there is none).
String ValorEntidade(TVXDatabase& db, const String& codcli, const char* coluna);

// The item's CFOP: the first 4 digits of ITEM_CFOP, or of ITEM_NATUREZA when that is blank.
String CfopItem(Linha& l);

// The group builders, in the order GeraNFe calls them.
void Destinatario(Contexto& c);
void ProdutoItem(Contexto& c);
void GruposEspeciaisItem(Contexto& c);
void ImpostosItem(Contexto& c);
void Totais(Contexto& c);
void Transporte(Contexto& c);
void InformacoesAdicionais(Contexto& c);
void Cobranca(Contexto& c);
void Pagamento(Contexto& c);

}  // namespace FuncaoFat::nfe
