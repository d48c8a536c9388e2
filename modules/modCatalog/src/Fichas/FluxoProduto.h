// The process flow of a product (PRO_FLUXO: the flow each part follows), its piece rates per price
// table, part and sector (TABELA) and the workshops of each part and sector (FAC_PROD).
#pragma once

#include <functional>
#include <vector>

#include "Fichas/Consulta.h"

namespace Fichas {

struct ParteFluxo {
  String Parte, Descricao, Fluxo, DescFluxo, Padrao, ParteRef, SetorRef, DescParteRef, DescSetorRef, FluxoOrig;
};
struct SetorPreco {
  String Setor, Descricao;
  double Preco = 0;
  String Observacao;
};
struct Terceiro {
  String Codcli, Nome, Setor, Parte, Principal, Obs;
};

// The parts of the product with their flows (FluxoOrig = the stored flow).
std::vector<ParteFluxo> LeFluxo(const String& produto);
// Whether the part of the product is bound (workshop movements or sheet lines); the reason in mensagem.
bool ExisteFacCons(const String& produto, const String& parte, String& mensagem);
// The sectors of a flow in order, with the rates of the price table for the product's part.
std::vector<SetorPreco> SetoresDoFluxo(const String& fluxo, const String& tabela, const String& produto,
                                       const String& parte);
// Stores the one-rate prices of a part in a table (every sector of its flow) with its log row; one
// operation.
void GravaPrecos(const String& produto, const String& tabela, const String& parte, const String& fluxo,
                 const std::vector<SetorPreco>& setores);
// Colour-and-size rates of a part, table and sector: one row per colour of the product's stock items
// (by colour), one rate per size (0 where none is stored); rates of other colours or sizes are left out.
struct PrecoCor {
  String Cor, Descricao, Observacao;
  std::vector<double> Precos;
};
std::vector<PrecoCor> LePrecosCorTam(const String& produto, const String& tabela, const String& setor,
                                     const String& parte, const std::vector<String>& tamanhos);
// Replaces the part's rates of the table and sector with one row per colour and size; one operation.
void GravaPrecosCorTam(const String& produto, const String& tabela, const String& setor, const String& parte,
                       const std::vector<String>& tamanhos, const std::vector<PrecoCor>& linhas);
std::vector<Terceiro> LeTerceiros(const String& produto);
// The first refusal of the list ("Há Partes duplicatas.", "Parte inválida.", "Fluxo inválido."), or "".
String ValidaPartes(const std::vector<ParteFluxo>& partes);
// The first workshop without the certificates the product requires: its message, or "".
String ValidaTerceiros(const String& produto, const std::vector<Terceiro>& terceiros);
// Rewrites the product's flow and workshops, drops the rates of parts that left it and, for each part
// in limpar (whose flow changed), the rates and workshops of sectors outside its new flow; log rows
// with it. One operation: a failure leaves everything as before and raises.
void GravaFluxo(const String& produto, const std::vector<ParteFluxo>& partes, const std::vector<Terceiro>& terceiros,
                const std::vector<ParteFluxo>& limpar);
// Copies the rates (every table, part, sector, colour and size) and/or the workshops of the source
// to the target, replacing the target's; one operation.
void ImportaPrecosTerceiros(const String& origem, const String& destino, bool precos, bool terceiros);

}  // namespace Fichas
