// Block 0: identification and reference data of the EFD ICMS/IPI file.
#pragma once

#include "apurix/efd_blocos.h"

namespace apurix {

struct TRegistro0000 : TEfdRegistro {
  TEfdVersaoLeiauteApurix COD_VER = vlVersao100;
  TEfdCodFin COD_FIN = raOriginal;
  TDateTime DT_INI = 0, DT_FIN = 0;
  String NOME, CNPJ, CPF, UF, IE;
  int COD_MUN = 0;
  String IM, SUFRAMA;
  TEfdIndPerfil IND_PERFIL = pfPerfilA;
  TEfdIndAtiv IND_ATIV = atIndustrial;
};
struct TRegistro0002 : TEfdRegistro { String CLAS_ESTAB_IND; };
struct TRegistro0005 : TEfdRegistro { String FANTASIA, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL; };
struct TRegistro0015 : TEfdRegistro { String UF_ST, IE_ST; };
struct TRegistro0100 : TEfdRegistro {
  String NOME, CPF, CRC, CNPJ, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
  int COD_MUN = 0;
};
struct TRegistro0175 : TEfdRegistro {
  TDateTime DT_ALT = 0;
  String NR_CAMPO, CONT_ANT;
};
using TRegistro0175List = TEfdLista<TRegistro0175>;
struct TRegistro0150 : TEfdRegistro {
  String COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE;
  int COD_MUN = 0;
  String SUFRAMA, ENDERECO, NUM, COMPL, BAIRRO;
  TRegistro0175List Registro0175;
};
class TRegistro0150List : public TEfdLista<TRegistro0150> {
public:
  // 14 characters: CNPJ; 11: CPF; otherwise COD_PART.
  bool LocalizaRegistro(std::string_view value) const;
};
struct TRegistro0190 : TEfdRegistro { String UNID, DESCR; };
class TRegistro0190List : public TEfdLista<TRegistro0190> {
public:
  bool LocalizaRegistro(std::string_view pUNID) const;
};
struct TRegistro0205 : TEfdRegistro {
  String DESCR_ANT_ITEM;
  TDateTime DT_INI = 0, DT_FIN = 0;
  String COD_ANT_ITEM;
};
struct TRegistro0206 : TEfdRegistro { String COD_COMB; };
class TRegistro0206List : public TEfdLista<TRegistro0206> {
public:
  bool LocalizaRegistro(std::string_view pCOD_COMB) const;
};
struct TRegistro0210 : TEfdRegistro {
  String COD_ITEM_COMP;
  double PERDA = 0, QTD_COMP = 0;
};
struct TRegistro0220 : TEfdRegistro {
  String UNID_CONV;
  double FAT_CONV = 0;
  String COD_BARRA;
};
struct TRegistro0221 : TEfdRegistro {
  String COD_ITEM_ATOMICO;
  double QTDE_CONTIDA = 0;
};
struct TRegistro0200 : TEfdRegistro {
  String COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV;
  TEfdTipoItem TIPO_ITEM = tiMercadoriaRevenda;
  String COD_NCM, EX_IPI, COD_GEN, COD_LST;
  TEfdVariant ALIQ_ICMS;
  String CEST;
  TEfdLista<TRegistro0205> Registro0205;
  TRegistro0206List Registro0206;
  TEfdLista<TRegistro0210> Registro0210;
  TEfdLista<TRegistro0220> Registro0220;
  TEfdLista<TRegistro0221> Registro0221;
};
class TRegistro0200List : public TEfdLista<TRegistro0200> {
public:
  bool LocalizaRegistro(std::string_view pCOD_ITEM) const;
};
struct TRegistro0305 : TEfdRegistro {
  String COD_CCUS, FUNC;
  int VIDA_UTIL = 0;
};
struct TRegistro0300 : TEfdRegistro {
  String COD_IND_BEM;
  int IDENT_MERC = 0;
  String DESCR_ITEM, COD_PRNC, COD_CTA;
  double NR_PARC = 0;
  TRegistro0305 Registro0305;
};
class TRegistro0300List : public TEfdLista<TRegistro0300> {
public:
  bool LocalizaRegistro(std::string_view pCOD_IND_BEM) const;
};
struct TRegistro0400 : TEfdRegistro { String COD_NAT, DESCR_NAT; };
class TRegistro0400List : public TEfdLista<TRegistro0400> {
public:
  bool LocalizaRegistro(std::string_view pCOD_NAT) const;
};
struct TRegistro0450 : TEfdRegistro { String COD_INF, TXT; };
class TRegistro0450List : public TEfdLista<TRegistro0450> {
public:
  bool LocalizaRegistro(std::string_view pCOD_INF) const;
  // 1-based position of the record whose TXT (ABuscaTxt) or code equals AValue; "" when none.
  String LocalizaRegistro(std::string_view AValue, bool ABuscaTxt) const;
};
struct TRegistro0460 : TEfdRegistro { String COD_OBS, TXT; };
class TRegistro0460List : public TEfdLista<TRegistro0460> {
public:
  bool LocalizaRegistro(std::string_view pCOD_OBS) const;
  String LocalizaRegistro(std::string_view AValue, bool ABuscaTxt) const;
};
struct TRegistro0500 : TEfdRegistro {
  TDateTime DT_ALT = 0;
  String COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA;
};
struct TRegistro0600 : TEfdRegistro {
  TDateTime DT_ALT = 0;
  String COD_CCUS, CCUS;
};
struct TRegistro0001 : TOpenBlocos {
  TRegistro0190List Registro0190;
  TRegistro0200List Registro0200;
  TRegistro0100 Registro0100;
  TRegistro0005 Registro0005;
  TRegistro0150List Registro0150;
  TEfdLista<TRegistro0015> Registro0015;
  TRegistro0300List Registro0300;
  TEfdLista<TRegistro0600> Registro0600;
  TRegistro0400List Registro0400;
  TEfdLista<TRegistro0500> Registro0500;
  TRegistro0460List Registro0460;
  TRegistro0450List Registro0450;
};
struct TRegistro0990 : TEfdRegistro { int QTD_LIN_0 = 0; };

class TBloco_0 : public TEfdSPED {
public:
  TBloco_0();
  ~TBloco_0() override;
  void LimpaRegistros() override;

  TRegistro0000* Registro0000() const { return r0000_.get(); }
  TRegistro0001* Registro0001() const { return r0001_.get(); }
  TRegistro0002* Registro0002() const { return r0002_.get(); }
  TRegistro0990* Registro0990() const { return r0990_.get(); }

  TRegistro0000* Registro0000New() { return r0000_.get(); }
  TRegistro0001* Registro0001New() { return r0001_.get(); }
  TRegistro0002* Registro0002New() { return r0002_.get(); }
  TRegistro0005* Registro0005New() { return &r0001_->Registro0005; }
  TRegistro0015* Registro0015New() { return r0001_->Registro0015.New(); }
  TRegistro0100* Registro0100New() { return &r0001_->Registro0100; }
  TRegistro0150* Registro0150New() { return r0001_->Registro0150.New(); }
  TRegistro0175* Registro0175New();
  TRegistro0190* Registro0190New() { return r0001_->Registro0190.New(); }
  TRegistro0200* Registro0200New() { return r0001_->Registro0200.New(); }
  TRegistro0205* Registro0205New();
  TRegistro0206* Registro0206New();
  TRegistro0210* Registro0210New();
  TRegistro0220* Registro0220New();
  TRegistro0221* Registro0221New();
  TRegistro0300* Registro0300New() { return r0001_->Registro0300.New(); }
  TRegistro0305* Registro0305New() { return &r0001_->Registro0300.Last()->Registro0305; }
  TRegistro0400* Registro0400New() { return r0001_->Registro0400.New(); }
  TRegistro0450* Registro0450New() { return r0001_->Registro0450.New(); }
  TRegistro0460* Registro0460New() { return r0001_->Registro0460.New(); }
  TRegistro0500* Registro0500New() { return r0001_->Registro0500.New(); }
  TRegistro0600* Registro0600New() { return r0001_->Registro0600.New(); }

  void WriteRegistro0000();
  void WriteRegistro0001();
  void WriteRegistro0990();
  // 0002 is written (and entered in block 9) from 2020 for an industrial establishment.
  bool Tem0002() const;

  // Line counts of the current generation, read for block 9.
  int Registro0005Count = 0, Registro0015Count = 0, Registro0150Count = 0, Registro0175Count = 0,
      Registro0190Count = 0, Registro0200Count = 0, Registro0205Count = 0, Registro0206Count = 0,
      Registro0210Count = 0, Registro0220Count = 0, Registro0221Count = 0, Registro0400Count = 0,
      Registro0300Count = 0, Registro0305Count = 0, Registro0450Count = 0, Registro0460Count = 0,
      Registro0500Count = 0, Registro0600Count = 0;

  TWriteRegistroEvent OnBeforeWriteRegistro0000, OnBeforeWriteRegistro0200, OnBeforeWriteRegistro0206,
      OnBeforeWriteRegistro0500, OnBeforeWriteRegistro0600, OnBeforeWriteRegistro0990;
  TWriteRegistroEvent OnWriteRegistro0000, OnWriteRegistro0200, OnWriteRegistro0206, OnWriteRegistro0500,
      OnWriteRegistro0600, OnWriteRegistro0990;
  TWriteRegistroEvent OnAfterWriteRegistro0000, OnAfterWriteRegistro0200, OnAfterWriteRegistro0206,
      OnAfterWriteRegistro0500, OnAfterWriteRegistro0600, OnAfterWriteRegistro0990;

private:
  void CriaRegistros();
  void Linha(const String& l) { Add(l); ++r0990_->QTD_LIN_0; }
  std::unique_ptr<TRegistro0000> r0000_;
  std::unique_ptr<TRegistro0001> r0001_;
  std::unique_ptr<TRegistro0002> r0002_;
  std::unique_ptr<TRegistro0990> r0990_;
};

}  // namespace apurix
