#include "apurix/bloco_0.h"

#include "apurix/efd_validacao.h"

namespace apurix {

namespace {
template <class L, class F>
bool Procura(const L& lista, F igual) {
  for (const auto& r : lista)
    if (igual(*r)) return true;
  return false;
}
template <class L, class F>
String Posicao(const L& lista, F igual) {
  int i = 0;
  for (const auto& r : lista) {
    ++i;
    if (igual(*r)) return std::to_string(i);
  }
  return {};
}
}  // namespace

bool TRegistro0150List::LocalizaRegistro(std::string_view v) const {
  if (v.size() == 14) return Procura(*this, [&](auto& r) { return r.CNPJ == v; });
  if (v.size() == 11) return Procura(*this, [&](auto& r) { return r.CPF == v; });
  return Procura(*this, [&](auto& r) { return r.COD_PART == v; });
}
bool TRegistro0190List::LocalizaRegistro(std::string_view v) const {
  return Procura(*this, [&](auto& r) { return r.UNID == v; });
}
bool TRegistro0200List::LocalizaRegistro(std::string_view v) const {
  return Procura(*this, [&](auto& r) { return r.COD_ITEM == v; });
}
bool TRegistro0206List::LocalizaRegistro(std::string_view v) const {
  return Procura(*this, [&](auto& r) { return r.COD_COMB == v; });
}
bool TRegistro0300List::LocalizaRegistro(std::string_view v) const {
  return Procura(*this, [&](auto& r) { return r.COD_IND_BEM == v; });
}
bool TRegistro0400List::LocalizaRegistro(std::string_view v) const {
  return Procura(*this, [&](auto& r) { return r.COD_NAT == v; });
}
bool TRegistro0450List::LocalizaRegistro(std::string_view v) const {
  return Procura(*this, [&](auto& r) { return r.COD_INF == v; });
}
String TRegistro0450List::LocalizaRegistro(std::string_view v, bool txt) const {
  return Posicao(*this, [&](auto& r) { return (txt ? r.TXT : r.COD_INF) == v; });
}
bool TRegistro0460List::LocalizaRegistro(std::string_view v) const {
  return Procura(*this, [&](auto& r) { return r.COD_OBS == v; });
}
String TRegistro0460List::LocalizaRegistro(std::string_view v, bool txt) const {
  return Posicao(*this, [&](auto& r) { return (txt ? r.TXT : r.COD_OBS) == v; });
}

TBloco_0::TBloco_0() { CriaRegistros(); }
TBloco_0::~TBloco_0() = default;

void TBloco_0::CriaRegistros() {
  r0000_ = std::make_unique<TRegistro0000>();
  r0001_ = std::make_unique<TRegistro0001>();
  r0002_ = std::make_unique<TRegistro0002>();
  r0990_ = std::make_unique<TRegistro0990>();
  Registro0005Count = Registro0015Count = Registro0150Count = Registro0175Count = Registro0190Count = 0;
  Registro0200Count = Registro0205Count = Registro0206Count = Registro0210Count = Registro0220Count = 0;
  Registro0221Count = Registro0400Count = Registro0300Count = Registro0305Count = Registro0450Count = 0;
  Registro0460Count = Registro0500Count = Registro0600Count = 0;
}

void TBloco_0::LimpaRegistros() {
  CriaRegistros();
  Conteudo.clear();
}

namespace {
[[noreturn]] void SemPai(const char* filho, const char* pai) {
  throw EEfdApurixException(EfdFormat("O registro %s deve ser filho do registro %s, e não existe nenhum %s pai!",
                                      {filho, pai, pai}));
}
}  // namespace

TRegistro0175* TBloco_0::Registro0175New() {
  if (r0001_->Registro0150.Count() == 0) SemPai("0175", "0150");
  return r0001_->Registro0150.Last()->Registro0175.New();
}
#define EFD_FILHO_0200(REG)                                              \
  TRegistro##REG* TBloco_0::Registro##REG##New() {                       \
    if (r0001_->Registro0200.Count() == 0) SemPai(#REG, "0200");         \
    return r0001_->Registro0200.Last()->Registro##REG.New();             \
  }
EFD_FILHO_0200(0205)
EFD_FILHO_0200(0206)
EFD_FILHO_0200(0210)
EFD_FILHO_0200(0220)
EFD_FILHO_0200(0221)
#undef EFD_FILHO_0200

bool TBloco_0::Tem0002() const {
  return DT_INI >= EfdEncodeDate(2020, 1, 1) && r0000_->IND_ATIV == atIndustrial;
}

void TBloco_0::WriteRegistro0000() {
  const auto& r = *r0000_;
  Check(EfdCNPJValido(r.CNPJ), "(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
  Check(EfdCPFValido(r.CPF), "(0-0000) ENTIDADE: O CPF \"%s\" digitado é inválido!", {r.CPF});
  Check(EfdUFValida(r.UF), "(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!", {r.UF});
  Check(EfdIEValida(r.IE, r.UF), "(0-0000) ENTIDADE: A inscrição estadual \"%s\" digitada é inválida!", {r.IE});
  Check(EfdCodMunicipioValido(r.COD_MUN), "(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!",
        {std::to_string(r.COD_MUN)});
  LinhaEvento(OnBeforeWriteRegistro0000);
  String l = LFill("0000") + T(VersaoLeiauteToStr(r.COD_VER)) + I(r.COD_FIN, 1) + Dt(r.DT_INI) + Dt(r.DT_FIN) +
             T(r.NOME) + T(r.CNPJ) + T(r.CPF) + T(r.UF) + T(r.IE) + I(r.COD_MUN, 7) + T(r.IM) + T(r.SUFRAMA) +
             T(IndPerfilToStr(r.IND_PERFIL)) + I(r.IND_ATIV, 1);
  AddEvento(l, OnWriteRegistro0000);
  ++r0990_->QTD_LIN_0;
  LinhaEvento(OnAfterWriteRegistro0000);
}

void TBloco_0::WriteRegistro0001() {
  auto& r1 = *r0001_;
  Add(LFill("0001") + I(r1.IND_MOV));
  if (Tem0002()) {
    Check(!r0002_->CLAS_ESTAB_IND.empty(),
          "(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a classificação do "
          "estabelecimento conforme tabela 4.5.5!");
    Linha(LFill("0002") + T(r0002_->CLAS_ESTAB_IND));
  }
  if (r1.IND_MOV == imComDados) {
    const String& uf = r0000_->UF;
    // 0005
    const auto& r5 = r1.Registro0005;
    Check(EfdCEPValido(r5.CEP, uf),
          "(0-0005) COMPLEMENTO DA ENTIDADE \"%s\": O CEP \"%s\" digitada é inválido para a unidade de federação \"%s\"!",
          {r5.FANTASIA, r5.CEP, uf});
    Linha(LFill("0005") + T(r5.FANTASIA) + T(r5.CEP, 8) + T(r5.ENDERECO) + T(r5.NUM) + T(r5.COMPL) + T(r5.BAIRRO) +
          T(r5.FONE) + T(r5.FAX) + T(r5.EMAIL));
    ++Registro0005Count;
    // 0015
    for (const auto& p : r1.Registro0015) {
      Check(EfdUFValida(p->UF_ST), "(0-0015) CONTRIBUINTE SUBSTITUTO: A UF \"%s\" digitada é inválido!", {p->UF_ST});
      Check(EfdIEValida(p->IE_ST, p->UF_ST),
            "(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"%s\" digitada é inválida!", {p->IE_ST});
      Linha(LFill("0015") + T(p->UF_ST) + T(p->IE_ST));
    }
    Registro0015Count += r1.Registro0015.Count();
    // 0100
    const auto& c = r1.Registro0100;
    Check(EfdCPFValido(c.CPF), "(0-0100) CONTADOR: %s, o CPF \"%s\" digitado é inválido!", {c.NOME, c.CPF});
    Check(EfdCNPJValido(c.CNPJ), "(0-0100) CONTADOR: %s, o CNPJ \"%s\" digitado é inválido!", {c.NOME, c.CNPJ});
    Check(EfdCodMunicipioValido(c.COD_MUN), "(0-0100) CONTADOR: %s, o código do município \"%s\" digitado é inválido!",
          {c.NOME, std::to_string(c.COD_MUN)});
    Check(!c.NOME.empty(), "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!");
    Linha(LFill("0100") + T(c.NOME) + T(c.CPF) + T(c.CRC) + T(c.CNPJ) + T(c.CEP, 8) + T(c.ENDERECO) + T(c.NUM) +
          T(c.COMPL) + T(c.BAIRRO) + T(c.FONE) + T(c.FAX) + T(c.EMAIL) + I(c.COD_MUN, 7));
    // 0150 / 0175
    for (const auto& p : r1.Registro0150) {
      if (!p->CNPJ.empty())
        Check(EfdCNPJValido(p->CNPJ), "(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!", {p->COD_PART, p->NOME, p->CNPJ});
      if (!p->CPF.empty())
        Check(EfdCPFValido(p->CPF), "(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!", {p->COD_PART, p->NOME, p->CPF});
      String doc = p->CNPJ + p->CPF;
      Check(!p->NOME.empty(), "(0-0150) O nome do participante com CPF/CNPJ %s é obrigatório!", {doc});
      Check(!p->ENDERECO.empty(), "(0-150) O Endereço do participante \"%s - %s - CPF/CNPJ %s\" é obrigatório!",
            {p->COD_PART, p->NOME, doc});
      bool brasil = p->COD_PAIS == "01058" || p->COD_PAIS == "1058";
      Linha(LFill("0150") + T(p->COD_PART) + T(p->NOME) + T(p->COD_PAIS) + T(p->CNPJ) + T(p->CPF) + T(p->IE) +
            (brasil ? I(p->COD_MUN, 7) : T("9999999")) + T(p->SUFRAMA) + T(p->ENDERECO) + T(p->NUM) + T(p->COMPL) +
            T(p->BAIRRO));
      for (const auto& a : p->Registro0175) {
        Check(a->DT_ALT >= DT_INI && a->DT_ALT <= DT_FIN,
              "(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar no intervalo "
              "de: %s a %s!",
              {EfdFormatDate("dd/mm/yyyy", DT_INI), EfdFormatDate("dd/mm/yyyy", DT_FIN)});
        Linha(LFill("0175") + Dt(a->DT_ALT) + T(a->NR_CAMPO, 2) + T(a->CONT_ANT));
      }
      Registro0175Count += p->Registro0175.Count();
    }
    Registro0150Count += r1.Registro0150.Count();
    // 0190
    for (const auto& u : r1.Registro0190) Linha(LFill("0190") + T(u->UNID) + T(u->DESCR));
    Registro0190Count += r1.Registro0190.Count();
    // 0200 and children
    const bool comCest = DT_INI >= EfdEncodeDate(2017, 1, 1);
    const auto ver = r0000_->COD_VER;
    LinhaEvento(OnBeforeWriteRegistro0200);
    for (const auto& it : r1.Registro0200) {
      if (!it->COD_GEN.empty() && it->COD_GEN.size() < 2) it->COD_GEN.insert(0, 2 - it->COD_GEN.size(), '0');
      if (!it->COD_GEN.empty())
        Check(EfdGeneroValido(it->COD_GEN), "(0-0200) O código do gênero \"%s\" digitado é inválido! Produto %s %s",
              {it->COD_GEN, it->COD_BARRA, it->DESCR_ITEM});
      String l = LFill("0200") + T(it->COD_ITEM) + T(it->DESCR_ITEM) + T(it->COD_BARRA) + T(it->COD_ANT_ITEM) +
                 T(it->UNID_INV) + T(TipoItemToStr(it->TIPO_ITEM)) + T(it->COD_NCM) + T(it->EX_IPI) + T(it->COD_GEN) +
                 T(it->COD_LST) + VLFill(it->ALIQ_ICMS, 0, 2);
      if (comCest) l += T(it->CEST);
      AddEvento(l, OnWriteRegistro0200);
      ++r0990_->QTD_LIN_0;
      for (const auto& a : it->Registro0205)
        Linha(LFill("0205") + T(a->DESCR_ANT_ITEM) + Dt(a->DT_INI) + Dt(a->DT_FIN) + T(a->COD_ANT_ITEM));
      Registro0205Count += it->Registro0205.Count();
      LinhaEvento(OnBeforeWriteRegistro0206);
      for (const auto& a : it->Registro0206) {
        String l6 = LFill("0206") + T(a->COD_COMB);
        AddEvento(l6, OnWriteRegistro0206);
        ++r0990_->QTD_LIN_0;
      }
      Registro0206Count += it->Registro0206.Count();
      LinhaEvento(OnAfterWriteRegistro0206);
      for (const auto& a : it->Registro0210) Linha(LFill("0210") + T(a->COD_ITEM_COMP) + F(a->QTD_COMP, 6) + F(a->PERDA, 4));
      Registro0210Count += it->Registro0210.Count();
      for (const auto& a : it->Registro0220) {
        String l2 = LFill("0220") + T(a->UNID_CONV) + F(a->FAT_CONV, 6);
        if (ver >= vlVersao115) l2 += T(a->COD_BARRA);
        Linha(l2);
      }
      Registro0220Count += it->Registro0220.Count();
      if (ver >= vlVersao116) {
        for (const auto& a : it->Registro0221) Linha(LFill("0221") + T(a->COD_ITEM_ATOMICO) + F(a->QTDE_CONTIDA, 6));
        Registro0221Count += it->Registro0221.Count();
      }
    }
    Registro0200Count += r1.Registro0200.Count();
    LinhaEvento(OnAfterWriteRegistro0200);
    // 0300 / 0305
    const bool desde072010 = DT_INI >= EfdEncodeDate(2010, 7, 1);
    if (desde072010) {
      for (const auto& b : r1.Registro0300) {
        Linha(LFill("0300") + T(b->COD_IND_BEM) + I(b->IDENT_MERC, 1) + T(b->DESCR_ITEM) + T(b->COD_PRNC) +
              T(b->COD_CTA) + F(b->NR_PARC, 0));
        const auto& u = b->Registro0305;
        if (!u.COD_CCUS.empty() && !u.FUNC.empty()) {
          Linha(LFill("0305") + T(u.COD_CCUS) + T(u.FUNC) + F(u.VIDA_UTIL, 0));
          ++Registro0305Count;
        }
      }
      Registro0300Count += r1.Registro0300.Count();
    }
    for (const auto& n : r1.Registro0400) Linha(LFill("0400") + T(n->COD_NAT) + T(n->DESCR_NAT));
    Registro0400Count += r1.Registro0400.Count();
    for (const auto& n : r1.Registro0450) Linha(LFill("0450") + T(n->COD_INF) + T(n->TXT));
    Registro0450Count += r1.Registro0450.Count();
    for (const auto& n : r1.Registro0460) Linha(LFill("0460") + T(n->COD_OBS) + T(n->TXT));
    Registro0460Count += r1.Registro0460.Count();
    if (desde072010) {
      LinhaEvento(OnBeforeWriteRegistro0500);
      for (const auto& c5 : r1.Registro0500) {
        Check(String("01,02,03,04,05,09,10,99").find(c5->COD_NAT_CC) != String::npos,
              "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!", {c5->COD_NAT_CC});
        Check(c5->IND_CTA == "S" || c5->IND_CTA == "A",
              "(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!", {c5->IND_CTA});
        String l5 = LFill("0500") + Dt(c5->DT_ALT) + T(c5->COD_NAT_CC, 2) + T(c5->IND_CTA, 1) + T(c5->NIVEL) +
                    T(c5->COD_CTA) + T(c5->NOME_CTA);
        AddEvento(l5, OnWriteRegistro0500);
        ++r0990_->QTD_LIN_0;
      }
      Registro0500Count += r1.Registro0500.Count();
      LinhaEvento(OnAfterWriteRegistro0500);
    }
    LinhaEvento(OnBeforeWriteRegistro0600);
    for (const auto& c6 : r1.Registro0600) {
      String l6 = LFill("0600") + Dt(c6->DT_ALT) + T(c6->COD_CCUS) + T(c6->CCUS);
      AddEvento(l6, OnWriteRegistro0600);
      ++r0990_->QTD_LIN_0;
    }
    Registro0600Count += r1.Registro0600.Count();
    LinhaEvento(OnAfterWriteRegistro0600);
  }
  ++r0990_->QTD_LIN_0;  // 0001 itself
}

void TBloco_0::WriteRegistro0990() {
  ++r0990_->QTD_LIN_0;
  LinhaEvento(OnBeforeWriteRegistro0990);
  String l = LFill("0990") + I(r0990_->QTD_LIN_0);
  AddEvento(l, OnWriteRegistro0990);
  LinhaEvento(OnAfterWriteRegistro0990);
}

}  // namespace apurix
