#include "uSeries.h"
#include "uSessions.h"

void ErroAtribuicao(const vcl::TObject* Source, const vcl::String& Destino) {
  throw vcl::EConvertError("Não é possível atribuir " + (Source ? Source->ClassName() : vcl::String("nil")) +
                           " a " + Destino);
}

void TSeriesItem::Assign(const vcl::TPersistent* Source) {
  auto* s = dynamic_cast<const TSeriesItem*>(Source);
  if (!s) ErroAtribuicao(Source, ClassName());
  Vision = s->Vision;
}

TSeriesItem* TSeries::Add() {
  TSeriesItem* i = Append();
  i->Visible = true;
  return i;
}

void TSessionsItem::Assign(const vcl::TPersistent* Source) {
  auto* s = dynamic_cast<const TSessionsItem*>(Source);
  if (!s) ErroAtribuicao(Source, ClassName());
  Color = s->Color;
}
