// A small complete NF-e filled through the kit: an in-state sale of one item with ICMS 00 and
// PIS/COFINS 07, paid later.
#pragma once

#include <initializer_list>
#include <utility>

#include "NFe/DataSets.h"

namespace vxtest {

using Valores = std::initializer_list<std::pair<const char*, const char*>>;

inline void Preenche(TspdNFeDataSets& kit, Valores valores) {
  for (auto& [campo, valor] : valores) kit.Campo(campo).SetValue(valor);
}

inline void DocumentoMinimo(TspdNFeDataSets& kit) {
  kit.Incluir();
  Preenche(kit, {{"versao_A02", "4.00"}, {"Id_A03", ""}, {"cUF_B02", "35"}, {"cNF_B03", "1234567"},
                 {"natOp_B04", "VENDA DE MERCADORIA"}, {"mod_B06", "55"}, {"serie_B07", "1"},
                 {"nNF_B08", "123"}, {"dhEmi_B09", "2024-03-15T10:20:30-03:00"}, {"tpNF_B11", "1"},
                 {"idDest_B11a", "1"}, {"cMunFG_B12", "3550308"}, {"tpImp_B21", "1"}, {"tpEmis_B22", "1"},
                 {"cDV_B23", ""}, {"tpAmb_B24", "2"}, {"finNFe_B25", "1"}, {"indFinal_B25a", "0"},
                 {"indPres_B25b", "1"}, {"procEmi_B26", "0"}, {"verProc_B27", "001"},
                 {"CNPJ_C02", "12345678000195"}, {"xNome_C03", "TECELAGEM MODELO"}, {"xLgr_C06", "RUA A"},
                 {"nro_C07", "10"}, {"xBairro_C09", "CENTRO"}, {"cMun_C10", "3550308"}, {"xMun_C11", "SAO PAULO"},
                 {"UF_C12", "SP"}, {"CEP_C13", "01001000"}, {"cPais_C14", "1058"}, {"xPais_C15", "BRASIL"},
                 {"IE_C17", "110042490114"}, {"CRT_C21", "3"},
                 {"CNPJ_E02", "11222333000181"}, {"CPF_E03", "Null"}, {"xNome_E04", "CLIENTE TESTE"},
                 {"xLgr_E06", "RUA B"}, {"nro_E07", "20"}, {"xBairro_E09", "CENTRO"}, {"cMun_E10", "3550308"},
                 {"xMun_E11", "SAO PAULO"}, {"UF_E12", "SP"}, {"cPais_E14", "1058"}, {"xPais_E15", "BRASIL"},
                 {"indIEDest_E16a", "1"}, {"IE_E17", "110042490114"}});
  kit.IncluirItem();
  Preenche(kit, {{"nItem_H02", "1"}, {"cProd_I02", "CAM01"}, {"cEAN_I03", "SEM GTIN"},
                 {"xProd_I04", "CAMISETA"}, {"NCM_I05", "61091000"}, {"CFOP_I08", "5101"}, {"uCom_I09", "PC"},
                 {"qCom_I10", "2.0000"}, {"vUnCom_I10a", "50.000000"}, {"vProd_I11", "100.00"},
                 {"cEANTrib_I12", "SEM GTIN"}, {"uTrib_I13", "PC"}, {"qTrib_I14", "2.0000"},
                 {"vUnTrib_I14a", "50.000000"}, {"indTot_I17b", "1"}, {"orig_N11", "0"}, {"CST_N12", "00"},
                 {"modBC_N13", "3"}, {"vBC_N15", "100.00"}, {"pICMS_N16", "18.00"}, {"vICMS_N17", "18.00"},
                 {"CST_Q06", "07"}, {"CST_S06", "07"}});
  kit.SalvarItem();
  Preenche(kit, {{"vBC_W03", "100.00"}, {"vICMS_W04", "18.00"}, {"vICMSDeson_W04a", "0.00"}, {"vFCP_W04h", "0.00"},
                 {"vBCST_W05", "0.00"}, {"vST_W06", "0.00"}, {"vFCPST_W06a", "0.00"}, {"vFCPSTRet_W06b", "0.00"},
                 {"vProd_W07", "100.00"}, {"vFrete_W08", "0.00"}, {"vSeg_W09", "0.00"}, {"vDesc_W10", "0.00"},
                 {"vII_W11", "0.00"}, {"vIPI_W12", "0.00"}, {"vIPIDevol_W12a", "0.00"}, {"vPIS_W13", "0.00"},
                 {"vCOFINS_W14", "0.00"}, {"vOutro_W15", "0.00"}, {"vNF_W16", "100.00"}, {"modFrete_X02", "9"},
                 {"tPag_YA02", "90"}, {"vPag_YA03", "0.00"}});
}

}  // namespace vxtest
