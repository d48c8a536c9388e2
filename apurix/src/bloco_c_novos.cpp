// Creation of the block C records C300 to C897 under the last record of their parent lists.
#include "apurix/bloco_c.h"

namespace apurix {

namespace {
// The last record of a parent list; an empty list raises a clear error instead of an index fault.
// `filho` is the register being created, `pai` its direct parent, `falta` the level that is empty.
template <class L>
auto Ultimo(const L& lista, const char* filho, const char* pai, const char* falta) {
  if (lista.Count() == 0)
    throw EEfdSPEDException(
        EfdFormat("O registro %s deve ser filho do registro %s, e não existe nenhum %s pai!", {filho, pai, falta}));
  return lista.Last();
}
}  // namespace

// ---- C300 tree: the missing-parent messages of these four are part of the interface.
TRegistroC310* TBloco_C::RegistroC310New() {
  if (c001_->RegistroC300.Count() == 0)
    throw EEfdSPEDException("O registro C310 deve ser filho do registro C300, e não existe nenhum C300 pai!");
  return c001_->RegistroC300.Last()->RegistroC310.New();
}

TRegistroC320* TBloco_C::RegistroC320New() {
  if (c001_->RegistroC300.Count() == 0)
    throw EEfdSPEDException("O registro C320 deve ser filho do registro C300, e não existe nenhum C300 pai!");
  return c001_->RegistroC300.Last()->RegistroC320.New();
}

TRegistroC321* TBloco_C::RegistroC321New() {
  if (c001_->RegistroC300.Count() == 0)
    throw EEfdSPEDException(
        "O registro C321 deve ser filho de um registro C320 filho de um registro C300, e não existe nenhum C300 pai!");
  auto& c320 = c001_->RegistroC300.Last()->RegistroC320;
  if (c320.Count() == 0)
    throw EEfdSPEDException("O registro C321 deve ser filho do registro C320, e não existe nenhum C320 pai!");
  return c320.Last()->RegistroC321.New();
}

TRegistroC330* TBloco_C::RegistroC330New() {
  if (c001_->RegistroC300.Count() == 0)
    throw EEfdSPEDException(
        "O registro C330 deve ser filho de um registro C321 filho de um registro C320 filho de um registro C300, e "
        "não existe nenhum C300 pai!");
  auto& c320 = c001_->RegistroC300.Last()->RegistroC320;
  if (c320.Count() == 0)
    throw EEfdSPEDException(
        "O registro C330 deve ser filho do registro C321 filho de um registro C320, e não existe nenhum C320 pai!");
  auto& c321 = c320.Last()->RegistroC321;
  if (c321.Count() == 0)
    throw EEfdSPEDException("O registro C330 deve ser filho do registro C321, e não existe nenhum C321 pai!");
  return c321.Last()->RegistroC330.New();
}

// ---- C350 tree
TRegistroC370* TBloco_C::RegistroC370New() {
  return Ultimo(c001_->RegistroC350, "C370", "C350", "C350")->RegistroC370.New();
}
TRegistroC380* TBloco_C::RegistroC380New() {
  auto* c350 = Ultimo(c001_->RegistroC350, "C380", "C370", "C350");
  return Ultimo(c350->RegistroC370, "C380", "C370", "C370")->RegistroC380.New();
}
TRegistroC390* TBloco_C::RegistroC390New() {
  return Ultimo(c001_->RegistroC350, "C390", "C350", "C350")->RegistroC390.New();
}

// ---- C400 tree
TRegistroC405* TBloco_C::RegistroC405New() {
  return Ultimo(c001_->RegistroC400, "C405", "C400", "C400")->RegistroC405.New();
}

namespace {
// Ancestors of the C405 children; `pai` is the direct parent of `filho`, named in the message.
TRegistroC405* UltimoC405(const TRegistroC001& c001, const char* filho, const char* pai) {
  auto* c400 = Ultimo(c001.RegistroC400, filho, pai, "C400");
  return Ultimo(c400->RegistroC405, filho, pai, "C405");
}
TRegistroC420* UltimoC420(const TRegistroC001& c001, const char* filho, const char* pai) {
  return Ultimo(UltimoC405(c001, filho, pai)->RegistroC420, filho, pai, "C420");
}
TRegistroC460* UltimoC460(const TRegistroC001& c001, const char* filho, const char* pai) {
  return Ultimo(UltimoC405(c001, filho, pai)->RegistroC460, filho, pai, "C460");
}
}  // namespace

TRegistroC410* TBloco_C::RegistroC410New() { return UltimoC405(*c001_, "C410", "C405")->RegistroC410.New(); }
TRegistroC420* TBloco_C::RegistroC420New() { return UltimoC405(*c001_, "C420", "C405")->RegistroC420.New(); }
TRegistroC460* TBloco_C::RegistroC460New() { return UltimoC405(*c001_, "C460", "C405")->RegistroC460.New(); }
TRegistroC490* TBloco_C::RegistroC490New() { return UltimoC405(*c001_, "C490", "C405")->RegistroC490.New(); }
TRegistroC425* TBloco_C::RegistroC425New() { return UltimoC420(*c001_, "C425", "C420")->RegistroC425.New(); }
TRegistroC430* TBloco_C::RegistroC430New() {
  return Ultimo(UltimoC420(*c001_, "C430", "C425")->RegistroC425, "C430", "C425", "C425")->RegistroC430.New();
}
TRegistroC465* TBloco_C::RegistroC465New() { return UltimoC460(*c001_, "C465", "C460")->RegistroC465.New(); }
TRegistroC470* TBloco_C::registroC470New() { return UltimoC460(*c001_, "C470", "C460")->RegistroC470.New(); }
TRegistroC480* TBloco_C::registroC480New() {
  return Ultimo(UltimoC460(*c001_, "C480", "C470")->RegistroC470, "C480", "C470", "C470")->RegistroC480.New();
}

// ---- C500 tree
TRegistroC510* TBloco_C::RegistroC510New() {
  return Ultimo(c001_->RegistroC500, "C510", "C500", "C500")->RegistroC510.New();
}
TRegistroC590* TBloco_C::RegistroC590New() {
  return Ultimo(c001_->RegistroC500, "C590", "C500", "C500")->RegistroC590.New();
}
TRegistroC595* TBloco_C::RegistroC595New() {
  return Ultimo(c001_->RegistroC500, "C595", "C500", "C500")->RegistroC595.New();
}
TRegistroC591* TBloco_C::RegistroC591New() {
  auto* c500 = Ultimo(c001_->RegistroC500, "C591", "C590", "C500");
  return Ultimo(c500->RegistroC590, "C591", "C590", "C590")->RegistroC591.New();
}
TRegistroC597* TBloco_C::RegistroC597New() {
  auto* c500 = Ultimo(c001_->RegistroC500, "C597", "C595", "C500");
  return Ultimo(c500->RegistroC595, "C597", "C595", "C595")->RegistroC597.New();
}

// ---- C600 tree
TRegistroC601* TBloco_C::RegistroC601New() {
  return Ultimo(c001_->RegistroC600, "C601", "C600", "C600")->RegistroC601.New();
}
TRegistroC610* TBloco_C::RegistroC610New() {
  return Ultimo(c001_->RegistroC600, "C610", "C600", "C600")->RegistroC610.New();
}
TRegistroC690* TBloco_C::RegistroC690New() {
  return Ultimo(c001_->RegistroC600, "C690", "C600", "C600")->RegistroC690.New();
}

// ---- C700 tree
TRegistroC790* TBloco_C::RegistroC790New() {
  return Ultimo(c001_->RegistroC700, "C790", "C700", "C700")->RegistroC790.New();
}
TRegistroC791* TBloco_C::registroC791New() {
  auto* c700 = Ultimo(c001_->RegistroC700, "C791", "C790", "C700");
  return Ultimo(c700->RegistroC790, "C791", "C790", "C790")->RegistroC791.New();
}

// ---- C800 and C860 trees
TRegistroC810* TBloco_C::RegistroC810New() {
  return Ultimo(c001_->RegistroC800, "C810", "C800", "C800")->RegistroC810.New();
}
TRegistroC850* TBloco_C::RegistroC850New() {
  return Ultimo(c001_->RegistroC800, "C850", "C800", "C800")->RegistroC850.New();
}
TRegistroC855* TBloco_C::RegistroC855New() {
  return Ultimo(c001_->RegistroC800, "C855", "C800", "C800")->RegistroC855.New();
}
TRegistroC857* TBloco_C::RegistroC857New() {
  auto* c800 = Ultimo(c001_->RegistroC800, "C857", "C855", "C800");
  return Ultimo(c800->RegistroC855, "C857", "C855", "C855")->RegistroC857.New();
}
TRegistroC890* TBloco_C::RegistroC890New() {
  return Ultimo(c001_->RegistroC860, "C890", "C860", "C860")->RegistroC890.New();
}
TRegistroC895* TBloco_C::RegistroC895New() {
  return Ultimo(c001_->RegistroC860, "C895", "C860", "C860")->RegistroC895.New();
}
TRegistroC897* TBloco_C::RegistroC897New() {
  auto* c860 = Ultimo(c001_->RegistroC860, "C897", "C895", "C860");
  return Ultimo(c860->RegistroC895, "C897", "C895", "C895")->RegistroC897.New();
}

bool TRegistroC400List::LocalizaRegistro(std::string_view pECF_FAB) const {
  for (const auto& r : *this)
    if (r->ECF_FAB == pECF_FAB) return true;
  return false;
}

}  // namespace apurix
