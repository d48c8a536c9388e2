#include "Funcoes/Entidade.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

#include "Banco.h"
#include "Funcoes/Documentos.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"

namespace Funcoes {

namespace {

// The last UTF-8 code point of the text (a stray byte counts as itself).
char32_t UltimoCaractere(const String& s) {
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  if (i + extra + 1 != s.size()) return b0;
  char32_t c = extra == 0 ? b0 : b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

bool LetraOuDigito(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return utf8 && iswalnum_l(static_cast<wint_t>(c), utf8);
}

bool Vazio(const String& s) { return vcl::Trim(s).empty(); }

bool TemLinha(const String& raiz, const String& coluna, const String& valor) {
  return !bd::Abre(DadosFuncoes().Database(), "SELECT " + coluna + " FROM " + DBLocal(raiz) + " WHERE " + coluna + " = :V",
                   {{"V", valor}}, 1)
              .Vazio();
}

}  // namespace

bool EmailEntidadeValido(const String& Email) {
  if (Email.empty()) return false;
  const size_t arroba = Email.find('@');
  if (arroba == String::npos || arroba < 1) return false;
  if (!LetraOuDigito(UltimoCaractere(Email))) return false;
  const size_t ponto = Email.find('.', arroba + 1);
  return ponto != String::npos && ponto > arroba + 1;
}

bool CnpjAusente(const String& Cnpj) {
  const String t = vcl::Trim(Cnpj);
  return t.empty() || t == vcl::Trim(".   .   /    -") || t == "00.000.000/0000-00";
}

bool DocumentoEntidadeValido(const String& Tipo, const String& Cnpj, const String& Uf) {
  if (vcl::Trim(Uf) == "EX") return true;
  return vcl::Trim(Tipo) == "2" ? VerCgc(Cnpj) : VerCpf(Cnpj);
}

bool InscricaoSemDigitos(const String& Inscricao) {
  if (Inscricao == "ISENTO") return false;
  return Inscricao.find_first_of("0123456789") == String::npos;
}

bool OutraEntidadeComCnpj(const String& Cnpj, const String& CodCli) {
  return !bd::Abre(DadosFuncoes().Database(),
                   "SELECT CODCLI FROM " + DBLocal("ENTIDADE") + " WHERE CNPJ = :N AND CODCLI <> :C",
                   {{"N", Cnpj}, {"C", CodCli}}, 1)
              .Vazio();
}

bool EntidadeComNotaImpressa(const String& CodCli) {
  return !bd::Abre(DadosFuncoes().Database(),
                   "SELECT CODCLI FROM " + DBLocal("NOTA") + " WHERE CODCLI = :C AND IMPRESSO = 'S'",
                   {{"C", CodCli}}, 1)
              .Vazio();
}

std::optional<TRecusaEntidade> ValidaEntidade(const TDadosEntidade& e, const std::function<bool()>& ConfirmaInscricao) {
  using R = TRecusaEntidade;
  if (!(e.Cliente || e.Fornecedor || e.Terceiros || e.Prospect)) return R{"É preciso definir o tipo da Entidade.", "CbCliente"};
  if (Vazio(e.CodCli)) return R{"Código da Entidade não pode ser vazio.", "EdtCodigo"};
  if (Vazio(e.Nome)) return R{"Nome da Entidade não pode ser vazio.", "EdtNome"};
  if (e.Prospect) return std::nullopt;
  if (e.CodPais.empty()) return R{"Código do País Inválido.", "EdtCodPais"};
  if (Vazio(e.Grupo)) return R{"Grupo Inválido.", "EdtCodGrupo"};
  if (InscricaoSemDigitos(e.Inscricao)) {
    if (!ConfirmaInscricao()) return R{"", ""};
    GeraLog("ENTIDADE", "GRAVADO INSCRICAO ESTADUAL INVALIDA: " + e.Inscricao + " CLIENTE: " + e.CodCli, oplAlteracao,
            e.CodCli);
  }
  if (BuscaParametro("FIN", 40) == "S" || BuscaParametro("FIN", 30) == "S") {
    if (e.Cliente && !TemLinha("CONTA_CONT", "CODIGO", e.ContaC)) return R{"Conta Contábil Cliente inválida.", ""};
    if ((e.Fornecedor || e.Terceiros) && !TemLinha("CONTA_CONT", "CODIGO", e.ContaD)) {
      return R{"Conta Contábil Fornecedor inválida.", ""};
    }
  }
  if (Vazio(e.Tipo)) return R{"Defina o tipo de Entidade Física/Jurídica.", "RgTipo"};
  const bool empresa = e.Tipo == "2";
  if (empresa && e.CodPais == "1058" && CnpjAusente(e.Cnpj)) return R{"CNPJ Inválido.", "EdtCNPJ"};
  if (!CnpjAusente(e.Cnpj) && OutraEntidadeComCnpj(e.Cnpj, e.CodCli)) return R{"Entidade já cadastrada.", "EdtCNPJ"};
  if (Vazio(e.Telefone)) return R{"Telefone da Entidade não pode ser vazio.", "EdtTelefone"};
  if (!EmailEntidadeValido(e.Email)) return R{"E-mail da Entidade não pode ser vazio/inválido.", "EdtEmail"};
  if (empresa && Vazio(e.Cep)) return R{"CEP Inválido.", "EdtCep"};
  if (!TemLinha("CADCEP", "CEP", e.Cep)) return R{"CEP Inválido.", "EdtCep"};
  if (empresa) {
    const std::pair<const String*, R> enderecos[] = {
        {&e.Endereco, {"Endereço da Entidade não pode ser vazio.", "EdtEndereco"}},
        {&e.Bairro, {"Bairro da Entidade não pode ser vazio.", "EdtBairro"}},
        {&e.CepEnt, {"CEP de Entrega da Entidade não pode ser vazio.", "EdtCepEnt"}},
        {&e.EndEnt, {"Endereço de Entrega da Entidade não pode ser vazio.", "EdtEndEnt"}},
        {&e.BairroEnt, {"Bairro de Entrega da Entidade não pode ser vazio.", "EdtBairroEnt"}},
        {&e.CepCob, {"CEP de Cobrança da Entidade não pode ser vazio.", "EdtCepCob"}},
        {&e.EndCob, {"Endereço de Cobrança da Entidade não pode ser vazio.", "EdtEndCob"}},
        {&e.BairroCob, {"Bairro de Cobrança da Entidade não pode ser vazio.", "EdtBairroCob"}},
    };
    for (const auto& [valor, recusa] : enderecos) {
      if (Vazio(*valor)) return recusa;
    }
  }
  for (const String& email : e.EmailsContatos) {
    if (!Vazio(email) && !EmailEntidadeValido(email)) return R{"E-mail do Contato é inválido.", "Contatos"};
  }
  return std::nullopt;
}

}  // namespace Funcoes
