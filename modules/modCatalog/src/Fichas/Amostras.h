// Sample control: the steps of product samples through the sectors, rows of
// PCP_MOV without a production order number. Production-order rows share the
// table and are never touched here.
#pragma once

#include <vector>

#include "Fichas/Consulta.h"

namespace Fichas {

struct Amostra {
  String Codigo, Setor, Situacao, Usuario, Obs, Codcli;
  vcl::Variant DtInicio, DtFim;  // dates or null
  double Qtde = 0;
  // The stored values of the row as read (CODIGO, SETOR, DT_INICIO, DT_FIM, SITUACAO, USUARIO,
  // QTDE, OBS, CODCLI): what finds this row again, since the table has no key of its own.
  std::vector<vcl::Variant> Lida;
};

// Every sample row, by code, entry date and sector.
std::vector<Amostra> LeAmostras();
// Stores a confirmed sample row, open ("A"), with its log row: a new row when antiga is null,
// else the one row antiga was read from (of two identical rows, only one changes). One operation;
// a row another station changed or deleted meanwhile raises and nothing is stored.
void GravaAmostra(const Amostra& a, const Amostra* antiga);
// Deletes the one row a was read from, with the log row; one operation.
void ExcluiAmostra(const Amostra& a);

struct FiltroAmostras {
  String Setor, Produto, Colecao, Cliente;
  vcl::TDateTime De = 0, Ate = 0;
  int Situacao = 0;  // 0 open, 1 finished, 2 all
};
// The list consultation: one row per sample row and matching product (by code
// or prototype), the columns of the list in order (Sel, Codigo, Descricao,
// Setor, OBS, DescSetor, Ordem, DT_Inicio, Usuario, Codcli, Nome, DT_Fim,
// Situacao, Dias, Data_Cad, DT_Producao, DT_Entrega, Qtde, Colecao,
// Desc_Colecao, Cliente, Nome_Cliente).
Linhas ConsultaAmostras(const FiltroAmostras& f);
// Finishes the sector of each (code, sector): the sample rows become "B" with
// the date and the user, with one log row each. One operation for them all.
void FinalizaSetores(const std::vector<std::pair<String, String>>& setores, vcl::TDateTime data, const String& usuario);

}  // namespace Fichas
