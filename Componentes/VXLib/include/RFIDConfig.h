// The settings form of the RFID reading: supplier, server, user, password and token, saved per
// user under "VX\RFID" (password and token protected).
#pragma once

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

class TfRFIDConfig : public vcl::TForm {
public:
  explicit TfRFIDConfig(vcl::TComponent* AOwner);

  vcl::TLabel *Label1, *Label2, *Label3, *Label4, *Label5;
  vcl::TComboBox* cbCompany;
  vcl::TEdit *edServer, *edUser, *edPassword, *edToken;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  void FormShow();
  void cbCompanyChange();
  void BitBtn1Click();
  void BitBtn2Click();
};
