// A status bar of text panels placed side by side, each with its own width.
// The main form's message bar and its four information bars are panel bars.
//
// A panel's width is either fixed (SetPanelWidth) or a share of the bar
// (SetPanelShares), recomputed whenever the bar changes its width. With
// shares, the first panel is widened to show its text whole as far as the
// bar allows, taking the room from the last panels first. A panel whose
// text is wider than the panel shows it shortened with "…" and the whole
// text as its tooltip, so no text is cut without a sign.
#pragma once

#include <QFrame>
#include <QString>
#include <vector>

class QLabel;

// Shows text in label: whole when it fits the label's room, otherwise
// shortened with "…" and whole in the tooltip (which is empty while the
// text fits).
void ShowElidedText(QLabel* label, const QString& text);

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
  // Panel i takes shares[i] parts of the bar's width (sum of the shares
  // parts in all); an empty list goes back to the fixed widths.
  void SetPanelShares(const std::vector<int>& shares);
  // The width panel i needs to show its text whole.
  int NeededWidth(int i) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Relayout();
  void ShowText(int i);

  std::vector<QLabel*> panels_;
  std::vector<QString> texts_;
  std::vector<int> widths_;
  std::vector<int> shares_;
};
