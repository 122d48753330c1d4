// A status bar of text panels placed side by side, each with its own width.
// The main form's message bar and its four information bars are panel bars.
#pragma once

#include <QFrame>
#include <QString>
#include <vector>

class QLabel;

class TPanelBar : public QFrame {
  Q_OBJECT
 public:
  explicit TPanelBar(QWidget* parent, int panelCount = 2);

  int PanelCount() const { return static_cast<int>(panels_.size()); }
  void SetPanelCount(int n);
  // Texts are shown as plain text only.
  void SetPanelText(int i, const QString& text);
  QString PanelText(int i) const;
  void SetPanelWidth(int i, int width);
  int PanelWidth(int i) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();

  std::vector<QLabel*> panels_;
  std::vector<int> widths_;
};
