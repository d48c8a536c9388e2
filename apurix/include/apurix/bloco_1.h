// Block 1: other information (flags, exports, credits, fuels, energy, documents, sub-assessments).
#pragma once

#include "apurix/efd_blocos.h"

namespace apurix {

class TBloco_0;

struct TRegistro1010 : TEfdRegistro {
  String IND_EXP, IND_CCRF, IND_COMB, IND_USINA, IND_VA, IND_EE, IND_CART, IND_FORM, IND_AER, IND_GIAF1,
      IND_GIAF3, IND_GIAF4, IND_REST_RESSARC_COMPL_ICMS;
};
struct TRegistro1110 : TEfdRegistro {
  String COD_PART, COD_MOD, SER, NUM_DOC;
  TDateTime DT_DOC = 0;
  String CHV_NFE, NR_MEMO;
  double QTD = 0;
  String UNID;
};
struct TRegistro1105 : TEfdRegistro {
  String COD_MOD, SERIE, NUM_DOC, CHV_NFE;
  TDateTime DT_DOC = 0;
  String COD_ITEM;
  TEfdLista<TRegistro1110> Registro1110;
};
struct TRegistro1100 : TEfdRegistro {
  TEfdTipoDocto IND_DOC = docDeclaracaoExportacao;
  String NRO_DE;
  TDateTime DT_DE = 0;
  TEfdExportacao NAT_EXP = exDireta;
  String NRO_RE;
  TDateTime DT_RE = 0;
  String CHC_EMB;
  TDateTime DT_CHC = 0, DT_AVB = 0;
  TEfdConhecEmbarque TP_CHC = ceAWB;
  String PAIS;
  TEfdLista<TRegistro1105> Registro1105;
};
struct TRegistro1210 : TEfdRegistro {
  String TIPO_UTIL, NR_DOC;
  Currency VL_CRED_UTIL;
  String CHV_DOCe;
};
struct TRegistro1200 : TEfdRegistro {
  String COD_AJ_APUR;
  Currency SLD_CRED, CRED_APR, CRED_RECEB, CRED_UTIL, SLD_CRED_FIM;
  TEfdLista<TRegistro1210> Registro1210;
};
struct TRegistro1255 : TEfdRegistro {
  String COD_MOT_REST_COMPL;
  Currency VL_CREDITO_ICMS_OP_MOT, VL_ICMS_ST_REST_MOT, VL_FCP_ST_REST_MOT, VL_ICMS_ST_COMPL_MOT,
      VL_FCP_ST_COMPL_MOT;
};
struct TRegistro1250 : TEfdRegistro {
  Currency VL_CREDITO_ICMS_OP, VL_ICMS_ST_REST, VL_FCP_ST_REST, VL_ICMS_ST_COMPL, VL_FCP_ST_COMPL;
  TEfdLista<TRegistro1255> Registro1255;
};
struct TRegistro1320 : TEfdRegistro {
  String NUM_BICO, NR_INTERV, MOT_INTERV, NOM_INTERV, CNPJ_INTERV, CPF_INTERV;
  double VAL_FECHA = 0, VAL_ABERT = 0, VOL_AFERI = 0, VOL_VENDAS = 0;
};
struct TRegistro1310 : TEfdRegistro {
  String NUM_TANQUE;
  double ESTQ_ABERT = 0, VOL_ENTR = 0, VOL_DISP = 0, VOL_SAIDAS = 0, ESTQ_ESCR = 0, VAL_AJ_PERDA = 0,
         VAL_AJ_GANHO = 0, FECH_FISICO = 0;
  TEfdLista<TRegistro1320> Registro1320;
};
struct TRegistro1300 : TEfdRegistro {
  String COD_ITEM;
  TDateTime DT_FECH = 0;
  double ESTQ_ABERT = 0, VOL_ENTR = 0, VOL_DISP = 0, VOL_SAIDAS = 0, ESTQ_ESCR = 0, VAL_AJ_PERDA = 0,
         VAL_AJ_GANHO = 0, FECH_FISICO = 0;
  TEfdLista<TRegistro1310> Registro1310;
};
struct TRegistro1360 : TEfdRegistro {
  String NUM_LACRE;
  TDateTime DT_APLICACAO = 0;
};
struct TRegistro1370 : TEfdRegistro { String NUM_BICO, COD_ITEM, NUM_TANQUE; };
struct TRegistro1350 : TEfdRegistro {
  String SERIE, FABRICANTE, MODELO;
  TEfdMedicao TIPO_MEDICAO = medAnalogico;
  TEfdLista<TRegistro1360> Registro1360;
  TEfdLista<TRegistro1370> Registro1370;
};
struct TRegistro1391 : TEfdRegistro {
  TDateTime DT_REGISTRO = 0;
  Currency QTD_MOID, ESTQ_INI, QTD_PRODUZ, ENT_ANID_HID, OUTR_ENTR, PERDA, CONS, SAI_ANI_HID, SAIDAS, ESTQ_FIN,
      ESTQ_INI_MEL, PROD_DIA_MEL, UTIL_MEL, PROD_ALC_MEL;
  String OBS, COD_ITEM;
  int TP_RESIDUO = 0;
  long double QTD_RESIDUO = 0;
};
struct TRegistro1390 : TEfdRegistro {
  String COD_PROD;
  TEfdLista<TRegistro1391> Registro1391;
};
struct TRegistro1400 : TEfdRegistro {
  String COD_ITEM, MUN;
  Currency VALOR;
};
struct TRegistro1510 : TEfdRegistro {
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
struct TRegistro1500 : TEfdRegistro {
  String IND_OPER, IND_EMIT, COD_PART, COD_MOD;
  TEfdCodSit COD_SIT = sdRegular;
  String SER, SUB;
  TEfdClasseConsumo COD_CONS = ccComercial;
  String NUM_DOC;
  TDateTime DT_DOC = 0, DT_E_S = 0;
  Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
  String COD_INF;
  Currency VL_PIS, VL_COFINS;
  TEfdTpLigacao TP_LIGACAO = tlNenhum;
  TEfdGrupoTensao COD_GRUPO_TENSAO = gtNenhum;
  TEfdLista<TRegistro1510> Registro1510;
};
struct TRegistro1600 : TEfdRegistro {
  String COD_PART;
  Currency TOT_CREDITO, TOT_DEBITO;
};
struct TRegistro1601 : TEfdRegistro {
  String COD_PART_IP, COD_PART_IT;
  Currency TOT_VS, TOT_ISS, TOT_OUTROS;
};
struct TRegistro1710 : TEfdRegistro { String NUM_DOC_INI, NUM_DOC_FIN; };
struct TRegistro1700 : TEfdRegistro {
  TEfdDispositivo COD_DISP = cdaFormSeguranca;
  String COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, NUM_AUT;
  TEfdLista<TRegistro1710> Registro1710;
};
struct TRegistro1800 : TEfdRegistro {
  Currency VL_CARGA, VL_PASS, VL_FAT, IND_RAT, VL_ICMS_ANT, VL_BC_ICMS, VL_ICMS_APUR, VL_BC_ICMS_APUR, VL_DIF;
};
struct TRegistro1922 : TEfdRegistro { String NUM_DA, NUM_PROC, IND_PROC, PROC, TXT_COMPL; };
struct TRegistro1923 : TEfdRegistro {
  String COD_PART, COD_MOD, SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  String COD_ITEM;
  Currency VL_AJ_ITEM;
  String CHV_DOCe;
};
struct TRegistro1921 : TEfdRegistro {
  String COD_AJ_APUR, DESCR_COMPL_AJ;
  Currency VL_AJ_APUR;
  TEfdLista<TRegistro1922> Registro1922;
  TEfdLista<TRegistro1923> Registro1923;
};
struct TRegistro1925 : TEfdRegistro {
  String COD_INF_ADIC;
  Currency VL_INF_ADIC;
  String DESCR_COMPL_AJ;
};
struct TRegistro1926 : TEfdRegistro {
  String COD_OR;
  Currency VL_OR;
  TDateTime DT_VCTO = 0;
  String COD_REC, NUM_PROC, IND_PROC, PROC, TXT_COMPL, MES_REF;
};
struct TRegistro1920 : TEfdRegistro {
  Currency VL_TOT_TRANSF_DEBITOS_OA, VL_TOT_AJ_DEBITOS_OA, VL_ESTORNOS_CRED_OA, VL_TOT_TRANSF_CREDITOS_OA,
      VL_TOT_AJ_CREDITOS_OA, VL_ESTORNOS_DEB_OA, VL_SLD_CREDOR_ANT_OA, VL_SLD_APURADO_OA, VL_TOT_DED,
      VL_ICMS_RECOLHER_OA, VL_SLD_CREDOR_TRANSP_OA, DEB_ESP_OA;
  TEfdLista<TRegistro1921> Registro1921;
  TEfdLista<TRegistro1925> Registro1925;
  TEfdLista<TRegistro1926> Registro1926;
};
struct TRegistro1910 : TEfdRegistro {
  TDateTime DT_FIN = 0, DT_INI = 0;
  TEfdLista<TRegistro1920> Registro1920;
};
struct TRegistro1900 : TEfdRegistro {
  String IND_APUR_ICMS, DESCR_COMPL_OUT_APUR;
  TEfdLista<TRegistro1910> Registro1910;
};
struct TRegistro1960 : TEfdRegistro {
  String IND_AP;
  Currency G1_01, G1_02, G1_03, G1_04, G1_05, G1_06, G1_07, G1_08, G1_09, G1_10, G1_11;
};
struct TRegistro1975 : TEfdRegistro { Currency ALIQ_IMP_BASE, G3_10, G3_11, G3_12; };
struct TRegistro1970 : TEfdRegistro {
  String IND_AP;
  Currency G3_01, G3_02, G3_03, G3_04, G3_05, G3_06, G3_07, G3_T, G3_08, G3_09;
  TEfdLista<TRegistro1975> Registro1975;
};
struct TRegistro1980 : TEfdRegistro {
  String IND_AP;
  Currency G4_01, G4_02, G4_03, G4_04, G4_05, G4_06, G4_07, G4_08, G4_09, G4_10, G4_11, G4_12;
};

using TRegistro1010List = TEfdLista<TRegistro1010>;
using TRegistro1100List = TEfdLista<TRegistro1100>;
using TRegistro1105List = TEfdLista<TRegistro1105>;
using TRegistro1110List = TEfdLista<TRegistro1110>;
using TRegistro1200List = TEfdLista<TRegistro1200>;
using TRegistro1210List = TEfdLista<TRegistro1210>;
using TRegistro1250List = TEfdLista<TRegistro1250>;
using TRegistro1255List = TEfdLista<TRegistro1255>;
using TRegistro1300List = TEfdLista<TRegistro1300>;
using TRegistro1310List = TEfdLista<TRegistro1310>;
using TRegistro1320List = TEfdLista<TRegistro1320>;
using TRegistro1350List = TEfdLista<TRegistro1350>;
using TRegistro1360List = TEfdLista<TRegistro1360>;
using TRegistro1370List = TEfdLista<TRegistro1370>;
using TRegistro1390List = TEfdLista<TRegistro1390>;
using TRegistro1391List = TEfdLista<TRegistro1391>;
using TRegistro1400List = TEfdLista<TRegistro1400>;
using TRegistro1500List = TEfdLista<TRegistro1500>;
using TRegistro1510List = TEfdLista<TRegistro1510>;
using TRegistro1600List = TEfdLista<TRegistro1600>;
using TRegistro1601List = TEfdLista<TRegistro1601>;
using TRegistro1700List = TEfdLista<TRegistro1700>;
using TRegistro1710List = TEfdLista<TRegistro1710>;
using TRegistro1800List = TEfdLista<TRegistro1800>;
using TRegistro1900List = TEfdLista<TRegistro1900>;
using TRegistro1910List = TEfdLista<TRegistro1910>;
using TRegistro1920List = TEfdLista<TRegistro1920>;
using TRegistro1921List = TEfdLista<TRegistro1921>;
using TRegistro1922List = TEfdLista<TRegistro1922>;
using TRegistro1923List = TEfdLista<TRegistro1923>;
using TRegistro1925List = TEfdLista<TRegistro1925>;
using TRegistro1926List = TEfdLista<TRegistro1926>;
using TRegistro1960List = TEfdLista<TRegistro1960>;
using TRegistro1970List = TEfdLista<TRegistro1970>;
using TRegistro1975List = TEfdLista<TRegistro1975>;
using TRegistro1980List = TEfdLista<TRegistro1980>;

struct TRegistro1001 : TOpenBlocos {
  TRegistro1010List Registro1010;
  TRegistro1100List Registro1100;
  TRegistro1200List Registro1200;
  TRegistro1250List Registro1250;
  TRegistro1300List Registro1300;
  TRegistro1350List Registro1350;
  TRegistro1390List Registro1390;
  TRegistro1400List Registro1400;
  TRegistro1500List Registro1500;
  TRegistro1600List Registro1600;
  TRegistro1601List Registro1601;
  TRegistro1700List Registro1700;
  TRegistro1800List Registro1800;
  TRegistro1900List Registro1900;
  TRegistro1960List Registro1960;
  TRegistro1970List Registro1970;
  TRegistro1980List Registro1980;
};
struct TRegistro1990 : TEfdRegistro { int QTD_LIN_1 = 0; };

class TBloco_1 : public TEfdSPED {
public:
  TBloco_1() { IniciaRegistros(); }
  void LimpaRegistros() override;

  TBloco_0* Bloco_0 = nullptr;
  TRegistro1001* Registro1001() const { return r1001_.get(); }
  TRegistro1990* Registro1990() const { return r1990_.get(); }
  int Registro1010Count = 0, Registro1100Count = 0, Registro1105Count = 0, Registro1110Count = 0,
      Registro1200Count = 0, Registro1210Count = 0, Registro1250Count = 0, Registro1255Count = 0,
      Registro1300Count = 0, Registro1310Count = 0, Registro1320Count = 0, Registro1350Count = 0,
      Registro1360Count = 0, Registro1370Count = 0, Registro1390Count = 0, Registro1391Count = 0,
      Registro1400Count = 0, Registro1500Count = 0, Registro1510Count = 0, Registro1600Count = 0,
      Registro1601Count = 0, Registro1700Count = 0, Registro1710Count = 0, Registro1800Count = 0,
      Registro1900Count = 0, Registro1910Count = 0, Registro1920Count = 0, Registro1921Count = 0,
      Registro1922Count = 0, Registro1923Count = 0, Registro1925Count = 0, Registro1926Count = 0,
      Registro1960Count = 0, Registro1970Count = 0, Registro1975Count = 0, Registro1980Count = 0;

  TRegistro1001* Registro1001New() { return r1001_.get(); }
  TRegistro1010* Registro1010New() { return r1001_->Registro1010.New(); }
  TRegistro1100* Registro1100New() { return r1001_->Registro1100.New(); }
  TRegistro1105* Registro1105New();
  TRegistro1110* Registro1110New();
  TRegistro1200* Registro1200New() { return r1001_->Registro1200.New(); }
  TRegistro1210* Registro1210New();
  TRegistro1250* Registro1250New() { return r1001_->Registro1250.New(); }
  TRegistro1255* Registro1255New();
  TRegistro1300* Registro1300New() { return r1001_->Registro1300.New(); }
  TRegistro1310* Registro1310New();
  TRegistro1320* Registro1320New();
  TRegistro1350* Registro1350New() { return r1001_->Registro1350.New(); }
  TRegistro1360* Registro1360New();
  TRegistro1370* Registro1370New();
  TRegistro1390* Registro1390New() { return r1001_->Registro1390.New(); }
  TRegistro1391* Registro1391New();
  TRegistro1400* Registro1400New() { return r1001_->Registro1400.New(); }
  TRegistro1500* Registro1500New() { return r1001_->Registro1500.New(); }
  TRegistro1510* Registro1510New();
  TRegistro1600* Registro1600New() { return r1001_->Registro1600.New(); }
  TRegistro1601* Registro1601New() { return r1001_->Registro1601.New(); }
  TRegistro1700* Registro1700New() { return r1001_->Registro1700.New(); }
  TRegistro1710* Registro1710New();
  TRegistro1800* Registro1800New() { return r1001_->Registro1800.New(); }
  TRegistro1900* Registro1900New() { return r1001_->Registro1900.New(); }
  TRegistro1910* Registro1910New();
  TRegistro1920* Registro1920New();
  TRegistro1921* Registro1921New();
  TRegistro1922* Registro1922New();
  TRegistro1923* Registro1923New();
  TRegistro1925* Registro1925New();
  TRegistro1926* Registro1926New();
  TRegistro1960* Registro1960New() { return r1001_->Registro1960.New(); }
  TRegistro1970* Registro1970New() { return r1001_->Registro1970.New(); }
  TRegistro1975* Registro1975New();
  TRegistro1980* Registro1980New() { return r1001_->Registro1980.New(); }

  void WriteRegistro1001();
  void WriteRegistro1990();

private:
  void IniciaRegistros();
  int Versao() const;
  void Linha(const String& l) { Add(l); ++r1990_->QTD_LIN_1; }
  TRegistro1920* Ultimo1920() const;
  TRegistro1921* Ultimo1921() const;
  void WriteRegistro1010();
  void WriteRegistro1100();
  void WriteRegistro1200();
  void WriteRegistro1250();
  void WriteRegistro1300();
  void WriteRegistro1350();
  void WriteRegistro1390();
  void WriteRegistro1400();
  void WriteRegistro1500();
  void WriteRegistro1600();
  void WriteRegistro1601();
  void WriteRegistro1700();
  void WriteRegistro1800();
  void WriteRegistro1900();
  void WriteRegistro1960();
  void WriteRegistro1970();
  void WriteRegistro1980();
  std::unique_ptr<TRegistro1001> r1001_;
  std::unique_ptr<TRegistro1990> r1990_;
};

}  // namespace apurix
