// Block C writers of the consumer sales documents: C300 to C495.
#include "apurix/bloco_0.h"
#include "apurix/bloco_c.h"

namespace apurix {

namespace {
const TWriteRegistroEvent kNenhum;
}  // namespace

#define EFD_GANCHO(nome) (Eventos() ? Eventos()->nome : kNenhum)

// ---- C300 daily summaries of consumer invoices
void TBloco_C::WriteRegistroC300(TRegistroC001& pai) {
  auto& lista = pai.RegistroC300;
  ChecaPerfil(lista.Count(), pfPerfilA,
              "O RegistroC300, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
  for (const auto& r : lista) {
    Add(LFill("C300") + T(r->COD_MOD, 2) + T(r->SER) + T(r->SUB) + T(r->NUM_DOC_INI) + T(r->NUM_DOC_FIN) +
        Dt(r->DT_DOC) + M(r->VL_DOC) + M(r->VL_PIS) + M(r->VL_COFINS) + T(r->COD_CTA));
    WriteRegistroC310(*r);
    WriteRegistroC320(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC300Count += lista.Count();
  lista.Clear();
}

void TBloco_C::WriteRegistroC310(TRegistroC300& pai) {
  ChecaPerfil(pai.RegistroC310.Count(), pfPerfilA,
              "O RegistroC310, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
  for (const auto& r : pai.RegistroC310) Linha(LFill("C310") + T(r->NUM_DOC_CANC));
  RegistroC310Count += pai.RegistroC310.Count();
}

void TBloco_C::WriteRegistroC320(TRegistroC300& pai) {
  ChecaPerfil(pai.RegistroC320.Count(), pfPerfilA,
              "O RegistroC320, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
  for (const auto& r : pai.RegistroC320) {
    Add(LFill("C320") + T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->ALIQ_ICMS, 6, 2) + M(r->VL_OPR) +
        M(r->VL_BC_ICMS) + M(r->VL_ICMS) + M(r->VL_RED_BC) + T(r->COD_OBS));
    WriteRegistroC321(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC320Count += pai.RegistroC320.Count();
}

void TBloco_C::WriteRegistroC321(TRegistroC320& pai) {
  ChecaPerfil(pai.RegistroC321.Count(), pfPerfilA,
              "O RegistroC321, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
  for (const auto& r : pai.RegistroC321) {
    Add(LFill("C321") + T(r->COD_ITEM) + F(r->QTD, 3) + T(r->UNID) + M(r->VL_ITEM) + M(r->VL_DESC) +
        M(r->VL_BC_ICMS) + M(r->VL_ICMS) + M(r->VL_PIS) + M(r->VL_COFINS));
    WriteRegistroC330(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC321Count += pai.RegistroC321.Count();
}

void TBloco_C::WriteRegistroC330(TRegistroC321& pai) {
  for (const auto& r : pai.RegistroC330) Linha(LFill("C330") + CamposRestituicao(*r));
  RegistroC330Count += pai.RegistroC330.Count();
}

// ---- C350 consumer invoices
void TBloco_C::WriteRegistroC350(TRegistroC001& pai) {
  auto& lista = pai.RegistroC350;
  ChecaPerfil(lista.Count(), pfPerfilB,
              "O RegistroC350, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
  for (const auto& r : lista) {
    Add(LFill("C350") + T(r->SER) + T(r->SUB_SER) + T(r->NUM_DOC) + Dt(r->DT_DOC) + T(r->CNPJ_CPF) +
        M(r->VL_MERC) + M(r->VL_DOC) + M(r->VL_DESC) + M(r->VL_PIS) + M(r->VL_COFINS) + T(r->COD_CTA));
    WriteRegistroC370(*r);
    WriteRegistroC390(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC350Count += lista.Count();
  lista.Clear();
}

void TBloco_C::WriteRegistroC370(TRegistroC350& pai) {
  ChecaPerfil(pai.RegistroC370.Count(), pfPerfilB,
              "O RegistroC370, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
  for (const auto& r : pai.RegistroC370) {
    Add(LFill("C370") + Tn(r->NUM_ITEM, 3) + T(r->COD_ITEM) + F(r->QTD, 3) + T(r->UNID) + M(r->VL_ITEM, 0, 3) +
        M(r->VL_DESC, 0, 3));
    WriteRegistroC380(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC370Count += pai.RegistroC370.Count();
}

void TBloco_C::WriteRegistroC380(TRegistroC370& pai) {
  for (const auto& r : pai.RegistroC380)
    Linha(LFill("C380") + CamposRestituicao(*r) + T(r->CST_ICMS) + T(r->CFOP));
  RegistroC380Count += pai.RegistroC380.Count();
}

void TBloco_C::WriteRegistroC390(TRegistroC350& pai) {
  ChecaPerfil(pai.RegistroC390.Count(), pfPerfilB,
              "O RegistroC390, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
  for (const auto& r : pai.RegistroC390)
    Linha(LFill("C390") + T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->ALIQ_ICMS) + M(r->VL_OPR) + M(r->VL_BC_ICMS) +
          M(r->VL_ICMS) + M(r->VL_RED_BC) + T(r->COD_OBS));
  RegistroC390Count += pai.RegistroC390.Count();
}

// ---- C400 fiscal printers
void TBloco_C::WriteRegistroC400(TRegistroC001& pai) {
  auto& lista = pai.RegistroC400;
  for (const auto& r : lista) {
    Add(LFill("C400") + T(r->COD_MOD) + T(r->ECF_MOD) + T(r->ECF_FAB) + T(r->ECF_CX));
    WriteRegistroC405(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC400Count += lista.Count();
  lista.Clear();
}

void TBloco_C::WriteRegistroC405(TRegistroC400& pai) {
  const int tamCoo = DT_INI >= EfdEncodeDate(2013, 10, 1) ? 9 : 6;
  for (const auto& r : pai.RegistroC405) {
    Add(LFill("C405") + Dt(r->DT_DOC) + I(r->CRO, 3) + I(r->CRZ, 6) + I(r->NUM_COO_FIN, tamCoo) + M(r->GT_FIN) +
        M(r->VL_BRT));
    WriteRegistroC410(*r);
    WriteRegistroC420(*r);
    WriteRegistroC460(*r);
    WriteRegistroC490(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC405Count += pai.RegistroC405.Count();
}

void TBloco_C::WriteRegistroC410(TRegistroC405& pai) {
  for (const auto& r : pai.RegistroC410) Linha(LFill("C410") + M(r->VL_PIS) + M(r->VL_COFINS));
  RegistroC410Count += pai.RegistroC410.Count();
}

void TBloco_C::WriteRegistroC420(TRegistroC405& pai) {
  for (const auto& r : pai.RegistroC420) {
    Add(LFill("C420") + T(r->COD_TOT_PAR) + M(r->VLR_ACUM_TOT) + Iq(r->NR_TOT, 2) + T(r->DESCR_NR_TOT));
    WriteRegistroC425(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC420Count += pai.RegistroC420.Count();
}

void TBloco_C::WriteRegistroC425(TRegistroC420& pai) {
  ChecaPerfil(pai.RegistroC425.Count(), pfPerfilA, "O RegistroC425, não é obrigatório no %s.");
  const auto& itens = Bloco_0->Registro0001()->Registro0200;
  for (const auto& r : pai.RegistroC425) {
    Check(itens.LocalizaRegistro(r->COD_ITEM), "(C-C425) ITENS: O código do item \"%s\" não existe no registro 0200!",
          {r->COD_ITEM});
    Add(LFill("C425") + T(r->COD_ITEM) + F(r->QTD, 3) + T(r->UNID) + M(r->VL_ITEM) + M(r->VL_PIS) +
        M(r->VL_COFINS));
    WriteRegistroC430(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC425Count += pai.RegistroC425.Count();
}

void TBloco_C::WriteRegistroC430(TRegistroC425& pai) {
  for (const auto& r : pai.RegistroC430)
    Linha(LFill("C430") + CamposRestituicao(*r) + T(r->CST_ICMS) + T(r->CFOP));
  RegistroC430Count += pai.RegistroC430.Count();
}

void TBloco_C::WriteRegistroC460(TRegistroC405& pai) {
  ChecaPerfil(pai.RegistroC460.Count(), pfPerfilB,
              "O RegistroC460, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
  const int tamDoc = DT_INI >= EfdEncodeDate(2013, 10, 1) ? 9 : 6;
  for (const auto& r : pai.RegistroC460) {
    String l = LFill("C460") + T(r->COD_MOD) + T(CodSitToStr(r->COD_SIT)) + Tn(r->NUM_DOC, tamDoc) + Dt(r->DT_DOC) +
               Mq(r->VL_DOC) + Mq(r->VL_PIS) + Mq(r->VL_COFINS) + T(r->CPF_CNPJ) + T(r->NOM_ADQ);
    AddEvento(l, EFD_GANCHO(OnWriteRegistroC460));
    WriteRegistroC465(*r);
    WriteRegistroC470(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC460Count += pai.RegistroC460.Count();
}

void TBloco_C::WriteRegistroC465(TRegistroC460& pai) {
  ChecaPerfil(pai.RegistroC465.Count(), pfPerfilB,
              "O RegistroC465, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
  LinhaEvento(EFD_GANCHO(OnBeforeWriteRegistroC465));
  for (const auto& r : pai.RegistroC465) {
    String l = LFill("C465") + T(r->CHV_CFE) + T(r->NUM_CCF);
    AddEvento(l, EFD_GANCHO(OnWriteRegistroC465));
    ++c990_->QTD_LIN_C;
  }
  LinhaEvento(EFD_GANCHO(OnAfterWriteRegistroC465));
  RegistroC465Count += pai.RegistroC465.Count();
}

void TBloco_C::WriteRegistroC470(TRegistroC460& pai) {
  ChecaPerfil(pai.RegistroC470.Count(), pfPerfilB,
              "O RegistroC470, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
  LinhaEvento(EFD_GANCHO(OnBeforeWriteRegistroC470));
  for (const auto& r : pai.RegistroC470) {
    String l = LFill("C470") + T(r->COD_ITEM) + F(r->QTD, 3) + F(r->QTD_CANC, 3) + T(r->UNID) + M(r->VL_ITEM) +
               T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->ALIQ_ICMS, 6, 2) + M(r->VL_PIS) + M(r->VL_COFINS);
    AddEvento(l, EFD_GANCHO(OnWriteRegistroC470));
    WriteRegistroC480(*r);
    ++c990_->QTD_LIN_C;
  }
  LinhaEvento(EFD_GANCHO(OnAfterWriteRegistroC470));
  RegistroC470Count += pai.RegistroC470.Count();
}

void TBloco_C::WriteRegistroC480(TRegistroC470& pai) {
  for (const auto& r : pai.RegistroC480)
    Linha(LFill("C480") + CamposRestituicao(*r) + T(r->CST_ICMS) + T(r->CFOP));
  RegistroC480Count += pai.RegistroC480.Count();
}

void TBloco_C::WriteRegistroC490(TRegistroC405& pai) {
  for (const auto& r : pai.RegistroC490)
    Linha(LFill("C490") + T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->ALIQ_ICMS, 6, 2) + M(r->VL_OPR) +
          M(r->VL_BC_ICMS) + M(r->VL_ICMS) + T(r->COD_OBS));
  RegistroC490Count += pai.RegistroC490.Count();
}

// ---- C495 item summary
void TBloco_C::WriteRegistroC495(TRegistroC001& pai) {
  auto& lista = pai.RegistroC495;
  Check(!(DT_INI >= EfdEncodeDate(2014, 1, 1) && Bloco_0->Registro0000()->UF == "BA"),
        "A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este registro devem apresentar o "
        "registro C425.");
  for (const auto& r : lista) {
    Linha(LFill("C495") + M(r->ALIQ_ICMS, 6, 2) + T(r->COD_ITEM) + F(r->QTD, 3) + F(r->QTD_CANC, 3) + T(r->UNID) +
          M(r->VL_ITEM) + M(r->VL_DESC) + M(r->VL_CANC) + M(r->VL_ACMO) + M(r->VL_BC_ICMS) + M(r->VL_ICMS) +
          M(r->VL_ISEN) + M(r->VL_NT) + M(r->VL_ICMS_ST));
  }
  RegistroC495Count += lista.Count();
  lista.Clear();
}

#undef EFD_GANCHO

}  // namespace apurix
