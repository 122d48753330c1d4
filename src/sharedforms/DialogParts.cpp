#include "sharedforms/DialogParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

QLabel* NewStatusLine(QWidget* parent) {
  auto* status = new QLabel(parent);
  status->setObjectName(QStringLiteral("StatusBar1"));
  status->setTextFormat(Qt::PlainText);
  status->setFrameShape(QFrame::Panel);
  status->setFrameShadow(QFrame::Sunken);
  return status;
}

void NewOkCancel(QWidget* parent, QPushButton*& ok, QPushButton*& cancel) {
  ok = new QPushButton(QStringLiteral("OK"), parent);
  ok->setObjectName(QStringLiteral("BitBtn1"));
  cancel = new QPushButton(QStringLiteral("Avbryt"), parent);
  cancel->setObjectName(QStringLiteral("BitBtn2"));
}

void AddOkCancelRow(QBoxLayout* layout, QWidget* parent, QPushButton*& ok, QPushButton*& cancel) {
  NewOkCancel(parent, ok, cancel);
  ok->setDefault(true);
  // A push button in a dialog is auto-default from the start, so without this a focused Avbryt
  // would take Enter.
  cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
}

void LayOutBesideButtons(QWidget* form, QWidget* body, QPushButton* ok, QPushButton* cancel, QLabel* status) {
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(body, 1);
  row->addLayout(buttons);
  // This installs the layout on form, which must not have one yet.
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(6, 6, 6, 0);
  layout->addLayout(row, 1);
  layout->addWidget(status);
}

void FitEditTo(QLineEdit* edit, const QString& sample) {
  QStyleOptionFrame opt;
  opt.initFrom(edit);
  const QMargins m = edit->textMargins();
  // QLineEdit keeps 2 pixels of its own on each side of the text.
  const QSize text(edit->fontMetrics().horizontalAdvance(sample) + m.left() + m.right() + 4,
                   edit->fontMetrics().height());
  const int width = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, edit).width();
  if (edit->minimumWidth() < width) edit->setMinimumWidth(width);
}
