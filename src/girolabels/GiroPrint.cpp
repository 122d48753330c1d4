#include "girolabels/GiroPrint.h"

#include "girolabels/EtikettPrint.h"
#include "girolabels/RegisterFile.h"
#include "platform/PrintCanvas.h"
#include "sharedforms/ERapport.h"

const TCharBoxRun kPostgiroReferensRun{1040, 140, 50, 80, 63.5};
const TCharBoxRun kPostgiroTillGRun{1785, 140, 50, 80, 63.5};
const TCharBoxRun kPostgiroAmountRun{1855, 670, 55, 80, 63.5, true, 34, 7};
const TCharBoxRun kPlusgiroAmountRun{1135, 780, 55, 50, 36.3, true, 0, 4};

namespace {

enum Field { Gtxt, Gadr, TillG, Mottagare, EgetKonto, AttBetala, Referens };

// A text field's box of a layout; right: right-aligned.
struct FieldBox {
  Field field;
  int x, y, w, h;
  bool right = false;
};

// The layouts, each in drawing order; runs of character boxes are drawn
// where the layout names them.
const std::vector<FieldBox> kPlusgiro = {
    {Gtxt, 150, 140, 900, 470}, {Gadr, 1100, 360, 700, 220},  {TillG, 1100, 100, 370, 50},
    {Mottagare, 1100, 185, 550, 140}, {EgetKonto, 1100, 625, 820, 55}, {AttBetala, 0, 0, 0, 0}};
const std::vector<FieldBox> kPostgiro = {
    {Referens, 0, 0, 0, 0},          {Gtxt, 190, 260, 900, 320},      {Gadr, 1170, 360, 880, 220},
    {TillG, 0, 0, 0, 0},             {Mottagare, 1170, 255, 880, 80}, {EgetKonto, 150, 700, 650, 55},
    {AttBetala, 0, 0, 0, 0}};
const std::vector<FieldBox> kPostgiro1 = {
    {Gtxt, 200, 110, 900, 640},      {Gadr, 1150, 360, 780, 220},     {TillG, 1150, 110, 450, 50},
    {Mottagare, 1150, 190, 550, 130}, {EgetKonto, 1150, 615, 780, 55}, {AttBetala, 1150, 700, 350, 50, true}};
const std::vector<FieldBox> kBankgiro = {
    {Gtxt, 110, 90, 1930, 280},      {Gadr, 110, 420, 1000, 180},     {TillG, 1180, 670, 440, 55},
    {Mottagare, 1150, 420, 850, 180}, {EgetKonto, 110, 670, 440, 55},  {AttBetala, 620, 670, 480, 55, true}};
const std::vector<FieldBox> kBankgiro1 = {
    {Gtxt, 200, 80, 1850, 410},      {Gadr, 200, 540, 900, 220},      {TillG, 1140, 570, 270, 80},
    {Mottagare, 1420, 570, 600, 80}, {EgetKonto, 200, 800, 340, 55},  {AttBetala, 1670, 430, 360, 55, true}};

std::function<void(const TGiroRec&, Tgirotyp)>& Observer() {
  static std::function<void(const TGiroRec&, Tgirotyp)> o;
  return o;
}

TEtikettCell BoxAt(const TEtikettCell& cell, int x, int y, int w, int h) {
  return {cell.left + x, cell.top - y, cell.left + x + w, cell.top - y - h};
}

std::string FieldText(const TGiroRec& r, Field f) {
  switch (f) {
    case Gtxt: return GiroText(r);
    case Gadr: return GiroAdrText(r);
    case TillG: return r.TillG.str();
    case Mottagare: return r.Mottagare.str();
    case EgetKonto: return r.EgetKonto.str();
    case AttBetala: return r.AttBetala.str();
    case Referens: return r.Referens.str();
  }
  return {};
}

void DrawRun(std::string_view text, const TEtikettCell& cell, const TCharBoxRun& run) {
  for (const TGiroCharBox& b : GiroCharBoxes(text, cell, run)) DrawFittedText(std::string(1, b.ch), b.box, 0);
}

// The run of character boxes a layout uses for a field, nullptr when the
// field has a plain box there.
const TCharBoxRun* RunOf(Tgirotyp kind, Field f) {
  if (kind == Tgirotyp::plusgiro && f == AttBetala) return &kPlusgiroAmountRun;
  if (kind != Tgirotyp::postgiro) return nullptr;
  switch (f) {
    case Referens: return &kPostgiroReferensRun;
    case TillG: return &kPostgiroTillGRun;
    case AttBetala: return &kPostgiroAmountRun;
    default: return nullptr;
  }
}

const std::vector<FieldBox>& LayoutOf(Tgirotyp kind) {
  switch (kind) {
    case Tgirotyp::postgiro: return kPostgiro;
    case Tgirotyp::postgiro1: return kPostgiro1;
    case Tgirotyp::bankgiro: return kBankgiro;
    case Tgirotyp::bankgiro1: return kBankgiro1;
    case Tgirotyp::plusgiro: break;
  }
  return kPlusgiro;
}

}  // namespace

std::vector<TGiroCharBox> GiroCharBoxes(std::string_view text, const TEtikettCell& cell, const TCharBoxRun& run) {
  std::string s(text);
  if (run.amount && s.find('.') == std::string::npos) s += ".00";
  std::vector<TGiroCharBox> out;
  TEtikettCell box = BoxAt(cell, run.x, run.y, run.w, run.h);
  int counted = 0;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    if (run.amount && *it == '.' && run.pointShift > 0) {
      box.left -= run.pointShift;
      box.right -= run.pointShift;
      continue;
    }
    out.push_back({*it, box});
    counted += 1;
    box.left = RoundEven(box.left - run.step);
    box.right = RoundEven(box.right - run.step);
    if (run.gap > 0 && (counted == 5 || counted == 8)) {
      box.left -= run.gap;
      box.right -= run.gap;
    }
  }
  return out;
}

void DrawFittedText(std::string_view text, const TEtikettCell& box, int flags) {
  if (text.empty()) return;
  DrawFittedCell(text, box, flags, false);
}

void PrintGiroForm(const void*, TEtikettCell& cell, std::string_view, int param) {
  const Tgirotyp kind = GiroKindOf(static_cast<Tgirotyp>(param));
  for (const FieldBox& f : LayoutOf(kind)) {
    const std::string text = FieldText(GiroRec, f.field);
    if (const TCharBoxRun* run = RunOf(kind, f.field)) {
      DrawRun(text, cell, *run);
      continue;
    }
    DrawFittedText(text, BoxAt(cell, f.x, f.y, f.w, f.h), f.right ? platform::kCanvasAlignRight : 0);
  }
}

bool StartGiroPrint(std::string_view title, QWidget* owner) { return StartEtikettPrint(CutView(title, 64), owner); }

void PrintGiro(Tgirotyp kind) {
  if (Observer()) Observer()(GiroRec, kind);
  PrintEtikettSheet(PrintGiroForm, nullptr, "", static_cast<int>(GiroKindOf(kind)));
}

void StopGiroPrint() { StopEtikettPrint(); }

bool GiroPrintAborted() { return PrAborted(); }

void InstallGiroPrintObserver(std::function<void(const TGiroRec&, Tgirotyp)> observer) {
  Observer() = std::move(observer);
}
