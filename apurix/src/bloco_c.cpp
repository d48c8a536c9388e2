#include "apurix/bloco_c.h"

#include "apurix/bloco_0.h"

namespace apurix {

TBloco_C::TBloco_C(IEfdDonoBlocoC* AOwner) : FOwner(AOwner) { CriaRegistros(); }
TBloco_C::~TBloco_C() { FOwner = nullptr; }

void TBloco_C::CriaRegistros() {
  c001_ = std::make_unique<TRegistroC001>();
  c990_ = std::make_unique<TRegistroC990>();
  for (int* c : {&RegistroC100Count, &RegistroC101Count, &RegistroC110Count, &RegistroC105Count, &RegistroC112Count,
                 &RegistroC113Count, &RegistroC114Count, &RegistroC115Count, &RegistroC116Count, &RegistroC111Count,
                 &RegistroC120Count, &RegistroC130Count, &RegistroC140Count, &RegistroC141Count, &RegistroC160Count,
                 &RegistroC165Count, &RegistroC170Count, &RegistroC171Count, &RegistroC172Count, &RegistroC173Count,
                 &RegistroC174Count, &RegistroC175Count, &RegistroC176Count, &RegistroC177Count, &RegistroC178Count,
                 &RegistroC179Count, &RegistroC180Count, &RegistroC181Count, &RegistroC185Count, &RegistroC186Count,
                 &RegistroC190Count, &RegistroC191Count, &RegistroC195Count, &RegistroC197Count})
    *c = 0;
  for (int* c : {&RegistroC300Count, &RegistroC310Count, &RegistroC320Count, &RegistroC321Count, &RegistroC330Count,
                 &RegistroC350Count, &RegistroC370Count, &RegistroC380Count, &RegistroC390Count, &RegistroC400Count,
                 &RegistroC405Count, &RegistroC410Count, &RegistroC420Count, &RegistroC425Count, &RegistroC430Count,
                 &RegistroC460Count, &RegistroC465Count, &RegistroC470Count, &RegistroC480Count, &RegistroC490Count,
                 &RegistroC495Count, &RegistroC500Count, &RegistroC510Count, &RegistroC590Count, &RegistroC591Count,
                 &RegistroC595Count, &RegistroC597Count, &RegistroC600Count, &RegistroC601Count, &RegistroC610Count,
                 &RegistroC690Count, &RegistroC700Count, &RegistroC790Count, &RegistroC791Count, &RegistroC800Count,
                 &RegistroC810Count, &RegistroC850Count, &RegistroC855Count, &RegistroC857Count, &RegistroC860Count,
                 &RegistroC870Count, &RegistroC890Count, &RegistroC895Count, &RegistroC897Count})
    *c = 0;
}

void TBloco_C::LimpaRegistros() {
  CriaRegistros();
  Conteudo.clear();
}

TRegistroC105* TBloco_C::RegistroC105New() {
  if (c001_->RegistroC100.Count() == 0)
    throw EEfdApurixException("O registro C105 deve ser filho do registro C100, e não existe nenhum C100 pai!");
  TRegistroC100* pai = UltimoC100();
  return pai->RegistroC105.New(pai);
}

TRegistroC110* TBloco_C::RegistroC110New() {
  if (c001_->RegistroC100.Count() == 0)
    throw EEfdApurixException("O registro C110 deve ser filho do registro C100, e não existe nenhum C100 pai!");
  return UltimoC100()->RegistroC110.New();
}

TEventsBloco_C* TBloco_C::Eventos() const { return FOwner ? FOwner->EventosBlocoC() : nullptr; }

void TBloco_C::WriteRegistroC001() {
  if (c990_->QTD_LIN_C == 0) Linha(LFill("C001") + I(c001_->IND_MOV));
  if (c001_->IND_MOV != imComDados) return;
  WriteRegistroC100();
  WriteRegistroC300(*c001_);
  WriteRegistroC350(*c001_);
  WriteRegistroC400(*c001_);
  WriteRegistroC495(*c001_);
  WriteRegistroC500(*c001_);
  WriteRegistroC600(*c001_);
  WriteRegistroC700(*c001_);
  WriteRegistroC800(*c001_);
  WriteRegistroC860(*c001_);
}

TEfdIndPerfil TBloco_C::Perfil() const { return Bloco_0->Registro0000()->IND_PERFIL; }
TEfdVersaoLeiauteApurix TBloco_C::Versao() const { return Bloco_0->Registro0000()->COD_VER; }

String TBloco_C::Tn(std::string_view v, int n) const {
  std::string_view s = v;
  if (TrimString) {
    while (!s.empty() && (unsigned char)s.front() <= 32) s.remove_prefix(1);
    while (!s.empty() && (unsigned char)s.back() <= 32) s.remove_suffix(1);
  }
  size_t chars = 0;
  for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
  if (n > 0 && chars > size_t(n))
    throw EEfdTXTClassErro(
        EfdFormat("O valor numérico \"%s\" não cabe no campo de %s posições.", {s, std::to_string(n)}));
  return T(v, n);
}

void TBloco_C::ChecaPerfil(int qtd, TEfdIndPerfil proibido, const char* fmt) const {
  if (qtd > 0) Check(Perfil() != proibido, fmt, {proibido == pfPerfilA ? "PerfilA" : "PerfilB"});
}

String TBloco_C::CamposRestituicao(const TEfdCamposRestituicao& r) const {
  return T(r.COD_MOT_REST_COMPL) + M(r.QUANT_CONV, 0, 6) + T(r.UNID) + M(r.VL_UNIT_CONV, 0, 6) +
         M(r.VL_UNIT_ICMS_NA_OPERACAO_CONV, 0, 6) + M(r.VL_UNIT_ICMS_OP_CONV, 0, 6) +
         M(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 0, 6) + M(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 0, 6) +
         M(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 0, 6) + VDFill(r.VL_UNIT_ICMS_ST_CONV_REST, 6) +
         VDFill(r.VL_UNIT_FCP_ST_CONV_REST, 6) + VDFill(r.VL_UNIT_ICMS_ST_CONV_COMPL, 6) +
         VDFill(r.VL_UNIT_FCP_ST_CONV_COMPL, 6);
}

String TBloco_C::CamposC815(const TEfdCamposC815& r) const {
  return T(r.COD_MOT_REST_COMPL) + LFill(r.QUANT_CONV, 0, 6) + T(r.UNID) + LFill(r.VL_UNIT_CONV, 0, 6) +
         VLFill(r.VL_UNIT_ICMS_NA_OPERACAO_CONV, 6, 2) + VLFill(r.VL_UNIT_ICMS_OP_CONV, 6, 2) +
         VLFill(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6, 2) + VLFill(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6, 2) +
         VLFill(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6, 2) + VDFill(r.VL_UNIT_ICMS_ST_CONV_REST, 6) +
         VDFill(r.VL_UNIT_FCP_ST_CONV_REST, 6) + VDFill(r.VL_UNIT_ICMS_ST_CONV_COMPL, 6) +
         VDFill(r.VL_UNIT_FCP_ST_CONV_COMPL, 6);
}

void TBloco_C::WriteRegistroC990() {
  ++c990_->QTD_LIN_C;
  Add(LFill("C990") + I(c990_->QTD_LIN_C));
}

namespace {
const TWriteRegistroEvent kSemEvento;
#define EFD_EVENTO(ev, nome) ((ev) ? (ev)->nome : kSemEvento)
// Masks of the quantity and rate fields of the items.
const TEfdMascara kMascara2("#0.00"), kMascara3("#0.000"), kMascara4("#0.0000"), kMascara5("#0.00000");
bool Cancelado(const String& sit) { return sit == "02" || sit == "03" || sit == "04" || sit == "05"; }
}  // namespace

void TBloco_C::WriteRegistroC100() {
  auto& lista = c001_->RegistroC100;
  TChecksBloco_C* checks = FOwner ? FOwner->ChecagensBlocoC() : nullptr;
  bool abortar = false;
  int escritos = 0;
  for (const auto& dp : lista) {
    auto& d = *dp;
    if (checks && checks->OnCheckRegistroC100) checks->OnCheckRegistroC100(d, abortar);
    if (abortar) continue;
    bool chaveOk = d.COD_MOD != "55" || d.COD_SIT == sdDoctoNumInutilizada ||
                   d.CHV_NFE.find_first_not_of(" \t\r\n") != String::npos;
    if (!chaveOk)  // the message's date is formatted only when it is shown
      Check(false,
            "(C-C100) Nota: %s\r\n         Série: %s\r\n         Emitida no dia: %s\r\n         Modelo: %s\r\n"
            "         ChaveNF: %s\r\n",
            {d.NUM_DOC, d.SER, EfdFormatDate("dd/mm/yyyy", d.DT_DOC), d.COD_MOD, d.CHV_NFE});
    String sit = CodSitToStr(d.COD_SIT);
    bool canc = Cancelado(sit);
    if (canc) {
      d.DT_DOC = 0;
      d.DT_E_S = 0;
      d.IND_FRT = tfNenhum;
      d.IND_PGTO = tpNenhum;
    }
    const bool nfce = d.COD_MOD == "65";
    TEfdLinha& l = Abre("C100");
    auto c = [&](Currency v) -> TEfdLinha& { return canc ? l.Mq(v) : l.M(v); };
    auto st = [&](Currency v) -> TEfdLinha& { return nfce ? l.Mq(v) : c(v); };
    l.I(d.IND_OPER).I(d.IND_EMIT).T(d.COD_PART).T(d.COD_MOD).T(sit).T(d.SER).T(d.NUM_DOC).T(d.CHV_NFE);
    l.Dt(d.DT_DOC).Dt(d.DT_E_S);
    c(d.VL_DOC);
    l.T(IndPgtoToStr(d.IND_PGTO, DT_INI));
    c(d.VL_DESC);
    c(d.VL_ABAT_NT);
    c(d.VL_MERC);
    l.T(IndFrtC100ToStr(d.IND_FRT, DT_INI));
    c(d.VL_FRT);
    c(d.VL_SEG);
    c(d.VL_OUT_DA);
    c(d.VL_BC_ICMS);
    c(d.VL_ICMS);
    st(d.VL_BC_ICMS_ST);
    st(d.VL_ICMS_ST);
    st(d.VL_IPI);
    l.Mq(d.VL_PIS).Mq(d.VL_COFINS).Mq(d.VL_PIS_ST).Mq(d.VL_COFINS_ST);
    AddLinha(l.Texto());
    WriteFilhosC100(d);
    ++c990_->QTD_LIN_C;
    ++escritos;
  }
  RegistroC100Count += escritos;
  lista.Clear();
}

void TBloco_C::WriteFilhosC100(TRegistroC100& d) {
  TEventsBloco_C* ev = Eventos();
  const auto& r0 = *Bloco_0->Registro0000();
  const auto ver = r0.COD_VER;
  for (const auto& r : d.RegistroC101)
    Linha(LFill("C101") + M(r->VL_FCP_UF_DEST) + M(r->VL_ICMS_UF_DEST) + M(r->VL_ICMS_UF_REM));
  RegistroC101Count += d.RegistroC101.Count();
  static const char* const kUfs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                     "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                     "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};
  for (const auto& r : d.RegistroC105) {
    String u;
    for (char ch : r->UF)
      if (ch != '.' && ch != '/' && ch != '-') u += char(std::toupper((unsigned char)ch));
    while (!u.empty() && (unsigned char)u.back() <= 32) u.pop_back();
    while (!u.empty() && (unsigned char)u.front() <= 32) u.erase(u.begin());
    bool ok = false;
    for (const char* k : kUfs) ok |= u == k;
    Check(ok, "(C-C105) UF DESTINO: A UF \"%s\" informada é inválida!", {r->UF});
    Linha(LFill("C105") + T(r->OPER == toCombustiveisLubrificantes ? "0" : "1") + T(r->UF));
  }
  RegistroC105Count += d.RegistroC105.Count();
  for (const auto& r : d.RegistroC110) {
    Linha(LFill("C110") + T(r->COD_INF) + T(r->TXT_COMPL));
    LinhaEvento(EFD_EVENTO(ev, OnBeforeWriteRegistroC111));
    for (const auto& p : r->RegistroC111) {
      int cod = p->IND_PROC <= opJusticaEstadual ? int(p->IND_PROC) : 9;
      String l = LFill("C111") + T(p->NUM_PROC) + I(cod);
      AddEvento(l, EFD_EVENTO(Eventos(), OnWriteRegistroC111));
      ++c990_->QTD_LIN_C;
    }
    LinhaEvento(EFD_EVENTO(Eventos(), OnAfterWriteRegistroC111));
    RegistroC111Count += r->RegistroC111.Count();
    for (const auto& p : r->RegistroC112)
      Linha(LFill("C112") + I(p->COD_DA) + T(p->UF) + T(p->NUM_DA) + T(p->COD_AUT) + M(p->VL_DA) + Dt(p->DT_VCTO) +
            Dt(p->DT_PGTO));
    RegistroC112Count += r->RegistroC112.Count();
    for (const auto& p : r->RegistroC113) {
      String l = LFill("C113") + I(p->IND_OPER) + I(p->IND_EMIT) + T(p->COD_PART) + T(p->COD_MOD) + T(p->SER) +
                 T(p->SUB) + T(p->NUM_DOC) + Dt(p->DT_DOC);
      if (ver >= vlVersao110) l += T(p->CHV_DOCe);
      Linha(l);
    }
    RegistroC113Count += r->RegistroC113.Count();
    for (const auto& p : r->RegistroC114)
      Linha(LFill("C114") + T(p->COD_MOD) + T(p->ECF_FAB) + T(p->ECF_CX) + T(p->NUM_DOC) + Dt(p->DT_DOC));
    RegistroC114Count += r->RegistroC114.Count();
    for (const auto& p : r->RegistroC115) {
      int cod = p->IND_CARGA <= ttAereo ? int(p->IND_CARGA) : 9;
      Linha(LFill("C115") + I(cod) + T(p->CNPJ_COL) + T(p->IE_COL) + T(p->CPF_COL) + T(p->COD_MUN_COL) +
            T(p->CNPJ_ENTG) + T(p->IE_ENTG) + T(p->CPF_ENTG) + T(p->COD_MUN_ENTG));
    }
    RegistroC115Count += r->RegistroC115.Count();
    for (const auto& p : r->RegistroC116)
      Linha(LFill("C116") + T(p->COD_MOD) + T(p->NR_SAT) + T(p->CHV_CFE) + T(p->NUM_CFE) + Dt(p->DT_DOC));
    RegistroC116Count += r->RegistroC116.Count();
  }
  RegistroC110Count += d.RegistroC110.Count();

  const char* kEntrada = "O Registro%s, não deve ser gerado em movimentações de entrada, no %s e no %s, conforme ATO COTEPE 09/08";
  // C120
  if (d.RegistroC120.Count() > 0)
    Check(d.IND_OPER != tpSaidaPrestacao,
          "O RegistroC120, não deve ser gerado em movimentações de saída, no %s e no %s, conforme ATO COTEPE 09/08",
          {"PerfilA", "PerfilB"});
  LinhaEvento(EFD_EVENTO(Eventos(), OnBeforeWriteRegistroC120));
  for (const auto& r : d.RegistroC120) {
    String l = LFill("C120") + I(r->COD_DOC_IMP) + T(r->NUM_DOC__IMP) + M(r->PIS_IMP) + M(r->COFINS_IMP) +
               T(r->NUM_ACDRAW);
    AddEvento(l, EFD_EVENTO(Eventos(), OnWriteRegistroC120));
    ++c990_->QTD_LIN_C;
  }
  LinhaEvento(EFD_EVENTO(Eventos(), OnAfterWriteRegistroC120));
  RegistroC120Count += d.RegistroC120.Count();
  // C130
  if (d.RegistroC130.Count() > 0)
    Check(d.IND_OPER != tpEntradaAquisicao, kEntrada, {"C130", "PerfilA", "PerfilB"});
  for (const auto& r : d.RegistroC130)
    Linha(LFill("C130") + M(r->VL_SERV_NT) + M(r->VL_BC_ISSQN) + M(r->VL_ISSQN) + M(r->VL_BC_IRRF) + M(r->VL_IRRF) +
          M(r->VL_BC_PREV) + M(r->VL_PREV));
  RegistroC130Count += d.RegistroC130.Count();
  // C140 / C141
  static const char* const kTit[] = {"00", "01", "02", "03", "99"};
  for (const auto& r : d.RegistroC140) {
    Linha(LFill("C140") + I(r->IND_EMIT) + T(r->IND_TIT <= tcOutros ? kTit[r->IND_TIT] : "") + T(r->DESC_TIT) +
          T(r->NUM_TIT) + I(r->QTD_PARC, 2) + M(r->VL_TIT));
    for (const auto& p : r->RegistroC141) Linha(LFill("C141") + T(p->NUM_PARC) + Dt(p->DT_VCTO) + M(p->VL_PARC));
    RegistroC141Count += r->RegistroC141.Count();
  }
  RegistroC140Count += d.RegistroC140.Count();
  // C160 / C165
  if (d.RegistroC160.Count() > 0)
    Check(d.IND_OPER != tpEntradaAquisicao, kEntrada, {"C160", "PerfilA", "PerfilB"});
  for (const auto& r : d.RegistroC160)
    Linha(LFill("C160") + T(r->COD_PART) + T(r->VEIC_ID) + I(r->QTD_VOL) + M(r->PESO_BRT) + M(r->PESO_LIQ) +
          T(r->UF_ID));
  RegistroC160Count += d.RegistroC160.Count();
  if (d.RegistroC165.Count() > 0)
    Check(d.IND_OPER != tpEntradaAquisicao, kEntrada, {"C165", "PerfilA", "PerfilB"});
  for (const auto& r : d.RegistroC165)
    Linha(LFill("C165") + T(r->COD_PART) + T(r->VEIC_ID) + T(r->COD_AUT) + T(r->NR_PASSE) + T(r->HORA) +
          T(r->TEMPER) + I(r->QTD_VOL) + M(r->PESO_BRT) + M(r->PESO_LIQ) + T(r->NOM_MOT) + T(r->CPF) + T(r->UF_ID));
  RegistroC165Count += d.RegistroC165.Count();
  // Items
  WriteRegistroC170(d);
  // C185 / C186
  auto estoque = [&](const TEfdVariant& v) { return v.IsNull() ? Delimitador : F(v.IsEmpty() ? 0 : v.AsFloat(), 6); };
  for (const auto& r : d.RegistroC185)
    Linha(LFill("C185") + T(r->NUM_ITEM) + T(r->COD_ITEM) + T(r->CST_ICMS) + T(r->CFOP) + T(r->COD_MOT_REST_COMPL) +
          F(r->QUANT_CONV, 6) + T(r->UNID) + F(r->VL_UNIT_CONV, 6) + VDFill(r->VL_UNIT_ICMS_NA_OPERACAO_CONV, 6) +
          VDFill(r->VL_UNIT_ICMS_OP_CONV, 6) + estoque(r->VL_UNIT_ICMS_OP_ESTOQUE_CONV) +
          estoque(r->VL_UNIT_ICMS_ST_ESTOQUE_CONV) + estoque(r->VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV) +
          VDFill(r->VL_UNIT_ICMS_ST_CONV_REST, 6) + VDFill(r->VL_UNIT_FCP_ST_CONV_REST, 6) +
          VDFill(r->VL_UNIT_ICMS_ST_CONV_COMPL, 6) + VDFill(r->VL_UNIT_FCP_ST_CONV_COMPL, 6));
  RegistroC185Count += d.RegistroC185.Count();
  for (const auto& r : d.RegistroC186)
    Linha(LFill("C186") + T(r->NUM_ITEM) + T(r->COD_ITEM) + T(r->CST_ICMS) + T(r->CFOP) + T(r->COD_MOT_REST_COMPL) +
          F(r->QUANT_CONV, 6) + T(r->UNID) + T(r->COD_MOD_ENTRADA) + T(r->SERIE_ENTRADA) + T(r->NUM_DOC_ENTRADA) +
          T(r->CHV_DFE_ENTRADA) + Dt(r->DT_DOC_ENTRADA) + T(r->NUM_ITEM_ENTRADA) + F(r->VL_UNIT_CONV_ENTRADA, 6) +
          F(r->VL_UNIT_ICMS_OP_CONV_ENTRADA, 6) + F(r->VL_UNIT_BC_ICMS_ST_CONV_ENTRADA, 6) +
          F(r->VL_UNIT_ICMS_ST_CONV_ENTRADA, 6) + F(r->VL_UNIT_FCP_ST_CONV_ENTRADA, 6));
  RegistroC186Count += d.RegistroC186.Count();
  // C190 / C191
  for (const auto& r : d.RegistroC190) {
    Linha(Abre("C190")
              .T(r->CST_ICMS, 3)
              .T(r->CFOP, 4)
              .M(r->ALIQ_ICMS, 6)
              .M(r->VL_OPR)
              .M(r->VL_BC_ICMS)
              .M(r->VL_ICMS)
              .M(r->VL_BC_ICMS_ST)
              .M(r->VL_ICMS_ST)
              .M(r->VL_RED_BC)
              .M(r->VL_IPI)
              .T(r->COD_OBS));
    if (ver >= vlVersao112) {
      for (const auto& p : r->RegistroC191)
        Linha(LFill("C191") + M(p->VL_FCP_OP) + M(p->VL_FCP_ST) + M(p->VL_FCP_RET));
      RegistroC191Count += r->RegistroC191.Count();
    }
  }
  RegistroC190Count += d.RegistroC190.Count();
  // C195 / C197
  for (const auto& r : d.RegistroC195) {
    Linha(LFill("C195") + T(r->COD_OBS) + T(r->TXT_COMPL));
    for (const auto& p : r->RegistroC197)
      Linha(LFill("C197") + T(p->COD_AJ) + T(p->DESCR_COMPL_AJ) + T(p->COD_ITEM) + M(p->VL_BC_ICMS) +
            M(p->ALIQ_ICMS, 6) + M(p->VL_ICMS) + M(p->VL_OUTROS));
    RegistroC197Count += r->RegistroC197.Count();
  }
  RegistroC195Count += d.RegistroC195.Count();
}

void TBloco_C::WriteRegistroC170(TRegistroC100& d) {
  LinhaEvento(EFD_EVENTO(Eventos(), OnBeforeWriteRegistroC170));
  const bool antes2012 = DT_INI < EfdEncodeDate(2012, 1, 1);
  const TEfdMascara& mascTaxa = antes2012 ? kMascara2 : kMascara4;
  const int decTaxa = antes2012 ? 2 : 4;
  const auto ver = Bloco_0->Registro0000()->COD_VER;
  for (const auto& ip : d.RegistroC170) {
    auto& it = *ip;
    const char* apur = it.IND_APUR == iaMensal ? "0" : it.IND_APUR == iaDecendial ? "1" : " ";
    TEfdLinha& l = Abre("C170");
    l.T(it.NUM_ITEM).T(it.COD_ITEM).T(it.DESCR_COMPL).Mk(it.QTD, kMascara5, 4, false).T(it.UNID);
    l.M(it.VL_ITEM).M(it.VL_DESC).I(it.IND_MOV).T(it.CST_ICMS, 3).T(it.CFOP, 4).T(it.COD_NAT);
    l.M(it.VL_BC_ICMS).M(it.ALIQ_ICMS).M(it.VL_ICMS).M(it.VL_BC_ICMS_ST).M(it.ALIQ_ST).M(it.VL_ICMS_ST).T(apur);
    l.Tq(it.CST_IPI, 2).T(it.COD_ENQ).M(it.VL_BC_IPI).M(it.ALIQ_IPI).M(it.VL_IPI);
    l.Tq(it.CST_PIS, 2).Mq(it.VL_BC_PIS).Mk(it.ALIQ_PIS_PERC.ToDouble(), mascTaxa, decTaxa, true);
    l.Mk(it.QUANT_BC_PIS, kMascara3, 3, true).Mk(it.ALIQ_PIS_R, kMascara4, 4, true).Mq(it.VL_PIS);
    l.Tq(it.CST_COFINS, 2).Mq(it.VL_BC_COFINS).Mk(it.ALIQ_COFINS_PERC.ToDouble(), mascTaxa, decTaxa, true);
    l.Mk(it.QUANT_BC_COFINS, kMascara3, 3, true).Mk(it.ALIQ_COFINS_R, kMascara4, 4, true).Mq(it.VL_COFINS);
    l.T(it.COD_CTA);
    if (ver >= vlVersao112) l.Mq(it.VL_ABAT_NT);
    AddEvento(l.Texto(), EFD_EVENTO(Eventos(), OnWriteRegistroC170));
    WriteFilhosC170(d, it);
    ++c990_->QTD_LIN_C;
  }
  LinhaEvento(EFD_EVENTO(Eventos(), OnAfterWriteRegistroC170));
  RegistroC170Count += d.RegistroC170.Count();
}

void TBloco_C::WriteFilhosC170(TRegistroC100& d, TRegistroC170& it) {
  const auto& r0 = *Bloco_0->Registro0000();
  const auto ver = r0.COD_VER;
  for (const auto& r : it.RegistroC171) Linha(LFill("C171") + T(r->NUM_TANQUE, 3) + F(r->QTDE, 3));
  RegistroC171Count += it.RegistroC171.Count();
  for (const auto& r : it.RegistroC172) Linha(LFill("C172") + M(r->VL_BC_ISSQN) + M(r->ALIQ_ISSQN) + M(r->VL_ISSQN));
  RegistroC172Count += it.RegistroC172.Count();
  for (const auto& r : it.RegistroC173)
    Linha(LFill("C173") + T(r->LOTE_MED) + F(r->QTD_ITEM, 3) + Dt(r->DT_FAB) + Dt(r->DT_VAL) + I(r->IND_MED) +
          I(r->TP_PROD) + M(r->VL_TAB_MAX));
  RegistroC173Count += it.RegistroC173.Count();
  for (const auto& r : it.RegistroC174) Linha(LFill("C174") + I(r->IND_ARM) + T(r->NUM_ARM) + T(r->DESCR_COMPL));
  RegistroC174Count += it.RegistroC174.Count();
  for (const auto& r : it.RegistroC175) {
    int cod = r->IND_VEIC_OPER <= tovVozuvDConcess ? int(r->IND_VEIC_OPER) : 9;
    Linha(LFill("C175") + I(cod) + T(r->CNPJ) + T(r->UF) + T(r->CHASSI_VEIC));
  }
  RegistroC175Count += it.RegistroC175.Count();
  const bool desde2017 = DT_INI >= EfdEncodeDate(2017, 1, 1);
  for (const auto& r : it.RegistroC176) {
    String l = LFill("C176") + T(r->COD_MOD_ULT_E) + T(r->NUM_DOC_ULT_E) + T(r->SER_ULT_E) + Dt(r->DT_ULT_E) +
               T(r->COD_PART_ULT_E) + F(r->QUANT_ULT_E, 3) + F(r->VL_UNIT_ULT_E, 3) + F(r->VL_UNIT_BC_ST, 3);
    if (desde2017) {
      l += T(r->CHAVE_NFE_ULT_E) + T(r->NUM_ITEM_ULT_E) + Fq(r->VL_UNIT_BC_ICMS_ULT_E.ToDouble(), 2) +
           Fq(r->ALIQ_ICMS_ULT_E.ToDouble(), 2) + Fq(r->VL_UNIT_LIMITE_BC_ICMS_ULT_E.ToDouble(), 2) +
           Fq(r->VL_UNIT_ICMS_ULT_E.ToDouble(), 3) + Fq(r->ALIQ_ST_ULT_E.ToDouble(), 2) +
           Fq(r->VL_UNIT_RES.ToDouble(), 3) + T(r->COD_RESP_RET) + T(MotivoRessarcimentoToStr(r->COD_MOT_RES)) +
           T(r->CHAVE_NFE_RET) + T(r->COD_PART_NFE_RET) + T(r->SER_NFE_RET) + T(r->NUM_NFE_RET) +
           T(r->ITEM_NFE_RET) + T(r->COD_DA) + T(r->NUM_DA);
      if (ver >= vlVersao112) l += F(r->VL_UNIT_RES_FCP_ST.ToDouble(), 3);
    }
    Linha(l);
  }
  RegistroC176Count += it.RegistroC176.Count();
  if (r0.UF == "PE") {
    for (const auto& r : it.RegistroC177) {
      if (ver >= vlVersao112) Linha(LFill("C177") + T(r->COD_INF_ITEM));
      else Linha(LFill("C177") + T(r->COD_SELO_IPI) + F(r->QT_SELO_IPI.ToDouble(), 0));
    }
    RegistroC177Count += it.RegistroC177.Count();
  }
  for (const auto& r : it.RegistroC178) Linha(LFill("C178") + T(r->CL_ENQ) + M(r->VL_UNID) + F(r->QUANT_PAD, 3));
  RegistroC178Count += it.RegistroC178.Count();
  for (const auto& r : it.RegistroC179)
    Linha(LFill("C179") + M(r->BC_ST_ORIG_DEST) + M(r->ICMS_ST_REP) + M(r->ICMS_ST_COMPL) + M(r->BC_RET) +
          M(r->ICMS_RET));
  RegistroC179Count += it.RegistroC179.Count();
  const bool perfilProibe = d.IND_OPER == tpSaidaPrestacao || r0.IND_PERFIL == pfPerfilC;
  if (it.RegistroC180.Count() > 0)
    Check(!perfilProibe,
          "O RegistroC180, não deve ser gerado em movimentações de saída ou %s, conforme ATO COTEPE 09/08", {"PerfilC"});
  for (const auto& r : it.RegistroC180)
    Linha(LFill("C180") + T(r->COD_RESP_RET) + F(r->QUANT_CONV, 6) + T(r->UNID) + F(r->VL_UNIT_CONV, 6) +
          F(r->VL_UNIT_ICMS_OP_CONV, 6) + F(r->VL_UNIT_BC_ICMS_ST_CONV, 6) + F(r->VL_UNIT_ICMS_ST_CONV, 6) +
          F(r->VL_UNIT_FCP_ST_CONV, 6) + T(r->COD_DA) + T(r->NUM_DA));
  RegistroC180Count += it.RegistroC180.Count();
  if (it.RegistroC181.Count() > 0)
    Check(!perfilProibe,
          "O RegistroC181, não deve ser gerado em movimentações de saída ou %s, conforme ATO COTEPE 09/08", {"PerfilC"});
  for (const auto& r : it.RegistroC181)
    Linha(LFill("C181") + T(r->COD_MOT_REST_COMPL) + F(r->QUANT_CONV, 6) + T(r->UNID) + T(r->COD_MOD_SAIDA) +
          T(r->SERIE_SAIDA) + T(r->ECF_FAB_SAIDA) + T(r->NUM_DOC_SAIDA) + T(r->CHV_DFE_SAIDA) + Dt(r->DT_DOC_SAIDA) +
          T(r->NUM_ITEM_SAIDA) + Fq(r->VL_UNIT_CONV_SAIDA, 6) + Fq(r->VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, 6) +
          Fq(r->VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA, 6) + Fq(r->VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, 6) +
          VDFill(r->VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, 6) + VDFill(r->VL_UNIT_ICMS_OP_CONV_SAIDA, 6) +
          VDFill(r->VL_UNIT_ICMS_ST_CONV_REST, 6) + VDFill(r->VL_UNIT_FCP_ST_CONV_REST, 6) +
          VDFill(r->VL_UNIT_ICMS_ST_CONV_COMPL, 6) + VDFill(r->VL_UNIT_FCP_ST_CONV_COMPL, 6));
  RegistroC181Count += it.RegistroC181.Count();
}

}  // namespace apurix
