// The preparation engine: evaluates expressions and lays bands out on pages.
#pragma once

#include <map>
#include <string>

#include "report_internal.h"

namespace vcl {

class TprEngine {
public:
  TprEngine(TprCustomReport& report, TprTemplate* tpl);
  ~TprEngine();

  // Lays the template out on the report's pages.
  void Prepare();
  Variant Eval(const rpt::Node& n);
  String EvalText(const rpt::TextExpr& t);

private:
  struct ValState;
  struct PageState;

  Variant EvalName(const String& name);
  Variant EvalCall(const rpt::Node& n);
  Variant FieldValue(const rpt::Node& n);
  Variant ValueResult(const ValState& v) const;
  void ResetValues(TprResetOn on, const String& group);
  void Accumulate(const String& dataset);

  void Run(int pagesTotal);
  void StartPage();
  void EndPage();
  void NewPage();
  void PrintBand(const rpt::BandDef& b);
  void Render(const rpt::BandDef& b, int y);
  void RenderGraphic(const rpt::BandDef& b, int y);
  void RenderText(const rpt::BandDef& b, int y);
  void RunDetail(const rpt::BandDef& detail);
  bool Visible(const rpt::NodePtr& cond);
  int FooterHeight() const;

  TprCustomReport& report_;
  TprTemplate* t_;
  unsigned gen_;
  std::vector<ValState> values_;
  std::map<String, std::unique_ptr<rpt::Node>> formulas_;
  std::map<String, TPicture> pictures_;
  int depth_ = 0;
  // page state
  int pageNo_ = 0, pagesTotal_ = 0;
  int y_ = 0, bodyStart_ = 0, limit_ = 0, top_ = 0, bottom_ = 0, left_ = 0;
  bool pageOpen_ = false;
  std::vector<std::u32string> txLines_;
  String defaultDataSet_;
};

}  // namespace vcl
