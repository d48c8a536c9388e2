// The NF-e recipient (dest) and transport (transp) groups.
#include "Funcoes/Documentos.h"
#include "Funcoes/Parametros.h"
#include "NFeMonta.h"
#include "vcl/db.h"

namespace FuncaoFat::nfe {

void Destinatario(Contexto& c) {
  Linha& l = c.linha;
  const String codcli = l.S("CLIENTE_CODCLI");
  const String tipo = ValorEntidade(c.db, codcli, "TIPO");
  const String classe = ValorEntidade(c.db, codcli, "SIMPLES");

  const String pais = l.S("CLIENTE_COD_PAIS");
  const bool brasil = pais.empty() || Digitos(pais) == "1058";
  if (!pais.empty()) {
    c.Set("cPais_E14", Digitos(pais));
    c.Set("xPais_E15", Limpo(l.S("CLIENTE_NOME_PAIS")));
  } else {
    c.Set("cPais_E14", "1058");
    c.Set("xPais_E15", "BRASIL");
  }
  if (tipo == "2") {
    c.Set("CNPJ_E02", Digitos(l.S("CLIENTE_CNPJ")));
    c.Set("CPF_E03", "Null");
  } else {
    c.Set("CNPJ_E02", "Null");
    c.Set("CPF_E03", Digitos(l.S("CLIENTE_CNPJ")));
  }
  const String numero = l.S("CLIENTE_NUM_END");
  c.Set("nro_E07", vcl::Trim(numero).empty() ? String("S/N") : Limpo(numero));
  c.Set("xNome_E04", Primeiros(Limpo(l.S("CLIENTE_NOME")), 60));
  c.Set("xLgr_E06", Limpo(l.S("CLIENTE_ENDERECO")));
  c.Set("xCpl_E08", Limpo(l.S("CLIENTE_COMPLEMENTO")));
  c.Set("xBairro_E09", Limpo(l.S("CLIENTE_BAIRRO")));
  c.Set("cMun_E10", Digitos(l.S("CLIENTE_CODMUN")));
  c.Set("xMun_E11", Limpo(l.S("CLIENTE_NOMCEP")));
  c.Set("UF_E12", Limpo(l.S("CLIENTE_ESTCEP")));
  c.Set("CEP_E13", Digitos(l.S("CLIENTE_CEP")));
  c.Set("fone_E16", Digitos(l.S("CLIENTE_TELEFONE")));

  const String inscricao = l.S("CLIENTE_INSCRICAO");
  const bool isento = vcl::UpperCase(vcl::Trim(inscricao)) == "ISENTO";
  if (!brasil) {
    c.Set("indIEDest_E16a", "9");
    c.Set("IE_E17", "");
    c.Set("idEstrangeiro_E03a", inscricao);
  } else if (c.Get("indFinal_B25a") != "1") {
    if (!isento) {
      c.Set("indIEDest_E16a", "1");
      c.Set("IE_E17", Digitos(inscricao));
    } else if (classe != "M") {
      c.Set("indIEDest_E16a", "2");
      c.Set("IE_E17", "");
    } else {
      // A non-contributor without registration is sold to as a final consumer.
      c.Set("indFinal_B25a", "1");
      c.Set("indIEDest_E16a", "9");
      c.Set("IE_E17", "");
    }
  } else {
    c.Set("indIEDest_E16a", "9");
    c.Set("IE_E17", isento ? String() : Digitos(inscricao));
  }
  c.Set("ISUF_E18", Digitos(l.S("CLIENTE_SUFRAMA")));
  if (vcl::Trim(Funcoes::LeIni("EMAIL", "TagXML", "NFe.ini")) == "N") return;
  c.Set("email_E19", l.S("CLIENTE_EMAIL"));
}

void Transporte(Contexto& c) {
  Linha& l = c.linha;
  const String cif = l.S("NOTA_CIF");
  const char* modalidade = cif == "1" ? "0" : cif == "2" ? "1" : cif == "3" ? "2" : cif == "5" ? "3" : cif == "6" ? "4" : "9";
  c.Set("modFrete_X02", modalidade);

  const String documento = Funcoes::LimpaCpfCnpj(l.S("TRANSP_CGC"));
  c.Set(documento.size() == 14 ? "CNPJ_X04" : "CPF_X05", Digitos(documento));
  // Interstate documents never carry the vehicle.
  if (!vcl::Trim(l.S("NOTA_PLACA")).empty() && c.Get("idDest_B11a") != "2") {
    c.Set("placa_X19", Limpo(l.S("NOTA_PLACA")));
    c.Set("rntc_X21", "0");
    c.Set("uf_X20", Limpo(l.S("TRANSP_ESTCEP")));
  }
  c.Set("xNome_X06", Primeiros(Limpo(l.S("TRANSP_NOME")), 60));
  c.Set("IE_X07", Digitos(l.S("TRANSP_INSCRICAO")));
  c.Set("xEnder_X08", Limpo(l.S("TRANSP_ENDERECO")));
  c.Set("UF_X10", Limpo(l.S("TRANSP_ESTCEP")));
  c.Set("xMun_X09", Limpo(l.S("TRANS_NOMCEP")));

  c.Set("qVol_X27", vcl::IntToStr(vcl::Trunc(l.F("NOTA_VOLUMES"))));
  c.Set("esp_X28", Limpo(l.S("NOTA_ESPECIE")));
  c.Set("marca_X29", Limpo(l.S("NOTA_MARCA")));
  c.Set("nVol_X30", Limpo(l.S("NOTA_NR_VOLUMES")));
  c.Set("pesoL_X31", Ponto(l.F("NOTA_PESOL"), 3));
  c.Set("pesoB_X32", Ponto(l.F("NOTA_PESOB"), 3));
}

}  // namespace FuncaoFat::nfe
