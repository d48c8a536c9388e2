#include "Funcoes/Balanca.h"

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Negocio.h"
#include "vcl/registry.h"

namespace Funcoes {

using namespace negocio;

namespace {

int CasasDecimais(const String& balanca) {
  vcl::TRegistry reg;
  reg.RootKey = vcl::HKEY::HKEY_CURRENT_USER;
  const String chave = vcl::Trim(balanca).empty() ? String("\\Vozuv\\Parametros")
                                                  : "\\Vozuv\\Parametros\\Balanca\\" + balanca;
  if (!reg.OpenKeyReadOnly(chave) || !reg.ValueExists("Decimal")) return 0;
  try {
    return int(reg.ReadInteger("Decimal"));
  } catch (const vcl::Exception&) {
    return 0;
  }
}

// QTDE of a registered unit (0 when missing).
double FatorUnidade(const String& unidade) {
  auto r = bd::Abre(DadosFuncoes().Database(), "SELECT QTDE FROM " + DBLocal("UNIDADE") + " WHERE UNIDADE = :U",
                    {{"U", unidade}}, 1);
  return r.Vazio() ? 0 : Num(r.Linhas[0][0]);
}

double Fator(const String& codigo, const String& unidade, const String& origem) {
  if (BuscaParametro("COM", 30) == "S" && !codigo.empty() && origem == "M") {
    auto r = bd::Abre(DadosFuncoes().Database(), "SELECT DIVISOR FROM " + DBLocal("MATERIAL") + " WHERE CODIGO = :C",
                      {{"C", codigo}}, 1);
    return r.Vazio() ? 0 : Num(r.Linhas[0][0]);
  }
  return unidade.empty() ? 0 : FatorUnidade(unidade);
}

}  // namespace

double PegaPesoBalanca(const String& leitura, const String& separador, const String& balanca) {
  if (leitura.find('I') != String::npos) {
    Informa("Peso não estabilizado. Confirme novamente.");
    return 0;
  }
  const int d = CasasDecimais(balanca);
  String campo = leitura;
  if (vcl::Trim(separador) != "0") {
    const int p = vcl::Pos(separador, leitura);
    campo = vcl::Copy(leitura, p + 2, vcl::Length(leitura));
    if (const int fim = vcl::Pos(separador, campo); fim > 0) campo = vcl::Copy(campo, 1, fim - 1);
  }
  String digitos;
  for (char c : campo)
    if (c >= '0' && c <= '9') digitos += c;
  const int pos = std::max(1, int(digitos.size()) - d);
  digitos = vcl::Insert(",", digitos, pos);
  return vcl::StrToFloatDef("0" + digitos, 0);
}

double ConverteUnidade(const String& origem, const String& destino, String& resultante, double quantidade) {
  if (origem == destino || origem.empty() || destino.empty()) {
    resultante = origem;
    return quantidade;
  }
  resultante = destino;
  auto existe = bd::Abre(DadosFuncoes().Database(), "SELECT 1 FROM " + DBLocal("UNIDADE") + " WHERE UNIDADE = :U",
                         {{"U", destino}}, 1);
  if (existe.Vazio()) return quantidade;
  const double fo = FatorUnidade(origem), fd = FatorUnidade(destino);
  if (fd == 0) throw vcl::EZeroDivide("Fator de conversão da unidade " + destino + " não informado.");
  return quantidade * fo / fd;
}

double QuantidadeConv(const String& codigo, const String& unidade, const String& origem, double quantidade) {
  const double f = Fator(codigo, unidade, origem);
  const double r = f > 0 ? quantidade * f : 0;
  return r > 0 ? r : quantidade;
}

double QtdeUnCompra(const String& codigo, const String& unidade, const String& origem, double quantidade) {
  const double f = Fator(codigo, unidade, origem);
  const double r = f > 0 ? quantidade / f : 0;
  return r > 0 ? r : quantidade;
}

}  // namespace Funcoes
