#include "../Funcoes/Banco.h"
#include "ClassesSis/Estoque.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"

using namespace Funcoes;
using vcl::String;
using vcl::Variant;

namespace {

void Executa(TVXDatabase& db, const String& sql, const bd::Parametros& p, bool Comita) {
  bd::Executa(db, sql, p);
  if (Comita) db.CommitRetaining();
}

// " AND COLUMN = :COLUMN" for each (column, value) whose value is not empty.
void Restringe(String& sql, bd::Parametros& p, std::initializer_list<std::pair<const char*, String>> campos) {
  for (auto& [coluna, valor] : campos) {
    if (valor.empty()) continue;
    sql += String(" AND ") + coluna + " = :" + coluna;
    p.emplace_back(coluna, valor);
  }
}

}  // namespace

TReserva::TReserva() : EData(vcl::Date()), EDatabase(&DadosFuncoes().Database()) {}

TReserva::~TReserva() = default;

void TReserva::GravarReservaProduto(bool Comita) {
  Executa(*EDatabase,
          "INSERT INTO " + DBLocal("PED_RESERVA") +
              " (DT_CAD, TIPO, NUMERO, RESERVA, CODIGO, COR, TAM, LOTE, DEPOSITO, QTDE, QTDE_EXP, QTDE_B)"
              " VALUES (:DATA, :TIPO, :NUMERO, 0, :CODIGO, :COR, :TAM, :LOTE, :DEPOSITO, :QTDE, :QTDE_EXP, :QTDE_B)",
          {{"DATA", Variant::FromDate(EData)},
           {"TIPO", ETipo},
           {"NUMERO", ENumero},
           {"CODIGO", ECodigo},
           {"COR", ECor},
           {"TAM", ETam},
           {"LOTE", ELote},
           {"DEPOSITO", EDeposito},
           {"QTDE", EQuantidade},
           {"QTDE_EXP", EQuantidade_E},
           {"QTDE_B", EQuantidade_B}},
          Comita);
}

void TReserva::GravarReservaMaterial(bool Comita) {
  Executa(*EDatabase,
          "INSERT INTO " + DBLocal("MAT_RESERVA") +
              " (DT_CAD, TIPO, NUMERO, CODIGO, COR, DEPOSITO, LOTE, QTDE, QTDE_EXP, QTDE_B)"
              " VALUES (:DATA, :TIPO, :NUMERO, :CODIGO, :COR, :DEPOSITO, :LOTE, :QTDE, :QTDE_EXP, :QTDE_B)",
          {{"DATA", Variant::FromDate(EData)},
           {"TIPO", ETipo},
           {"NUMERO", ENumero},
           {"CODIGO", ECodigo},
           {"COR", ECor},
           {"DEPOSITO", EDeposito},
           {"LOTE", ELote},
           {"QTDE", EQuantidade},
           {"QTDE_EXP", EQuantidade_E},
           {"QTDE_B", EQuantidade_B}},
          Comita);
}

void TReserva::ExcluirReservaProduto(bool Comita) {
  String sql = "DELETE FROM " + DBLocal("PED_RESERVA") + " WHERE NUMERO = :NUMERO";
  bd::Parametros p{{"NUMERO", ENumero}};
  Restringe(sql, p, {{"CODIGO", ECodigo}, {"COR", ECor}, {"TAM", ETam}, {"DEPOSITO", EDeposito}, {"LOTE", ELote}});
  Executa(*EDatabase, sql, p, Comita);
}

void TReserva::ExcluirReservaMaterial(bool Comita) {
  String sql = "DELETE FROM " + DBLocal("MAT_RESERVA") + " WHERE NUMERO = :NUMERO";
  bd::Parametros p{{"NUMERO", ENumero}};
  Restringe(sql, p, {{"CODIGO", ECodigo}, {"COR", ECor}, {"DEPOSITO", EDeposito}, {"LOTE", ELote}, {"TIPO", ETipo}});
  Executa(*EDatabase, sql, p, Comita);
}

void TReserva::BaixarReservaProduto(bool Comita) {
  Executa(*EDatabase,
          "UPDATE " + DBLocal("PED_RESERVA") +
              " SET QTDE = COALESCE(QTDE, 0) - :QTDE, QTDE_B = COALESCE(QTDE_B, 0) + :QTDE_B WHERE NUMERO = :NUMERO"
              " AND CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM AND LOTE = :LOTE AND DEPOSITO = :DEPOSITO",
          {{"QTDE", EQuantidade},
           {"QTDE_B", EQuantidade_B},
           {"NUMERO", ENumero},
           {"CODIGO", ECodigo},
           {"COR", ECor},
           {"TAM", ETam},
           {"LOTE", ELote},
           {"DEPOSITO", EDeposito}},
          Comita);
}

void TReserva::BaixarReservaMaterial(bool Comita) {
  String sql = "UPDATE " + DBLocal("MAT_RESERVA") +
               " SET QTDE = COALESCE(QTDE, 0) - :QTDE, QTDE_B = COALESCE(QTDE_B, 0) + :QTDE_B WHERE NUMERO = :NUMERO"
               " AND CODIGO = :CODIGO AND COR = :COR AND LOTE = :LOTE AND DEPOSITO = :DEPOSITO";
  bd::Parametros p{{"QTDE", EQuantidade}, {"QTDE_B", EQuantidade_B}, {"NUMERO", ENumero}, {"CODIGO", ECodigo},
                   {"COR", ECor},         {"LOTE", ELote},          {"DEPOSITO", EDeposito}};
  if (!vcl::Trim(ETipo).empty()) sql += " AND TIPO = :TIPO", p.emplace_back("TIPO", ETipo);
  Executa(*EDatabase, sql, p, Comita);
}
