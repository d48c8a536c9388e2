// Block C: goods documents (C100 with its children and items C170 to C181), consumer sales
// documents (C300 to C495), utility bills and electronic coupons (C500 to C897).
#pragma once

#include "apurix/efd_blocos.h"
#include "vcl/classes.h"

namespace apurix {

class TBloco_0;

struct TRegistroC101 : TEfdRegistro { Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM; };
struct TRegistroC100;
struct TRegistroC105 : TEfdRegistro {
  explicit TRegistroC105(TRegistroC100* AOwner = nullptr) : Owner(AOwner) {}
  TRegistroC100* Owner;
  TEfdIndOperST OPER = toCombustiveisLubrificantes;
  String UF;
};
struct TRegistroC111 : TEfdRegistro {
  String NUM_PROC;
  TEfdOrigemProcesso IND_PROC = opSefaz;
};
struct TRegistroC112 : TEfdRegistro {
  TEfdDoctoArrecada COD_DA = daEstadualArrecadacao;
  String UF, NUM_DA, COD_AUT;
  Currency VL_DA;
  TDateTime DT_VCTO = 0, DT_PGTO = 0;
};
struct TRegistroC113 : TEfdRegistro {
  TEfdIndOper IND_OPER = tpEntradaAquisicao;
  TEfdIndEmit IND_EMIT = edEmissaoPropria;
  String COD_PART, COD_MOD, SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  String CHV_DOCe;
};
struct TRegistroC114 : TEfdRegistro {
  String COD_MOD, ECF_FAB, ECF_CX, NUM_DOC;
  TDateTime DT_DOC = 0;
};
struct TRegistroC115 : TEfdRegistro {
  TEfdTipoTransporte IND_CARGA = ttRodoviario;
  String CNPJ_COL, IE_COL, CPF_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, CPF_ENTG, COD_MUN_ENTG;
};
struct TRegistroC116 : TEfdRegistro {
  String COD_MOD, NR_SAT, CHV_CFE, NUM_CFE;
  TDateTime DT_DOC = 0;
};
struct TRegistroC110 : TEfdRegistro {
  String COD_INF, TXT_COMPL;
  TEfdLista<TRegistroC111> RegistroC111;
  TEfdLista<TRegistroC112> RegistroC112;
  TEfdLista<TRegistroC113> RegistroC113;
  TEfdLista<TRegistroC114> RegistroC114;
  TEfdLista<TRegistroC115> RegistroC115;
  TEfdLista<TRegistroC116> RegistroC116;
};
struct TRegistroC120 : TEfdRegistro {
  TEfdDoctoImporta COD_DOC_IMP = diImportacao;
  String NUM_DOC__IMP;
  Currency PIS_IMP, COFINS_IMP;
  String NUM_ACDRAW;
};
struct TRegistroC130 : TEfdRegistro {
  Currency VL_SERV_NT, VL_BC_ISSQN, VL_ISSQN, VL_BC_IRRF, VL_IRRF, VL_BC_PREV, VL_PREV;
};
struct TRegistroC141 : TEfdRegistro {
  String NUM_PARC;
  TDateTime DT_VCTO = 0;
  Currency VL_PARC;
};
struct TRegistroC140 : TEfdRegistro {
  TEfdIndEmit IND_EMIT = edEmissaoPropria;
  TEfdTipoTitulo IND_TIT = tcDuplicata;
  String DESC_TIT, NUM_TIT;
  int QTD_PARC = 0;
  Currency VL_TIT;
  TEfdLista<TRegistroC141> RegistroC141;
};
struct TRegistroC160 : TEfdRegistro {
  String COD_PART, VEIC_ID;
  int QTD_VOL = 0;
  Currency PESO_BRT, PESO_LIQ;
  String UF_ID;
};
struct TRegistroC165 : TEfdRegistro {
  String COD_PART, VEIC_ID, COD_AUT, NR_PASSE, HORA, TEMPER;
  int QTD_VOL = 0;
  Currency PESO_BRT, PESO_LIQ;
  String NOM_MOT, CPF, UF_ID;
};
// Items and their complements.
struct TRegistroC171 : TEfdRegistro {
  String NUM_TANQUE;
  double QTDE = 0;
};
struct TRegistroC172 : TEfdRegistro { Currency VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN; };
struct TRegistroC173 : TEfdRegistro {
  String LOTE_MED;
  double QTD_ITEM = 0;
  TDateTime DT_FAB = 0, DT_VAL = 0;
  TEfdTipoBaseMedicamento IND_MED = bmCalcTabeladoSugerido;
  TEfdTipoProduto TP_PROD = tpSimilar;
  Currency VL_TAB_MAX;
};
struct TRegistroC174 : TEfdRegistro {
  TEfdTipoArmaFogo IND_ARM = tafPermitido;
  String NUM_ARM, DESCR_COMPL;
};
struct TRegistroC175 : TEfdRegistro {
  TEfdIndVeicOper IND_VEIC_OPER = tovVozuvPConcess;
  String CNPJ, UF, CHASSI_VEIC;
};
struct TRegistroC176 : TEfdRegistro {
  String COD_MOD_ULT_E, NUM_DOC_ULT_E, SER_ULT_E;
  TDateTime DT_ULT_E = 0;
  String COD_PART_ULT_E;
  double QUANT_ULT_E = 0, VL_UNIT_ULT_E = 0, VL_UNIT_BC_ST = 0;
  String CHAVE_NFE_ULT_E, NUM_ITEM_ULT_E;
  Currency VL_UNIT_BC_ICMS_ULT_E, ALIQ_ICMS_ULT_E, VL_UNIT_LIMITE_BC_ICMS_ULT_E, VL_UNIT_ICMS_ULT_E, ALIQ_ST_ULT_E,
      VL_UNIT_RES;
  String COD_RESP_RET;
  TMotivoRessarcimentoC176 COD_MOT_RES = mrNenhum;
  String CHAVE_NFE_RET, COD_PART_NFE_RET, SER_NFE_RET, NUM_NFE_RET, ITEM_NFE_RET, COD_DA, NUM_DA;
  Currency VL_UNIT_RES_FCP_ST;
};
struct TRegistroC177 : TEfdRegistro {
  String COD_SELO_IPI;
  Currency QT_SELO_IPI;
  String COD_INF_ITEM;
};
struct TRegistroC178 : TEfdRegistro {
  String CL_ENQ;
  Currency VL_UNID;
  double QUANT_PAD = 0;
};
struct TRegistroC179 : TEfdRegistro { Currency BC_ST_ORIG_DEST, ICMS_ST_REP, ICMS_ST_COMPL, BC_RET, ICMS_RET; };
struct TRegistroC180 : TEfdRegistro {
  String COD_RESP_RET;
  double QUANT_CONV = 0;
  String UNID;
  double VL_UNIT_CONV = 0, VL_UNIT_ICMS_OP_CONV = 0, VL_UNIT_BC_ICMS_ST_CONV = 0, VL_UNIT_ICMS_ST_CONV = 0,
         VL_UNIT_FCP_ST_CONV = 0;
  String COD_DA, NUM_DA;
};
struct TRegistroC181 : TEfdRegistro {
  String COD_MOT_REST_COMPL;
  double QUANT_CONV = 0;
  String UNID, COD_MOD_SAIDA, SERIE_SAIDA, ECF_FAB_SAIDA, NUM_DOC_SAIDA, CHV_DFE_SAIDA;
  TDateTime DT_DOC_SAIDA = 0;
  String NUM_ITEM_SAIDA;
  double VL_UNIT_CONV_SAIDA = 0, VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA = 0, VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA = 0,
         VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA = 0;
  TEfdVariant VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, VL_UNIT_ICMS_OP_CONV_SAIDA, VL_UNIT_ICMS_ST_CONV_REST,
      VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
struct TRegistroC170 : TEfdRegistro {
  String NUM_ITEM, COD_ITEM, DESCR_COMPL;
  double QTD = 0;
  String UNID;
  Currency VL_ITEM, VL_DESC;
  TEfdIndMovFisica IND_MOV = mfSim;
  String CST_ICMS, CFOP, COD_NAT;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
  TEfdApuracaoIPI IND_APUR = iaMensal;
  String CST_IPI, COD_ENQ;
  Currency VL_BC_IPI, ALIQ_IPI, VL_IPI;
  String CST_PIS;
  Currency VL_BC_PIS, ALIQ_PIS_PERC;
  double QUANT_BC_PIS = 0, ALIQ_PIS_R = 0;
  Currency VL_PIS;
  String CST_COFINS;
  Currency VL_BC_COFINS, ALIQ_COFINS_PERC;
  double QUANT_BC_COFINS = 0, ALIQ_COFINS_R = 0;
  Currency VL_COFINS;
  String COD_CTA;
  Currency VL_ABAT_NT;
  TEfdLista<TRegistroC171> RegistroC171;
  TEfdLista<TRegistroC172> RegistroC172;
  TEfdLista<TRegistroC173> RegistroC173;
  TEfdLista<TRegistroC174> RegistroC174;
  TEfdLista<TRegistroC175> RegistroC175;
  TEfdLista<TRegistroC176> RegistroC176;
  TEfdLista<TRegistroC177> RegistroC177;
  TEfdLista<TRegistroC178> RegistroC178;
  TEfdLista<TRegistroC179> RegistroC179;
  TEfdLista<TRegistroC180> RegistroC180;
  TEfdLista<TRegistroC181> RegistroC181;
};
struct TRegistroC185 : TEfdRegistro {
  String NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
  double QUANT_CONV = 0;
  String UNID;
  double VL_UNIT_CONV = 0;
  TEfdVariant VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
      VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, VL_UNIT_ICMS_ST_CONV_REST,
      VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
struct TRegistroC186 : TEfdRegistro {
  String NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
  double QUANT_CONV = 0;
  String UNID, COD_MOD_ENTRADA, SERIE_ENTRADA, NUM_DOC_ENTRADA, CHV_DFE_ENTRADA;
  TDateTime DT_DOC_ENTRADA = 0;
  String NUM_ITEM_ENTRADA;
  double VL_UNIT_CONV_ENTRADA = 0, VL_UNIT_ICMS_OP_CONV_ENTRADA = 0, VL_UNIT_BC_ICMS_ST_CONV_ENTRADA = 0,
         VL_UNIT_ICMS_ST_CONV_ENTRADA = 0, VL_UNIT_FCP_ST_CONV_ENTRADA = 0;
};
struct TRegistroC191 : TEfdRegistro { Currency VL_FCP_OP, VL_FCP_ST, VL_FCP_RET; };
struct TRegistroC190 : TEfdRegistro {
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI;
  String COD_OBS;
  TEfdLista<TRegistroC191> RegistroC191;
};
struct TRegistroC197 : TEfdRegistro {
  String COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
struct TRegistroC195 : TEfdRegistro {
  String COD_OBS, TXT_COMPL;
  TEfdLista<TRegistroC197> RegistroC197;
};
struct TRegistroC100 : TEfdRegistro {
  TEfdIndOper IND_OPER = tpEntradaAquisicao;
  TEfdIndEmit IND_EMIT = edEmissaoPropria;
  String COD_PART, COD_MOD;
  TEfdCodSit COD_SIT = sdRegular;
  String SER, NUM_DOC, CHV_NFE;
  TDateTime DT_DOC = 0, DT_E_S = 0;
  Currency VL_DOC;
  TEfdIndPgto IND_PGTO = tpVista;
  Currency VL_DESC, VL_ABAT_NT, VL_MERC;
  TEfdIndFrt IND_FRT = tfPorContaEmitente;
  Currency VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS,
      VL_PIS_ST, VL_COFINS_ST;
  TEfdLista<TRegistroC101> RegistroC101;
  TEfdLista<TRegistroC105> RegistroC105;
  TEfdLista<TRegistroC110> RegistroC110;
  TEfdLista<TRegistroC120> RegistroC120;
  TEfdLista<TRegistroC130> RegistroC130;
  TEfdLista<TRegistroC140> RegistroC140;
  TEfdLista<TRegistroC160> RegistroC160;
  TEfdLista<TRegistroC165> RegistroC165;
  TEfdLista<TRegistroC170> RegistroC170;
  TEfdLista<TRegistroC185> RegistroC185;
  TEfdLista<TRegistroC186> RegistroC186;
  TEfdLista<TRegistroC190> RegistroC190;
  TEfdLista<TRegistroC195> RegistroC195;
};
// ---- consumer sales documents: summaries, consumer invoices and fiscal printers
// The restitution/complement values shared by C330, C380, C430 and C480.
struct TEfdCamposRestituicao : TEfdRegistro {
  String COD_MOT_REST_COMPL;
  Currency QUANT_CONV;
  String UNID;
  Currency VL_UNIT_CONV, VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
      VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV;
  TEfdVariant VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL,
      VL_UNIT_FCP_ST_CONV_COMPL;
};
struct TEfdCamposRestituicaoCst : TEfdCamposRestituicao { String CST_ICMS, CFOP; };
struct TRegistroC330 : TEfdCamposRestituicao {};
struct TRegistroC321 : TEfdRegistro {
  String COD_ITEM;
  double QTD = 0;
  String UNID;
  Currency VL_ITEM, VL_DESC, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
  TEfdLista<TRegistroC330> RegistroC330;
};
struct TEfdCamposC320 : TEfdRegistro {
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
  String COD_OBS;
};
struct TRegistroC320 : TEfdCamposC320 { TEfdLista<TRegistroC321> RegistroC321; };
struct TRegistroC310 : TEfdRegistro { String NUM_DOC_CANC; };
struct TRegistroC300 : TEfdRegistro {
  String COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_PIS, VL_COFINS;
  String COD_CTA;
  TEfdLista<TRegistroC310> RegistroC310;
  TEfdLista<TRegistroC320> RegistroC320;
};
struct TRegistroC380 : TEfdCamposRestituicaoCst {};
struct TRegistroC370 : TEfdRegistro {
  String NUM_ITEM, COD_ITEM;
  double QTD = 0;
  String UNID;
  Currency VL_ITEM, VL_DESC;
  TEfdLista<TRegistroC380> RegistroC380;
};
struct TRegistroC390 : TEfdCamposC320 {};
struct TRegistroC350 : TEfdRegistro {
  String SER, SUB_SER, NUM_DOC;
  TDateTime DT_DOC = 0;
  String CNPJ_CPF;
  Currency VL_MERC, VL_DOC, VL_DESC, VL_PIS, VL_COFINS;
  String COD_CTA;
  TEfdLista<TRegistroC370> RegistroC370;
  TEfdLista<TRegistroC390> RegistroC390;
};
struct TRegistroC410 : TEfdRegistro { Currency VL_PIS, VL_COFINS; };
struct TRegistroC430 : TEfdCamposRestituicaoCst {};
struct TRegistroC425 : TEfdRegistro {
  String COD_ITEM;
  double QTD = 0;
  String UNID;
  Currency VL_ITEM, VL_PIS, VL_COFINS;
  TEfdLista<TRegistroC430> RegistroC430;
};
struct TRegistroC420 : TEfdRegistro {
  String COD_TOT_PAR;
  Currency VLR_ACUM_TOT;
  int NR_TOT = 0;
  String DESCR_NR_TOT;
  TEfdLista<TRegistroC425> RegistroC425;
};
struct TRegistroC465 : TEfdRegistro { String CHV_CFE, NUM_CCF; };
struct TRegistroC480 : TEfdCamposRestituicaoCst {};
struct TRegistroC470 : TEfdRegistro {
  String COD_ITEM;
  double QTD = 0, QTD_CANC = 0;
  String UNID;
  Currency VL_ITEM;
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_PIS, VL_COFINS;
  TEfdLista<TRegistroC480> RegistroC480;
};
struct TRegistroC460 : TEfdRegistro {
  String COD_MOD;
  TEfdCodSit COD_SIT = sdRegular;
  String NUM_DOC;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_PIS, VL_COFINS;
  String CPF_CNPJ, NOM_ADQ;
  TEfdLista<TRegistroC465> RegistroC465;
  TEfdLista<TRegistroC470> RegistroC470;
};
struct TRegistroC490 : TEfdRegistro {
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
  String COD_OBS;
};
struct TRegistroC405 : TEfdRegistro {
  TDateTime DT_DOC = 0;
  int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
  Currency GT_FIN, VL_BRT;
  TEfdLista<TRegistroC410> RegistroC410;
  TEfdLista<TRegistroC420> RegistroC420;
  TEfdLista<TRegistroC460> RegistroC460;
  TEfdLista<TRegistroC490> RegistroC490;
};
struct TRegistroC400 : TEfdRegistro {
  String COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;
  TEfdLista<TRegistroC405> RegistroC405;
};
class TRegistroC400List : public TEfdLista<TRegistroC400> {
public:
  // True when an equipment of the list has this serial number (exact comparison).
  bool LocalizaRegistro(std::string_view pECF_FAB) const;
};
struct TRegistroC495 : TEfdRegistro {
  Currency ALIQ_ICMS;
  String COD_ITEM;
  double QTD = 0, QTD_CANC = 0;
  String UNID;
  Currency VL_ITEM, VL_DESC, VL_CANC, VL_ACMO, VL_BC_ICMS, VL_ICMS, VL_ISEN, VL_NT, VL_ICMS_ST;
};

// ---- utility bills and electronic coupons
struct TRegistroC510 : TEfdRegistro {
  String NUM_ITEM, COD_ITEM, COD_CLASS;
  double QTD = 0;
  String UNID;
  Currency VL_ITEM, VL_DESC;
  String CST_ICMS, CFOP;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
  TEfdIndRec IND_REC = trPropria;
  String COD_PART;
  Currency VL_PIS, VL_COFINS;
  String COD_CTA;
};
struct TRegistroC591 : TEfdRegistro { Currency VL_FCP_OP, VL_FCP_ST; };
struct TEfdCamposC590 : TEfdRegistro {
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
  String COD_OBS;
};
struct TRegistroC590 : TEfdCamposC590 { TEfdLista<TRegistroC591> RegistroC591; };
struct TRegistroC597 : TEfdRegistro {
  String COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
struct TRegistroC595 : TEfdRegistro {
  String COD_OBS, TXT_COMPL;
  TEfdLista<TRegistroC597> RegistroC597;
};
struct TRegistroC500 : TEfdRegistro {
  TEfdIndOper IND_OPER = tpEntradaAquisicao;
  TEfdIndEmit IND_EMIT = edEmissaoPropria;
  String COD_PART, COD_MOD;
  TEfdCodSit COD_SIT = sdRegular;
  String SER, SUB, COD_CONS, NUM_DOC;
  TDateTime DT_DOC = 0, DT_E_S = 0;
  Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
  String COD_INF;
  Currency VL_PIS, VL_COFINS;
  TEfdTpLigacao TP_LIGACAO = tlNenhum;
  TEfdGrupoTensao COD_GRUPO_TENSAO = gtNenhum;
  String CHV_DOCe;
  TEfdFinalidadeEmissaoDocumentoEletronico FIN_DOCe = fedcNaoDefinida;
  String CHV_DOCe_REF;
  TEfdIndicadorDestinatarioAcessante IND_DEST = iedaContribuinteICMS;
  String COD_MUN_DEST, COD_CTA, COD_MOD_DOC_REF, HASH_DOC_REF, SER_DOC_REF, NUM_DOC_REF, MES_DOC_REF;
  TEfdVariant OUTRAS_DED, ENER_INJET;
  TEfdLista<TRegistroC510> RegistroC510;
  TEfdLista<TRegistroC590> RegistroC590;
  TEfdLista<TRegistroC595> RegistroC595;
};
struct TRegistroC601 : TEfdRegistro { String NUM_DOC_CANC; };
struct TRegistroC610 : TEfdRegistro {
  String COD_CLASS, COD_ITEM;
  double QTD = 0;
  String UNID;
  Currency VL_ITEM, VL_DESC;
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
  String COD_CTA;
};
struct TRegistroC690 : TEfdRegistro {
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC, VL_BC_ICMS_ST, VL_ICMS_ST;
  String COD_OBS;
};
struct TRegistroC600 : TEfdRegistro {
  String COD_MOD, COD_MUN, SER, SUB, COD_CONS;
  Currency QTD_CONS, QTD_CANC;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_DESC, CONS, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST,
      VL_ICMS_ST, VL_PIS, VL_COFINS;
  TEfdLista<TRegistroC601> RegistroC601;
  TEfdLista<TRegistroC610> RegistroC610;
  TEfdLista<TRegistroC690> RegistroC690;
};
struct TRegistroC791 : TEfdRegistro {
  String UF;
  Currency VL_BC_ICMS_ST, VL_ICMS_ST;
};
struct TRegistroC790 : TEfdCamposC590 { TEfdLista<TRegistroC791> RegistroC791; };
struct TRegistroC700 : TEfdRegistro {
  String COD_MOD, SER;
  int NRO_ORD_INI = 0, NRO_ORD_FIN = 0;
  TDateTime DT_DOC_INI = 0, DT_DOC_FIN = 0;
  String NOM_MEST, CHV_COD_DIG;
  TEfdLista<TRegistroC790> RegistroC790;
};
// The restitution/complement values of one coupon item (C815) or summary item (C880).
struct TEfdCamposC815 : TEfdRegistro {
  String COD_MOT_REST_COMPL;
  double QUANT_CONV = 0;
  String UNID;
  double VL_UNIT_CONV = 0;
  TEfdVariant VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
      VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, VL_UNIT_ICMS_ST_CONV_REST,
      VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
struct TRegistroC815 : TEfdCamposC815 {};
struct TRegistroC880 : TEfdCamposC815 {};
struct TRegistroC810 : TEfdRegistro {
  String NUM_ITEM, COD_ITEM;
  double QTD = 0;
  String UNID;
  Currency VL_ITEM;
  String CST_ICMS, CFOP;
  std::unique_ptr<TRegistroC815> RegistroC815 = std::make_unique<TRegistroC815>();
};
struct TEfdCamposC850 : TEfdRegistro {
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
  String COD_OBS;
};
struct TRegistroC850 : TEfdCamposC850 {};
struct TEfdCamposC857 : TEfdRegistro {
  Currency ALIQ_ICMS;
  String COD_AJ, COD_ITEM, DESCR_COMPL_AJ;
  Currency VL_BC_ICMS, VL_ICMS, VL_OUTROS;
};
struct TRegistroC857 : TEfdCamposC857 {};
struct TRegistroC855 : TEfdRegistro {
  String COD_OBS, TXT_COMPL;
  TEfdLista<TRegistroC857> RegistroC857;
};
struct TRegistroC800 : TEfdRegistro {
  String COD_MOD;
  TEfdCodSit COD_SIT = sdRegular;
  String NUM_CFE;
  TDateTime DT_DOC = 0;
  Currency VL_CFE;
  TEfdVariant VL_PIS, VL_COFINS;
  String CNPJ_CPF, NR_SAT, CHV_CFE;
  Currency VL_DESC, VL_MERC, VL_OUT_DA, VL_ICMS;
  TEfdVariant VL_PIS_ST, VL_COFINS_ST;
  TEfdLista<TRegistroC810> RegistroC810;
  TEfdLista<TRegistroC850> RegistroC850;
  TEfdLista<TRegistroC855> RegistroC855;
};
struct TRegistroC870 : TEfdRegistro {
  String COD_ITEM;
  double QTD = 0;
  String UNID, CST_ICMS, CFOP;
  std::unique_ptr<TRegistroC880> RegistroC880 = std::make_unique<TRegistroC880>();
};
struct TRegistroC890 : TEfdCamposC850 {};
struct TRegistroC897 : TEfdCamposC857 {};
struct TRegistroC895 : TEfdRegistro {
  String COD_OBS, TXT_COMPL;
  TEfdLista<TRegistroC897> RegistroC897;
};
struct TRegistroC860 : TEfdRegistro {
  String COD_MOD, NR_SAT;
  TDateTime DT_DOC = 0;
  String DOC_INI, DOC_FIN;
  TEfdLista<TRegistroC870> RegistroC870;
  TEfdLista<TRegistroC890> RegistroC890;
  TEfdLista<TRegistroC895> RegistroC895;
};

struct TRegistroC001 : TOpenBlocos {
  TEfdLista<TRegistroC100> RegistroC100;
  TEfdLista<TRegistroC300> RegistroC300;
  TEfdLista<TRegistroC350> RegistroC350;
  TRegistroC400List RegistroC400;
  TEfdLista<TRegistroC495> RegistroC495;
  TEfdLista<TRegistroC500> RegistroC500;
  TEfdLista<TRegistroC600> RegistroC600;
  TEfdLista<TRegistroC700> RegistroC700;
  TEfdLista<TRegistroC800> RegistroC800;
  TEfdLista<TRegistroC860> RegistroC860;
};
struct TRegistroC990 : TEfdRegistro { int QTD_LIN_C = 0; };

// Line hooks of block C, published by the writer component.
class TEventsBloco_C : public vcl::TComponent {
public:
  explicit TEventsBloco_C(vcl::TComponent* AOwner) : TComponent(AOwner), FOwner(AOwner) {}
  ~TEventsBloco_C() override { FOwner = nullptr; }
  vcl::TComponent* FOwner;
  TWriteRegistroEvent OnBeforeWriteRegistroC111, OnBeforeWriteRegistroC120, OnBeforeWriteRegistroC170,
      OnBeforeWriteRegistroC470, OnBeforeWriteRegistroC465, OnBeforeWriteRegistroC510;
  TWriteRegistroEvent OnWriteRegistroC111, OnWriteRegistroC120, OnWriteRegistroC170, OnWriteRegistroC470,
      OnWriteRegistroC465, OnWriteRegistroC510;
  TWriteRegistroEvent OnAfterWriteRegistroC111, OnAfterWriteRegistroC120, OnAfterWriteRegistroC170,
      OnAfterWriteRegistroC470, OnAfterWriteRegistroC465, OnAfterWriteRegistroC510;
  TWriteRegistroEvent OnWriteRegistroC460;
};
class TChecksBloco_C : public vcl::TComponent {
public:
  explicit TChecksBloco_C(vcl::TComponent* AOwner) : TComponent(AOwner), FOwner(AOwner) {}
  ~TChecksBloco_C() override { FOwner = nullptr; }
  vcl::TComponent* FOwner;
  TCheckRegistroEvent OnCheckRegistroC100;
};
// What block C reads from its owner at the moment of use.
class IEfdDonoBlocoC {
public:
  virtual ~IEfdDonoBlocoC() = default;
  virtual TEventsBloco_C* EventosBlocoC() const = 0;
  virtual TChecksBloco_C* ChecagensBlocoC() const = 0;
};

class TBloco_C : public TEfdSPED {
public:
  explicit TBloco_C(IEfdDonoBlocoC* AOwner = nullptr);
  ~TBloco_C() override;
  void LimpaRegistros() override;

  TBloco_0* Bloco_0 = nullptr;
  TRegistroC001* RegistroC001() const { return c001_.get(); }
  TRegistroC990* RegistroC990() const { return c990_.get(); }

  TRegistroC001* RegistroC001New() { return c001_.get(); }
  TRegistroC100* RegistroC100New() { return c001_->RegistroC100.New(); }
  TRegistroC101* RegistroC101New() { return UltimoC100()->RegistroC101.New(); }
  TRegistroC105* RegistroC105New();
  TRegistroC110* RegistroC110New();
  TRegistroC111* RegistroC111New() { return UltimoC100()->RegistroC110.Last()->RegistroC111.New(); }
  TRegistroC112* RegistroC112New() { return UltimoC100()->RegistroC110.Last()->RegistroC112.New(); }
  TRegistroC113* RegistroC113New() { return UltimoC100()->RegistroC110.Last()->RegistroC113.New(); }
  TRegistroC114* RegistroC114New() { return UltimoC100()->RegistroC110.Last()->RegistroC114.New(); }
  TRegistroC115* RegistroC115New() { return UltimoC100()->RegistroC110.Last()->RegistroC115.New(); }
  TRegistroC116* RegistroC116New() { return UltimoC100()->RegistroC110.Last()->RegistroC116.New(); }
  TRegistroC120* RegistroC120New() { return UltimoC100()->RegistroC120.New(); }
  TRegistroC130* RegistroC130New() { return UltimoC100()->RegistroC130.New(); }
  TRegistroC140* RegistroC140New() { return UltimoC100()->RegistroC140.New(); }
  TRegistroC141* RegistroC141New() { return UltimoC100()->RegistroC140.Last()->RegistroC141.New(); }
  TRegistroC160* RegistroC160New() { return UltimoC100()->RegistroC160.New(); }
  TRegistroC165* RegistroC165New() { return UltimoC100()->RegistroC165.New(); }
  TRegistroC170* RegistroC170New() { return UltimoC100()->RegistroC170.New(); }
  TRegistroC171* RegistroC171New() { return UltimoC170()->RegistroC171.New(); }
  TRegistroC172* RegistroC172New() { return UltimoC170()->RegistroC172.New(); }
  TRegistroC173* RegistroC173New() { return UltimoC170()->RegistroC173.New(); }
  TRegistroC174* RegistroC174New() { return UltimoC170()->RegistroC174.New(); }
  TRegistroC175* RegistroC175New() { return UltimoC170()->RegistroC175.New(); }
  TRegistroC176* RegistroC176New() { return UltimoC170()->RegistroC176.New(); }
  TRegistroC177* RegistroC177New() { return UltimoC170()->RegistroC177.New(); }
  TRegistroC178* RegistroC178New() { return UltimoC170()->RegistroC178.New(); }
  TRegistroC179* RegistroC179New() { return UltimoC170()->RegistroC179.New(); }
  TRegistroC180* RegistroC180New() { return UltimoC170()->RegistroC180.New(); }
  TRegistroC181* RegistroC181New() { return UltimoC170()->RegistroC181.New(); }
  TRegistroC185* RegistroC185New() { return UltimoC100()->RegistroC185.New(); }
  TRegistroC186* RegistroC186New() { return UltimoC100()->RegistroC186.New(); }
  TRegistroC190* RegistroC190New() { return UltimoC100()->RegistroC190.New(); }
  TRegistroC191* RegistroC191New() { return UltimoC100()->RegistroC190.Last()->RegistroC191.New(); }
  TRegistroC195* RegistroC195New() { return UltimoC100()->RegistroC195.New(); }
  TRegistroC197* RegistroC197New() { return UltimoC100()->RegistroC195.Last()->RegistroC197.New(); }
  // Consumer sales documents. A child created with an empty parent level raises EEfdSPEDException
  // naming the missing level; nothing is appended.
  TRegistroC300* RegistroC300New() { return c001_->RegistroC300.New(); }
  TRegistroC310* RegistroC310New();
  TRegistroC320* RegistroC320New();
  TRegistroC321* RegistroC321New();
  TRegistroC330* RegistroC330New();
  TRegistroC350* RegistroC350New() { return c001_->RegistroC350.New(); }
  TRegistroC370* RegistroC370New();
  TRegistroC380* RegistroC380New();
  TRegistroC390* RegistroC390New();
  TRegistroC400* RegistroC400New() { return c001_->RegistroC400.New(); }
  TRegistroC405* RegistroC405New();
  TRegistroC410* RegistroC410New();
  TRegistroC420* RegistroC420New();
  TRegistroC425* RegistroC425New();
  TRegistroC430* RegistroC430New();
  TRegistroC460* RegistroC460New();
  TRegistroC465* RegistroC465New();
  TRegistroC470* registroC470New();
  TRegistroC480* registroC480New();
  TRegistroC490* RegistroC490New();
  TRegistroC495* RegistroC495New() { return c001_->RegistroC495.New(); }
  // Utility bills and electronic coupons (C870 is appended through the C860's own list).
  TRegistroC500* RegistroC500New() { return c001_->RegistroC500.New(); }
  TRegistroC510* RegistroC510New();
  TRegistroC590* RegistroC590New();
  TRegistroC591* RegistroC591New();
  TRegistroC595* RegistroC595New();
  TRegistroC597* RegistroC597New();
  TRegistroC600* RegistroC600New() { return c001_->RegistroC600.New(); }
  TRegistroC601* RegistroC601New();
  TRegistroC610* RegistroC610New();
  TRegistroC690* RegistroC690New();
  TRegistroC700* RegistroC700New() { return c001_->RegistroC700.New(); }
  TRegistroC790* RegistroC790New();
  TRegistroC791* registroC791New();
  TRegistroC800* RegistroC800New() { return c001_->RegistroC800.New(); }
  TRegistroC810* RegistroC810New();
  TRegistroC850* RegistroC850New();
  TRegistroC855* RegistroC855New();
  TRegistroC857* RegistroC857New();
  TRegistroC860* RegistroC860New() { return c001_->RegistroC860.New(); }
  TRegistroC890* RegistroC890New();
  TRegistroC895* RegistroC895New();
  TRegistroC897* RegistroC897New();

  void WriteRegistroC001();
  void WriteRegistroC990();

  int RegistroC100Count = 0, RegistroC101Count = 0, RegistroC110Count = 0, RegistroC105Count = 0,
      RegistroC112Count = 0, RegistroC113Count = 0, RegistroC114Count = 0, RegistroC115Count = 0,
      RegistroC116Count = 0, RegistroC111Count = 0, RegistroC120Count = 0, RegistroC130Count = 0,
      RegistroC140Count = 0, RegistroC141Count = 0, RegistroC160Count = 0, RegistroC165Count = 0,
      RegistroC170Count = 0, RegistroC171Count = 0, RegistroC172Count = 0, RegistroC173Count = 0,
      RegistroC174Count = 0, RegistroC175Count = 0, RegistroC176Count = 0, RegistroC177Count = 0,
      RegistroC178Count = 0, RegistroC179Count = 0, RegistroC180Count = 0, RegistroC181Count = 0,
      RegistroC185Count = 0, RegistroC186Count = 0, RegistroC190Count = 0, RegistroC191Count = 0,
      RegistroC195Count = 0, RegistroC197Count = 0;
  int RegistroC300Count = 0, RegistroC310Count = 0, RegistroC320Count = 0, RegistroC321Count = 0,
      RegistroC330Count = 0, RegistroC350Count = 0, RegistroC370Count = 0, RegistroC380Count = 0,
      RegistroC390Count = 0, RegistroC400Count = 0, RegistroC405Count = 0, RegistroC410Count = 0,
      RegistroC420Count = 0, RegistroC425Count = 0, RegistroC430Count = 0, RegistroC460Count = 0,
      RegistroC465Count = 0, RegistroC470Count = 0, RegistroC480Count = 0, RegistroC490Count = 0,
      RegistroC495Count = 0;
  int RegistroC500Count = 0, RegistroC510Count = 0, RegistroC590Count = 0, RegistroC591Count = 0,
      RegistroC595Count = 0, RegistroC597Count = 0, RegistroC600Count = 0, RegistroC601Count = 0,
      RegistroC610Count = 0, RegistroC690Count = 0, RegistroC700Count = 0, RegistroC790Count = 0,
      RegistroC791Count = 0, RegistroC800Count = 0, RegistroC810Count = 0, RegistroC850Count = 0,
      RegistroC855Count = 0, RegistroC857Count = 0, RegistroC860Count = 0, RegistroC870Count = 0,
      RegistroC890Count = 0, RegistroC895Count = 0, RegistroC897Count = 0;

private:
  TRegistroC100* UltimoC100() const { return c001_->RegistroC100.Last(); }
  TRegistroC170* UltimoC170() const { return UltimoC100()->RegistroC170.Last(); }
  void CriaRegistros();
  void Linha(const String& l) { Add(l); ++c990_->QTD_LIN_C; }
  void Linha(TEfdLinha& l) { AddLinha(l.Texto()); ++c990_->QTD_LIN_C; }
  TEventsBloco_C* Eventos() const;
  void WriteRegistroC100();
  void WriteFilhosC100(TRegistroC100& d);
  void WriteRegistroC170(TRegistroC100& d);
  void WriteFilhosC170(TRegistroC100& d, TRegistroC170& it);
  // Text of a numeric field of fixed width: a longer value is an error, never cut.
  String Tn(std::string_view v, int n) const;
  TEfdIndPerfil Perfil() const;
  TEfdVersaoLeiauteApurix Versao() const;
  // Reports the profile text once for a list that holds records, when the profile is the one named.
  void ChecaPerfil(int qtd, TEfdIndPerfil proibido, const char* fmt) const;
  String CamposRestituicao(const TEfdCamposRestituicao& r) const;
  String CamposC815(const TEfdCamposC815& r) const;
  // C300 to C495
  void WriteRegistroC300(TRegistroC001& pai);
  void WriteRegistroC310(TRegistroC300& pai);
  void WriteRegistroC320(TRegistroC300& pai);
  void WriteRegistroC321(TRegistroC320& pai);
  void WriteRegistroC330(TRegistroC321& pai);
  void WriteRegistroC350(TRegistroC001& pai);
  void WriteRegistroC370(TRegistroC350& pai);
  void WriteRegistroC380(TRegistroC370& pai);
  void WriteRegistroC390(TRegistroC350& pai);
  void WriteRegistroC400(TRegistroC001& pai);
  void WriteRegistroC405(TRegistroC400& pai);
  void WriteRegistroC410(TRegistroC405& pai);
  void WriteRegistroC420(TRegistroC405& pai);
  void WriteRegistroC425(TRegistroC420& pai);
  void WriteRegistroC430(TRegistroC425& pai);
  void WriteRegistroC460(TRegistroC405& pai);
  void WriteRegistroC465(TRegistroC460& pai);
  void WriteRegistroC470(TRegistroC460& pai);
  void WriteRegistroC480(TRegistroC470& pai);
  void WriteRegistroC490(TRegistroC405& pai);
  void WriteRegistroC495(TRegistroC001& pai);
  // C500 to C897
  void WriteRegistroC500(TRegistroC001& pai);
  void WriteRegistroC510(TRegistroC500& pai);
  void WriteRegistroC590(TRegistroC500& pai);
  void WriteRegistroC591(TRegistroC590& pai);
  void WriteRegistroC595(TRegistroC500& pai);
  void WriteRegistroC597(TRegistroC595& pai);
  void WriteRegistroC600(TRegistroC001& pai);
  void WriteRegistroC601(TRegistroC600& pai);
  void WriteRegistroC610(TRegistroC600& pai);
  void WriteRegistroC690(TRegistroC600& pai);
  void WriteRegistroC700(TRegistroC001& pai);
  void WriteRegistroC790(TRegistroC700& pai);
  void WriteRegistroC791(TRegistroC790& pai);
  void WriteRegistroC800(TRegistroC001& pai);
  void WriteRegistroC810(TRegistroC800& pai);
  void WriteRegistroC815(TRegistroC810& pai);
  void WriteRegistroC850(TRegistroC800& pai);
  void WriteRegistroC855(TRegistroC800& pai);
  void WriteRegistroC857(TRegistroC855& pai);
  void WriteRegistroC860(TRegistroC001& pai);
  void WriteRegistroC870(TRegistroC860& pai);
  void WriteRegistroC880(TRegistroC870& pai);
  void WriteRegistroC890(TRegistroC860& pai);
  void WriteRegistroC895(TRegistroC860& pai);
  void WriteRegistroC897(TRegistroC895& pai);

  IEfdDonoBlocoC* FOwner;
  std::unique_ptr<TRegistroC001> c001_;
  std::unique_ptr<TRegistroC990> c990_;
};

}  // namespace apurix
