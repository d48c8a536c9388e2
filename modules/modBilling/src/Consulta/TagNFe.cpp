// The element reading of the correction-letter screen, apart so that its tests reach it directly.
#include "CorrecNF.h"

using vcl::String;

String TFmCorrecNF::ObterTagNFe(const String& Texto, const String& Tag) {
  if (Tag.size() < 2) return {};
  const String fecho = Tag.substr(0, 1) + "/" + Tag.substr(1);
  const size_t ini = Texto.find(Tag);
  if (ini == String::npos) return {};
  const size_t fim = Texto.find(fecho);
  if (fim == String::npos || fim < ini + Tag.size()) return {};
  return Texto.substr(ini + Tag.size(), fim - ini - Tag.size());
}
