// Rules of the business partner register (ENTIDADE) that do not depend on its screen.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// The partner's and its contacts' e-mail rule: the first "@" has at least one character before it,
// the last character is a letter or a digit, and after the "@" the first "." has at least one
// character before it. An empty text is not valid.
bool EmailEntidadeValido(const String& Email);

// Whether a tax id counts as absent: empty after trimming, the empty company mask ".   .   /    -"
// (trimmed) or "00.000.000/0000-00".
bool CnpjAusente(const String& Cnpj);

// The tax id's check digits for the person type: TIPO "2" (company) checks a CNPJ, else a CPF.
// State "EX" (an address abroad) accepts any tax id.
bool DocumentoEntidadeValido(const String& Tipo, const String& Cnpj, const String& Uf);

// Whether a state registration needs the user's confirmation: not "ISENTO" and without any digit.
bool InscricaoSemDigitos(const String& Inscricao);

// Whether another partner (CODCLI other than CodCli) has exactly this CNPJ. The callers decide which
// tax ids count as absent (they are never duplicates).
bool OutraEntidadeComCnpj(const String& Cnpj, const String& CodCli);

// Whether the partner has a printed invoice (NOTA with its CODCLI and IMPRESSO "S").
bool EntidadeComNotaImpressa(const String& CodCli);

// A partner as its register confirms it: the columns of ENTIDADE and the texts of the edits the
// check reads (country, group, state registration, tax id, postal code).
struct TDadosEntidade {
  bool Cliente = false, Fornecedor = false, Terceiros = false, Prospect = false;
  String CodCli, Nome;
  String CodPais;    // the country edit (EdtCodPais)
  String Grupo;      // the group edit (EdtCodGrupo)
  String Inscricao;  // the state registration edit (EdtInscricao)
  String ContaC, ContaD;
  String Tipo;       // "1" person, "2" company, "" not chosen
  String Cnpj, Telefone, Email, Cep;
  String Endereco, Bairro, CepEnt, EndEnt, BairroEnt, CepCob, EndCob, BairroCob;
  std::vector<String> EmailsContatos;
};

// Why a partner is refused: the message (empty when the user already answered a question) and the
// component that gets the focus ("" none; "Contatos" the contacts page and its grid).
struct TRecusaEntidade {
  String Mensagem;
  String Foco;
};

// The whole partner, checked in the register's order; the first rule that fails is answered.
// ConfirmaInscricao asks "Inscrição Estadual Inválida." / "Deseja continuar mesmo assim?" for a
// registration without digits: No refuses, Yes writes the audit row (GeraLog) and goes on.
std::optional<TRecusaEntidade> ValidaEntidade(const TDadosEntidade& Entidade,
                                              const std::function<bool()>& ConfirmaInscricao);

}  // namespace Funcoes
