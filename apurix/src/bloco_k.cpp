#include "apurix/bloco_k.h"

#include "apurix/bloco_0.h"

namespace apurix {

namespace {
[[noreturn]] void SemPai(const char* filho, const char* pai) {
  throw vcl::Exception(String("O registro ") + filho + " deve ser filho do registro " + pai +
                       ", e não existe nenhum " + pai + " pai!");
}
template <class L>
auto* UltimoDe(const L& l, const char* filho, const char* pai) {
  if (l.Count() == 0) SemPai(filho, pai);
  return l.Last();
}
[[noreturn]] void Erro(const char* msg) { throw vcl::Exception(msg); }
String Apara(const String& s) {
  size_t a = 0, b = s.size();
  while (a < b && (unsigned char)s[a] <= 32) ++a;
  while (b > a && (unsigned char)s[b - 1] <= 32) --b;
  return s.substr(a, b - a);
}
bool Dado(const String& s) { return !s.empty(); }
bool Dado(TDateTime d) { return d > 0; }
}  // namespace

void TBloco_K::IniciaRegistros() {
  k001_ = std::make_unique<TRegistroK001>();
  k990_ = std::make_unique<TRegistroK990>();
  for (int* c : {&RegistroK100Count, &RegistroK200Count, &RegistroK210Count, &RegistroK215Count, &RegistroK220Count,
                 &RegistroK230Count, &RegistroK235Count, &RegistroK250Count, &RegistroK255Count, &RegistroK260Count,
                 &RegistroK265Count, &RegistroK270Count, &RegistroK275Count, &RegistroK280Count, &RegistroK290Count,
                 &RegistroK291Count, &RegistroK292Count, &RegistroK300Count, &RegistroK301Count, &RegistroK302Count})
    *c = 0;
}

void TBloco_K::LimpaRegistros() {
  k001_.reset();
  k990_.reset();
  Conteudo.clear();
  IniciaRegistros();
}

TEfdIndTipoLeiaute TBloco_K::IndTipoLeiauteK010() const {
  return k001_ ? k001_->RegistroK010()->IND_TIPO_LEIAUTE : itlCompleto;
}

bool TBloco_K::SoCompleto() const {
  return Bloco_0->Registro0000()->COD_VER >= vlVersao116 && IndTipoLeiauteK010() != itlCompleto;
}

// Quantity with 3 decimals before version 013, 6 from it.
String TBloco_K::Qv(double v, bool nulo) const {
  return DFill(v, Bloco_0->Registro0000()->COD_VER >= vlVersao112 ? 6 : 3, nulo);
}

// ---- creation
TRegistroK100* TBloco_K::UltimoK100(const char* filho) const {
  return UltimoDe(k001_->RegistroK100, filho, "K100");
}
TRegistroK200* TBloco_K::RegistroK200New() {
  auto* p = UltimoK100("K200");
  return p->RegistroK200.New(p);
}
TRegistroK210* TBloco_K::RegistroK210New() { return UltimoK100("K210")->RegistroK210.New(); }
TRegistroK215* TBloco_K::RegistroK215New() {
  auto* p = UltimoDe(k001_->RegistroK100.Last()->RegistroK210, "K215", "K210");
  return p->RegistroK215.New(p);
}
TRegistroK220* TBloco_K::RegistroK220New() {
  auto* p = UltimoK100("K220");
  return p->RegistroK220.New(p);
}
TRegistroK230* TBloco_K::RegistroK230New() { return UltimoK100("K230")->RegistroK230.New(); }
TRegistroK235* TBloco_K::RegistroK235New() {
  auto* p = UltimoDe(k001_->RegistroK100.Last()->RegistroK230, "K235", "K230");
  return p->RegistroK235.New(p);
}
TRegistroK250* TBloco_K::RegistroK250New() { return UltimoK100("K250")->RegistroK250.New(); }
TRegistroK255* TBloco_K::RegistroK255New() {
  auto* p = UltimoDe(k001_->RegistroK100.Last()->RegistroK250, "K255", "K250");
  return p->RegistroK255.New(p);
}
TRegistroK260* TBloco_K::RegistroK260New() { return UltimoK100("K260")->RegistroK260.New(); }
TRegistroK265* TBloco_K::RegistroK265New() {
  auto* p = UltimoDe(k001_->RegistroK100.Last()->RegistroK260, "K265", "K260");
  return p->RegistroK265.New(p);
}
TRegistroK270* TBloco_K::RegistroK270New() { return UltimoK100("K270")->RegistroK270.New(); }
TRegistroK275* TBloco_K::RegistroK275New() {
  auto* p = UltimoDe(k001_->RegistroK100.Last()->RegistroK270, "K275", "K270");
  return p->RegistroK275.New(p);
}
TRegistroK280* TBloco_K::RegistroK280New() {
  auto* p = UltimoK100("K280");
  return p->RegistroK280.New(p);
}
TRegistroK290* TBloco_K::RegistroK290New() { return UltimoK100("K290")->RegistroK290.New(); }
TRegistroK291* TBloco_K::RegistroK291New() {
  auto* p = UltimoDe(k001_->RegistroK100.Last()->RegistroK290, "K291", "K290");
  return p->RegistroK291.New(p);
}
TRegistroK292* TBloco_K::RegistroK292New() {
  auto* p = UltimoDe(k001_->RegistroK100.Last()->RegistroK290, "K292", "K290");
  return p->RegistroK292.New(p);
}
TRegistroK300* TBloco_K::RegistroK300New() { return UltimoK100("K300")->RegistroK300.New(); }
TRegistroK301* TBloco_K::RegistroK301New() {
  auto* p = UltimoDe(k001_->RegistroK100.Last()->RegistroK300, "K301", "K300");
  return p->RegistroK301.New(p);
}
TRegistroK302* TBloco_K::RegistroK302New() {
  auto* p = UltimoDe(k001_->RegistroK100.Last()->RegistroK300, "K302", "K300");
  return p->RegistroK302.New(p);
}

// ---- writers: the checks of a record run before its line; the first failure raises
void TBloco_K::WriteRegistroK001() {
  Add(LFill("K001") + I(k001_->IND_MOV));
  if (k001_->IND_MOV == imComDados) {
    if (Bloco_0->Registro0000()->COD_VER >= vlVersao116) Linha(LFill("K010") + I(IndTipoLeiauteK010()));
    WriteRegistroK100(*k001_);
  }
  ++k990_->QTD_LIN_K;
}

void TBloco_K::WriteRegistroK990() {
  ++k990_->QTD_LIN_K;
  Add(LFill("K990") + I(k990_->QTD_LIN_K));
}

void TBloco_K::WriteRegistroK100(TRegistroK001& pai) {
  for (const auto& r : pai.RegistroK100) {
    if (r->DT_INI < Bloco_0->DT_INI || r->DT_INI > Bloco_0->DT_FIN) Erro("A data inicial está fora do periodo do EFD!");
    if (r->DT_FIN < Bloco_0->DT_INI || r->DT_FIN > Bloco_0->DT_FIN) Erro("A data final está fora do periodo do EFD!");
    Linha(LFill("K100") + Dt(r->DT_INI) + Dt(r->DT_FIN));
    WriteRegistroK200(*r);
    WriteRegistroK210(*r);
    WriteRegistroK220(*r);
    WriteRegistroK230(*r);
    WriteRegistroK250(*r);
    WriteRegistroK260(*r);
    WriteRegistroK270(*r);
    WriteRegistroK280(*r);
    WriteRegistroK290(*r);
    WriteRegistroK300(*r);
  }
  RegistroK100Count += pai.RegistroK100.Count();
}

void TBloco_K::WriteRegistroK200(TRegistroK100& pai) {
  for (const auto& r : pai.RegistroK200) {
    if (r->DT_EST != pai.DT_FIN)
      Erro("A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100");
    if (r->IND_EST != estPropInformantePoder && Apara(r->COD_PART).empty())
      Erro("O campo COD_PART será obrigatório conforme informação do campo IND_EST");
    Linha(LFill("K200") + Dt(r->DT_EST) + T(r->COD_ITEM) + F(r->QTD, 3) + I(r->IND_EST) + T(r->COD_PART));
  }
  RegistroK200Count += pai.RegistroK200.Count();
}

void TBloco_K::WriteRegistroK210(TRegistroK100& pai) {
  if (SoCompleto()) return;
  for (const auto& r : pai.RegistroK210) {
    if ((Dado(r->COD_DOC_OS) || Dado(r->DT_FIN_OS)) && !Dado(r->DT_INI_OS))
      throw EEfdApurixException("O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS");
    if (Dado(r->DT_INI_OS) && r->COD_DOC_OS.empty())
      throw EEfdApurixException("O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS.");
    if (Dado(r->COD_DOC_OS) && r->DT_INI_OS > pai.DT_FIN)
      throw EEfdApurixException("O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100.");
    if (Dado(r->COD_DOC_OS) && (r->DT_FIN_OS < pai.DT_INI || r->DT_FIN_OS > pai.DT_FIN))
      throw EEfdApurixException(
          "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100");
    if (r->DT_INI_OS > r->DT_FIN_OS)
      throw EEfdApurixException("O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS");
    Linha(LFill("K210") + Dt(r->DT_INI_OS) + Dt(r->DT_FIN_OS) + T(r->COD_DOC_OS) + T(r->COD_ITEM_ORI) +
          Qv(r->QTD_ORI));
    WriteRegistroK215(*r);
  }
  RegistroK210Count += pai.RegistroK210.Count();
}

void TBloco_K::WriteRegistroK215(TRegistroK210& pai) {
  if (SoCompleto()) return;
  for (const auto& r : pai.RegistroK215) Linha(LFill("K215") + T(r->COD_ITEM_DES) + Qv(r->QTD_DES));
  RegistroK215Count += pai.RegistroK215.Count();
}

void TBloco_K::WriteRegistroK220(TRegistroK100& pai) {
  const bool destino = DT_INI >= EfdEncodeDate(2018, 1, 1);
  for (const auto& r : pai.RegistroK220) {
    if (r->DT_MOV < pai.DT_INI || r->DT_MOV > pai.DT_FIN)
      Erro("A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100");
    String l = LFill("K220") + Dt(r->DT_MOV) + T(r->COD_ITEM_ORI) + T(r->COD_ITEM_DEST) + Qv(r->QTD);
    if (destino) l += Qv(r->QTD_DEST);
    Linha(l);
  }
  RegistroK220Count += pai.RegistroK220.Count();
}

void TBloco_K::WriteRegistroK230(TRegistroK100& pai) {
  for (const auto& r : pai.RegistroK230) {
    if ((Dado(r->COD_DOC_OP) || Dado(r->DT_FIN_OP)) && !Dado(r->DT_INI_OP))
      Erro("O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
    if ((Dado(r->DT_INI_OP) || Dado(r->DT_FIN_OP)) && r->COD_DOC_OP.empty())
      Erro("O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP");
    Linha(LFill("K230") + Dt(r->DT_INI_OP) + Dt(r->DT_FIN_OP) + T(r->COD_DOC_OP) + T(r->COD_ITEM) +
          Qv(r->QTD_ENC));
    WriteRegistroK235(*r);
  }
  RegistroK230Count += pai.RegistroK230.Count();
}

void TBloco_K::WriteRegistroK235(TRegistroK230& pai) {
  if (SoCompleto()) return;
  for (const auto& r : pai.RegistroK235) {
    if (r->DT_SAIDA < pai.DT_INI_OP)
      Erro("A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do Registro K230");
    Linha(LFill("K235") + Dt(r->DT_SAIDA) + T(r->COD_ITEM) + Qv(r->QTD) + T(r->COD_INS_SUBST));
  }
  RegistroK235Count += pai.RegistroK235.Count();
}

void TBloco_K::WriteRegistroK250(TRegistroK100& pai) {
  for (const auto& r : pai.RegistroK250) {
    if (r->DT_PROD < pai.DT_INI || r->DT_PROD > pai.DT_FIN)
      Erro("A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100");
    Linha(LFill("K250") + Dt(r->DT_PROD) + T(r->COD_ITEM) + Qv(r->QTD));
    WriteRegistroK255(*r);
  }
  RegistroK250Count += pai.RegistroK250.Count();
}

void TBloco_K::WriteRegistroK255(TRegistroK250& pai) {
  if (SoCompleto()) return;
  for (const auto& r : pai.RegistroK255)
    Linha(LFill("K255") + Dt(r->DT_CONS) + T(r->COD_ITEM) + Qv(r->QTD) + T(r->COD_INS_SUBST));
  RegistroK255Count += pai.RegistroK255.Count();
}

void TBloco_K::WriteRegistroK260(TRegistroK100& pai) {
  if (SoCompleto()) return;
  for (const auto& r : pai.RegistroK260) {
    if (r->DT_SAIDA > pai.DT_FIN) Erro("A data de saída deve ser menor ou igual a DT_FIN do Registro K100");
    Linha(LFill("K260") + T(r->COD_OP_OS) + T(r->COD_ITEM) + Dt(r->DT_SAIDA) + Qv(r->QTD_SAIDA) + Dt(r->DT_RET) +
          Qv(r->QTD_RET));
    WriteRegistroK265(*r);
  }
  RegistroK260Count += pai.RegistroK260.Count();
}

void TBloco_K::WriteRegistroK265(TRegistroK260& pai) {
  if (SoCompleto()) return;
  for (const auto& r : pai.RegistroK265)
    Linha(LFill("K265") + T(r->COD_ITEM) + Qv(r->QTD_CONS) + Qv(r->QTD_RET));
  RegistroK265Count += pai.RegistroK265.Count();
}

void TBloco_K::WriteRegistroK270(TRegistroK100& pai) {
  for (const auto& r : pai.RegistroK270) {
    Linha(LFill("K270") + Dt(r->DT_INI_AP) + Dt(r->DT_FIN_AP) + T(r->COD_OP_OS) + T(r->COD_ITEM) +
          Qv(r->QTD_COR_POS, true) + Qv(r->QTD_COR_NEG, true) + T(r->ORIGEM));
    WriteRegistroK275(*r);
  }
  RegistroK270Count += pai.RegistroK270.Count();
}

void TBloco_K::WriteRegistroK275(TRegistroK270& pai) {
  if (SoCompleto()) return;
  for (const auto& r : pai.RegistroK275)
    Linha(LFill("K275") + T(r->COD_ITEM) + Qv(r->QTD_COR_POS, true) + Qv(r->QTD_COR_NEG, true) +
          T(r->COD_INS_SUBST));
  RegistroK275Count += pai.RegistroK275.Count();
}

void TBloco_K::WriteRegistroK280(TRegistroK100& pai) {
  for (const auto& r : pai.RegistroK280) {
    if (r->DT_EST >= pai.DT_INI)
      Erro("A data do estoque que está sendo corrigido deve ser anterior à data informada no campo DT_INI do "
           "Registro K100");
    Linha(LFill("K280") + Dt(r->DT_EST) + T(r->COD_ITEM) + Fq(r->QTD_COR_POS, 3) + Fq(r->QTD_COR_NEG, 3) +
          I(r->IND_EST) + T(r->COD_PART));
  }
  RegistroK280Count += pai.RegistroK280.Count();
}

void TBloco_K::WriteRegistroK290(TRegistroK100& pai) {
  for (const auto& r : pai.RegistroK290) {
    if ((Dado(r->COD_DOC_OP) || Dado(r->DT_FIN_OP)) && !Dado(r->DT_INI_OP))
      Erro("O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
    if ((Dado(r->DT_INI_OP) || Dado(r->DT_FIN_OP)) && r->COD_DOC_OP.empty())
      Erro("O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP");
    Linha(LFill("K290") + Dt(r->DT_INI_OP) + Dt(r->DT_FIN_OP) + T(r->COD_DOC_OP));
    WriteRegistroK291(*r);
    WriteRegistroK292(*r);
  }
  RegistroK290Count += pai.RegistroK290.Count();
}

void TBloco_K::WriteRegistroK291(TRegistroK290& pai) {
  for (const auto& r : pai.RegistroK291) {
    if (r->QTD <= 0)
      Erro("Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K291");
    Linha(LFill("K291") + T(r->COD_ITEM) + Qv(r->QTD));
  }
  RegistroK291Count += pai.RegistroK291.Count();
}

void TBloco_K::WriteRegistroK292(TRegistroK290& pai) {
  if (SoCompleto()) return;
  for (const auto& r : pai.RegistroK292) {
    if (r->QTD <= 0)
      Erro("Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K292");
    Linha(LFill("K292") + T(r->COD_ITEM) + Qv(r->QTD));
  }
  RegistroK292Count += pai.RegistroK292.Count();
}

void TBloco_K::WriteRegistroK300(TRegistroK100& pai) {
  for (const auto& r : pai.RegistroK300) {
    if (r->DT_PROD > pai.DT_FIN || r->DT_PROD < pai.DT_INI)
      Erro("A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100");
    Linha(LFill("K300") + Dt(r->DT_PROD));
    WriteRegistroK301(*r);
    WriteRegistroK302(*r);
  }
  RegistroK300Count += pai.RegistroK300.Count();
}

void TBloco_K::WriteRegistroK301(TRegistroK300& pai) {
  for (const auto& r : pai.RegistroK301) {
    if (r->QTD <= 0)
      Erro("Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K301");
    Linha(LFill("K301") + T(r->COD_ITEM) + Qv(r->QTD));
  }
  RegistroK301Count += pai.RegistroK301.Count();
}

void TBloco_K::WriteRegistroK302(TRegistroK300& pai) {
  if (SoCompleto()) return;
  for (const auto& r : pai.RegistroK302) {
    if (r->QTD <= 0)
      Erro("Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K302");
    Linha(LFill("K302") + T(r->COD_ITEM) + Qv(r->QTD));
  }
  RegistroK302Count += pai.RegistroK302.Count();
}

}  // namespace apurix
