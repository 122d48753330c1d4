#include "support/TextFit.h"

#include <QAbstractScrollArea>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <algorithm>

#include "sharedforms/PanelBar.h"

namespace testsupport {

namespace {

std::string Name(const QWidget* w) {
  std::string n = w->metaObject()->className();
  if (!w->objectName().isEmpty()) n += " " + w->objectName().toStdString();
  return n;
}

bool Listed(const std::vector<std::string>& names, const QWidget* w) {
  return std::find(names.begin(), names.end(), w->objectName().toStdString()) != names.end();
}

// Button texts lose their mnemonic marks when shown.
QString Shown(QString text) { return text.remove(QRegularExpression("&(?!&)")); }

void Need(std::vector<std::string>& out, const QWidget* w, const QString& text, int room) {
  const int need = w->fontMetrics().horizontalAdvance(text);
  if (need > room)
    out.push_back(Name(w) + ": \"" + text.toStdString() + "\" needs " + std::to_string(need) + " px, has " +
                  std::to_string(room));
}

void CheckLabel(std::vector<std::string>& out, const QLabel* l, bool history) {
  if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) return;
  if (history && l->text().endsWith(QChar(0x2026))) return;
  QRect r = l->contentsRect();
  r.adjust(l->margin(), 0, -l->margin(), 0);
  for (const QString& line : l->text().split('\n')) Need(out, l, line, r.width() - std::max(0, l->indent()));
}

void CheckButton(std::vector<std::string>& out, QAbstractButton* b) {
  if (b->text().isEmpty()) return;
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  if (qobject_cast<QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
  else if (qobject_cast<QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
  QRect r = b->style()->subElementRect(contents, &opt, b);
  int room = r.width();
  if (contents == QStyle::SE_PushButtonContents) {
    room -= 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) / 2;
    if (!b->icon().isNull()) room -= b->iconSize().width() + 4;
  }
  Need(out, b, Shown(b->text()), room);
}

void CheckEdit(std::vector<std::string>& out, const QLineEdit* e) {
  if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return;
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  const QMargins m = e->textMargins();
  Need(out, e, e->text(), r.width() - m.left() - m.right() - 4);  // QLineEdit's own margin of 2
}

void CheckCombo(std::vector<std::string>& out, const QComboBox* c) {
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = c->isEditable();
  const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
  for (int i = 0; i < c->count(); ++i) Need(out, c, c->itemText(i), r.width());
}

void CheckGroup(std::vector<std::string>& out, const QGroupBox* g) {
  if (g->title().isEmpty()) return;
  Need(out, g, Shown(g->title()), g->contentsRect().width() - 8);
}

// Each tab of a bar shows its text whole within its tab.
void CheckTabs(std::vector<std::string>& out, const QTabBar* bar) {
  for (int i = 0; i < bar->count(); ++i) {
    QStyleOptionTab opt;
    opt.initFrom(bar);
    opt.rect = bar->tabRect(i);
    opt.text = bar->tabText(i);
    const QRect text = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, bar);
    Need(out, bar, Shown(bar->tabText(i)), text.width());
  }
}

// The weekday header of a month calendar: each day name within its column.
void CheckCalendar(std::vector<std::string>& out, const QCalendarWidget* cal) {
  const auto* view = cal->findChild<QTableView*>("qt_calendar_calendarview");
  if (!view || !view->model()) return;
  QStyleOption opt;
  opt.initFrom(view);
  const int pad = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, view) + 1);
  // Row 0 of the calendar's model holds the weekday header.
  for (int c = 0; c < view->model()->columnCount(); ++c) {
    if (view->isColumnHidden(c) || view->columnWidth(c) <= 0) continue;
    const QString name = view->model()->index(0, c).data().toString();
    if (name.isEmpty()) continue;
    const int room = view->columnWidth(c) - pad;
    // The header may be drawn bold: measured so, it fits either way.
    QFont bold = cal->headerTextFormat().font().resolve(view->font());
    bold.setBold(true);
    const int need = QFontMetrics(bold).horizontalAdvance(name);
    if (need > room)
      out.push_back(Name(cal) + ": weekday \"" + name.toStdString() + "\" needs " + std::to_string(need) +
                    " px, has " + std::to_string(room));
  }
}

// Controls whose insides are Qt's own: checked as a whole, not entered.
bool Opaque(const QWidget* w) {
  return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QToolBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w);
}

void Walk(std::vector<std::string>& out, QWidget* parent, const TextFitOptions& o) {
  std::vector<QWidget*> shown;
  for (QObject* obj : parent->children()) {
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w || w->isWindow() || !w->isVisible()) continue;
    shown.push_back(w);
    const bool history = qobject_cast<TPanelBar*>(parent) && Listed(o.historyBars, parent) &&
                         w->objectName() != "panel0";
    if (auto* l = qobject_cast<QLabel*>(w)) CheckLabel(out, l, history);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) CheckButton(out, b);
    if (auto* c = qobject_cast<QComboBox*>(w)) CheckCombo(out, c);
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !Listed(o.pathEdits, e)) CheckEdit(out, e);
    if (auto* t = qobject_cast<QTabBar*>(w)) CheckTabs(out, t);
    if (auto* g = qobject_cast<QGroupBox*>(w)) CheckGroup(out, g);
    if (auto* cal = qobject_cast<QCalendarWidget*>(w)) CheckCalendar(out, cal);
    if (!Opaque(w)) Walk(out, w, o);
  }
  // A control that sticks out of its parent is cut off at the edge.
  for (const QWidget* w : shown)
    if (!Listed(o.backgrounds, w) && !parent->rect().contains(w->geometry()))
      out.push_back(Name(w) + " sticks out of " + Name(parent));
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const QWidget* a = shown[i];
      const QWidget* b = shown[j];
      if (Listed(o.backgrounds, a) || Listed(o.backgrounds, b)) continue;
      if (a->objectName().startsWith("bg_mainframe") || b->objectName().startsWith("bg_mainframe")) continue;
      if (a->geometry().intersects(b->geometry()))
        out.push_back(Name(a) + " overlaps " + Name(b) + " in " + Name(parent));
    }
}

}  // namespace

std::vector<std::string> TextFitProblems(QWidget& window, const TextFitOptions& options) {
  std::vector<std::string> out;
  Walk(out, &window, options);
  return out;
}

}  // namespace testsupport
