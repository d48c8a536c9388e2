// What the invoicing screens need of the invoice issue screen "fmFatImpressao" beyond its component
// names: the search that fills its invoice list from its filters.
#pragma once

class IEmissaoNotas {
public:
  virtual ~IEmissaoNotas() = default;
  // Fills the list TbNota with the invoices matching the screen's filters.
  virtual void BuscaNota() = 0;
};
