#include "Funcoes/Datas.h"

#include <cmath>
#include <map>
#include <set>

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Negocio.h"
#include "VXDatabase.h"

namespace Funcoes {

using namespace negocio;

const String NomeMes[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                            "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
const int DiaDoMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

// Longest walk over the calendar before a search gives up.
constexpr int kMaxDiasBusca = 3660;

// The days marked "N" in ANO, read in blocks of 256 days as the walk reaches them.
class Calendario {
public:
  bool Marcado(TDateTime d) {
    const int64_t dia = int64_t(std::floor(d));
    const int64_t bloco = dia >= 0 ? dia / 256 : (dia - 255) / 256;
    if (lidos_.insert(bloco).second) {
      auto r = bd::Abre(DadosFuncoes().Database(),
                        "SELECT DATA FROM " + DBLocal("ANO") + " WHERE DATA >= :A AND DATA <= :B AND DIA_UTIL = 'N'",
                        {{"A", vcl::Variant::FromDate(double(bloco * 256))},
                         {"B", vcl::Variant::FromDate(double(bloco * 256 + 255))}});
      for (auto& l : r.Linhas) marcados_.insert(int64_t(std::floor(l[0].AsDateTime())));
    }
    return marcados_.count(dia) > 0;
  }

private:
  std::set<int64_t> lidos_;
  std::set<int64_t> marcados_;
};

// Monday 1 ... Sunday 7.
int DiaDaSemana(TDateTime d) { return (vcl::DayOfWeek(d) + 5) % 7 + 1; }

bool Aceita(Calendario& cal, TDateTime d, int regra) {
  if (regra < 1 || regra > 7) return false;
  return DiaDaSemana(d) <= regra && !cal.Marcado(d);
}

vcl::Variant Primeiro(const bd::Resultado& r) { return r.Vazio() ? vcl::Variant() : r.Linhas[0][0]; }

}  // namespace

TDateTime VerificaDiaUtil(TDateTime data, bool) {
  Calendario cal;
  const TDateTime inicio = data;
  for (int i = 0; i <= kMaxDiasBusca; ++i, data += 1)
    if (DiaDaSemana(data) <= 5 && !cal.Marcado(data)) return data;
  throw vcl::Exception("Nenhum dia útil encontrado no calendário a partir de " + vcl::DateToStr(inicio) + ".");
}

bool DiaUtil(TDateTime data, int regra) {
  Calendario cal;
  return Aceita(cal, data, regra);
}

String AtrasoDiaUtil(TDateTime primeira, TDateTime segunda) {
  Calendario cal;
  for (TDateTime d = segunda; d > primeira;) {
    d -= 1;
    if (DiaDaSemana(d) <= 5 && !cal.Marcado(d)) return "S";
  }
  return "N";
}

TDateTime CalculaDataSetor(TDateTime data, int regra, int dias, double diasFracao, const String& sentido) {
  if (dias <= 0) dias = int(std::ceil(diasFracao));
  if (dias <= 0 || (sentido != "I" && sentido != "F")) return data;
  if (regra < 1 || regra > 7) throw vcl::Exception("Regra de dias úteis inválida: " + vcl::IntToStr(regra) + ".");
  const double passo = sentido == "I" ? 1 : -1;
  Calendario cal;
  int contados = 0, recusados = 0;
  while (contados < dias) {
    data += passo;
    if (Aceita(cal, data, regra)) {
      ++contados;
      recusados = 0;
    } else if (++recusados > kMaxDiasBusca) {
      throw vcl::Exception("Nenhum dia útil encontrado no calendário a partir de " + vcl::DateToStr(data) + ".");
    }
  }
  return data;
}

TDateTime CalculaPrevRetorno(TDateTime data, const String& setor, const String& parte, const String& ordem) {
  TVXDatabase& db = DadosFuncoes().Database();
  if (BuscaParametro("FAC", 100) == "S") {
    auto r = bd::Abre(db,
                      "SELECT MIN(PCP_MOV.DT_FIM) DT_FIM FROM " + DBLocal("PCP_MOV") +
                          " PCP_MOV WHERE PCP_MOV.NUMERO = :N AND PCP_MOV.PARTE = :P AND PCP_MOV.SETOR = :S",
                      {{"N", ordem}, {"P", parte}, {"S", setor}}, 1);
    const vcl::Variant v = Primeiro(r);
    return v.IsNull() ? 0 : v.AsDateTime();
  }
  auto r = bd::Abre(db, "SELECT DIAS, DIAS_SEMANA FROM " + DBLocal("CADFLUXO") + " WHERE CODIGO = :S", {{"S", setor}}, 1);
  int64_t dias = 0, semana = 1;
  if (!r.Vazio()) {
    if (!vcl::TryStrToInt(Txt(r.Linhas[0][0]), dias)) dias = 0;
    if (!vcl::TryStrToInt(Txt(r.Linhas[0][1]), semana)) semana = 1;
  }
  if (dias <= 0) return data;
  if (semana < 1)
    throw vcl::Exception("Dias da semana do setor " + setor + " inválido: " + vcl::IntToStr(semana) + ".");
  int64_t contados = 0;
  while (contados < dias) {
    data += 1;
    const int dow = vcl::DayOfWeek(data);  // Sunday 1, Monday 2 ... Saturday 7
    if (dow == 1 ? semana == 7 : dow <= semana + 1) ++contados;
  }
  return data;
}

TDateTime BuscaDataFimParte(TDateTime data, const String& ordem, const String& produto, const String& parte) {
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT PCP_MOV.DT_INICIO FROM " + DBLocal("PCP_MOV") + " PCP_MOV LEFT JOIN " + DBLocal("PRO_FLUXO") +
                        " PRO_FLUXO ON (PCP_MOV.PARTE = PRO_FLUXO.PARTE_REF AND PCP_MOV.SETOR = PRO_FLUXO.SETOR_REF)"
                        " WHERE PCP_MOV.NUMERO = :N AND PRO_FLUXO.CODIGO = :C AND PRO_FLUXO.PARTE = :P",
                    {{"N", ordem}, {"C", produto}, {"P", parte}}, 1);
  const vcl::Variant v = Primeiro(r);
  if (!v.IsNull() && v.AsDateTime() > 0) return v.AsDateTime();
  return data;
}

int64_t TempoPeriodo(const String& periodo) {
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT SUM(TEMPO) AS TEMPO FROM " + DBLocal("PEDIDO") + " WHERE PERIODO = :P", {{"P", periodo}}, 1);
  return vcl::Trunc(Num(Primeiro(r)));
}

void VerificaTempoPedido(const String& pedido, const String& periodo) {
  TVXDatabase& db = DadosFuncoes().Database();
  auto r = bd::Abre(db,
                    "SELECT PED_ITEN.CODIGO, SUM(PED_ITEN.QTDE) AS QTDE, (SELECT SUM(OPERACAO.TEMPO) FROM " +
                        DBLocal("PCPSEQPROC") + " PROC INNER JOIN " + DBLocal("OPERACAO") +
                        " OPERACAO ON (PROC.OPERACAO = OPERACAO.CODIGO) WHERE PED_ITEN.CODIGO = PROC.PRODUTO) TEMPO"
                        " FROM " + DBLocal("PEDIDO") + " PEDIDO INNER JOIN " + DBLocal("PED_ITEN") +
                        " PED_ITEN ON (PEDIDO.NUMERO = PED_ITEN.NUMERO) WHERE PED_ITEN.NUMERO = :N"
                        " AND PEDIDO.PERIODO = :P GROUP BY PED_ITEN.CODIGO",
                    {{"N", pedido}, {"P", periodo}});
  vcl::Currency total;
  for (auto& l : r.Linhas) total += vcl::Currency(Num(l[1]) * Num(l[2]));
  bd::Executa(db, "UPDATE " + DBLocal("PEDIDO") + " SET TEMPO = :T WHERE NUMERO = :N",
              {{"T", vcl::Trunc(total.ToDouble())}, {"N", pedido}});
  db.CommitRetaining();
  auto c = bd::Abre(db, "SELECT MINUTO FROM " + DBLocal("TABPRZ") + " WHERE PRAZO = :P", {{"P", periodo}}, 1);
  const int64_t capacidade = vcl::Trunc(Num(Primeiro(c)));
  if (TempoPeriodo(periodo) > capacidade) Informa("Tempo de programação para o Período foi excedido.");
}

double TempoNumerico(const String& texto, bool emMinutos) {
  auto parte = [&](int pos, const char* erro) -> double {
    int64_t v = 0;
    if (!vcl::TryStrToInt("0" + vcl::Copy(texto, pos, 2), v)) {
      Informa(erro);
      return 0;
    }
    return double(v);
  };
  const double h = parte(1, "Hora cadastrada de forma incorreta.");
  const double m = parte(4, "Minuto cadastrado de forma incorreta.");
  const double s = parte(7, "Segundo cadastrada de forma incorreta.");
  const double v = emMinutos ? h * 60 + m + s / 60 : h + (m + s / 60) / 60;
  return vcl::StrToFloatDef(vcl::FormatFloat("0.0000", v), 0);
}

String SomaTempoString(const String& a, const String& b) {
  int64_t h[2], m[2], s[2];
  const String t[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    const int p = vcl::Pos(":", t[i]);
    if (p == 0 || !vcl::TryStrToInt(vcl::Copy(t[i], 1, p - 1), h[i]) ||
        !vcl::TryStrToInt(vcl::Copy(t[i], p + 1, 2), m[i]) || !vcl::TryStrToInt(vcl::Copy(t[i], p + 4, 2), s[i]))
      return b;
  }
  int64_t seg = s[0] + s[1], min = m[0] + m[1], hor = h[0] + h[1];
  min += seg / 60;
  seg %= 60;
  hor += min / 60;
  min %= 60;
  return vcl::PadLeft(vcl::IntToStr(hor), 2, U'0') + ":" + vcl::PadLeft(vcl::IntToStr(min), 2, U'0') + ":" +
         vcl::PadLeft(vcl::IntToStr(seg), 2, U'0');
}

String TempoString(double horas) {
  auto antes = [](const String& s) {
    const int p = vcl::Pos(",", s);
    return p == 0 ? s : vcl::Copy(s, 1, p - 1);
  };
  auto depois = [](const String& s) {
    const int p = vcl::Pos(",", s);
    return p == 0 ? String("0") : vcl::Copy(s, p + 1, vcl::Length(s));
  };
  const String h = vcl::FormatFloat("0.000000", horas);
  const String m = vcl::FormatFloat("0.00", vcl::StrToFloatDef("0," + depois(h), 0) * 60);
  const String s = vcl::FormatFloat("0.00", vcl::StrToFloatDef("0," + depois(m), 0) * 60);
  return vcl::PadLeft(antes(h), 2, U'0') + ":" + vcl::PadLeft(antes(m), 2, U'0') + ":" +
         vcl::PadLeft(antes(s), 2, U'0');
}

int TotalDias(const String& prazo) {
  const String t = vcl::Trim(prazo);
  const int n = (vcl::Length(t) + 2) / 3;
  if (n == 0) return 0;
  int64_t soma = 0;
  for (int i = 0; i < n; ++i) soma += vcl::StrToIntDef(vcl::Trim(vcl::Copy(t, i * 3 + 1, 3)), 0);
  return int(soma / n);
}

int PrazoMedio(const String& pedido) {
  auto r = bd::Abre(DadosFuncoes().Database(), "SELECT PGTO FROM " + DBLocal("PEDIDO") + " WHERE NUMERO = :N",
                    {{"N", pedido}}, 1);
  String pgto = Txt(Primeiro(r));
  if (pgto.empty()) pgto = "0";
  return TotalDias(pgto);
}

int PrazoMedioNota(const String& prazo) {
  int n = 0;
  for (int i = 0; i < 9; ++i)
    if (!vcl::Trim(vcl::Copy(prazo, i * 3 + 1, 3)).empty()) ++n;
  if (n == 0) return 0;
  int64_t soma = 0;
  for (int i = 0; i < n; ++i) soma += vcl::StrToIntDef(vcl::Trim(vcl::Copy(prazo, i * 3 + 1, 3)), 0);
  return int(soma / n);
}

bool PeriodoLimiteAnalise(const String& cliente) {
  TVXDatabase& db = DadosFuncoes().Database();
  auto r = bd::Abre(db, "SELECT MAX(DT_EMISSAO) AS ULT_COMPRA FROM " + DBLocal("RECEBER") + " WHERE CODCLI = :C",
                    {{"C", cliente}}, 1);
  const vcl::Variant v = Primeiro(r);
  const TDateTime ultima = v.IsNull() ? 0 : v.AsDateTime();
  const String param = vcl::Trim(BuscaParametro("VEN", 240));
  int64_t dias = 0;
  if (param.empty() || !vcl::TryStrToInt(param, dias) || dias <= 0) return true;
  if (ultima + double(dias) > vcl::Date()) return true;
  bd::Executa(db, "UPDATE " + DBLocal("ENTIDADE") + " SET BLOQUEIO = 'S' WHERE CODCLI = :C", {{"C", cliente}});
  db.CommitRetaining();
  return false;
}

bool ValidaData(const String& texto) {
  int64_t d = 0, m = 0, a = 0;
  if (!vcl::TryStrToInt("0" + vcl::Trim(vcl::Copy(texto, 1, 2)), d) ||
      !vcl::TryStrToInt("0" + vcl::Trim(vcl::Copy(texto, 4, 2)), m) ||
      !vcl::TryStrToInt("0" + vcl::Trim(vcl::Copy(texto, 7, 4)), a))
    return false;
  TDateTime dt;
  return vcl::TryEncodeDate(int(a), int(m), int(d), dt);
}

String HoraSQL(TDateTime dataHora, bool comData) {
  return "HORA[" + vcl::FormatDateTime("mm/dd/yyyy hh:nn:ss", dataHora) + "," + vcl::BoolToStr(comData, true) + "]";
}

}  // namespace Funcoes
