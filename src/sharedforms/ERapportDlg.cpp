#include "sharedforms/ERapportDlg.h"

#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "sharedforms/FormScaling.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

RapportDlgFactory& Factory() {
  static RapportDlgFactory f;
  return f;
}

// Plain text format keeps a job title or file name with angle brackets from being read as markup.
// A width of 0 or less leaves the label free to stretch.
QLabel* PlainLabel(QWidget* parent, int width = -1, Qt::Alignment align = Qt::AlignLeft) {
  auto* l = new QLabel(parent);
  l->setTextFormat(Qt::PlainText);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment(align | Qt::AlignVCenter);
  if (width > 0) l->setFixedWidth(width);
  return l;
}

// A status bar row of panels: the given panels first, then a filler.
QHBoxLayout* PanelRow(std::initializer_list<QLabel*> panels) {
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  for (QLabel* p : panels) row->addWidget(p);
  row->addStretch(1);
  return row;
}

}  // namespace

// Affects dialogs created afterwards; one that is already open stays as it is.
void InstallRapportDlgFactory(RapportDlgFactory factory) { Factory() = std::move(factory); }

// show() returns at once, so the report continues in the caller. An installed factory has to show
// its own view if it wants one on screen.
std::unique_ptr<RapportDlgView> CreateRapportDlg(QWidget* owner, std::function<void()> onCancel) {
  if (Factory()) return Factory()(owner, std::move(onCancel));
  auto dlg = std::make_unique<TrapportDlg>(owner, std::move(onCancel));
  dlg->show();
  dlg->raise();
  return dlg;
}

TrapportDlg::TrapportDlg(QWidget* owner, std::function<void()> onCancel)
    : QDialog(nullptr), onCancel_(std::move(onCancel)) {
  setObjectName(QStringLiteral("rapportDlg"));
  setWindowTitle(QStringLiteral("rapport"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setModal(false);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xE0, 0xFF, 0xFF));  // light cyan
  setPalette(pal);
  resize(434, 243);

  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(6, 6, 6, 6);
  col->setSpacing(3);

  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  col->addWidget(CancelBtn, 0, Qt::AlignLeft);

  sbSkrivarDevice = PlainLabel(this);
  sbSkrivarDevice->setObjectName(QStringLiteral("sbSkrivarDevice"));
  sbSkrivarJobb = PlainLabel(this);
  sbSkrivarJobb->setObjectName(QStringLiteral("sbSkrivarJobb"));
  col->addWidget(sbSkrivarDevice);
  col->addWidget(sbSkrivarJobb);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar2 = new QProgressBar(this);
  ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
  col->addWidget(ProgressBar1);
  col->addWidget(ProgressBar2);

  // The panels of fixed width grow with the window scale, as their fonts do.
  sbRapportSidor[0] = PlainLabel(this, Scaled(50));
  sbRapportSidor[0]->setText(QStringLiteral("  sida:"));
  sbRapportSidor[1] = PlainLabel(this, Scaled(75));
  col->addLayout(PanelRow({sbRapportSidor[0], sbRapportSidor[1]}));

  sbAntal[0] = PlainLabel(this, Scaled(50));
  sbAntal[0]->setText(QStringLiteral("  antal:"));
  sbAntal[1] = PlainLabel(this, Scaled(75), Qt::AlignRight);
  sbAntal[2] = PlainLabel(this, Scaled(75), Qt::AlignRight);
  col->addLayout(PanelRow({sbAntal[0], sbAntal[1], sbAntal[2]}));

  for (int i = 0; i < 5; ++i) {
    StatusBar[i] = PlainLabel(this);
    StatusBar[i]->setObjectName(QStringLiteral("StatusBar%1").arg(i + 1));
    col->addWidget(StatusBar[i]);
  }
  ScaleForm(*this);

  // Centred on the owner without being its child: a disabled owner would
  // disable the dialog too.
  if (owner) {
    const QRect og = owner->frameGeometry();
    move(og.center() - QPoint(width() / 2, height() / 2));
  }
  // A progress window that is open already takes all input of the program;
  // a report started inside its loop must take input above it, or its
  // Cancel could never be pressed.
  if (platform::TopProgressWindow() != nullptr) setWindowModality(Qt::ApplicationModal);
  // Boxes shown while the job runs are parented here: the owner is disabled.
  platform::RegisterProgressWindow(this);
}

// Undoes the registration made in the constructor, so that no later message box is parented to a
// destroyed window.
TrapportDlg::~TrapportDlg() { platform::UnregisterProgressWindow(this); }

// update() merely queues a repaint, so several setters in a row cost one painting.
void TrapportDlg::Repaint() {
  if (isVisible()) update();
}

void TrapportDlg::SetDevice(const std::string& text) {
  sbSkrivarDevice->setText(platform::W1252ToQString(text));
  Repaint();
}

void TrapportDlg::SetJob(const std::string& text) {
  sbSkrivarJobb->setText(platform::W1252ToQString(text));
  Repaint();
}

void TrapportDlg::SetPage(const std::string& text) {
  sbRapportSidor[1]->setText(platform::W1252ToQString(text));
  Repaint();
}

void TrapportDlg::SetCount(const std::string& count, const std::string& total) {
  sbAntal[1]->setText(platform::W1252ToQString(count));
  sbAntal[2]->setText(platform::W1252ToQString(total));
  Repaint();
}

// QProgressBar ignores values outside its range; without the clamp, 130 would leave the old bar
// standing instead of showing 100.
void TrapportDlg::SetProgress(int percent) {
  ProgressBar1->setValue(std::clamp(percent, 0, 100));
}

void TrapportDlg::SetStatus(int line, const std::string& text) {
  if (line < 1 || line > 5) return;
  StatusBar[line - 1]->setText(platform::W1252ToQString(text));
  Repaint();
}

// Reports the wish to cancel and closes nothing. It can run several times, and within the button's
// own signal, so the callback should set a flag, as PrCancel does, and not destroy the dialog.
void TrapportDlg::CancelBtnClick() {
  if (onCancel_) onCancel_();
}

// QDialog::reject is not called, because it would hide the dialog while the job still runs.
void TrapportDlg::reject() { CancelBtnClick(); }

void TrapportDlg::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open until the job has ended.
  event->ignore();
  CancelBtnClick();
}
